#pragma once
// Viability of the biomass that the layered settlers 701 to 703 carry without kinetics
// of their own: at fixed times between integration segments, when the sludge at the
// bottom is short of soluble BOD a share of its viable heterotrophs becomes non-viable,
// and when it is short of ammonia a share of its viable autotrophs does. Layer values
// used: 1 soluble BOD, 2 settleable solids, 3 ammonia, 6 to 9 viable and non-viable
// autotrophs and heterotrophs.

#include <cstdint>

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"

namespace velda::engine {

// The values the update reads, every layer's soluble BOD (value 1) and ammonia (value 3)
// for layers of `stride` values, held to a relative tolerance of 1e-4. The update's
// factor passes from its floor to 1 across a narrow band of what it reads (the
// heterotrophs' from 0.95 to 1 between 2.10 and 2.22 g/m3 of soluble BOD, the
// autotrophs' from 0.15 to 1 between 0.008 and 0.056 g/m3 of ammonia), so that the share
// it moves follows the read value far more steeply than the value itself, and the
// bottom layers fill from 0 as the tail of the layers below the feed, where a method
// errs most in proportion. At a new run's 1e-3 relative and 1e-2 absolute tolerances a
// BDF method, started afresh at every update that moves a share, kept to orders 1 and 2,
// and a sludge blanket's soluble BOD ran 3.8 % high two hours after the start (2.289
// against 2.205 g/m3): its update moved nothing where it moves 0.7 % of the viable
// heterotrophs, and after two days the sludge held 3.2 % fewer non-viable ones. Held to
// a hundredth of those tolerances, that BOD errs by 0.1 % and the sludge by 0.3 %. Every
// layer's value is held, as each layer's error passes to the one it feeds (the period
// of the soluble BOD's falls on the wastage integral after the layers too).
constexpr double kViabilityReadTolerance = 1e-4;
constexpr FineStates viability_read_states(int stride, int value) {
  return {.first = value, .last = 1 << 30, .relative = kViabilityReadTolerance, .period = stride};
}

// The update's schedule, output 1 (the time of the next update): an update that moves no
// biomass changes nothing the integrators carry.
constexpr ClockOutputs kViabilitySchedule{1, 1};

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
