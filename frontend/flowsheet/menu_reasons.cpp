#include "flowsheet/menu_reasons.h"

#include <algorithm>

namespace velda::frontend {

namespace {

const char* const kSelectUnit = "Select a unit on the flowsheet first.";
const char* const kOpenRun = "Part of a run: open a run or start a new one (File menu) to edit it.";
const char* const kControllerRun =
    "A controller's connections name the units and streams it measures and sets in a run: open a run or start a "
    "new one (File menu) to set them.";
const char* const kFinishedRun = "The run has finished: what it was run with can no longer change.";
const char* const kNotFinished = "Results are shown once the run has finished.";
const char* const kNotOfUnit = "This unit's type or model has no such data.";

bool IsController(ProcessTypeCode code) { return code == 1000 || code == 1050 || code == 1900 || code == 5400; }

}  // namespace

void ExplainDisabled(ObjectMenuState& s, const MenuSelection& selection, FlowsheetViewMode view, bool finished,
                     const std::function<bool(UnitRole)>& answered)
{
    const bool run = view == FlowsheetViewMode::Run;
    const ProcessTypeCode code = selection.typeCode;
    const auto explain = [](const MenuItemState& item, std::string& why, const char* reason) {
        if (!item.enabled && item.visible)
            why = reason;
    };
    for (std::size_t i = 1; i < s.input.size(); ++i) {
        const char* reason = !selection.selected                                         ? kSelectUnit
                             : answered && !answered(InputItemRole(static_cast<int>(i))) ? kNotOfUnit
                             : !run && i == 2 && IsController(code)                      ? kControllerRun
                             : !run && i >= 3                                            ? kOpenRun
                                                                                         : kNotOfUnit;
        explain(s.input[i], s.inputWhy[i], reason);
    }
    // An input's profile is the open run's: before a run there is none to select, edit or make.
    const char* const profileReason =
        !run ? "The profile is part of a run: open a run or start a new one (File menu) to choose it." : kFinishedRun;
    explain(s.selectProfile, s.selectProfileWhy, profileReason);
    explain(s.generateProfile, s.generateProfileWhy, profileReason);
    explain(s.editProfile, s.editProfileWhy,
            run && !finished ? "Select a profile first (Select profile...)." : profileReason);
    if (run) {
        explain(s.process[2], s.processWhy[2],
                !selection.selected ? kSelectUnit
                : finished          ? kFinishedRun
                                    : kNotOfUnit);
        for (int i : {3, 4, 5})
            explain(s.process[static_cast<std::size_t>(i)], s.processWhy[static_cast<std::size_t>(i)],
                    !selection.selected ? kSelectUnit
                    : !finished         ? kNotFinished
                                        : kNotOfUnit);
        explain(s.effluent[3], s.effluentWhy[3], kFinishedRun);
        explain(s.effluent[4], s.effluentWhy[4], kNotFinished);
    } else {
        explain(s.process[9], s.processWhy[9], selection.selected ? "This unit's picture does not turn." : kSelectUnit);
        explain(s.process[8], s.processWhy[8],
                selection.selected ? "A user unit's symbol stays in front of the others." : kSelectUnit);
    }
}

// (Connections is never offered: the desktop's command table says why.)
void ExplainDisabled(StreamMenuState& s, FlowsheetViewMode view, bool finished)
{
    const auto explain = [](const MenuItemState& item, std::string& why, const char* reason) {
        if (!item.enabled && item.visible)
            why = reason;
    };
    if (view == FlowsheetViewMode::Run) {
        explain(s.items[1], s.itemsWhy[1], kFinishedRun);
        for (int i : {2, 3, 4})
            explain(s.items[static_cast<std::size_t>(i)], s.itemsWhy[static_cast<std::size_t>(i)],
                    finished ? kNotOfUnit : kNotFinished);
    } else {
        explain(s.input[2], s.inputWhy[2], kOpenRun);
    }
}

}  // namespace velda::frontend
