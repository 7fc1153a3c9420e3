#include "run/run_views.h"

namespace velda::frontend {

std::optional<std::int32_t> FlowstreamLookup::FindStreamOfLink(std::int16_t linkId) const
{
    std::int32_t stream = 0;
    if (streams_.FindStreamOfLink(linkId, stream) != 0)
        return std::nullopt;
    return stream;
}

std::optional<std::string> FlowstreamLookup::StreamNameOfLink(std::int16_t linkId) const
{
    for (const Flowstream& s : streams_.Streams())
        if (s.ID() == linkId)
            return s.link.name;
    return std::nullopt;
}

std::optional<std::int16_t> FlowstreamLookup::StreamIdAt(std::int32_t position) const
{
    if (position < 1 || position > streams_.Streams().count())
        return std::nullopt;
    return streams_.Streams()[position].ID();
}

}  // namespace velda::frontend
