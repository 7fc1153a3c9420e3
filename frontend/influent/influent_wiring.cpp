/*
 * Moves the influent list into the unit registry and installs the two hooks through which a run's
 * industrial rows are read and written.
 */
#include "influent/influent_wiring.h"

#include "shell/program_state.h"
#include "units/framework/unit_registry.h"

namespace velda::frontend {

INFLUENT& AttachInfluents(UnitModuleRegistry& registry, std::unique_ptr<INFLUENT> influent)
{
    // Taken before the move: afterwards the pointer is empty and can no longer name the list.
    INFLUENT& list = *influent;
    registry.SetInfluents(std::move(influent));
    return list;
}

void AttachIndustry(UnitModuleRegistry& registry, Industry& industry, const ProgramState& state)
{
    // Both hooks hold references, so the industry and the state must outlive them; the works ID is
    // looked up at each call, not when attached.
    registry.worksWide.readIndustryRunData = [&industry, &state](RunId run) {
        industry.ReadRunData(state.currentWorksId, run);
    };
    registry.worksWide.writeIndustryRunData = [&industry, &state](RunId run) {
        industry.WriteRunData(state.currentWorksId, run);
    };
}

}  // namespace velda::frontend
