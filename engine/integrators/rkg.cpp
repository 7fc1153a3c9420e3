#include "integrators/rkg.h"

#include <algorithm>
#include <cmath>

#include "integrators/rkgstep.h"
#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

// A difference above this share of its tolerance keeps the step from growing.
constexpr double kGrowthMargin = 40.0;

void copy(double* to, const double* from, int32_t count) {
  for (int32_t i = 0; i < count; ++i) to[i] = from[i];
}

// count Gill steps of length h from t, the states in y.
void pass(double t, int64_t count, double h, OdeSystem& sys, double* y, const RkgVectors& w) {
  double tau = t;
  for (int64_t i = 0; i < count; ++i) {
    RKGSTEP(tau, sys, y, w.DY, w.WORK, h);
    tau = tau + h;
  }
}

}  // namespace

void RKG(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG,
         const double& RTOL, const double& ATOL, double& H, const double& HMIN, const double& HMAX,
         const RkgVectors& w, RkgMemory& s, const double* factors) {
  const int32_t n = sys.size();

  int64_t steps = 1;
  double dt = TOUT - T;
  // A step that is not positive (a run whose first call had no length) would be halved
  // down to the smallest step: the segment itself is the first coarse step instead.
  if (!(H > 0.0)) H = dt;
  // The step handed in, which a segment shorter than it that passes at its first
  // comparison leaves as it is (below).
  const double handed = H;
  const bool shorter = handed > dt;
  while (dt > H && dt > HMIN) {
    dt = dt / 2.0;
    steps = 2 * steps;
  }
  H = dt;  // steps of H cover the segment exactly

  // The budget counts the evaluations of every pass, four to a Gill step: a pass at the
  // smallest step takes millions of steps, and counting them once each let the passes
  // that halve down to it take four times the budget in evaluations.
  constexpr int64_t kGillStages = 4;
  StepBudget budget(TOUT - T, n);
  if (!budget.spend(kGillStages * steps)) {
    IFLAG = 5;
    return;
  }
  copy(w.YS1, Y, n);
  copy(w.YS2, Y, n);
  save_outputs(sys, w.XS);
  pass(T, steps, H, sys, w.YS1, w);

  bool failed = true, cut = false;
  double growth = 2.0;
  do {
    copy(Y, w.YS2, n);
    restore_outputs(sys, w.XS);
    const int64_t fineSteps = 2 * steps;
    if (!budget.spend(kGillStages * fineSteps)) {  // creeping: no progress, the states of the start
      IFLAG = 5;
      return;
    }
    if (H <= HMIN) s.atMinimum = true;
    if (T + H / 2.0 == T) {
      IFLAG = 5;
      return;
    }
    pass(T, fineSteps, H / 2.0, sys, Y, w);

    failed = false;
    for (int32_t i = 0; i < n; ++i) {
      const double d = std::fabs(Y[i] - w.YS1[i]);
      const double tolerance = factored_weight(ATOL + RTOL * std::fabs(Y[i]), factors, i);
      w.YS1[i] = Y[i];
      if (d <= tolerance) {
        if (kGrowthMargin * d > tolerance) growth = 1.0;
      } else {
        failed = true;  // also for a difference that is not a number
      }
    }
    // Once per failing pass, however many components failed: the steps must still
    // cover the segment.
    if (failed) {
      cut = true;
      steps = fineSteps;
      H = H / 2.0;
      sys.rejected();
    } else {
      sys.accepted(TOUT, Y, fineSteps);
    }
    if (failed && s.atMinimum) break;
    s.atMinimum = false;
  } while (failed);

  if (s.atMinimum) {
    IFLAG = 4;
  } else {
    if (growth * H <= HMAX) H = growth * H;
    // A segment no longer than the step it was handed, that passed at its first
    // comparison, bounds the step by its own length, not by the error: the step it was
    // handed goes on to the next. Shortened to twice the segment, a run of short segments
    // (the time loop's approach to a band's edge, a few ten-millionths of an hour each)
    // left the step they ended with to a long segment after them, which then took more
    // steps at its first pass than its whole budget holds.
    if (!cut && shorter) H = std::max(H, handed);
    IFLAG = -2;
  }
  T = TOUT;
}

}  // namespace velda::engine
