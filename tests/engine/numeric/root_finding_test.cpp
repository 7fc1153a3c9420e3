#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "numeric/root_finding.h"

namespace velda::engine {
namespace {

using RootRoutine = void (*)(double&, const double&, double&, double&, const double&, const double&,
                             int32_t&);

struct Search {
  int32_t flag = 0;
  double B = 0.0, C = 0.0;
  std::vector<double> requests;  // every X the routine asked for
};

// The caller's loop of the reverse-communication protocol.
Search runSearch(RootRoutine routine, const std::function<double(double)>& f, double B, double C,
                 double RE, double AE, int maxCalls = 2000) {
  Search s;
  s.B = B;
  s.C = C;
  double X = 0.0, FX = 0.0;
  s.flag = 0;
  for (int call = 0; call < maxCalls; ++call) {
    routine(X, FX, s.B, s.C, RE, AE, s.flag);
    if (s.flag > 0) break;
    s.requests.push_back(X);
    FX = f(X);
  }
  return s;
}

TEST(Root, FindsTheSquareRootOfTwo) {
  for (RootRoutine routine : {&ROOT, &ROOT1}) {
    const Search s = runSearch(
        routine, [](double x) { return x * x - 2.0; }, 0.0, 3.0, 0.0, 1e-9);
    ASSERT_GE(s.requests.size(), 3u);
    EXPECT_EQ(s.requests[0], 3.0);
    EXPECT_EQ(s.requests[1], 0.0);
    EXPECT_DOUBLE_EQ(s.requests[2], 2.0 / 3.0);
    EXPECT_EQ(s.flag, kRootConverged);
    EXPECT_NEAR(s.B, std::sqrt(2.0), 1e-9);
    // The final bracket holds the root.
    EXPECT_LE(std::fmin(s.B, s.C), std::sqrt(2.0) + 1e-15);
    EXPECT_GE(std::fmax(s.B, s.C), std::sqrt(2.0) - 1e-15);
  }
}

TEST(Root, ReportsAnExactZeroAtAnIterate) {
  const Search s = runSearch(
      &ROOT, [](double x) { return x - 2.0; }, 0.0, 3.0, 0.0, 1e-9);
  ASSERT_EQ(s.requests.size(), 3u);
  EXPECT_EQ(s.requests[2], 2.0);
  EXPECT_EQ(s.flag, kRootExactZero);
  EXPECT_EQ(s.B, 2.0);
}

TEST(Root, AnExactZeroAtTheStartingEndIsNotStatusTwo) {
  // f(B) = 0 counts as positive: against a positive f(C) there is no sign change.
  struct Case {
    double slope;
    int32_t flag;
  };
  for (const Case c : {Case{1.0, kRootNoSignChange}, Case{-1.0, kRootConverged}}) {
    const Search s = runSearch(
        &ROOT, [&c](double x) { return c.slope * x; }, 0.0, 1.0, 0.0, 1e-9);
    EXPECT_EQ(s.flag, c.flag) << c.slope;
    EXPECT_EQ(s.B, 0.0) << c.slope;
  }
}

TEST(Root, TellsPolesAndMissingSignChangesFromRoots) {
  const Search noSignChange = runSearch(
      &ROOT, [](double x) { return x * x + 1.0; }, 0.0, 3.0, 0.0, 1e-9);
  EXPECT_EQ(noSignChange.flag, kRootNoSignChange);

  const Search pole = runSearch(
      &ROOT, [](double x) { return 1.0 / (x - 1.0 / 3.0); }, 0.0, 2.5, 0.0, 1e-9);
  EXPECT_EQ(pole.flag, kRootPole);
  EXPECT_NEAR(pole.B, 1.0 / 3.0, 1e-8);
}

TEST(Root, RaisesTheToleranceFloors) {
  // With no tolerance at all the relative floor still ends the search, at the spacing
  // of doubles about the root.
  const auto f = [](double x) { return x * x - 2.0; };
  const Search none = runSearch(&ROOT, f, 0.0, 3.0, 0.0, 0.0);
  EXPECT_EQ(none.flag, kRootConverged);
  EXPECT_NEAR(none.B, std::sqrt(2.0), 4e-16);
  EXPECT_LT(none.requests.size(), 100u);

  // A negative absolute tolerance acts as 0, and a relative one below the floor as the
  // floor: the searches ask for the same points.
  const Search negative = runSearch(&ROOT, f, 0.0, 3.0, -1e-3, -1.0);
  EXPECT_EQ(negative.flag, none.flag);
  EXPECT_EQ(negative.requests, none.requests);
  EXPECT_EQ(negative.B, none.B);
}

TEST(Root, EndsWhenTheFunctionGivesNoNumbers) {
  // Values that are not numbers after the two ends: the search must still end with a status.
  int calls = 0;
  const Search s = runSearch(
      &ROOT,
      [&calls](double x) {
        ++calls;
        return calls <= 2 ? x - 1.0 : std::numeric_limits<double>::quiet_NaN();
      },
      0.0, 3.0, 0.0, 0.0);
  EXPECT_GT(s.flag, 0);
  EXPECT_LE(calls, 500);
}

TEST(Root, Root1SearchesRunInsideEveryStepOfARootSearch) {
  // Outer: the x at which y(x) = 1, where the inner search gives y(x) as the root of
  // y^3 + y - x. The answer is x = 2.
  const auto inner = [](double x) {
    const Search s = runSearch(
        &ROOT1, [x](double y) { return y * y * y + y - x; }, 0.0, 10.0, 0.0, 1e-13);
    EXPECT_GT(s.flag, 0);
    return s.B;
  };
  const Search outer = runSearch(
      &ROOT, [&inner](double x) { return inner(x) - 1.0; }, 0.0, 10.0, 0.0, 1e-10);
  EXPECT_EQ(outer.flag, kRootConverged);
  EXPECT_NEAR(outer.B, 2.0, 1e-9);
}

TEST(Zero, FindsTheCubeRootOfTwo) {
  double A = 0.0, B = 2.0;
  int values = 0;
  const double root = ZERO(A, B, 0.0, [&values](double& x) {
    ++values;
    return x * x * x - 2.0;
  });
  const double exact = std::cbrt(2.0);
  EXPECT_NEAR(root, exact, 4.0 * 0x1p-52 * exact);
  EXPECT_EQ(B, root);
  EXPECT_LT(values, 60);
}

TEST(Zero, HandsTheFunctionACopyOfItsAbscissa) {
  double A = 0.0, B = 2.0;
  const double root = ZERO(A, B, 1e-12, [](double& x) {
    const double v = x - 1.25;
    x = 100.0;  // must not move the search
    return v;
  });
  EXPECT_NEAR(root, 1.25, 1e-11);
}

TEST(Zero, EndsWhenItsToleranceCannotBeMet) {
  // A negative tolerance, or one that is not a number, is never met; the search ends
  // at the bound on function values with the best estimate it has.
  for (double T : {-1.0, -1e-3, std::numeric_limits<double>::quiet_NaN()}) {
    double A = 0.0, B = 2.0;
    long values = 0;
    const double root = ZERO(A, B, T, [&values](double& x) {
      ++values;
      return x * x - 2.0;
    });
    EXPECT_EQ(values, kMaxFunctionValues) << T;
    if (!std::isnan(T)) {
      EXPECT_NEAR(root, std::sqrt(2.0), 1e-15) << T;
    }
  }
}

}  // namespace
}  // namespace velda::engine
