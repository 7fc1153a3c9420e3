#include "integrators/rkf45.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "integrators/state_floor.h"
#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

struct Rkf45State {
  double SCALE = 0.0;   // 2 / RTOL
  double AE = 0.0;      // ATOL scaled by SCALE
  double EEOET = 0.0;   // error ratio of the last attempt
  double ESTTOL = 0.0;  // its tolerance estimate
};

// Below this estimate the step grows by the full factor 5, at or above the other the
// step shrinks by the full factor 10: (5 / 0.9)^-5 and (0.9 / 0.1)^5.
constexpr double kFullGrowth = 1.889568e-4;
constexpr double kFullShrink = 59049.0;

void copy(double* to, const double* from, int32_t count) {
  for (int32_t i = 0; i < count; ++i) to[i] = from[i];
}

}  // namespace

void FEHL(int32_t n, const double* Y, const double& T, const double& H, OdeSystem& sys,
          const Rkf45Vectors& w) {
  double ch = H / 4.0;
  for (int32_t k = 0; k < n; ++k) w.F5[k] = Y[k] + ch * w.YP[k];
  sys.derivatives(T + ch, w.F5, w.F1, w.XS);

  ch = 3.0 * H / 32.0;
  for (int32_t k = 0; k < n; ++k) w.F5[k] = Y[k] + ch * (w.YP[k] + 3.0 * w.F1[k]);
  sys.derivatives(T + 3.0 * H / 8.0, w.F5, w.F2, w.XS);

  ch = H / 2197.0;
  for (int32_t k = 0; k < n; ++k) {
    w.F5[k] = Y[k] + ch * (1932.0 * w.YP[k] + (7296.0 * w.F2[k] - 7200.0 * w.F1[k]));
  }
  copy(w.XS2, w.XS, sys.output_count());
  sys.derivatives(T + 12.0 * H / 13.0, w.F5, w.F3, w.XS);

  ch = H / 4104.0;
  for (int32_t k = 0; k < n; ++k) {
    w.F5[k] = Y[k] +
              ch * ((8341.0 * w.YP[k] - 845.0 * w.F3[k]) + (29440.0 * w.F2[k] - 32832.0 * w.F1[k]));
  }
  sys.derivatives(T + H, w.F5, w.F4, w.XS);

  ch = H / 20520.0;
  for (int32_t k = 0; k < n; ++k) {
    w.F1[k] = Y[k] + ch * ((-6080.0 * w.YP[k] + (9295.0 * w.F3[k] - 5643.0 * w.F4[k])) +
                           (41040.0 * w.F1[k] - 28352.0 * w.F2[k]));
  }
  sys.derivatives(T + H / 2.0, w.F1, w.F5, w.XS2);

  ch = H / 7618050.0;
  for (int32_t k = 0; k < n; ++k) {
    w.F1[k] = Y[k] + ch * ((902880.0 * w.YP[k] + (3855735.0 * w.F3[k] - 1371249.0 * w.F4[k])) +
                           (3953664.0 * w.F2[k] + 277020.0 * w.F5[k]));
  }
}

void RKF45(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG,
           const double& RTOL, const double& ATOL, double& H, const double& HMIN,
           const double& HMAX, const Rkf45Vectors& w, const double* factors) {
  Rkf45State s;  // nothing of it outlives the call
  const int32_t n = sys.size();

  // Only this call's own steps decide its outcome: a 4 left by the previous call does
  // not end this one after its first step.
  IFLAG = -2;
  bool outputPoint = false;
  // The tolerances are scaled by 2 / RTOL so that the test cannot underflow; without a
  // relative tolerance the test takes its limit, a purely absolute one.
  const bool relative = RTOL > 0.0;
  s.SCALE = relative ? 2.0 / RTOL : 1.0;
  s.AE = ATOL * s.SCALE;
  StepBudget budget(TOUT - T, n, kStiffnessBound, 6);  // six stages an attempt
  // A step that passes its error test but overshoots a state that cannot go below 0 is
  // taken again at half its length (integrators/state_floor.h): the error estimate of the
  // fifth-order pair is no bound where the rates stop at 0 (a shaft's stage left at
  // -0.04 g/m3 at a new run's tolerances).
  StepFloor floor;
  std::vector<double> scratch(static_cast<size_t>(std::max(sys.output_count(), 0)));

  while (!outputPoint) {
    save_outputs(sys, w.XS);
    bool failed = false;
    const double dt = TOUT - T;
    if (std::fabs(dt) < 2.0 * std::fabs(H)) {
      if (std::fabs(H) < std::fabs(dt)) {
        H = dt / 2.0;
      } else {
        outputPoint = true;
        H = dt;
      }
    }

    for (;;) {
      if (!budget.spend()) {  // creeping: no progress, at the last accepted step
        restore_outputs(sys, w.XS);
        IFLAG = 5;
        return;
      }
      FEHL(n, Y, T, H, sys, w);
      s.EEOET = 0.0;
      for (int32_t k = 0; k < n; ++k) {
        const double ee = std::fabs(-2090.0 * w.YP[k] + (21970.0 * w.F3[k] - 15048.0 * w.F4[k]) +
                                    (22528.0 * w.F2[k] - 27360.0 * w.F5[k]));
        double ratio = ee;
        if (relative) {
          ratio = ee / factored_weight(s.AE + std::fabs(w.F1[k]) + std::fabs(Y[k]), factors, k);
        } else {
          ratio = 2.0 * ee /
                  factored_weight(2.0 * ATOL + RTOL * (std::fabs(w.F1[k]) + std::fabs(Y[k])),
                                  factors, k);
        }
        if (std::isnan(ratio) || ratio > s.EEOET) s.EEOET = ratio;  // not a number sticks
      }
      s.ESTTOL = std::fabs(H) * s.EEOET * s.SCALE / 752400.0;
      const bool overshot =
          s.ESTTOL <= 1.0 && std::fabs(H) > HMIN &&
          floor.overshoots_within(&sys, n, Y, w.F1, ATOL, RTOL, factors,
                                  [&](const double* yEnd, double* slope) {
                                    sys.derivatives(T + H, yEnd, slope, scratch.data());
                                  });
      if (s.ESTTOL <= 1.0 && !overshot) break;
      if (!overshot && H <= HMIN) {  // not met at the minimum step: take it and report
        IFLAG = 4;
        break;
      }
      failed = true;
      outputPoint = false;
      sys.rejected();
      const double factor = overshot                 ? 0.5
                            : s.ESTTOL < kFullShrink ? 0.9 / std::pow(s.ESTTOL, 0.2)
                                                     : 0.1;
      H = H * factor;
      if (std::fabs(H) <= HMIN) H = HMIN;
      restore_outputs(sys, w.XS);
      if (T + H == T) {
        IFLAG = 5;
        return;
      }
    }

    // A step meant to end on the stop ends on it exactly, whatever the rounding of T + H.
    T = outputPoint ? TOUT : T + H;
    copy(Y, w.F1, n);
    sys.derivatives(T, Y, w.YP);
    sys.accepted(T, Y);
    floor.accepted();
    if (IFLAG == 4) return;

    double factor = s.ESTTOL > kFullGrowth ? 0.9 / std::pow(s.ESTTOL, 0.2) : 5.0;
    if (failed) factor = std::min(factor, 1.0);
    H = std::min(std::max(H * factor, HMIN), HMAX);
    if (T + H == T) {
      IFLAG = 5;
      return;
    }
  }
  IFLAG = -2;
}

}  // namespace velda::engine
