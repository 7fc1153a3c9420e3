#include "integrators/rkm.h"

#include <cmath>

#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

constexpr double kSafety = 0.9;
constexpr double kExponent = -0.25;

// The largest err_i / scale_i, scale_i = ATOL + RTOL |r1_i| (Merson's scale on the
// increment). A component with no error counts 0 even where its scale is 0; a ratio
// that is not a number makes the whole one not a number, so the attempt fails.
double error_ratio(int32_t n, const RkmVectors& w, const double* R5, double RTOL, double ATOL,
                   const double* f) {
  double E = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    const double err = std::fabs(4.0 * w.R4[i] + (w.R1[i] - 4.5 * w.R3[i]) - 0.5 * R5[i]) / 5.0;
    if (err == 0.0) continue;
    const double ratio =
        err / floored_weight((ATOL + RTOL * std::fabs(w.R1[i])) * (f ? f[i] : 1.0));
    if (!(ratio <= E)) E = ratio;
  }
  return E;
}

}  // namespace

void RKM(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG,
         const double& RTOL, const double& ATOL, double& H, const double& HMIN, const double& HMAX,
         const RkmVectors& w, RkmMemory& s, const double* weightFactors) {
  const int32_t n = sys.size();
  IFLAG = -2;

  // RKM.MERSON
  double& x = T;
  const double xend = TOUT;
  double& h = H;
  if (s.started) h = s.saved;
  if (x + h >= xend) h = xend - x;
  StepBudget budget(xend - x, n, kStiffnessBound, 5);  // five stages an attempt

  for (;;) {
    sys.derivatives(x, Y, w.F0);
    for (;;) {
      if (!budget.spend()) {  // creeping: no progress, at the last accepted step
        IFLAG = 5;
        return;
      }
      if (x + h == x && h != 0.0) {  // a step this short would repeat for ever
        IFLAG = 5;
        return;
      }
      const double third = h / 3.0;
      double* R5 = w.R2;
      for (int32_t i = 0; i < n; ++i) {
        w.R1[i] = third * w.F0[i];
        w.YY[i] = Y[i] + w.R1[i];
      }
      sys.derivatives(x + h / 3.0, w.YY, w.R2);
      for (int32_t i = 0; i < n; ++i) {
        w.R2[i] = third * w.R2[i];
        w.YY[i] = Y[i] + (w.R1[i] + w.R2[i]) / 2.0;
      }
      sys.derivatives(x + h / 3.0, w.YY, w.R3);
      for (int32_t i = 0; i < n; ++i) {
        w.R3[i] = third * w.R3[i];
        w.YY[i] = Y[i] + (3.0 * w.R1[i] + 9.0 * w.R3[i]) / 8.0;
      }
      sys.derivatives(x + h / 2.0, w.YY, w.R4);
      for (int32_t i = 0; i < n; ++i) {
        w.R4[i] = third * w.R4[i];
        w.YY[i] = Y[i] + 1.5 * w.R1[i] - 4.5 * w.R3[i] + 6.0 * w.R4[i];
      }
      sys.derivatives(x + h, w.YY, R5);
      for (int32_t i = 0; i < n; ++i) R5[i] = third * R5[i];

      const double E = error_ratio(n, w, R5, RTOL, ATOL, weightFactors);
      // The new step after every attempt; an E of 0 gives HMAX, one that is not a
      // number HMIN.
      const double step = h;
      const bool lastOfCall = step == xend - x;
      h = E == 0.0 ? HMAX : kSafety * h * std::pow(E, kExponent);
      if (!(h >= HMIN)) h = HMIN;
      if (h > HMAX) h = HMAX;

      const bool failed = !(E <= 1.0);
      if (failed) {
        // A retry never reaches past the stop. An attempt that cannot be made shorter
        // would be repeated without end: it is taken, and the call reports it.
        if (h > xend - x) h = xend - x;
        if (h < step) {
          sys.rejected();
          continue;
        }
        IFLAG = 4;
      }
      for (int32_t i = 0; i < n; ++i) Y[i] = Y[i] + (w.R1[i] + 4.0 * w.R4[i] + R5[i]) / 2.0;
      // The attempt that ends the segment lands on it, whatever the rounding of x + step.
      x = lastOfCall ? xend : x + step;
      s.saved = h;
      s.started = true;
      sys.accepted(x, Y);
      if (failed) return;
      break;
    }
    if (x + h < xend) continue;
    h = xend - x;
    if (h <= 0.0) return;
  }
}

}  // namespace velda::engine
