#pragma once
// The tolerance pairs that the one-step implicit and extrapolation methods (RADAU,
// RADAU5, SDIRK4, SODEX, SEULEX) take, by the rule every method of the engine follows:
// neither tolerance below 0, and at least one above 0. A relative tolerance of 0 is a
// pure absolute tolerance, an absolute tolerance of 0 a pure relative one (its error
// weights are held above the weight floor, step_budget.h).
//
// These methods derive settings from the relative tolerance alone (a Newton stopping
// tolerance, a Jacobian threshold, a rescaled pair), which a pure absolute tolerance
// leaves at 0. For them the absolute tolerance stands in: a pure absolute tolerance is
// the relative tolerance that a state of magnitude 1 would have, so it is mapped by the
// method's own rule for the relative one at that scale, and its error weights stay
// absolute. A relative tolerance above 0 is taken as the method always took it.

#include <cmath>

namespace velda::engine {

// A pure absolute tolerance (a relative one of 0) must be above this, 10 unit roundoffs
// of 1e-16: the engine refuses a run with one at or below it at its start, whatever the
// method, and every method integrates to one above it.
inline constexpr double kSmallestPureAbsoluteTolerance = 1e-15;

constexpr bool pure_absolute_usable(double atol) { return atol > kSmallestPureAbsoluteTolerance; }

// Whether the pair is one the methods integrate to. A relative tolerance above 0 must
// be above rounding (10 unit roundoffs); a pure absolute one, which stands in for it,
// too. Values that are not numbers are refused.
constexpr bool tolerance_pair_usable(double rtol, double atol, double unitRound) {
  if (!(rtol >= 0.0) || !(atol >= 0.0)) return false;
  if (rtol == 0.0) return pure_absolute_usable(atol) && atol > 10.0 * unitRound;
  return rtol > 10.0 * unitRound;
}

// The tolerance that the settings derived from the relative one are formed from: the
// relative tolerance, or with a relative tolerance of 0 the absolute one.
constexpr double tolerance_scale(double rtol, double atol) { return rtol > 0.0 ? rtol : atol; }

// The tolerance a Radau method's steps are held to, for one asked. Each method's rule is
// 0.1 asked^exponent (exponent (s+1)/(2s) on s stages: 2/3 on three, 4/7 on seven). It is
// looser than the tolerance asked below 1e-3 and passes ten times it at 1e-6 on three
// stages and at 2.2e-5 on seven, then grows on (21.5 and 100 times at 1e-7): a works
// whose errors add up over a call then ended far off a tight run, 29 and 50 tolerances at
// 1e-7 on a deep shaft with its sludge returned (a state rising from nothing, in
// quarter-hour calls). So the rule is held to ten times the tolerance asked. Where the
// two are equal but for rounding (1e-6 on three stages), the rule stands: down to there
// it is the method's own to the bit.
inline constexpr double kMostTimesAsked = 10.0;
inline double radau_core_tolerance(double asked, double exponent) {
  const double rule = 0.1 * std::pow(asked, exponent);
  const double most = kMostTimesAsked * asked;
  return rule > most * (1.0 + 1e-12) ? most : rule;
}

}  // namespace velda::engine
