#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numeric/minimisation.h"
#include "numeric/random_numbers.h"

namespace velda::engine {
namespace {

TEST(LocalMin, FindsTheMinimumOfAParabola) {
  double A = 0.0, B = 3.0, X = 0.0;
  const double fx = LOCALMIN(
      A, B, 1e-8, 1e-10, [](double& x) { return (x - 1.0) * (x - 1.0); }, X);
  EXPECT_NEAR(fx, 0.0, 1e-15);
  EXPECT_NEAR(X, 1.0, 1e-8);
  EXPECT_LE(A, X);
  EXPECT_GE(B, X);
  EXPECT_LT(B - A, 4e-8);
}

TEST(LocalMin, FindsAMinimumThatIsNotAParabola) {
  // x^4 - 3x on [0, 2] has its minimum where 4x^3 = 3.
  double A = 0.0, B = 2.0, X = 0.0;
  const auto f = [](double& x) { return x * x * x * x - 3.0 * x; };
  const double fx = LOCALMIN(A, B, 1e-9, 1e-12, f, X);
  const double exact = std::cbrt(0.75);
  EXPECT_NEAR(X, exact, 1e-8);
  EXPECT_DOUBLE_EQ(fx, f(X));
}

TEST(LocalMin, EndsWhenItsToleranceCannotBeMet) {
  // With EPS = T = 0 the tolerance vanishes as X nears 0; a negative T is never met.
  // Both searches end at the bound on function values, at the minimum.
  struct Case {
    double a, b, eps, t, minimum;
  };
  for (const Case c : {Case{-1.0, 1.0, 0.0, 0.0, 0.0}, Case{0.0, 3.0, 1e-8, -1e-3, 1.0}}) {
    double A = c.a, B = c.b, X = 0.0;
    long values = 0;
    const double m = c.minimum;
    LOCALMIN(
        A, B, c.eps, c.t,
        [&values, m](double& x) {
          ++values;
          return (x - m) * (x - m);
        },
        X);
    EXPECT_EQ(values, kMaxFunctionValues);
    EXPECT_NEAR(X, c.minimum, 1e-12);
  }
}

TEST(GlobMin, WithoutACurvatureBoundComparesTheEndsOnly) {
  struct Case {
    double a, b, m;
  };
  for (const Case c :
       {Case{0.0, 2.0, 0.0}, Case{0.0, 2.0, -1.0}, Case{2.0, 2.0, 5.0}, Case{3.0, 1.0, 5.0}}) {
    std::vector<double> at;
    double C = 1.0, X = -99.0;
    const double y = GLOBMIN(
        c.a, c.b, C, c.m, 0.0, 1e-6,
        [&at](double& x) {
          at.push_back(x);
          return (x - 1.7) * (x - 1.7);
        },
        X);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[0], c.b);
    EXPECT_EQ(at[1], c.a);
    const double fa = (c.a - 1.7) * (c.a - 1.7), fb = (c.b - 1.7) * (c.b - 1.7);
    EXPECT_EQ(y, std::fmin(fa, fb));
    EXPECT_EQ(X, fb < fa ? c.b : c.a);
  }
}

TEST(GlobMin, FindsTheGlobalOfSeveralMinima) {
  // sin(x) + sin(10x/3) on [2.7, 7.5] has local minima near 3.1, 5.15 and 7.0; the
  // global one is at 5.14574, value -1.899599. |f''| <= 1 + 100/9.
  ReseedRandomNumbers(1);
  const auto f = [](double& x) { return std::sin(x) + std::sin(10.0 * x / 3.0); };
  double C = 3.0, X = 0.0;
  const double T = 1e-6;
  const double y = GLOBMIN(2.7, 7.5, C, 1.0 + 100.0 / 9.0, 1e-15, T, f, X);
  EXPECT_LE(y, -1.899599 + T);
  EXPECT_NEAR(X, 5.14574, 2e-3);
  EXPECT_DOUBLE_EQ(y, f(X));
}

TEST(GlobMin, FindsInteriorAndEndMinima) {
  ReseedRandomNumbers(2);
  double C = 0.0, X = 0.0;
  // x^2 - 2x has its minimum -1 at x = 1: inside [-1, 2], before [1.5, 4].
  const double y = GLOBMIN(
      -1.0, 2.0, C, 2.0, 0.0, 1e-8, [](double& x) { return x * x - 2.0 * x; }, X);
  EXPECT_LE(y, -1.0 + 1e-8);
  EXPECT_NEAR(X, 1.0, 1e-3);
  double C2 = 0.0, X2 = 0.0;
  const double y2 = GLOBMIN(
      1.5, 4.0, C2, 2.0, 0.0, 1e-8, [](double& x) { return x * x - 2.0 * x; }, X2);
  EXPECT_EQ(X2, 1.5);
  EXPECT_EQ(y2, 1.5 * 1.5 - 3.0);
}

TEST(GlobMin, EndsWhenItsToleranceCannotBeMet) {
  // A flat function with T = 0 leaves no room to step past the best value.
  ReseedRandomNumbers(4);
  double C = 0.5, X = -1.0;
  long values = 0;
  const double y = GLOBMIN(
      0.0, 1.0, C, 1.0, 0.0, 0.0,
      [&values](double&) {
        ++values;
        return 1.0;
      },
      X);
  EXPECT_LE(values, kMaxFunctionValues + 1);
  EXPECT_EQ(y, 1.0);
  EXPECT_GE(X, 0.0);
  EXPECT_LE(X, 1.0);
}

}  // namespace
}  // namespace velda::engine
