#pragma once
// Viability of the biomass that the layered settlers 701 to 703 carry without kinetics
// of their own: at fixed times between integration segments, when the sludge at the
// bottom is short of soluble BOD a share of its viable heterotrophs becomes non-viable,
// and when it is short of ammonia a share of its viable autotrophs does. Layer values
// used: 1 soluble BOD, 2 settleable solids, 3 ammonia, 6 to 9 viable and non-viable
// autotrophs and heterotrophs.

#include <cstdint>

#include "common/engine_arrays.h"

namespace velda::engine {

// 701: the bottom one of four layers of 10 values.
void VIAB0(double* Y);
// 702 (layers of 11 values) and 703 (12): the sludge blanket, layer N and the layers
// above it up to the first whose solids are below 1000.
void VIAB1(int32_t N, double* Y);
void VIAB2(int32_t N, double* Y);

// The driver's update of a unit of code 701 to 703: its outputs 1 (the time of the next
// update) and 2 (the interval) schedule it; the segment ends at the next update.
// Updates closer together than the run's minimum step cannot be kept: the start check
// refuses such an interval, and the next update is never due sooner than that step.
double shortest_viability_interval(const FlowsheetBlock& fb);
void settler_viability_event(double T, const FlowsheetBlock& fb, double* states, ProcessRecord pr,
                             double& tStop);

}  // namespace velda::engine
