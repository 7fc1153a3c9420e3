/*
 * Reads one link's saved profile through the run's results reader and, when US units are in force,
 * turns its flows and temperatures into SI in place before handing it on.
 */
#include "results/streams/link_profile.h"

#include "run/flowstream.h"

namespace velda::frontend {

// Works in place and leaves no mark on the records, so a second call would convert them twice.
void ProfileToSi(std::vector<ProfileRecord>& profile, std::int16_t streamKind)
{
    for (ProfileRecord& record : profile) {
        StreamValues& v = record.values;
        const double flow = v.Flow;
        // The inverses of what the results file was written with, by kind.
        switch (streamKind) {
        case stream_kind::Rainfall: v.Flow = static_cast<float>(flow * 25.4); break;
        case stream_kind::Gas: v.Flow = static_cast<float>(flow * 0.4535923); break;
        // Million US gallons a day to m3/h: 1 becomes about 157.7.
        default: v.Flow = static_cast<float>(flow * 0.003785411 / 24 * 1000000); break;
        }
        v.Temperature = static_cast<float>((static_cast<double>(v.Temperature) - 32) * 5 / 9);
    }
}

bool ReadLinkProfile(const LinkProfileSource& source, LinkId link, std::int16_t streamKind,
                     std::vector<ProfileRecord>& profile)
{
    const std::string name = StreamResultsFileName(source.works, source.run, link);
    if (name.empty() || ReadStreamResultsProfile(source.folder / name, source.compoundsInUse, profile) != 0) {
        // Whatever a failed read left behind is dropped, so false comes with an empty profile.
        profile.clear();
        return false;
    }
    if (source.usUnits)
        ProfileToSi(profile, streamKind);
    return true;
}

}  // namespace velda::frontend
