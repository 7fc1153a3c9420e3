/*
 * Works on fixed-length runs of consecutive doubles, with the length set at compile time by the
 * template argument of scale and accumulate. ZERO1 takes the start of a whole record, while the
 * other routines take a pointer to the first value of the block itself. The shorter variants leave
 * target values beyond their block as they were.
 */
#include "numeric/stream_arithmetic.h"

#include "common/engine_arrays.h"

namespace velda::engine {
namespace {

// A factor of exactly 1.0 takes the loop without multiplications; both loops give
// the same results, so the test only saves work on the hot path.
template <int N>
void scale(double* target, const double* source, double factor) {
  if (factor == 1.0) {
    for (int i = 0; i < N; ++i) target[i] = source[i];
  } else {
    // The factor is a copy by now, so it stays the same through the loop even if the caller passed
    // an element of target.
    for (int i = 0; i < N; ++i) target[i] = factor * source[i];
  }
}

template <int N>
void accumulate(double* target, const double* source, double factor) {
  if (factor == 1.0) {
    for (int i = 0; i < N; ++i) target[i] = target[i] + source[i];
  } else {
    // A factor of 0 still multiplies, so an infinite or not-a-number source value turns the target
    // into not a number.
    for (int i = 0; i < N; ++i) target[i] = target[i] + factor * source[i];
  }
}

}  // namespace

void ZERO1(double* record) {
  // The named positions count from 1, hence the -1 for the C array.
  record[kFlow - 1] = 0.0;
  record[kTemperature - 1] = 0.0;
  record[kPH - 1] = 0.0;
  ZERO2(record + (kFirstComponent - 1));
}

void ZERO2(double* target) {
  for (int i = 0; i < kAllComponents; ++i) target[i] = 0.0;
}

void MULTIPLY1(double* target, const double* source, const double& factor) {
  scale<kAllComponents>(target, source, factor);
}
void MULTIPLY2(double* target, const double* source, const double& factor) {
  accumulate<kAllComponents>(target, source, factor);
}
void MULTIPLY3(double* target, const double* first, const double* second) {
  for (int i = 0; i < kAllComponents; ++i) target[i] = first[i] * second[i];
}
void MULTIPLY1A(double* target, const double* source, const double& factor) {
  scale<kStandardComponents>(target, source, factor);
}
void MULTIPLY2A(double* target, const double* source, const double& factor) {
  accumulate<kStandardComponents>(target, source, factor);
}
void MULTIPLY1B(double* target, const double* source, const double& factor) {
  scale<kBasicComponents>(target, source, factor);
}
void MULTIPLY2B(double* target, const double* source, const double& factor) {
  accumulate<kBasicComponents>(target, source, factor);
}

}  // namespace velda::engine
