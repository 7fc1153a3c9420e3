// Maps between an unbounded parameter vector and the bounded one: an arctangent into the
// open interval of each parameter's bounds, and a tangent back. The constants are those
// the stored studies were made with (pi taken as 3.1415926535).

#include <cmath>

#include "velda32v5.h"

namespace {
constexpr double kInversePi = 0.31830988619288864;
constexpr double kHalfPi = 1.57079632675;
}  // namespace

extern "C" VELDA_API void ConvertBound(const double* din, double* dout,
                                       const OptimParameter* tparam, const int32_t* n) {
  for (int32_t i = 0; i < *n; ++i) {
    const double r = tparam[i].upper - tparam[i].lower;
    const double x = din[i];
    dout[i] = r * 0.5 + r * std::atan(x) * kInversePi;
    dout[i] = dout[i] + tparam[i].lower;
  }
}

// The lower bound is not subtracted: this undoes ConvertBound only where the lower bound
// is 0. A parameter with equal bounds has no interval to map from and gives 0.
extern "C" VELDA_API void ConvertBound2(const double* din, double* dout,
                                        const OptimParameter* tparam, const int32_t* n) {
  for (int32_t i = 0; i < *n; ++i) {
    const double r = tparam[i].upper - tparam[i].lower;
    dout[i] = r == 0.0 ? 0.0 : std::tan((2.0 * din[i] - r) * kHalfPi / r);
  }
}
