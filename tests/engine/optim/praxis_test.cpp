// The principal-axis minimiser through its exported entry, driven as a calibration
// study drives it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "optim_drive.h"

namespace {

using namespace optim_test;

PraxisRun quadratic_study(int32_t limit) {
  return PraxisRun{2, 1e-7, 1.0, limit, bounds({{0.0, 5.0}, {0.0, 5.0}}), {4.0, 0.5}, {4.0, 0.5}};
}

TEST(Praxis, FirstRequestIsTheStartAndItsValueFixesTheTolerances) {
  PraxisRun p = quadratic_study(1000);
  p.tolerance = -1e-5;
  p.stepBound = 1e-4;
  p.call();
  EXPECT_EQ(p.state, 100);
  EXPECT_EQ(p.count, 1);
  EXPECT_EQ(p.t, (std::vector<double>{4.0, 0.5}));
  p.value = quadratic(p.t);
  p.call();
  EXPECT_EQ(p.state, 200);  // the first line search
  const double small = 2.220446E-16 * 2.220446E-16;
  EXPECT_EQ(p.tolerance, 1e-5 + small);
  EXPECT_EQ(p.stepBound, 100.0 * (1e-5 + small));
  // The first direction is unit (upper bound 5 > 1): the search moves along x1 only.
  EXPECT_EQ(p.t[1], 0.5);
  EXPECT_NE(p.t[0], 4.0);
  p.release();
}

TEST(Praxis, ConvergesToTheMinimumOfAQuadratic) {
  PraxisRun p = quadratic_study(5000);
  ASSERT_EQ(p.run(quadratic), 0);
  EXPECT_NEAR(p.x[0], 1.0, 1e-5);
  EXPECT_NEAR(p.x[1], 2.0, 1e-5);
  EXPECT_NEAR(p.fmin, quadratic(p.x), 1e-15);
  EXPECT_LT(p.fmin, 1e-9);
  EXPECT_EQ(p.t, p.requests.back().point);  // the last point asked for
  p.release();
}

TEST(Praxis, ConvergesToTheMinimumOfRosenbrocksValley) {
  PraxisRun p{2, 1e-8, 1.0, 20000, bounds({{-5.0, 5.0}, {-5.0, 5.0}}), {-1.2, 1.0}, {-1.2, 1.0}};
  ASSERT_EQ(p.run(rosenbrock), 0);
  EXPECT_NEAR(p.x[0], 1.0, 1e-4);
  EXPECT_NEAR(p.x[1], 1.0, 2e-4);
  EXPECT_LT(p.fmin, 1e-8);
  p.release();
}

TEST(Praxis, FirstDirectionsTakeTheUpperBoundBelowOne) {
  // The first search steps along direction 1, whose length is the smaller of the upper
  // bound and 1; its first step is m4 |X| + t (the curvature is not yet known).
  auto first_step = [](double upper) {
    PraxisRun p{2, 1e-7, 1.0, 100, bounds({{0.0, upper}, {0.0, 3.0}}), {0.2, 1.0}, {0.2, 1.0}};
    p.call();
    p.value = quadratic(p.t);
    p.call();
    EXPECT_EQ(p.state, 200);
    EXPECT_EQ(p.t[1], 1.0);
    p.release();
    return p.t[0] - 0.2;
  };
  const double eps = 2.220446E-16;
  const double expected = std::sqrt(std::sqrt(eps)) * std::hypot(0.2, 1.0) + 1e-7 + eps * eps;
  EXPECT_NEAR(first_step(3.0), expected, 1e-15);
  EXPECT_NEAR(first_step(1.0), expected, 1e-15);
  EXPECT_NEAR(first_step(0.25), 0.25 * expected, 1e-15);
  EXPECT_EQ(first_step(0.0), 0.0);
}

TEST(Praxis, OneParameterStopsAtItsTolerance) {
  // With one parameter the only search is the step: once it stays within the tolerance
  // twice in a row the study has converged, long before its limit.
  const auto parabola = [](const auto& x) { return (x[0] - 1.0) * (x[0] - 1.0); };
  for (double tolerance : {1e-3, 1e-7}) {
    PraxisRun p{1, tolerance, 1.0, 500, bounds({{0.0, 5.0}}), {4.0}, {4.0}};
    EXPECT_EQ(p.run(parabola), 0) << tolerance;
    EXPECT_LT(p.count, 60) << tolerance;
    EXPECT_NEAR(p.x[0], 1.0, tolerance) << tolerance;
    EXPECT_EQ(p.fmin, parabola(p.x));
    p.release();
  }
}

TEST(Praxis, StopsOnlyWithinItsToleranceOfACalibratedRecycleFlow) {
  // An absolute-deviation fit has a kink at its minimum, where a line search finds
  // nothing better and takes no step; steps that stay short must not be taken for
  // convergence there. A smooth fit, with or without a fixed cost, is recovered as well.
  const double tolerance = 1e-3;
  const Function fits[] = {
      [](const auto& x) { return std::fabs(x[0] - 1200.0); },
      [](const auto& x) { return std::fabs(x[0] - 1200.0) + 5876.0; },
      [](const auto& x) { return 1e-6 * (x[0] - 1200.0) * (x[0] - 1200.0); },
  };
  for (std::size_t i = 0; i < std::size(fits); ++i) {
    // As the drivers start it: from the lower bound, the step the smaller of 100 and
    // half the range.
    PraxisRun p{1, tolerance, 100.0, 500, bounds({{0.0, 5000.0}}), {0.0}, {0.0}};
    EXPECT_EQ(p.run(fits[i]), 0) << i;
    EXPECT_NEAR(p.x[0], 1200.0, tolerance) << i;
    EXPECT_EQ(p.fmin, fits[i](p.x)) << i;
    // The stop was checked a tolerance either side of the point it reports.
    ASSERT_GE(p.requests.size(), 2u);
    const Request& below = p.requests[p.requests.size() - 2];
    const Request& above = p.requests.back();
    EXPECT_EQ(below.state, 800) << i;
    EXPECT_EQ(above.state, 800) << i;
    // (the tolerance widened by the resolution of a point of that size, 1.5e-8 of it)
    const double probe = tolerance + std::sqrt(2.220446E-16) * std::fabs(p.x[0]);
    EXPECT_NEAR(p.x[0] - below.point[0], probe, 1e-9) << i;
    EXPECT_NEAR(above.point[0] - p.x[0], probe, 1e-9) << i;
    p.release();
  }
}

TEST(Praxis, LimitZeroEndsRightAfterTheStartingValue) {
  PraxisRun p = quadratic_study(0);
  EXPECT_EQ(p.run(quadratic), 1);
  EXPECT_EQ(p.requests.size(), 1u);
  EXPECT_EQ(p.count, 1);
  p.release();
}

TEST(Praxis, ContinuingAfterTheLimitResumesAtTheHeadOfTheMainCycle) {
  PraxisRun p = quadratic_study(10);
  ASSERT_EQ(p.run(quadratic), 1);
  EXPECT_GT(p.count, 10);  // the limit is tested only at the head of the cycle
  const std::vector<double> reached = p.x;
  p.limit = 5000;
  p.state = 1;
  p.call();
  EXPECT_EQ(p.state, 200);  // the first direction's line search, from where it stood
  EXPECT_EQ(p.count, 1);
  EXPECT_EQ(p.x, reached);
  p.value = quadratic(p.t);
  p.call();
  const size_t before = p.requests.size();
  EXPECT_EQ(p.run(quadratic), 0);
  EXPECT_GT(p.requests.size(), before);
  EXPECT_NEAR(p.x[0], 1.0, 1e-5);
  EXPECT_NEAR(p.x[1], 2.0, 1e-5);
  p.release();
}

// A narrow valley whose searches make little progress, so the study takes random steps.
double valley(const std::vector<double>& x) {
  const double u = x[0] + x[1] - 3.0;
  const double v = x[0] - x[1] + 1.0;
  return u * u + 1e6 * v * v * v * v + 0.1 * std::fabs(x[0] - 1.0);
}

TEST(Praxis, SameStudyRepeatedAsksForTheSamePoints) {
  auto study = [] {
    return PraxisRun{2,           1e-9,       1.0, 3000, bounds({{-5.0, 5.0}, {-5.0, 5.0}}),
                     {3.0, -2.0}, {3.0, -2.0}};
  };
  PraxisRun first = study();
  first.run(valley);
  // A second start without a final call discards the first study.
  PraxisRun second = study();
  second.run(valley);
  EXPECT_EQ(first.requests, second.requests);
  EXPECT_EQ(first.fmin, second.fmin);
  const bool randomStep = std::any_of(first.requests.begin(), first.requests.end(),
                                      [](const Request& r) { return r.state == 300; });
  EXPECT_TRUE(randomStep) << "the valley did not bring a random step";
  second.release();
}

TEST(Praxis, FinalCallWithoutAStudyLeavesTheStateAtRelease) {
  PraxisRun p = quadratic_study(10);
  p.release();
  p.release();
  EXPECT_EQ(p.state, -1);
}

TEST(Praxis, StorageTooLargeToObtainIsState2) {
  // n x (n + 6) doubles for n = 2^31 - 1 cannot be had; nothing is held afterwards.
  PraxisRun p{INT32_MAX, 1e-7, 1.0, 10, bounds({{0.0, 1.0}}), {0.5}, {0.5}};
  p.call();
  EXPECT_EQ(p.state, 2);
  p.n = 0;
  p.state = 200;  // a continuing code with nothing held starts afresh, here with no parameters
  p.call();
  EXPECT_EQ(p.state, 2);
  p.release();
  EXPECT_EQ(p.state, -1);
}

}  // namespace
