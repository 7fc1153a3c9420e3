#include "integrators/rkck.h"

#include <algorithm>
#include <cmath>

#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

struct RkckState {
  double RE = 0.0;      // 2 / RTOL
  double AE = 0.0;      // RE * ATOL
  double ESTTOL = 0.0;  // error ratio of the last trial
  bool LAST = false;    // this step ends on TOUT
  bool REJECTED = false;
};

// Differences of the fifth- and fourth-order weights (k2 has none).
constexpr double kE1 = -0.004293774801587302;
constexpr double kE3 = 0.018668586093857832;
constexpr double kE4 = -0.03415502683080808;
constexpr double kE5 = -0.019321986607142856;
constexpr double kE6 = 0.03910220214568041;

constexpr double kSafety = 0.9;
constexpr double kExponent = 0.2;
constexpr double kFullReductionRatio = 59049.0;  // 9^5
constexpr double kMinShrink = 0.1;
constexpr double kMaxGrow = 5.0;
constexpr double kFullGrowthRatio = 1.889568e-4;  // (0.9 / 5)^5

void copy(double* to, const double* from, int32_t count) {
  for (int32_t i = 0; i < count; ++i) to[i] = from[i];
}

// The error ratio of the trial: RE |H| max |e_i| / (AE + |y_i| + |ynew_i|). Without a
// relative tolerance it is the formula's limit, |H| max |e_i| / ATOL, the test
// |H e_i| <= ATOL. A ratio that is not a number fails the test.
double error_ratio(int32_t n, const double* Y, const double& H, const double& RTOL,
                   const double& ATOL, const RkckVectors& w, const RkckState& s, const double* f) {
  const bool relative = RTOL > 0.0;
  double err = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    const double e =
        std::fabs(w.YP[i] * kE1 + w.F2[i] * kE3 + w.F3[i] * kE4 + w.F4[i] * kE5 + w.F5[i] * kE6);
    const double scale = relative ? s.AE + std::fabs(w.F1[i]) + std::fabs(Y[i]) : ATOL;
    const double ratio = e / floored_weight(f ? scale * f[i] : scale);
    if (!(ratio <= err)) err = ratio;
  }
  return relative ? s.RE * err * std::fabs(H) : err * std::fabs(H);
}

}  // namespace

void CASH(OdeSystem& sys, const double* Y, const double& T, const double& H, const RkckVectors& w) {
  const int32_t n = sys.size();
  const int32_t m = sys.output_count();

  for (int32_t i = 0; i < n; ++i) w.F5[i] = Y[i] + H * (w.YP[i] / 5.0);
  sys.derivatives(T + H / 5.0, w.F5, w.F1, w.XS);
  for (int32_t i = 0; i < n; ++i) w.F5[i] = Y[i] + H * (3.0 / 40.0) * (w.YP[i] + 3.0 * w.F1[i]);
  sys.derivatives(T + 3.0 * H / 10.0, w.F5, w.F2, w.XS);
  for (int32_t i = 0; i < n; ++i) {
    w.F5[i] = Y[i] + H * (3.0 / 10.0) * (w.YP[i] - 3.0 * w.F1[i] + 4.0 * w.F2[i]);
  }
  sys.derivatives(T + 3.0 * H / 5.0, w.F5, w.F3, w.XS);
  for (int32_t i = 0; i < n; ++i) {
    w.F5[i] = Y[i] + H * (1.0 / 54.0) *
                         (-11.0 * w.YP[i] + 135.0 * w.F1[i] - 140.0 * w.F2[i] + 70.0 * w.F3[i]);
  }
  copy(w.XS2, w.XS, m);
  sys.derivatives(T + H, w.F5, w.F4, w.XS);
  for (int32_t i = 0; i < n; ++i) {
    w.F1[i] = Y[i] + H * (1.0 / 110592.0) *
                         (3262.0 * w.YP[i] + 37800.0 * w.F1[i] + 4600.0 * w.F2[i] +
                          44275.0 * w.F3[i] + 6831.0 * w.F4[i]);
  }
  sys.derivatives(T + 7.0 * H / 8.0, w.F1, w.F5, w.XS2);
  for (int32_t i = 0; i < n; ++i) {
    w.F1[i] =
        Y[i] + H * (1.0 / 95634.0) *
                   (9361.0 * w.YP[i] + 38500.0 * w.F2[i] + 20125.0 * w.F3[i] + 27648.0 * w.F5[i]);
  }
}

void RKCK(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG,
          const double& RTOL, const double& ATOL, double& H, const double& HMIN, const double& HMAX,
          const RkckVectors& w, const double* weightFactors) {
  RkckState s;  // nothing of it outlives the call
  const int32_t n = sys.size();

  s.LAST = false;
  s.RE = 2.0 / RTOL;
  s.AE = s.RE * ATOL;
  StepBudget budget(TOUT - T, n, kStiffnessBound, 6);  // six stages an attempt
  for (;;) {
    save_outputs(sys, w.XS);
    s.REJECTED = false;
    const double DT = TOUT - T;
    if (std::fabs(DT) < 2.0 * std::fabs(H)) {
      if (std::fabs(H) < std::fabs(DT)) {
        H = DT / 2.0;  // the rest in two equal steps
      } else {
        s.LAST = true;
        H = DT;
      }
    }

    for (;;) {
      if (!budget.spend()) {  // creeping: no progress, at the last accepted step
        restore_outputs(sys, w.XS);
        IFLAG = 5;
        return;
      }
      CASH(sys, Y, T, H, w);
      s.ESTTOL = error_ratio(n, Y, H, RTOL, ATOL, w, s, weightFactors);
      if (s.ESTTOL <= 1.0) break;
      if (H <= HMIN) {  // no shorter step to try: take it and report
        IFLAG = 4;
        break;
      }
      s.REJECTED = true;
      s.LAST = false;
      sys.rejected();
      // A ratio that is not a number takes the full reduction.
      const double factor =
          s.ESTTOL < kFullReductionRatio ? kSafety / std::pow(s.ESTTOL, kExponent) : kMinShrink;
      H = H * factor;
      if (std::fabs(H) <= HMIN) H = HMIN;
      restore_outputs(sys, w.XS);
      if (T + H == T) {
        IFLAG = 5;
        return;
      }
    }

    // A last step lands on TOUT, whatever the rounding of T + H.
    T = s.LAST ? TOUT : T + H;
    copy(Y, w.F1, n);
    sys.derivatives(T, Y, w.YP);
    sys.accepted(T, Y);
    if (IFLAG == 4) return;

    double factor =
        s.ESTTOL <= kFullGrowthRatio ? kMaxGrow : kSafety / std::pow(s.ESTTOL, kExponent);
    if (s.REJECTED && factor >= 1.0) factor = 1.0;
    H = std::max(H * factor, HMIN);
    H = std::min(H, HMAX);
    if (T + H == T) {
      IFLAG = 5;
      return;
    }
    if (s.LAST) {
      IFLAG = -2;
      return;
    }
  }
}

}  // namespace velda::engine
