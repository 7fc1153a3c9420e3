// What share of its inflow a sequencing batch reactor sent to its bypass over a
// run. A tank that never decants (its decant flows left at 0) fills once and
// then bypasses nearly everything it is given, and the run still ends well: the
// run's end says so, from the volumes its inlet and its bypass carried, summed
// at every results step from the flows of that step's stream results.

#include "units/batch/batch.h"

#include <cmath>

namespace velda::frontend {

void SBR::TallyBypass(double hours, std::int16_t run, const std::function<double(LinkId)>& flowOf)
{
    for (const SBRRecord& unit : Units())
        if (!unit.IsDeleted())
            bypass_.Add(hours, run, unit.ID, flowOf(unit.LinkIDs[batch_link::Inlet]),
                        flowOf(unit.LinkIDs[batch_link::Fourth]));
}

std::vector<std::string> SBR::BypassNotes() const
{
    std::vector<std::string> notes;
    for (const SBRRecord& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        const double share = bypass_.Share(unit.ID);
        if (!(share > 0.5))
            continue;
        notes.push_back("Sequencing batch reactor '" + unit.Name + "' sent " +
                        std::to_string(static_cast<int>(std::lround(100 * share))) + " % of its inflow to its bypass.");
    }
    return notes;
}

}  // namespace velda::frontend
