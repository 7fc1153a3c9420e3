#include "integrators/rkgstep.h"

namespace velda::engine {
namespace {

// Gill's coefficients as the method has always been run here: rounded decimals, not
// 1 - sqrt(1/2), 1 + sqrt(1/2) and 1/3 to full precision, so that results stay the same.
constexpr double A[4] = {0.5, 0.292893218, 1.707106781, 0.333333333333};
constexpr double kWeight[4] = {1.0, 1.0, 1.0, 0.5};                      // a_j
constexpr double kCorrection[4] = {0.5, 0.292893218, 1.707106781, 0.5};  // b_j
constexpr double kNode[4] = {0.0, 0.5, 0.5, 1.0};

}  // namespace

void RKGSTEP(const double& T, OdeSystem& sys, double* Y, double* DY, double* WORK,
             const double& H) {
  const int32_t n = sys.size();
  for (int32_t i = 0; i < n; ++i) WORK[i] = 0.0;
  for (int j = 0; j < 4; ++j) {
    sys.derivatives(T + kNode[j] * H, Y, DY);
    for (int32_t i = 0; i < n; ++i) {
      const double g = A[j] * (kWeight[j] * H * DY[i] - WORK[i]);
      Y[i] += g;
      WORK[i] += 3.0 * g - kCorrection[j] * H * DY[i];
    }
  }
}

}  // namespace velda::engine
