#pragma once
// Two rules that every integrator applies alike, whatever its own step and error control.
//
// The error weight floor. A weight is the scale that a local error is divided by before
// it is compared with 1 (ATOL + RTOL |y|, or the method's own form of it). With a pure
// relative tolerance a state that decays towards zero has a weight of zero, or of
// subnormal noise: every error test fails, the step shrinks into subnormal numbers and a
// call runs for ever. No weight is below the smallest normal number.
//
// The step budget. A call over a span of time takes at most a budget of step attempts
// (accepted and rejected alike), a base count plus the span times the stiffness bound,
// the spectral radius that a works is assumed to stay below (per hour, the engine's time
// unit), or the method's own larger estimate of it. An explicit method needs about one
// step per unit of span times stiffness, so that an integration that gets past its budget
// creeps instead of progressing: it ends the call with no progress (status 5), at the
// last step it accepted. A method whose attempt costs a number of evaluations that grows
// with the step or the spectral radius (the stabilised methods' stages, the fixed-step
// method's passes of many steps) spends what its attempts evaluate; step doubling spends
// one attempt for each trial of a step, as a two-stage method does. Each evaluation of
// such a method still buys at least 1/rho of time, so a works within the stiffness bound
// gets through, and a call at a radius far beyond it ends in about the time the budget's
// evaluations take, not in hours.
//
// Use, in a call from T to TOUT:
//   StepBudget budget(TOUT - T);          // or budget(TOUT - T, rho) with an estimate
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

// The attempts a call over `span` may take with a spectral radius `stiffness` (the
// stiffness bound where that is larger or not a number). A span that is not a finite
// number has no budget beyond the base.
inline int64_t step_budget(double span, double stiffness = kStiffnessBound) {
  const double rho = stiffness > kStiffnessBound ? stiffness : kStiffnessBound;
  const double extra = std::fabs(span) * rho;
  constexpr double kLargest = 1e15;  // far beyond any call, still exact in an int64_t
  if (!std::isfinite(extra)) return kBaseStepAttempts;
  return kBaseStepAttempts + static_cast<int64_t>(std::ceil(extra < kLargest ? extra : kLargest));
}

class StepBudget {
public:
  explicit StepBudget(double span, double stiffness = kStiffnessBound)
      : span_(span), limit_(step_budget(span, stiffness)) {}

  // Counts `attempts` more; false once the count passes the budget, and from then on.
  bool spend(int64_t attempts = 1) {
    used_ += attempts;
    return used_ <= limit_;
  }
  bool spent() const { return used_ > limit_; }
  // A larger spectral radius that the method has come to know of widens the budget.
  void allow_stiffness(double stiffness) {
    const int64_t wider = step_budget(span_, stiffness);
    if (wider > limit_) limit_ = wider;
  }
  int64_t limit() const { return limit_; }
  int64_t used() const { return used_; }

private:
  double span_;
  int64_t limit_;
  int64_t used_ = 0;
};

}  // namespace velda::engine
