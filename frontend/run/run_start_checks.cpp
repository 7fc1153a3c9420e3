// Go's checks before the first interval: the run's settings against the ranges of its
// dialogs and what the engine takes, the units' values against their own dialogs, the
// values only the run gives a unit, what New run refuses across the units, and the
// processes that no unit stands for.

#include "run/run_lifecycle.h"

#include "run/run_checks.h"
#include "units/deep_shaft/deep_shaft.h"
#include "units/framework/dispatch_tables.h"
#include "units/framework/unit_modules.h"
#include "works/connection_binding.h"
#include "works/works_lifecycle.h"

#include <string>
#include <utility>

namespace velda::frontend {

MessageNumber SIMULATE::RunStartChecks(std::string& place)
{
    if (const std::string finding = RunSettingsFinding(run_); !finding.empty()) {
        Diagnose(finding);
        place = finding;
        return RunSettingsOutOfRange;
    }
    if (const std::string finding = InputTimestepFinding(run_); !finding.empty()) {
        Diagnose(finding);
        return InputTimestepTooSmall;
    }
    // A value the works database holds that the unit's own dialog would refuse is no
    // value to run on. The editors are asked on the window's thread, where they live.
    std::vector<std::string> refused;
    onWindowThread([this, &refused] { refused = UnitValueFindings(modules_.registry()); });
    if (!refused.empty()) {
        // Where to correct it: a start state taken from another run's end is that run's, which
        // is finished and read-only; any other value is the unit's own, in its dialog.
        const std::string where = endStatesFrom_ > 0
                                      ? " It is where run " + std::to_string(endStatesFrom_) +
                                            " ended, which is finished and read-only: start from that run's start, or "
                                            "correct the value in this run's initial data."
                                      : " Correct it in the unit's dialog.";
        for (std::string& finding : refused) {
            finding += where;
            Diagnose(finding);
        }
        place = refused.front();
        return UnitValueRefused;
    }
    // Values that only the run's own dialog sets are asked of the units here, at Go.
    if (const auto* shafts = dynamic_cast<const DEEPSHAFT*>(modules_.registry().Find("DEEPSHAFT"))) {
        std::string where;
        MessageNumber r = shafts->SolidsRatioFinding(run_.BODOfVolatileSolids, where);
        if (r == 0)
            r = shafts->AirFinding(where);
        if (r > 0) {
            Diagnose(where);
            place = where;
            return r;
        }
    }
    // What New run refuses across the units (a settler's model against its tank's, a unit
    // fed what it cannot read) stops the run here as at its start: the works may have been
    // edited since the run was made, and the engine would refuse such a settler naming only
    // its slices, or run such a converter on what it misreads.
    const PreRunCheckServices open = OpenChecks();
    for (const auto& [finding, refused] :
         {std::pair{open.pairings(), SettlerPairingRefused}, std::pair{open.digestionFeeds(), DigestionFeedRefused}})
        if (!finding.empty()) {
            Diagnose(finding);
            place = finding;
            return refused;
        }
    for (const FlowsheetProcess& process : build_.flowsheet().processes) {
        if (process.deleted)
            continue;
        // An input without its row would feed its stream nothing: every value stays at its start.
        if (const LinkArgumentLayout* layout = LinkArgumentsOf(process.typeCode);
            layout != nullptr && layout->module == dispatch_entry::Influents) {
            if (influents_ == nullptr || influents_->HasUnit(process.index))
                continue;
            Diagnose("The input \"" + process.name + "\" (type " + std::to_string(process.typeCode) + ", unit " +
                     std::to_string(process.index) +
                     ") has no row in table Influent of the works database: nothing would feed its stream.");
            return ProcessWithoutUnit;
        }
        // A module the program has not built is passed over here as in every check.
        const UnitModule* module = modules_.registry().FindByTypeCode(process.typeCode);
        // A type code that no module, input or catalogue entry knows is no unit at all: the run
        // would go on as if the process were not drawn, whatever flows into it.
        if (module == nullptr && build_.catalogue().FindProcessTypeIndex(process.typeCode) < 0) {
            const std::string unknown = "The process \"" + process.name + "\" (unit " + std::to_string(process.index) +
                                        ") has the type code " + std::to_string(process.typeCode) +
                                        ", which is no process type this program knows: the run is not started.";
            Diagnose(unknown);
            place = unknown;
            return ProcessWithoutUnit;
        }
        if (module == nullptr || module->HasUnit(process.index))
            continue;
        Diagnose("The process \"" + process.name + "\" (type " + std::to_string(process.typeCode) + ", unit " +
                 std::to_string(process.index) + ") has no unit row in the works database.");
        return ProcessWithoutUnit;
    }
    return MessageNumber{0};
}

}  // namespace velda::frontend
