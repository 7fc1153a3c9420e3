// The simplex minimiser through its exported entry, driven as a calibration study
// drives it.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "optim_drive.h"

namespace {

using namespace optim_test;

SimplexRun quadratic_study(int32_t limit, double tolerance = 1e-10) {
  return SimplexRun{2, tolerance, limit, bounds({{0.0, 5.0}, {0.0, 5.0}}), {4.0, 0.5}};
}

TEST(Simplex, FirstRequestIsTheStartThenTheVerticesMovedToTheMidpoints) {
  SimplexRun s = quadratic_study(100);
  s.call();
  EXPECT_EQ(s.state, 60);
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.ptemp, (std::vector<double>{4.0, 0.5}));
  s.value = quadratic(s.ptemp);
  s.call();
  EXPECT_EQ(s.state, 60);
  EXPECT_EQ(s.count, 2);
  EXPECT_EQ(s.ptemp, (std::vector<double>{2.5, 0.5}));  // coordinate 1 at its midpoint
  s.value = quadratic(s.ptemp);
  s.call();
  EXPECT_EQ(s.state, 60);
  EXPECT_EQ(s.count, 3);
  EXPECT_EQ(s.ptemp, (std::vector<double>{4.0, 2.5}));  // coordinate 2 at its midpoint
  s.release();
  EXPECT_EQ(s.state, -1);
}

TEST(Simplex, ConvergesToTheMinimumOfAQuadratic) {
  // The values' relative spread falls below the tolerance once the simplex has shrunk
  // onto the minimum, whether the minimum value is 0 or not.
  for (double lift : {0.0, 1.0}) {
    SimplexRun s = quadratic_study(5000);
    EXPECT_EQ(s.run([lift](const auto& x) { return quadratic(x) + lift; }), 0) << lift;
    EXPECT_NEAR(s.bestPoint[0], 1.0, 1e-4) << lift;
    EXPECT_NEAR(s.bestPoint[1], 2.0, 1e-4) << lift;
    EXPECT_LT(s.count, 5000);
    s.release();
  }
}

TEST(Simplex, ConvergesToTheMinimumOfRosenbrocksValley) {
  SimplexRun s{2, 1e-14, 20000, bounds({{-5.0, 5.0}, {-5.0, 5.0}}), {-1.2, 1.0}};
  EXPECT_EQ(s.run([](const auto& x) { return rosenbrock(x) + 1.0; }), 0);
  EXPECT_NEAR(s.bestPoint[0], 1.0, 1e-4);
  EXPECT_NEAR(s.bestPoint[1], 1.0, 2e-4);
  s.release();
}

TEST(Simplex, ACostThatDoesNotDependOnTheParameterLeavesTheResultWhereItWas) {
  // A fixed cost (a settler's operating cost) added to the objective shrinks the values'
  // relative spread below the tolerance long before the simplex has closed in; the study
  // must still end at the minimum, within the tolerance relative to the parameter, as
  // the drivers start it: from the lower bound.
  struct Case {
    const char* what;
    Function objective;
    std::pair<double, double> bounds;
    double minimum;
  };
  const double tolerance = 1e-3;
  const Case cases[] = {
      {"a recycle flow's fit",
       [](const auto& x) { return 1e-6 * (x[0] - 1200.0) * (x[0] - 1200.0); },
       {0.0, 5000.0},
       1200.0},
      {"aeration against an effluent limit",
       [](const auto& x) {
         const double shortfall = std::fmax(3.82 - x[0], 0.0);
         return 10.0 * x[0] + 1000.0 * shortfall * shortfall;
       },
       {0.0, 10.0},
       3.82},
  };
  for (const Case& c : cases) {
    std::vector<double> reached;
    for (double fixedCost : {0.0, 5876.0}) {
      SimplexRun s{1, tolerance, 500, bounds({c.bounds}), {c.bounds.first}};
      const auto objective = [&](const auto& x) { return c.objective(x) + fixedCost; };
      EXPECT_EQ(s.run(objective), 0) << c.what << " " << fixedCost;
      // The simplex has drawn together within the tolerance, and the minimum lies no
      // further than that from its edge.
      EXPECT_NEAR(s.bestPoint[0], c.minimum, 2.0 * tolerance * c.minimum)
          << c.what << " " << fixedCost;
      reached.push_back(s.bestPoint[0]);
      s.release();
    }
    EXPECT_NEAR(reached[0], reached[1], tolerance * c.minimum) << c.what;
  }
}

