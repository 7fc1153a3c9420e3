#pragma once
// The error test of a method whose error norm is the root mean square over the works'
// states. Over n states the mean lets one state carry up to sqrt(n) weights in a step
// that passes it (16 on a works of 261 states), and a group of states a few: the step's
// error in them is unseen, and a run carries it to its end, or below 0 where the state is
// near it (a shaft's stage held -0.12 at an absolute tolerance of 0.01 by DOPRI5). Such a
// method's step passes only where no state's error is beyond kLargestStateWeights of its
// weights as well: the mean still decides the steps of a works whose errors are spread
// over its states, as the method defines its control.

#include <algorithm>
#include <cmath>
#include <limits>

namespace velda::engine {

// The weights that one state's error may take in a step that passes.
inline constexpr double kLargestStateWeights = 2.0;

// The error of a step for its test and its step control: the mean over the states, or,
// where one state's error is beyond kLargestStateWeights weights, that state's error in
// units of them. An error that is not a number stays one, so the step fails.
inline double held_error(double rms, double largest) {
  if (std::isnan(rms) || std::isnan(largest)) return std::numeric_limits<double>::quiet_NaN();
  return std::fmax(rms, largest / kLargestStateWeights);
}

// Tolerance proportionality, for a second-order method that holds each step to its
// tolerance (RKC, RKC1996). A step's error falls as the cube of the step, so the steps
// multiply as the tolerance tightens (10^(4/3) times from 1e-3 to 1e-7) and so do their
// errors in what carries them (an age, a slow pool, a tank's mass through its fill): the
// error at the end grows as RTOL^(2/3), 20 to 30 times its tolerance at 1e-7 where it is
// within it at 1e-3. Below kProportionalFrom a step is therefore held to the relative
// tolerance RTOL sqrt(RTOL / 1e-3), which keeps the error at the end in proportion to
// RTOL; at or above it, to RTOL itself, to the bit. No step is held below `floor`, the
// smallest tolerance that rounding can still meet.
inline constexpr double kProportionalFrom = 1e-3;
inline double proportional_tolerance(double rtol, double floor) {
  return rtol < kProportionalFrom ? std::max(rtol * std::sqrt(rtol / kProportionalFrom), floor)
                                  : rtol;
}

}  // namespace velda::engine
