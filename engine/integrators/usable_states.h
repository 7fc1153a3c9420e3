#pragma once
// The states a step may leave behind. A method without error control (a fixed step) has
// nothing that notices a step beyond its stability: the states grow by the same factor
// every step until they overflow, and the call would report success with them until then.
// A step whose states are not finite, or larger in magnitude than the square root of the
// largest double, ends the call at that step: the rates of a works multiply states
// together (concentrations by concentrations, by flows), so the next derivative from such
// a state would overflow, and no quantity of a works comes anywhere near it.

#include <cmath>
#include <cstdint>
#include <limits>

namespace velda::engine {

// The largest magnitude of a state that a step may leave: about 1.34e154.
inline const double kLargestUsableState = std::sqrt(std::numeric_limits<double>::max());

// Whether every one of the n states is finite and within the bound.
inline bool states_usable(const double* y, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    if (!(std::fabs(y[i]) <= kLargestUsableState)) return false;  // NaN fails too
  }
  return true;
}

}  // namespace velda::engine
