#pragma once
// The rule-based control unit: up to five measured inputs tested against the windows
// of eleven rule rows; the first row that every input in use passes gives the value of
// one manipulated quantity. 1051 chooses a new value only at sampling times and holds
// it between them; 1052 chooses at every output pass.

#include <cstdint>
#include <vector>

#include "control/control_access.h"

namespace velda::engine {

inline constexpr int kRuleOperations = 145;
inline constexpr int kRuleOutputs = 3;

void CSOCONTROL(double T, const ControlArrays& a, ProcessRecord pr, bool sampleNow);

// The driver's protocol for 1051 at an event stop T.
void rule_unit_event(double T, const ControlArrays& a, ProcessRecord pr, double& tStop);

bool rule_unit_fits(const FlowsheetBlock& fb, ProcessRecord pr, bool sampled);

// The unit's measured inputs and its manipulated quantity, read from its operations as
// CSOCONTROL reads them (inputs of kind 0 included); false where its operations do not
// fit the arrays.
bool rule_unit_targets(const FlowsheetBlock& fb, ProcessRecord pr,
                       std::vector<ControlTarget>& measured, ControlTarget& manipulated);

}  // namespace velda::engine