TEST(Simplex, LimitBelowTheVertexCountStillFinishesTheInitialSimplex) {
  SimplexRun s = quadratic_study(1);
  EXPECT_EQ(s.run(quadratic), 1);
  ASSERT_EQ(s.requests.size(), 3u);
  for (const Request& r : s.requests) EXPECT_EQ(r.state, 60);
  EXPECT_EQ(s.count, 3);
  s.release();
}

TEST(Simplex, ContinuingAfterTheLimitReflectsTheCurrentSimplex) {
  SimplexRun s = quadratic_study(3);
  ASSERT_EQ(s.run(quadratic), 1);
  // Vertices (4, 0.5), (2.5, 0.5), (4, 2.5) with values 31.5, 24.75, 11.5: the worst
  // is the first, reflected through the centroid of the other two, (3.25, 1.5).
  s.state = 1;
  s.call();
  EXPECT_EQ(s.state, 100);
  EXPECT_EQ(s.count, 1);
  EXPECT_DOUBLE_EQ(s.ptemp[0], 2.5);
  EXPECT_DOUBLE_EQ(s.ptemp[1], 2.5);
  s.release();
}

TEST(Simplex, EqualBestValuesTakeTheLastVertexAsBest) {
  SimplexRun s = quadratic_study(100);
  const double values[] = {1.0, 5.0, 1.0};  // vertices 1 and 3 share the best value
  s.call();
  for (double v : values) {
    ASSERT_EQ(s.state, 60);
    s.value = v;
    s.call();
  }
  ASSERT_EQ(s.state, 100);  // reflection of vertex 2, rejected
  s.value = 10.0;
  s.call();
  ASSERT_EQ(s.state, 300);  // contraction, rejected: the shrink towards the best
  s.value = 10.0;
  s.call();
  ASSERT_EQ(s.state, 410);
  // vertex 1 (4, 0.5) halfway to vertex 3 (4, 2.5)
  EXPECT_EQ(s.ptemp, (std::vector<double>{4.0, 1.5}));
  s.value = 2.0;
  s.call();
  ASSERT_EQ(s.state, 410);
  // vertex 2 (2.5, 0.5) halfway to vertex 3
  EXPECT_EQ(s.ptemp, (std::vector<double>{3.25, 1.5}));
  s.release();
}

TEST(Simplex, AnExactFitConvergesOnceTheVerticesHaveDrawnTogether) {
  // The second vertex, the midpoint, is the exact minimum: the best value is 0 from the
  // start, and the values' relative spread reads 2 whatever the other vertex holds.
  SimplexRun s{1, 1e-3, 500, bounds({{0.0, 4.0}}), {0.0}};
  EXPECT_EQ(s.run([](const auto& x) { return (x[0] - 2.0) * (x[0] - 2.0); }), 0);
  EXPECT_EQ(s.bestValue, 0.0);
  EXPECT_EQ(s.bestPoint[0], 2.0);
  EXPECT_LT(s.requests.size(), 100u);
  s.release();
}

