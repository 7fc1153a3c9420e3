#pragma once
// What the ASM1 and ASM3 lanes index, checked before a call integrates anything. A lane
// that fails makes the call answer status 3.

#include "common/engine_arrays.h"

namespace velda::engine {

bool asm1_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr);  // 510
bool asm3_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr);  // 530
// A lane of the ASM1 lane's slices with its own stage stride and kinetic block.
bool staged_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr, int stride,
                      int kineticParameters);

}  // namespace velda::engine
