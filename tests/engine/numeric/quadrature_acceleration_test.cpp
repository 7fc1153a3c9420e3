#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numeric/acceleration.h"
#include "numeric/quadrature.h"

namespace velda::engine {
namespace {

std::vector<double> sampled(int n, double spacing, double (*f)(double)) {
  std::vector<double> y;
  for (int i = 0; i < n; ++i) y.push_back(f(i * spacing));
  return y;
}

TEST(Simpson, IntegratesCubicsExactlyOnAnOddNumberOfPoints) {
  const std::vector<double> square{0.0, 0.25, 1.0};
  EXPECT_DOUBLE_EQ(SIMPSON(square.data(), 3), 1.0 / 3.0);

  // 4x^3 - x + 2 over [0, 1] is 2.5.
  const auto cubic = [](double x) { return 4.0 * x * x * x - x + 2.0; };
  for (int n : {3, 5, 7, 21}) {
    const auto y = sampled(n, 1.0 / (n - 1), cubic);
    EXPECT_NEAR(SIMPSON(y.data(), n), 2.5, 1e-14) << n;
  }
}

// An even count: Simpson over the first N - 1 values at h = 1 / (N - 2), plus
// h (Y(N) - Y(N - 1)). A constant and a straight line over [0, 1] come out exact.
TEST(Simpson, AnEvenCountEndsWithOneStepOfTheLastDifference) {
  struct Case {
    std::vector<double> y;
    double expected;
  };
  const Case cases[] = {
      {{1.0, 2.0, 3.0, 4.0}, (1.0 + 8.0 + 3.0) / 6.0 + 0.5 * (4.0 - 3.0)},  // 2.5
      {{5.0, 5.0, 5.0, 5.0, 5.0, 5.0}, 5.0},
      {{0.0, 1.0, 4.0, 9.0}, (0.0 + 4.0 + 4.0) / 6.0 + 0.5 * (9.0 - 4.0)},  // 23/6
      {{2.0, 0.0, 1.0, 3.0, 7.0, 6.0},
       (0.25 / 3.0) * (2.0 + 4.0 * (0.0 + 3.0) + 2.0 * 1.0 + 7.0) + 0.25 * (6.0 - 7.0)},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(SIMPSON(c.y.data(), static_cast<int32_t>(c.y.size())), c.expected)
        << c.y.size();
  EXPECT_DOUBLE_EQ(SIMPSON(cases[0].y.data(), 4), 2.5);
}

TEST(Simpson, TooFewPointsForAPanel) {
  const std::vector<double> two{1.0, 3.0};
  EXPECT_EQ(SIMPSON(two.data(), 2), 2.0);
  EXPECT_EQ(SIMPSON(two.data(), 1), 0.0);
  EXPECT_EQ(SIMPSON(two.data(), 0), 0.0);
  EXPECT_EQ(SIMPSON(nullptr, -3), 0.0);
}

TEST(Accel, RelaxationDampsTheStep) {
  struct Case {
    double x, y, w, tol;
    double expectedX;
    bool converged;
  };
  const Case cases[] = {
      {1.0, 3.0, 1.0, 1e-6, 3.0, false},                  // plain substitution
      {1.0, 3.0, 0.25, 1e-6, 1.5, false},                 // a quarter of the way
      {2.0, 2.0 + 1e-9, 0.0, 1e-6, 2.0, true},            // no step, but converged
      {-2.0, -2.0 - 1e-9, 1.0, 1e-6, -2.0 - 1e-9, true},  // negative values: |TOL (X + Y)|
  };
  for (const Case& c : cases) {
    double X = c.x;
    bool converged = !c.converged;
    ACCEL::Relaxation(X, c.y, c.w, c.tol, converged);
    EXPECT_DOUBLE_EQ(X, c.expectedX);
    EXPECT_EQ(converged, c.converged);
  }
}

TEST(Accel, WegsteinSolvesALinearMapInOneSecantStep) {
  // g(x) = 0.5 x + 1, fixed point 2.
  const auto g = [](double x) { return 0.5 * x + 1.0; };
  double X = 0.0, XOLD = 0.0, YOLD = 0.0;
  bool converged = true, first = true;
  ACCEL::Wegstein(X, g(X), XOLD, YOLD, 1e-12, converged, first);
  EXPECT_FALSE(converged);
  EXPECT_FALSE(first);
  EXPECT_EQ(X, 0.0);  // the first call only records the point
  X = g(X);           // the caller moves X itself
  ACCEL::Wegstein(X, g(X), XOLD, YOLD, 1e-12, converged, first);
  EXPECT_EQ(X, 2.0);
  EXPECT_EQ(XOLD, 1.0);
  EXPECT_EQ(YOLD, 1.5);
  ACCEL::Wegstein(X, g(X), XOLD, YOLD, 1e-12, converged, first);
  EXPECT_TRUE(converged);
  EXPECT_EQ(X, 2.0);
}

TEST(Accel, WegsteinConvergesFasterThanSubstitution) {
  // x = cos x, fixed point 0.7390851332151607.
  double X = 1.0, XOLD = 0.0, YOLD = 0.0;
  bool converged = false, first = true;
  int calls = 0;
  while (!converged && calls < 50) {
    const bool wasFirst = first;
    const double Y = std::cos(X);
    ACCEL::Wegstein(X, Y, XOLD, YOLD, 1e-8, converged, first);
    if (wasFirst) X = Y;
    ++calls;
  }
  EXPECT_TRUE(converged);
  EXPECT_LT(calls, 10);  // plain substitution needs about 45 to this tolerance
  EXPECT_NEAR(X, 0.7390851332151607, 1e-9);
}

}  // namespace
}  // namespace velda::engine
