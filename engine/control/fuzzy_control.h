#pragma once
// The fuzzy-logic controller (6501): up to 20 inputs graded against five sets each, up
// to 100 rules each naming an output and a change label, and up to 20 outputs changed
// by the selected label's change, relatively (per cent) or absolutely, within limits.
// It acts only at its sampling times, from the driver.

#include <cstdint>
#include <vector>

#include "control/control_access.h"

namespace velda::engine {

inline constexpr int kFuzzyMaxInputs = 20, kFuzzyMaxOutputs = 20, kFuzzyMaxRules = 100;
inline constexpr int kFuzzyOutputs = 101;

void FUZZYCONTROL(double T, const ControlArrays& a, ProcessRecord pr);

// The driver's protocol at an event stop T.
void fuzzy_event(double T, const ControlArrays& a, ProcessRecord pr, double& tStop);

bool fuzzy_fits(const FlowsheetBlock& fb, ProcessRecord pr);

// The controller's measured inputs and manipulated outputs, read from its operations as
// FUZZYCONTROL reads them; false where its counts are out of range or its records do
// not fit the operations.
bool fuzzy_targets(const FlowsheetBlock& fb, ProcessRecord pr, std::vector<ControlTarget>& measured,
                   std::vector<ControlTarget>& manipulated);

}  // namespace velda::engine
