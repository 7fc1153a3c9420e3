#include "integrators/rv.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "integrators/state_floor.h"
#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

constexpr int kMaxRetries = 10;
// Doubling stops at a scale whose sub-step, about 1/N hour, is below a millisecond
// (the driver's default smallest step): a stretch that still disagrees there is
// reported as accuracy not reached instead of being repeated without end.
constexpr int32_t kMaxScale = int32_t{1} << 22;
// "No positive step time": the largest finite double.
constexpr double kNoStep = std::numeric_limits<double>::max();

void copy(double* to, const double* from, int32_t count) {
  for (int32_t i = 0; i < count; ++i) to[i] = from[i];
}

double smallest_positive(int32_t n, const double* tau) {
  double m = kNoStep;
  for (int32_t i = 0; i < n; ++i) {
    if (tau[i] > 0.0 && tau[i] < m) m = tau[i];
  }
  return m;
}

// The tolerances a pass is judged by, and the floor of the states that cannot go below 0
// (integrators/state_floor.h): a pass one of whose steps overshoots such a state below it
// is no answer, however well it agrees with the pass before. Both passes of a scale too
// coarse for a thin layer's settling can overshoot its solids to the same place far
// below 0: a cyclic tank's decant drew 260 g/m3 below none from a layer whose solids had
// settled out, both passes within 0.01 of it.
struct Judge {
  double rtol, atol;
  const double* factors;
  StepFloor floor;
  std::vector<double> scratch;
  std::vector<uint8_t> rest;  // the components at rest at the current step's start
  std::vector<double> start;  // the rates at the current step's start
};

// Whether the step from y0 to Y takes a state of the floor below it (the derivatives at Y
// formed only where one lies there, into scratch outputs of their own).
bool overshoots(OdeSystem& sys, double T, const double* y0, const double* Y, Judge& j) {
  const int32_t n = sys.size();
  return j.floor.overshoots_within(&sys, n, y0, Y, j.atol, j.rtol, j.factors,
                                   [&](const double* yEnd, double* slope) {
                                     j.scratch.resize(static_cast<size_t>(sys.output_count()));
                                     sys.derivatives(T, yEnd, slope, j.scratch.data());
                                   });
}

