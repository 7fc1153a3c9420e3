#pragma once
// What the pure-oxygen lanes and ditches index, checked before a call integrates
// anything, ready to be registered beside a model code that selects them: a unit that
// fails makes the call answer status 3. Each refuses fewer than 1 stage, a withdrawal,
// control, MLSS, controller TANK, FROM or TO stage outside 1 to N, and a slice shorter
// than its table.

#include "common/engine_arrays.h"
#include "models/pure_oxygen/pure_oxygen_own_lanes.h"

namespace velda::engine {

bool pure_oxygen_asm1_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr);      // VITOXIA1
bool pure_oxygen_asm1_ditch_fits(const FlowsheetBlock& fb, ProcessRecord pr);     // VOXIAWQ1
bool pure_oxygen_asm1_two_feed_fits(const FlowsheetBlock& fb, ProcessRecord pr);  // VASIAWQ21
bool pure_oxygen_asm2_two_feed_fits(const FlowsheetBlock& fb, ProcessRecord pr);  // VASIAWQ22
bool pure_oxygen_asm2_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr);      // VITOXIA2
bool pure_oxygen_asm2_ditch_fits(const FlowsheetBlock& fb, ProcessRecord pr);     // VOXIAWQ2

// The lanes on the own kinetics: what their ordinary twin checks, on their own slices,
// and the pure-oxygen controller's stages.
bool pure_oxygen_own_fits(const PureOxygenOwnKind& k, const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
