#pragma once
// Simpson's rule over a profile tabulated at equally spaced points of [0, 1], as the
// biofilm models integrate their concentrations across the film.

#include <cstdint>

namespace velda::engine {

// Integral of the profile Y(1..N). An odd N is Simpson's rule over [0, 1] with spacing
// 1 / (N - 1). An even N takes Simpson's rule over the first N - 1 values with spacing
// h = 1 / (N - 2) and adds h (Y(N) - Y(N - 1)). N = 2, which leaves no odd rule, is the
// trapezoid over [0, 1]; N below 2 gives 0.
double SIMPSON(const double* Y, const int32_t& N);

}  // namespace velda::engine
