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
    // The unit that wrote what the last link found carrying them carries: a digester or a
    // converter, or an influent; null when none was found.
    const FlowsheetProcess* Source() const { return source_; }

private:
    bool ProcessGives(const FlowsheetProcess& p)
    {
        if (p.deleted)
            return false;
        switch (p.typeCode) {
        case Adm1DigesterType:
        case IntoDigestionConverterType:
        case FoodWasteConverterType: source_ = &p; return true;
        case InfluentType: source_ = &p; return influentCarries_(p.index);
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
    const FlowsheetProcess* source_ = nullptr;
};

// The first food-waste converter that a unit writing digestion components of its own (a
// digester, a converter) feeds, with the units between passing them on: the converter
// reads its first six as a food-waste description (particulate and soluble COD, volatile
// fatty acids, ammonia, inorganic carbon, cations) and writes the rest 0, so that it would
// hand on a fraction of what it was fed and nothing of it as it came.
std::string FoodWasteFeedFinding(const Flowsheet& flowsheet)
{
    const std::function<bool(std::int16_t)> noInfluent = [](std::int16_t) { return false; };
    for (const FlowsheetProcess& converter : flowsheet.processes) {
        if (converter.deleted || converter.typeCode != FoodWasteConverterType)
            continue;
        for (const FlowstreamLink& link : flowsheet.links) {
            if (link.deleted || link.toProcessId != converter.id || link.toProcessInlet != 1)
                continue;
            Upstream upstream(flowsheet, noInfluent);
            if (!upstream.LinkCarries(link) || upstream.Source() == nullptr)
                continue;
            return "Food-waste converter '" + converter.name + "' is fed by '" + upstream.Source()->name +
                   "', which writes digestion components: the converter reads only a food-waste description "
                   "and would drop what they carry. Feed the converter from an influent that describes its "
                   "food waste, and join '" +
                   upstream.Source()->name + "' to the digester another way.";
        }
    }
    return {};
}

}  // namespace

std::string DigestionFeedFinding(const Flowsheet& flowsheet, const std::function<bool(std::int16_t)>& influentCarries)
{
    if (std::string finding = FoodWasteFeedFinding(flowsheet); !finding.empty())
        return finding;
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
