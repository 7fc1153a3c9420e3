#pragma once
// What the lanes and ditches on the engine's own kinetics (models/own_lanes: generations
// 1 to 5, one feed or two) reach of the works besides their own states and streams.

#include <cstdint>

#include "common/engine_arrays.h"
#include "flowsheet/unit_couplings.h"

namespace velda::engine {

// True for a code of those lanes and ditches; the generation-5 variant 508, which has
// routines of its own, is not one.
bool own_lane_code(int32_t code);

// The units and streams such a lane names: none (see the reasons beside the routine).
bool own_lane_couplings(const FlowsheetBlock& fb, ProcessRecord pr, UnitCouplings& reads);

// The inlet whose record such a lane's output routine writes: its return sludge (inlet
// 2, with two feeds 3), whatever its wastage method.
int own_lane_written_inlet(ProcessRecord pr);

}  // namespace velda::engine
