#include "integrators/rkc.h"

#include <algorithm>
#include <cmath>

#include "integrators/error_norms.h"
#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

struct RkcState {
  int s = 3;          // stages
  double c = 0.0;     // c_{s-1}
  double ms = 0.0;    // m_s
  double msm1 = 0.0;  // m_{s-1}
  double ERR = 0.0;
  double factor = 0.0;
  double HNEW = 0.0;
  bool LAST = false;
  bool REJECTED = false;
};

constexpr int kStages = 3;
constexpr double kUnit = 1e-14;  // rounding unit of the routine
constexpr double kToleranceFloor = 50.0 * kUnit;
constexpr double kStepFloor = 10.0 * kUnit;
constexpr double kSafety = 0.8;
constexpr double kMinFactor = 0.2;
constexpr double kMaxFactor = 3.0;
constexpr double kRemainderShare = 0.05;
constexpr double kStepCountBound = 2147483647.0;
constexpr int64_t kStepCountCap = 2147483646;

void copy(double* to, const double* from, int32_t count) {
  for (int32_t i = 0; i < count; ++i) to[i] = from[i];
}

}  // namespace

void FIT(const double& T, const double& TOUT, double& H, bool& LAST, const double& HMAX) {
  const double r = (TOUT - T) / H;
  // A ratio that is not a number counts as beyond the bound.
  int64_t N = r < kStepCountBound ? static_cast<int64_t>(r) : kStepCountCap;
  if (r - static_cast<double>(N) > kRemainderShare || N == 0) N = N + 1;
  H = (TOUT - T) / static_cast<double>(N);
  LAST = N == 1;
  if (H > HMAX) {
    H = HMAX;
    LAST = false;
  }
}

// Kept out of interprocedural constant propagation: the stage count is a constant, and a
// copy of the step specialised for it would have the compiler fold acosh, sinh and cosh
// itself, correctly rounded, where the library's may differ by an ulp, and every result
// of the method would move with the optimisation level. (Clang has no such attribute; its
// folds call the host's own library.)
#if defined(__GNUC__) && !defined(__clang__)
#define VELDA_RUN_TIME_ONLY [[gnu::noipa]]
#else
#define VELDA_RUN_TIME_ONLY
#endif
VELDA_RUN_TIME_ONLY double CHEB(int s, double w0) {
  const double theta = std::acosh(w0);
  const double sh = std::sinh(s * theta);
  const double ch = std::cosh(s * theta);
  return sh * (w0 * w0 - 1.0) / (s * ch * std::sqrt(w0 * w0 - 1.0) - sh * w0);
}

void RKCSTEP(OdeSystem& sys, const double& T, const double& H, double* Y, const RkcVectors& w,
             int s, double& c, double& ms, double& msm1) {
  const int32_t n = sys.size();
  const double w0 = 1.0 + 2.0 / (13.0 * s * s);
  const double w1 = CHEB(s, w0);
  const double b1 = 0.25 / (w0 * w0);
  double bjm1 = b1, bjm2 = b1;

  const double mut1 = b1 * w1;
  for (int32_t i = 0; i < n; ++i) {
    w.yjm1[i] = w.y0[i] + mut1 * H * w.f0[i];
    w.yjm2[i] = w.y0[i];
  }
  double cjm1 = mut1, cjm2 = 0.0;
  double mjm1 = 0.0, mjm2 = 0.0;
  double zjm1 = w0, zjm2 = 1.0;
  double dzjm1 = 1.0, dzjm2 = 0.0;
  double d2zjm1 = 0.0, d2zjm2 = 0.0;
  double cj = cjm1, mj = mjm1;

  for (int j = 2; j <= s; ++j) {
    const double zj = 2.0 * w0 * zjm1 - zjm2;
    const double dzj = 2.0 * zjm1 + 2.0 * w0 * dzjm1 - dzjm2;
    const double d2zj = 4.0 * dzjm1 + 2.0 * w0 * d2zjm1 - d2zjm2;
    const double bj = d2zj / (dzj * dzj);
    const double ajm1 = 1.0 - bjm1 * zjm1;
    const double muj = 2.0 * w0 * bj / bjm1;
    const double nuj = -bj / bjm2;
    const double mutj = w1 * muj / w0;

    sys.derivatives(T + cjm1 * H, w.yjm1, Y);  // f_{j-1} into the state vector
    for (int32_t i = 0; i < n; ++i) {
      Y[i] = (1.0 - muj - nuj) * w.y0[i] + muj * w.yjm1[i] + nuj * w.yjm2[i] +
             mutj * H * (Y[i] - ajm1 * w.f0[i]);
    }
    cj = (1.0 - ajm1) * mutj + nuj * cjm2 + muj * cjm1;
    mj = nuj * mjm2 + muj * mjm1 + mutj * cjm1 * cjm1 / 2.0;

    if (j < s) {
      copy(w.yjm2, w.yjm1, n);
      copy(w.yjm1, Y, n);
      cjm2 = cjm1;
      cjm1 = cj;
      mjm2 = mjm1;
      mjm1 = mj;
      bjm2 = bjm1;
      bjm1 = bj;
      zjm2 = zjm1;
      zjm1 = zj;
      dzjm2 = dzjm1;
      dzjm1 = dzj;
      d2zjm2 = d2zjm1;
      d2zjm1 = d2zj;
    }
  }
  c = cjm1;
  ms = mj;
  msm1 = mjm1;
}