TEST(Simplex, AnExactFitStopsAtItsToleranceWithOrWithoutANoiseFloor) {
  // Data the model fits exactly at (1.3, 2.7): near the minimum every value is close to 0,
  // so the values' relative spread stays near 2 however close the vertices are. The study
  // stops once the vertices lie within its tolerance and the values within its tolerance
  // of the misfit it started from, each coarser tolerance sooner; a noise floor far below
  // that changes nothing. (Judged by the values' relative spread alone it took some 230
  // trials at every tolerance, though within 1 % from the 22nd.)
  struct Case {
    double tolerance;
    size_t trials;
  };
  for (const double noise : {0.0, 1e-9}) {
    for (const Case c : {Case{0.1, 30}, Case{0.01, 50}, Case{0.001, 70}}) {
      SimplexRun s{2, c.tolerance, 500, bounds({{0.0, 4.0}, {0.0, 4.0}}), {0.5, 0.5}};
      const int32_t verdict = s.run([noise](const auto& x) {
        const double a = x[0] - 1.3, b = x[1] - 2.7;
        return a * a + b * b + noise * (1.0 + std::sin(1e5 * x[0] + 3e5 * x[1]));
      });
      EXPECT_EQ(verdict, VELDA_OPTIM_CONVERGED) << noise << " " << c.tolerance;
      EXPECT_LT(s.requests.size(), c.trials) << noise << " " << c.tolerance;
      EXPECT_NEAR(s.bestPoint[0], 1.3, c.tolerance * 1.3) << noise << " " << c.tolerance;
      EXPECT_NEAR(s.bestPoint[1], 2.7, c.tolerance * 2.7) << noise << " " << c.tolerance;
      s.release();
    }
  }
}

TEST(Simplex, ALevelObjectiveConvergesByDrawingTheVerticesTogether) {
  // Every value the same (every data weight 0, or a parameter nothing depends on):
  // no step can better a vertex, so the simplex shrinks onto one and stops there, the
  // vertices within the tolerance, long before its limit.
  for (double level : {0.0, 7.5}) {
    SimplexRun s = quadratic_study(500, 1e-3);
    EXPECT_EQ(s.run([level](const auto&) { return level; }), 0) << level;
    EXPECT_LT(s.requests.size(), 200u) << level;
    s.release();
  }
}

TEST(Simplex, VerticesThatTieApartAreNoConvergence) {
  // (x - 3)^2 + 1 from x = 1 with the midpoint at 5: both vertices read 5, either side
  // of the minimum 1 at x = 3.
  SimplexRun s{1, 1e-3, 500, bounds({{1.0, 9.0}}), {1.0}};
  EXPECT_EQ(s.run([](const auto& x) { return (x[0] - 3.0) * (x[0] - 3.0) + 1.0; }), 0);
  ASSERT_GE(s.requests.size(), 3u);
  EXPECT_EQ(s.requests[1].point, std::vector<double>{5.0});
  EXPECT_NEAR(s.bestPoint[0], 3.0, 6e-3);
  EXPECT_NEAR(s.bestValue, 1.0, 1e-4);
  s.release();
}

TEST(Simplex, OneParameterSimplexHasTheMidpointAsItsSecondVertex) {
  SimplexRun s{1, 1e-8, 500, bounds({{-2.0, 6.0}}), {5.0}};
  EXPECT_EQ(s.run([](const auto& x) { return (x[0] - 0.7) * (x[0] - 0.7) + 3.0; }), 0);
  ASSERT_GE(s.requests.size(), 2u);
  EXPECT_EQ(s.requests[1].point, std::vector<double>{2.0});
  EXPECT_NEAR(s.bestPoint[0], 0.7, 1e-3);
  s.release();
}

TEST(Simplex, SameStudyRepeatedAsksForTheSamePoints) {
  SimplexRun first = quadratic_study(300);
  first.run(quadratic);
  // A second start without a final call discards the first study.
  SimplexRun second = quadratic_study(300);
  second.run(quadratic);
  EXPECT_EQ(first.requests, second.requests);
  second.release();
}

TEST(Simplex, FinalCallWithoutAStudyLeavesTheStateAtRelease) {
  SimplexRun s = quadratic_study(10);
  s.release();
  s.release();
  EXPECT_EQ(s.state, -1);
}

TEST(Simplex, NoParametersGetNoStorage) {
  SimplexRun s{0, 1e-8, 10, {}, {}};
  s.call();
  EXPECT_EQ(s.state, 2);
  s.release();
  EXPECT_EQ(s.state, -1);
}

}  // namespace