// RV.DE: one step from T. False when the step would not change T (the state is then
// left at the step's start). `trials` counts the trials of the midpoint it made;
// `overshot` is set where the step takes a state below its floor.
bool DE(double& T, const double& TOUT, OdeSystem& sys, double* Y, const RvVectors& w, RvMemory& s,
        int64_t& trials, Judge& judge, bool& overshot) {
  const int32_t n = sys.size();
  const double N = s.N;

  s.RETRIES = 0;
  copy(w.y0, Y, n);
  sys.derivatives(T, w.y0, w.f);
  // A component at rest at the step's start has a target change of 1/N of its own units
  // but no direction yet: it stays where it is at the midpoint, and the midpoint's rate
  // gives its change a direction. Counting a fall there as a rate against a rise the
  // component never had threw away every retry and then dropped its change, step after
  // step at every scale alike: the layers of a cyclic tank at rest when its settling
  // began stayed full in both passes, which agreed, while their solids settled out.
  std::vector<uint8_t>& rest = judge.rest;
  rest.assign(static_cast<size_t>(n), 0);
  judge.start.assign(w.f, w.f + n);
  for (int32_t i = 0; i < n; ++i) {
    rest[i] = w.f[i] == 0.0;
    w.d[i] = rest[i] ? 1.0 / N : w.f[i] / N;
  }
  save_outputs(sys, w.XS2);

  double tmid = 0.0;
  bool firstTrial = true;  // whose midpoint lies on the line of the start's rates
  for (;;) {
    // The midpoint's time comes from every component that moves towards its target,
    // falling ones included, and never lies past the stop: a flowsheet whose states
    // all fall would otherwise be evaluated near the largest double. Where the stop
    // comes first, the midpoint's state is drawn in to the stop's half as its time is:
    // a state at the half of a target step far longer than the call gave a call of a
    // ten-thousandth of an hour the rates of a tank's state a whole sub-step on.
    for (int32_t i = 0; i < n; ++i) w.tau[i] = rest[i] ? 0.0 : w.d[i] / w.f[i];
    const double reach = smallest_positive(n, w.tau);
    tmid = std::min(reach, TOUT - T);
    const double drawn = reach < kNoStep && tmid < reach ? tmid / reach : 1.0;
    for (int32_t i = 0; i < n; ++i) Y[i] = rest[i] ? w.y0[i] : w.y0[i] + drawn * w.d[i] / 2.0;
    sys.derivatives(T + tmid / 2.0, Y, w.f);
    ++trials;

    bool against = false;
    for (int32_t i = 0; i < n; ++i) {
      if (w.f[i] != 0.0) {
        if (rest[i]) w.d[i] = std::copysign(w.d[i], w.f[i]);
        w.tau[i] = w.d[i] / w.f[i];
        if (w.tau[i] < 0.0) against = true;  // a tau that is not a number is not negative
      } else {
        w.d[i] = 0.0;
        w.tau[i] = 0.0;
      }
    }
    if (!against) break;
    if (++s.RETRIES > kMaxRetries) {
      for (int32_t i = 0; i < n; ++i) {
        if (w.tau[i] < 0.0) {
          w.tau[i] = 0.0;
          w.d[i] = 0.0;
        }
      }
      s.RETRIES = 0;
      break;
    }
    for (int32_t i = 0; i < n; ++i) w.d[i] /= 2.0;
    firstTrial = false;
    restore_outputs(sys, w.XS2);
  }

  // A midpoint rate far above its target change (a state and rate of subnormal size, say)
  // would make steps that hardly move the time; the doubling judges a step of HMIN.
  double dt = std::max(s.HMIN, smallest_positive(n, w.tau));
  const bool toStop = TOUT <= T + dt;
  if (toStop) dt = TOUT - T;
  if (!toStop && T + dt == T) {
    copy(Y, w.y0, n);
    return false;
  }
  // A step shorter than its midpoint's time takes the mean of the rates over its own
  // length, the line through the start's rate and the midpoint's: the midpoint's rate
  // alone stands for the later half of a shorter step, and a tank filling ever faster
  // under a storm's steep rise gained a first-order error at every scale, so that the
  // doubling ran out of scales on a call of a ten-thousandth of an hour.
  // A midpoint drawn after retries lies off that line, and its step keeps the
  // midpoint's rate, the change it takes held to its halved target.
  const double along = firstTrial && tmid > 0.0 ? std::min(1.0, dt / tmid) : 1.0;
  for (int32_t i = 0; i < n; ++i) {
    if (toStop || w.tau[i] > 0.0) {
      const double f0 = judge.start[i];
      w.d[i] = dt * (f0 + (w.f[i] - f0) * along);
    }
  }
  for (int32_t i = 0; i < n; ++i) Y[i] = w.y0[i] + w.d[i];
  // A step to a state that is not a number gets nowhere either: no finer pass mends it.
  for (int32_t i = 0; i < n; ++i) {
    if (!std::isfinite(Y[i])) {
      copy(Y, w.y0, n);
      restore_outputs(sys, w.XS2);
      return false;
    }
  }
  // A step cut at the stop lands on it, whatever the rounding of T + dt.
  T = toStop ? TOUT : T + dt;
  if (!overshot && overshoots(sys, T, w.y0, Y, judge)) overshot = true;
  sys.accepted(T, Y);
  return true;
}

// One pass over the stretch, at least one step: the number of steps, or 0 when a step
// made no progress or the call's budget is spent. `retries` counts the trials its steps
// threw away.
int64_t pass(double& T, const double& TOUT, OdeSystem& sys, double* Y, const RvVectors& w,
             RvMemory& s, StepBudget& budget, int64_t& retries, Judge& judge, bool& overshot) {
  // Every trial of a step's midpoint is an attempt, the ones its retries throw away
  // included (up to eleven a step), so that a pass of steps at the smallest step cannot
  // take the budget eleven times over. A trial evaluates twice (a retry once), as an
  // attempt of a two-stage method does: charging each evaluation instead charged RV
  // twice what the other explicit methods pay an attempt, and ended with no progress
  // calls whose passes were converging (a tenth of an hour at 1e-8 needs scales of a
  // million, 1.02 to 1.34 times the budget counted in evaluations).
  int64_t steps = 0;
  retries = 0;
  overshot = false;
  do {
    int64_t trials = 0;
    const bool moved = DE(T, TOUT, sys, Y, w, s, trials, judge, overshot);
    if (!budget.spend(trials) || !moved) return 0;
    ++steps;
    retries += trials - 1;
  } while (T < TOUT);
  return steps;
}

