#pragma once
// Two rules that every integrator applies alike, whatever its own step and error control.
//
// The error weight floor. A weight is the scale that a local error is divided by before
// it is compared with 1 (ATOL + RTOL |y|, or the method's own form of it). With a pure
// relative tolerance a state that decays towards zero has a weight of zero, or of
// subnormal noise: every error test fails, the step shrinks into subnormal numbers and a
// call runs for ever. No weight is below the smallest normal number.
//
// The step budget. A call takes at most a budget of step attempts (accepted and rejected
// alike): a base count plus the span times the stiffness bound, the spectral radius that
// a works is assumed to stay below (per hour, the engine's time unit), or the method's
// own larger estimate of it, and never more than a ceiling whatever the call's span. An
// explicit method needs about one step per unit of span times stiffness, so that an
// integration that gets past its budget creeps instead of progressing: it ends the call
// with no progress (status 5), at the last step it accepted. The ceiling bounds a call
// as a limit on the steps of one call does, whatever its output time: a call of a day
// on a works that an explicit method can only creep through ends in a few seconds, as a
// call of half an hour does, not in minutes. The ceiling is many times what a sound call
// needs: a day of the benchmark plant in one call takes at most some 12,000 attempts
// with every method but three, which take longer for it than the ceiling's few seconds
// (SERK2 up to 670,000 units, some 6 s; RV 8.8 million, 49 s; RKG more than 50
// million, minutes) and fail such a call. A method whose attempt costs a number of
// evaluations that grows with the step or the spectral radius (the stabilised methods'
// stages, the fixed-step method's passes of many steps) spends what its attempts
// evaluate; step doubling spends one attempt for each trial of a step, as a two-stage
// method does.
//
// Rates that are not finite. A works whose rates come out as not a number or infinite
// at a trial state gives a method nothing to step with: its error tests fail, and a
// method that shrinks its step towards the time where the rates went bad creeps up to it
// for ever. The works' evaluation counts such evaluations (note_unusable_rates); a call
// in which more than kUnusableRateAttempts attempts met one ends as a spent budget does.
// A method that shrinks a step that overshot into values that overflow meets a few.
//
// Use, in a call from T to TOUT:
//   StepBudget budget(TOUT - T);          // or budget(TOUT - T, rho) with an estimate,
//                                         // budget(TOUT - T, rho, 6) for six stages
//   ...
//   scale = floored_weight(ATOL + RTOL * std::fabs(y[i]));
//   ...
//   if (!budget.spend()) { /* end the call: no progress */ }   // before every attempt
// A driver that calls an integrator repeatedly to reach one stop keeps one budget across
// those calls and spends what each of them took.

#include <cmath>
#include <cstdint>
#include <limits>

namespace velda::engine {

// The smallest error weight: the smallest normal double.
inline constexpr double kSmallestErrorWeight = std::numeric_limits<double>::min();

// The weight w, or the floor where w is below it or is not a number.
constexpr double floored_weight(double w) {
  return w >= kSmallestErrorWeight ? w : kSmallestErrorWeight;
}

// The spectral radius (per hour) that a works is assumed to stay below: the bound that
// the stabilised methods with a fixed spectral radius step with.
inline constexpr double kStiffnessBound = 4.08e6;
// Attempts that any call may take, however short its span.
inline constexpr int64_t kBaseStepAttempts = 100000;
// Evaluations that no call may pass, however long its span: the budget of a call of half
// an hour in units of one evaluation. A method whose unit costs more evaluations (an
// attempt of a Runge-Kutta method of several stages, SERK2's and DUMKA3's units of four)
// has that many times fewer units.
inline constexpr int64_t kMostEvaluations = 2140000;
// Attempts of one call that may meet rates that are not finite.
inline constexpr int64_t kUnusableRateAttempts = 10;

// Evaluations of the works on this thread whose rates were not all finite.
inline thread_local int64_t t_unusableRateEvaluations = 0;
inline void note_unusable_rates() { ++t_unusableRateEvaluations; }

// The ceiling of a method whose unit of the budget costs `evaluationsPerUnit`.
constexpr int64_t most_step_attempts(int32_t evaluationsPerUnit = 1) {
  return kMostEvaluations / (evaluationsPerUnit > 1 ? evaluationsPerUnit : 1);
}

// The attempts a call over `span` may take with a spectral radius `stiffness` (the
// stiffness bound where that is larger or not a number), up to the ceiling of a method
// whose unit costs `evaluationsPerUnit`. A span that is not a finite number has no
// budget beyond the base.
inline int64_t step_budget(double span, double stiffness = kStiffnessBound,
                           int32_t evaluationsPerUnit = 1) {
  const double rho = stiffness > kStiffnessBound ? stiffness : kStiffnessBound;
  const double extra = std::fabs(span) * rho;
  const int64_t most = most_step_attempts(evaluationsPerUnit);
  if (!std::isfinite(extra)) return kBaseStepAttempts < most ? kBaseStepAttempts : most;
  const int64_t budget =
      kBaseStepAttempts +
      static_cast<int64_t>(std::ceil(extra < static_cast<double>(most) ? extra : most));
  return budget < most ? budget : most;
}

class StepBudget {
public:
  explicit StepBudget(double span, double stiffness = kStiffnessBound,
                      int32_t evaluationsPerUnit = 1)
      : span_(span),
        evaluationsPerUnit_(evaluationsPerUnit),
        limit_(step_budget(span, stiffness, evaluationsPerUnit)) {}

  // Counts `attempts` more; false once the count passes the budget, or more attempts
  // than kUnusableRateAttempts met rates that are not finite, and from then on.
  bool spend(int64_t attempts = 1) {
    used_ += attempts;
    if (t_unusableRateEvaluations != unusableSeen_) {
      unusableSeen_ = t_unusableRateEvaluations;
      ++unusableAttempts_;
    }
    return !spent();
  }
  bool spent() const { return used_ > limit_ || unusableAttempts_ > kUnusableRateAttempts; }
  // A larger spectral radius that the method has come to know of widens the budget.
  void allow_stiffness(double stiffness) {
    const int64_t wider = step_budget(span_, stiffness, evaluationsPerUnit_);
    if (wider > limit_) limit_ = wider;
  }
  int64_t limit() const { return limit_; }
  int64_t used() const { return used_; }

private:
  double span_;
  int32_t evaluationsPerUnit_;
  int64_t limit_;
  int64_t used_ = 0;
  int64_t unusableSeen_ = t_unusableRateEvaluations;
  int64_t unusableAttempts_ = 0;
};

}  // namespace velda::engine
