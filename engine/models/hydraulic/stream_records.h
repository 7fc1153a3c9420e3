#pragma once
// The hydraulic units receive the whole StreamTable and find their inlets and outlets
// in it by the stream numbers of their ProcessRecord; a record is read by its element
// numbers (1 flow, 2 temperature, 3 pH, 4 to 93 the components).

#include <cstdint>

#include "common/engine_arrays.h"

namespace velda::engine::hydraulic {

inline OneBased<double> stream_record(double* S, int32_t k) {
  return OneBased<double>(S + int64_t{kStreamLength} * (k - 1));
}
inline OneBased<const double> stream_record(const double* S, int32_t k) {
  return OneBased<const double>(S + int64_t{kStreamLength} * (k - 1));
}

// All 93 values of one record into another.
inline void copy_record(OneBased<double> to, OneBased<const double> from) {
  for (int e = 1; e <= kStreamLength; ++e) to(e) = from(e);
}
inline void copy_record(OneBased<double> to, OneBased<double> from) {
  copy_record(to, OneBased<const double>(from.data()));
}

} // namespace velda::engine::hydraulic
