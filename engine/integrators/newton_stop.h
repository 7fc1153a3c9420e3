#pragma once
// When the simplified Newton iteration of a Radau method stops. The distance left to the
// stage solution is taken as rate / (1 - rate) times the last increment, the rate being
// the contraction measured on the step from its second iteration on. A first iteration has
// measured none: the factor it would be weighed by is carried from the steps before (raised
// to the power 0.8 at each step), at another step size and often on an older Jacobian. On
// it a first increment of 0.17 error weights passed with a carried factor of 0.12 where the
// step's own rate was 0.4, leaving 1.7 weights in a state near 0; the error estimate, formed
// from the same stage values, does not see an iteration error, and over a run whose every
// step passed, a slow state drifted several of its tolerances. So a first iteration stops
// only where its increment is itself within the tolerance (as on a rate of 1/2 at most),
// and otherwise the iteration goes on and measures its rate.

#include <algorithm>

namespace velda::engine {

inline bool newton_converged(int iteration, double convergenceFactor, double increment,
                             double tolerance) {
  const double factor = iteration <= 1 ? std::max(convergenceFactor, 1.0) : convergenceFactor;
  return factor * increment <= tolerance;
}

}  // namespace velda::engine
