#pragma once
// Small tests of what a unit indexes, for the checks that a call makes before it
// integrates anything: streams that exist, slices that lie inside their arrays, and
// whole numbers read from the slices that name stages or layers.

#include <cmath>
#include <cstdint>

#include "common/engine_arrays.h"
#include "common/slices.h"

namespace velda::engine::checks {

inline bool stream_present(const FlowsheetBlock& fb, int32_t s) {
  return s >= 1 && s <= fb.nStreams;
}

// A slice of `length` values from `start` lies inside an array of `size`.
inline bool slice_fits(int64_t start, int64_t length, int64_t size) {
  return start >= 1 && length >= 0 && start + length - 1 <= size;
}
inline bool parameters_fit(const FlowsheetBlock& fb, ProcessRecord pr, int64_t length) {
  return slice_fits(pr.parameter_start(), length, fb.nParameters);
}
inline bool operations_fit(const FlowsheetBlock& fb, ProcessRecord pr, int64_t length) {
  return slice_fits(pr.operation_start(), length, fb.nOperations);
}
inline bool states_fit(const FlowsheetBlock& fb, ProcessRecord pr, int64_t length) {
  return slice_fits(pr.state_start(), length, fb.nStates);
}
inline bool outputs_fit(const FlowsheetBlock& fb, ProcessRecord pr, int64_t length) {
  return slice_fits(pr.output_start(), length, fb.nOutputs);
}

// A whole number stored as a real lies in [lo, hi] once truncated toward zero; a value
// that is not a number never does.
inline bool whole_in(double x, int64_t lo, int64_t hi) {
  const double w = std::trunc(x);
  return w >= static_cast<double>(lo) && w <= static_cast<double>(hi);
}

// A count read as a whole number, limited so that slice arithmetic cannot overflow;
// -1 when it is not a number or out of [0, limit].
inline int64_t whole_count(double x, int64_t limit) {
  const double w = std::trunc(x);
  if (!(w >= 0.0) || w > static_cast<double>(limit)) return -1;
  return static_cast<int64_t>(w);
}

// The waste outlet (outlet 2) of a lane, given its wastage method as stored: wastage
// (a method above 0) writes and reads it, so it must be a stream; without wastage the
// lane may have none, and one that is connected is cleared.
inline bool waste_outlet_fits(const FlowsheetBlock& fb, ProcessRecord pr, double method) {
  if (std::trunc(method) > 0.0) return stream_present(fb, pr.outlet(2));
  return pr.outlet(2) == 0 || stream_present(fb, pr.outlet(2));
}

// The largest array the engine indexes: counts beyond it cannot describe a valid slice.
inline constexpr int64_t kCountLimit = int64_t{1} << 30;

}  // namespace velda::engine::checks