// Every component of the finer pass b within ATOL + RTOL |b| of the coarser pass a (times
// its factor where its unit holds it finer).
bool passes_agree(int32_t n, const double* a, const double* b, double RTOL, double ATOL,
                  const double* factors) {
  for (int32_t i = 0; i < n; ++i) {
    if (!(std::fabs(a[i] - b[i]) <= factored_weight(ATOL + RTOL * std::fabs(b[i]), factors, i)))
      return false;
  }
  return true;
}

}  // namespace

void RV(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG,
        const double& RTOL, const double& ATOL, double& /*H*/, const double& HMIN,
        const double& /*HMAX*/, double& HUSED, const RvVectors& w, RvMemory& s,
        const double* factors) {
  const int32_t n = sys.size();

  // RV.DE_TOP
  s.HMIN = HMIN;
  s.TSTART = T;
  copy(w.start, Y, n);
  save_outputs(sys, w.XS);
  // Every pass integrates the stretch again from its start; only the one kept is the
  // run's accepted steps (a coarser pass's states, 107 of the tolerances off, had set a
  // tank's largest volume to date above any volume it held).
  sys.keep_accepted();
  // The budget counts the steps of every pass; past it the call ends at its start.
  StepBudget budget(TOUT - T, n);
  const auto no_progress = [&] {
    if (budget.spent()) {
      copy(Y, w.start, n);
      T = s.TSTART;
      restore_outputs(sys, w.XS);
      sys.back_to_accepted();
    }
    IFLAG = 5;
  };
  Judge judge{RTOL, ATOL, factors, {}, {}, {}, {}};
  // A call shorter than the scale's sub-step is crossed by one step at that scale and
  // every coarser one, the same step each time, whose agreement says nothing: the scale
  // starts at the first one whose sub-step fits in the call (while the doubling can
  // still go on from it), and what the call adds to the scale beyond that is what the
  // run keeps.
  int32_t raised = 1;
  while (TOUT > T && 1.0 / s.N > TOUT - T && s.N <= kMaxScale / 8 && 0.25 / s.N >= HMIN) {
    s.N *= 2;
    raised *= 2;
  }
  bool overshot = false;
  int64_t fineRetries = 0;
  int64_t fineSteps = pass(T, TOUT, sys, Y, w, s, budget, fineRetries, judge, overshot);
  if (fineSteps == 0) {
    no_progress();
    return;
  }
  bool agreed = false;
  for (;;) {
    // The scale after the quartering below is at most a quarter of the bound, so the
    // first doubling is always made.
    if (s.N > kMaxScale / 2) break;
    copy(w.coarse, Y, n);
    copy(Y, w.start, n);
    T = s.TSTART;
    restore_outputs(sys, w.XS);
    sys.back_to_accepted();
    s.N = 2 * s.N;
    if (!budget.spend()) {  // the pass thrown away counts as an attempt too
      no_progress();
      return;
    }
    sys.rejected();
    const int64_t coarseSteps = fineSteps, coarseRetries = fineRetries;
    fineSteps = pass(T, TOUT, sys, Y, w, s, budget, fineRetries, judge, overshot);
    if (fineSteps == 0) {
      no_progress();
      return;
    }
    // The finer pass checks the coarser one only if it took other steps, or went to the
    // stop in one. When the halving of a step's target changes (or a midpoint rate of
    // exactly 0) gives both passes the same steps, they are one pass twice, and their
    // agreement says nothing about the error. A finer pass may take fewer steps than the
    // coarser one, where its smaller target changes spare it the retries of the midpoint
    // that shortened the coarser pass's steps: the two are still two integrations. A
    // single step to the stop is one pass twice too where the coarser step's one more
    // retry halved its target changes to the finer step's: a decay of 32.3 per hour from
    // 1e6 went to the stop of a quarter hour in one step to -5.5e5 at both scales, and
    // the two agreed.
    const bool oneStepTwice =
        fineSteps == 1 && coarseSteps == 1 && coarseRetries == fineRetries + 1;
    const bool refined = (fineSteps != coarseSteps || fineSteps == 1) && !oneStepTwice;
    if (n < 1 || (refined && !overshot && passes_agree(n, w.coarse, Y, RTOL, ATOL, factors))) {
      agreed = true;
      break;
    }
    // The next scale's sub-steps, about 1/(2N) hour, would be shorter than the smallest
    // step: the accuracy is not reached at it (4), however long the doubling went on.
    if (0.5 / s.N < HMIN) break;
  }
  s.N = std::max(s.N / 4 / raised, 1);
  HUSED = (TOUT - s.TSTART) / s.N;
  IFLAG = (!agreed || TOUT + HUSED == TOUT) ? 4 : -2;
}

}  // namespace velda::engine
