#include "numeric/quadrature.h"

#include "common/one_based.h"

namespace velda::engine {

double SIMPSON(const double* values, const int32_t& N) {
  // Below three points there is no panel for Simpson's rule; two values still bound
  // one interval, and fewer bound none.
  if (N < 2) return 0.0;
  const auto Y = one_based(values);
  if (N == 2) return 0.5 * (Y(1) + Y(2));

  const int32_t M = (N % 2 == 1) ? N : N - 1;
  const double H = 1.0 / static_cast<double>(M - 1);
  double even = 0.0;
  for (int32_t i = 2; i <= M - 1; i += 2) even += Y(i);
  double odd = 0.0;
  for (int32_t i = 3; i <= M - 2; i += 2) odd += Y(i);
  double S = (H / 3.0) * (Y(1) + 4.0 * even + 2.0 * odd + Y(M));
  // An even count: the last value moves the odd rule's end by one step of its spacing,
  // so that the mean of a straight line over the whole film stays exact.
  if (M != N) S += H * (Y(N) - Y(M));
  return S;
}

}  // namespace velda::engine
