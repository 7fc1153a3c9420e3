#pragma once
// What the ASM1 and ASM3 lanes index, checked before a call integrates anything. A lane
// that fails makes the call answer status 3.

#include "common/engine_arrays.h"

namespace velda::engine {

bool asm1_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr);  // 510
bool asm3_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr);  // 530

// Whether stage `stage` (a whole number stored as a real) of an ASM1 or ASM3 lane or
// ditch (510 to 513, 530, 610, 630) names one of its stages, whose states lie inside
// the StateVector; false for a unit of any other code.
bool asm_lane_stage_readable(const FlowsheetBlock& fb, ProcessRecord pr, double stage);

} // namespace velda::engine
