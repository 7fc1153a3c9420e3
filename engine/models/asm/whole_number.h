#pragma once
// Whole numbers that travel as reals in the parameter and operation slices (counts,
// stage and layer numbers, methods) are truncated toward zero when read. A value that
// no 32-bit integer holds (not a number, or beyond the range) reads as 0, which names
// no stage and no method, so that the conversion itself is always defined.

#include <cmath>
#include <cstdint>

namespace velda::engine {

inline int32_t whole_number(double x) {
  const double w = std::trunc(x);
  if (!(w >= -2147483648.0 && w <= 2147483647.0)) return 0;
  return static_cast<int32_t>(w);
}

}  // namespace velda::engine
