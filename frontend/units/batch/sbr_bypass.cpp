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
    // A new run, or one started again from its beginning, counts afresh; the
    // first step of a tally only sets the time the next one counts from.
    if (run != tallyRun_) {
        bypassTallies_.clear();
        tallyRun_ = run;
    }
    for (const SBRRecord& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        auto [at, fresh] = bypassTallies_.try_emplace(unit.ID);
        BypassTally& tally = at->second;
        if (fresh || hours <= tally.hours) {
            tally = BypassTally{};
            tally.hours = hours;
            continue;
        }
        const double step = hours - tally.hours;
        tally.hours = hours;
        const double in = flowOf(unit.LinkIDs[batch_link::Inlet]);
        const double bypass = flowOf(unit.LinkIDs[batch_link::Fourth]);
        if (std::isfinite(in) && in > 0)
            tally.inflow += in * step;
        if (std::isfinite(bypass) && bypass > 0)
            tally.bypass += bypass * step;
    }
}

std::vector<std::string> SBR::BypassNotes() const
{
    std::vector<std::string> notes;
    for (const SBRRecord& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        const auto at = bypassTallies_.find(unit.ID);
        if (at == bypassTallies_.end() || !(at->second.inflow > 0))
            continue;
        const double share = std::min(1.0, at->second.bypass / at->second.inflow);
        if (!(share > 0.5))
            continue;
        notes.push_back("Sequencing batch reactor '" + unit.Name + "' sent " +
                        std::to_string(static_cast<int>(std::lround(100 * share))) + " % of its inflow to its bypass.");
    }
    return notes;
}

}  // namespace velda::frontend
