#pragma once
// Feed streams: the records of streams that enter the flowsheet from outside are
// written from the influent data packed for the current engine call.

#include <cstdint>
#include <vector>

#include "common/engine_arrays.h"

namespace velda::engine {

// X(i) = Y(i) + (Y(N+i) - Y(i)) * (T - T1) / (T2 - T1), i = 1..N; the first record when
// T1 equals T2. The fraction is not limited, so times outside [T1, T2] extrapolate.
void INF6(double* X, const double* Y, const double& T, const int32_t& N, const double& T1,
          const double& T2);
// X(i) = Y(i), i = 1..N: the first record held for the whole call.
void INF7(double* X, const double* Y, const int32_t& N);

// Feeds of industrial-compound and halogen data use the same routines.
inline void AOX_INF6(double* X, const double* Y, const double& T, const int32_t& N,
                     const double& T1, const double& T2) {
  INF6(X, Y, T, N, T1, T2);
}
inline void AOX_INF7(double* X, const double* Y, const int32_t& N) { INF7(X, Y, N); }

// The records that the feeds of the call in fb hand their streams at its start (atEnd
// false) or its end, one after the other, into `records`: what an integration that goes
// on from one call to the next compares, so that a feed which jumps between them (a storm's
// inflow from one profile row to the next) is a known time from which it starts afresh.
void feed_ends(const FlowsheetBlock& fb, bool atEnd, std::vector<double>& records);

}  // namespace velda::engine
