#pragma once
// The records of the StreamTable that the industrial units read and write, by stream
// number, and the component elements of the 64-determinand set.

#include "common/engine_arrays.h"

namespace velda::engine::industrial {

inline OneBased<double> record(double* S, int32_t stream) {
  return OneBased<double>(S + int64_t{kStreamLength} * (stream - 1));
}

// The element of component c (c = 1 to 90) in a StreamRecord.
constexpr int C(int c) { return component_element(c); }

// Named components used by more than one unit.
inline constexpr int kAlkalinity = 26;

}  // namespace velda::engine::industrial
