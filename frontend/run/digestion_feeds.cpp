#include "run/digestion_feeds.h"

#include "influent/influent.h"

#include <algorithm>
#include <set>

namespace velda::frontend {
namespace {

constexpr std::int16_t InfluentType = 0;

class Upstream {
public:
    Upstream(const Flowsheet& fs, const std::function<bool(std::int16_t)>& influentCarries)
        : fs_(fs), influentCarries_(influentCarries)
    {
    }

    // Whether the stream of the link carries digestion components.
    bool LinkCarries(const FlowstreamLink& link)
    {
        if (link.deleted || link.streamType != stream_kind::Liquid)
            return false;
        const int position = fs_.FindProcessIndex(link.fromProcessId);
        return position > 0 && ProcessGives(fs_.processes[position]);
    }

private:
    bool ProcessGives(const FlowsheetProcess& p)
    {
        if (p.deleted)
            return false;
        switch (p.typeCode) {
        case Adm1DigesterType:
        case IntoDigestionConverterType:
        case FoodWasteConverterType: return true;
        case InfluentType: return influentCarries_(p.index);
        default: break;
        }
        // A recycle leads back here: what it carries comes from the other inlets.
        if (!seen_.insert(p.id).second)
            return false;
        for (const FlowstreamLink& link : fs_.links)
            if (link.toProcessId == p.id && LinkCarries(link))
                return true;
        return false;
    }

    const Flowsheet& fs_;
    const std::function<bool(std::int16_t)>& influentCarries_;
    std::set<std::int16_t> seen_;
};

}  // namespace

std::string DigestionFeedFinding(const Flowsheet& flowsheet, const std::function<bool(std::int16_t)>& influentCarries)
{
    for (const FlowsheetProcess& digester : flowsheet.processes) {
        if (digester.deleted || digester.typeCode != Adm1DigesterType)
            continue;
        const FlowstreamLink* feed = nullptr;
        bool fed = false;
        for (const FlowstreamLink& link : flowsheet.links) {
            if (link.deleted || link.toProcessId != digester.id || link.toProcessInlet != 1)
                continue;
            feed = &link;
            fed = fed || Upstream(flowsheet, influentCarries).LinkCarries(link);
        }
        if (feed == nullptr || fed)
            continue;  // an unconnected inlet is the digester's own check
        const int from = flowsheet.FindProcessIndex(feed->fromProcessId);
        const std::string feeder = from > 0 ? "'" + flowsheet.processes[from].name + "'" : "its inlet stream";
        return "ADM1 digester '" + digester.name + "' is fed by " + feeder +
               ", whose sludge carries no digestion components: the digester would take none of its COD. "
               "Put an activated sludge to ADM1 converter between them.";
    }
    return {};
}

std::string DigestionFeedFinding(const Flowsheet& flowsheet, const INFLUENT* influents)
{
    return DigestionFeedFinding(flowsheet, [influents](std::int16_t unit) {
        if (influents == nullptr)
            return false;
        const auto& sources = influents->Sources();
        return std::any_of(sources.begin(), sources.end(), [unit](const InfluentSource& s) {
            return s.live() && s.ID == unit && CarriesDigestionComponents(s.Units);
        });
    });
}

}  // namespace velda::frontend