double LTE(int32_t n, const double* ys, const double* y0, const double* f0, const double* ysm1,
           const double& H, double c, double ms, double msm1, const double& ATOL,
           const double* factors, double largestScale) {
  // Without states there is nothing to be wrong about.
  if (n < 1) return 0.0;
  const double A = (1.0 / 6.0 - ms) / (msm1 - c * c * ms);
  const double B = -c * c * A;
  const double C = -c * A - B;
  const double D = -A - B;
  double sum = 0.0, largest = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    const double size = std::max({ATOL, std::fabs(ys[i]), std::fabs(y0[i])});
    const double scale = floored_weight(factors != nullptr ? factors[i] * size : size);
    const double e = (A * ysm1[i] + B * ys[i] + C * H * f0[i] + D * y0[i]) / scale;
    sum += e * e;
    if (!(std::fabs(e) <= largest)) largest = std::fabs(e);
  }
  return held_error(std::sqrt(sum / n), largestScale * largest);
}

void RKC(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG, double& RTOL,
         double& ATOL, double& H, const double& HMIN, const double& HMAX, double& HUSED,
         const RkcVectors& w) {
  RkcState s;  // nothing of it outlives the call
  const int32_t n = sys.size();

  s.REJECTED = false;
  RTOL = std::max(RTOL, kToleranceFloor);
  ATOL = std::max(ATOL, kToleranceFloor);
  const double smallest = std::max(kStepFloor, HMIN);
  // Tolerance proportionality (see proportional_tolerance). The absolute part of the test
  // stays what it was (ATOL times RTOL, for a state below ATOL): the size below which a
  // state counts by ATOL grows as the relative tolerance shrinks.
  const double held = proportional_tolerance(RTOL, kToleranceFloor);
  const double below = ATOL * (RTOL / held);
  // An attempt evaluates at its three stages, and at the start of the step after one
  // that was accepted.
  StepBudget budget(TOUT - T, n, kStiffnessBound, 4);

  for (;;) {
    copy(w.y0, Y, n);
    save_outputs(sys, w.XS);
    sys.derivatives(T, w.y0, w.f0);

    bool failed = false;
    for (;;) {
      FIT(T, TOUT, H, s.LAST, HMAX);
      restore_outputs(sys, w.XS);
      if (!budget.spend()) {  // creeping: no progress, at the last accepted step
        copy(Y, w.y0, n);
        IFLAG = 5;
        return;
      }
      // A step is never shorter than the smallest step, except the one that ends on
      // TOUT: a last step is not stretched past the stop. Nor can it be shorter than the
      // distance left cut into the most steps FIT counts (2^31 - 2: 1.2e-10 h of a quarter
      // hour), which lies above the smallest step on a long call: a step FIT holds there
      // is at the smallest it can be. Taken as an attempt like any other, its rejection
      // gave it back at the same length until the call's budget ran out, and RKC made no
      // first step at all where the mean over the works passed it.
      bool atSmallest = false;
      if (H < kStepFloor || H < HMIN) {
        atSmallest = true;
        if (TOUT - T <= smallest) {
          H = TOUT - T;
          s.LAST = true;
        } else {
          H = smallest;
        }
      } else if ((TOUT - T) / H >= static_cast<double>(kStepCountCap) - 1.0) {
        atSmallest = true;
      }
      if (T + H == T) {
        IFLAG = 5;
        return;
      }
      s.s = kStages;
      RKCSTEP(sys, T, H, Y, w, s.s, s.c, s.ms, s.msm1);
      // The mean is held to the tighter tolerance, each state's error to its share of
      // the one asked for: the hold is for the errors that the many steps of a run carry
      // together, a single state's is the step's own.
      s.ERR = LTE(n, Y, w.y0, w.f0, w.yjm1, H, s.c, s.ms, s.msm1, below, w.factors, held / RTOL);
      // A ratio that is not a number takes the largest reduction.
      const double q = std::pow(s.ERR / held, 1.0 / 3.0) / kSafety;
      s.factor = q < kMaxFactor ? q : kMaxFactor;
      if (s.factor < kMinFactor) s.factor = kMinFactor;
      s.HNEW = H / s.factor;
      if (s.ERR <= held) break;
      // No shorter step to try. The tighter hold is for the many steps of a run; a step
      // at the smallest step (a fast transient after a switch, a state starting from
      // nothing) is taken where it meets the tolerances asked for by the mean over the
      // works, as the method defines its test, else the call fails: a fast state after
      // a jump meets no more there.
      if (atSmallest) {
        if (LTE(n, Y, w.y0, w.f0, w.yjm1, H, s.c, s.ms, s.msm1, ATOL, w.factors, 0.0) <= RTOL)
          break;
        failed = true;
        break;
      }
      s.REJECTED = true;
      sys.rejected();
      H = kSafety * s.HNEW;
    }

    T = s.LAST ? TOUT : T + H;
    if (s.REJECTED) {
      s.HNEW = std::min(s.HNEW, H);
      s.REJECTED = false;
    }
    HUSED = H;
    H = s.HNEW;
    sys.accepted(T, Y);
    // The last evaluation was at the step's last stage but one: the outputs handed back
    // (a stage's oxygen transferred, a controller's reading) belong to the states
    // returned. Within the call the next step's first evaluation brings them up to date.
    if (failed || s.LAST || T == TOUT) sys.output_pass(T, Y);
    if (failed) {
      IFLAG = 4;
      return;
    }
    if (s.LAST || T == TOUT) {
      IFLAG = -2;
      return;
    }
  }
}

}  // namespace velda::engine
