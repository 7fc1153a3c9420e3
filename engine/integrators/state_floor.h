#pragma once
// The floor of the states that cannot go below 0. The error estimate of a stiff method
// sees a state through the iteration matrix of the last Jacobian: where a process takes
// a substance up as fast as it comes (a settler layer's oxygen under its sludge), that
// matrix holds the fast uptake, the estimate of the state's error is damped by it, and a
// step that overshoots the state far below 0, where the uptake has stopped, passes its
// error test. A step that takes such a state down below 0 by more than its own error
// weight (its absolute tolerance, near 0) to where its own equation holds it or takes it
// back up (the overshoot) is taken again shorter. A state that its equation takes on
// down (what flows in is itself below 0) is the equations' own, and the step stands for
// it; so does a step cut kMaxFloorCuts times.

#include <cmath>
#include <cstdint>
#include <vector>

#include "integrators/ode_system.h"
#include "integrators/step_budget.h"

namespace velda::engine {

inline constexpr int kMaxFloorCuts = 8;

// Whether y takes a state of the mask down from `start` below 0 by more than its error
// weight, where it was not (one that is already there has gone on down with its own
// equation), and, where its derivatives there are given (dy, at y), whether one of those
// states' derivatives there is not negative. `weight` holds the weights themselves
// (atol + rtol |y|), or with `inverse` their reciprocals.
inline bool below_floor(const uint8_t* nonnegative, int32_t n, const double* start, const double* y,
                        const double* weight, bool inverse, const double* dy = nullptr) {
  if (!nonnegative) return false;
  const auto depth = [&](double v, int32_t i) { return inverse ? -v * weight[i] : -v / weight[i]; };
  for (int32_t i = 0; i < n; ++i) {
    if (nonnegative[i] && depth(y[i], i) > 1.0 && !(depth(start[i], i) > 1.0) &&
        (!dy || !(dy[i] < 0.0)))
      return true;
  }
  return false;
}

// Lifts to 0 a state named never below 0 that lies below it by no more than its error
// weight there, atol + rtol |y|: a rounding of the iterations or of the interpolation to a
// call's end where the state rises from nothing. It is 0 within the tolerance asked for,
// and a unit's outlets made from it carry nothing below 0. A state further below is the
// method's answer and stands, for its error test and its floor to answer for. The floor
// lets a step end a state within that weight below 0, the relative part with it: a lift
// within the absolute tolerance alone left a stage's oxygen at -1.00002 of it.
inline void lift_rounding_to_floor(double& y, double atol, double rtol = 0.0) {
  if (y < 0.0 && y >= -(atol + rtol * -y)) y = 0.0;
}

// The floor for a one-step method: whether the step from y to y + dz (or to yEnd)
// overshoots a state of the system that cannot go below 0, the derivatives at its end
// formed (by `derivatives(yEnd, fEnd)`) only where it takes one down below its floor; at
// most kMaxFloorCuts times for one step.
class StepFloor {
public:
  template <class Derivatives>
  bool overshoots(const OdeSystem* system, int32_t n, const double* y, const double* dz,
                  const double* weight, Derivatives&& derivatives) {
    if (!active(system)) return false;
    end_.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) end_[static_cast<size_t>(i)] = y[i] + dz[i];
    return overshoots_to(system, n, y, end_.data(), weight, false, derivatives);
  }
  template <class Derivatives>
  bool overshoots_to(const OdeSystem* system, int32_t n, const double* y, const double* yEnd,
                     const double* weight, bool inverse, Derivatives&& derivatives) {
    if (!active(system)) return false;
    const uint8_t* nonnegative = system->nonnegative();
    if (!below_floor(nonnegative, n, y, yEnd, weight, inverse)) return false;
    slope_.resize(static_cast<size_t>(n));
    derivatives(yEnd, slope_.data());
    if (!below_floor(nonnegative, n, y, yEnd, weight, inverse, slope_.data())) return false;
    ++cuts_;
    return true;
  }
  // The same with state i's weight at the step's start given by `weightOf(i)`; with
  // `atol` and `rtol` that weight is atol + rtol |y| (times the state's factor, where
  // `factors` are given), as the explicit and the stabilised methods weigh an error.
  template <class WeightOf, class Derivatives>
  bool overshoots_weighed(const OdeSystem* system, int32_t n, const double* y, const double* yEnd,
                          WeightOf&& weightOf, Derivatives&& derivatives) {
    if (!active(system)) return false;
    weight_.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) weight_[static_cast<size_t>(i)] = weightOf(i);
    return overshoots_to(system, n, y, yEnd, weight_.data(), false, derivatives);
  }
  template <class Derivatives>
  bool overshoots_within(const OdeSystem* system, int32_t n, const double* y, const double* yEnd,
                         double atol, double rtol, const double* factors,
                         Derivatives&& derivatives) {
    return overshoots_weighed(
        system, n, y, yEnd,
        [&](int32_t i) { return factored_weight(atol + rtol * std::fabs(y[i]), factors, i); },
        derivatives);
  }
  // The step stands: the next one may be cut again.
  void accepted() { cuts_ = 0; }

private:
  bool active(const OdeSystem* system) const {
    return system && system->nonnegative() && cuts_ < kMaxFloorCuts;
  }
  std::vector<double> end_, slope_, weight_;
  int cuts_ = 0;
};

}  // namespace velda::engine
