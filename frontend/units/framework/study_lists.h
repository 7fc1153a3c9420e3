#pragma once
// The lists that the studies' parameter dialogs offer: the units that may be
// chosen (each dialog leaves out the kinds it cannot vary) and the stages of
// the unit chosen in a row.

#include "works/flowsheet_lists.h"

#include <span>
#include <string>
#include <vector>

namespace velda::frontend::calibration {

enum class UnitListFor {
    Calibration,      // the calibration and parameter-setter dialog at load: black boxes, no pipelines
    ParameterSetter,  // the same dialog filled for the parameter setter: no parameter setters either
    Optimisation,     // pipelines, no black boxes or flow dividers
    // The process outputs of the output windows:
    DataEntry,          // measured data: no black boxes, pipelines or chemical dosing
    Constraint,         // optimisation constraints: the same, no 3500 either
    SensitivityOutput,  // the sensitivity outputs: only inputs, black boxes and flow elements left out
};

// The names of the live processes not excluded for the dialog, in list order.
std::vector<std::string> StudyUnitNames(const PositionList<FlowsheetProcess>& processes, UnitListFor dialog);

// The stage list of a row's unit: " 1" to " n" for the staged tanks (500, 600,
// 1500), the black box's output captions in the calibration dialog, else none.
std::vector<std::string> StudyStageList(const FlowsheetProcess* unit, UnitListFor dialog,
                                        std::span<const std::string> blackBoxCaptions);

}  // namespace velda::frontend::calibration
