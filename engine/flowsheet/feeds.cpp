#include "flowsheet/feeds.h"

namespace velda::engine {

void INF6(double* X, const double* Y, const double& T, const int32_t& N, const double& T1,
          const double& T2) {
  // A comparison with a value that is not a number counts as differing.
  if (!(T1 == T2)) {
    const double f = (T - T1) / (T2 - T1);
    for (int32_t i = 0; i < N; ++i) X[i] = (Y[N + i] - Y[i]) * f + Y[i];
  } else {
    for (int32_t i = 0; i < N; ++i) X[i] = Y[i];
  }
}

void INF7(double* X, const double* Y, const int32_t& N) {
  for (int32_t i = 0; i < N; ++i) X[i] = Y[i];
}

}  // namespace velda::engine
