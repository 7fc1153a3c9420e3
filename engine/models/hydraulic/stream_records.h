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

// Elements first to last of one record onto another, scaled by `factor`: what a
// flow-through unit does not treat passes on, diluted by any flow that the unit adds
// (a dose) by the inflow over the outflow.
inline void pass_on(OneBased<double> to, OneBased<const double> from, int first, int last,
                    double factor = 1.0) {
  for (int e = first; e <= last; ++e) to(e) = factor * from(e);
}

// Stream elements of the component sets beyond the 44 standard determinands.
inline constexpr int kFirstIndustrialElement = 48, kLastIndustrialElement = 67;
inline constexpr int kFirstDigestionElement = 68, kLastDigestionElement = 93;

// What a unit that holds its own contents passes on with its water of what it keeps no
// state for: every element from `first` on but the digestion components, scaled by
// `factor`. The digestion components stay 0: below a converter back to the
// activated-sludge set a stream carries them beside the activated-sludge components
// that converter wrote from them, the same matter a second time, and a tank that
// passed them on (the reject water's storage) would send them back round the works.
inline void pass_unheld(OneBased<double> to, OneBased<const double> from, int first,
                        double factor = 1.0) {
  for (int e = first; e < kFirstDigestionElement; ++e) to(e) = factor * from(e);
  for (int e = kFirstDigestionElement; e <= kLastDigestionElement; ++e) to(e) = 0.0;
}
inline void pass_unheld(OneBased<double> to, OneBased<double> from, int first,
                        double factor = 1.0) {
  pass_unheld(to, OneBased<const double>(from.data()), first, factor);
}

}  // namespace velda::engine::hydraulic
