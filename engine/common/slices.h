#pragma once
// A unit's slices of the value arrays, by the starts in its process record. A start of
// 0 (the unit has no such slice) gives the array's first element, which every caller
// supplies; a routine of a unit without that slice does not read it.

#include "common/engine_arrays.h"

namespace velda::engine {

inline double* slice_of(double* base, int32_t start) {
  return start > 0 ? base + (start - 1) : base;
}
inline const double* slice_of(const double* base, int32_t start) {
  return start > 0 ? base + (start - 1) : base;
}

inline double* parameter_slice(const FlowsheetBlock& fb, ProcessRecord pr) {
  return slice_of(fb.parameters, pr.parameter_start());
}
inline double* operation_slice(const FlowsheetBlock& fb, ProcessRecord pr) {
  return slice_of(fb.operations, pr.operation_start());
}
inline double* output_slice(const FlowsheetBlock& fb, ProcessRecord pr) {
  return slice_of(fb.outputs, pr.output_start());
}
inline double* state_slice(double* y, ProcessRecord pr) { return slice_of(y, pr.state_start()); }
inline const double* state_slice(const double* y, ProcessRecord pr) {
  return slice_of(y, pr.state_start());
}

}  // namespace velda::engine
