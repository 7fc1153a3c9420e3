#pragma once
// What a lane or ditch on the engine's own kinetics indexes, checked at a start call:
// the inlets (three with two feeds) and the mixed-liquor outlet, a waste outlet under
// wastage, slices as long as the generation's layout, a positive volume and stage
// volumes, every stage number read (oxygen control stages, the wastage and measured
// stages where they are read, recycles as whole stage numbers), a BOD of volatile
// solids to divide by where the generation divides, and generation 4's divisors.

#include "common/engine_arrays.h"
#include "models/own_lanes/own_lane_layout.h"

namespace velda::engine {

bool own_lane_fits(const OwnLaneKind& k, const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
