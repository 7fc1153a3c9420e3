#pragma once
// The small vector measures that the stabilised methods take of their stage vectors.

#include <cmath>
#include <cstdint>

namespace velda::engine::stabilised {

inline double sum_of_squares(int32_t N, const double* v) {
  double s = 0.0;
  for (int32_t i = 0; i < N; ++i) s += v[i] * v[i];
  return s;
}

inline double norm2(int32_t N, const double* v) { return std::sqrt(sum_of_squares(N, v)); }

inline double rms(int32_t N, const double* v) { return std::sqrt(sum_of_squares(N, v) / N); }

inline bool all_finite(int32_t N, const double* v) {
  for (int32_t i = 0; i < N; ++i) {
    if (!std::isfinite(v[i])) return false;
  }
  return true;
}

}  // namespace velda::engine::stabilised
