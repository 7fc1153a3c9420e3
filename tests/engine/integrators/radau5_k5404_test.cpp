// Method 21 through the engine call on works of test user models: two stiff problems
// of the literature against their reference values, and the status word of every way
// a call can end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine_fixture.h"
#include "test_user_models.h"

namespace {

constexpr int32_t kRadau5 = 21;
constexpr double kU1 = 1.0 / 0.27488882959567734;

EngineCase radau_works(double rtol, double atol) {
  EngineCase w;
  w.method() = kRadau5;
  w.rc(1) = rtol;
  w.rc(2) = atol;
  return w;
}

// Integrates to tEnd in `calls` calls of equal length; every call must succeed.
void run_to(EngineCase& w, double tEnd, int calls) {
  for (int k = 1; k <= calls; ++k) {
    w.tEnd = tEnd * k / calls;
    w.call();
    ASSERT_EQ(w.status(), -2) << "call " << k;
    ASSERT_EQ(w.tStart, w.tEnd);
  }
  // The models were computed by the test library (and not by the delivered frame).
  ASSERT_FALSE(test_user_log()->derivativeTimes.empty());
}

// Van der Pol's equation with eps = 1e-6 from y(0) = (2, -0.66) to t = 2, in ten calls,
// within the tolerance asked. Reference y(2) = (1.706167437542, -0.892810016552), on which
// two independent integrations agree to 1e-12 at tolerances down to 1e-12.
TEST(Radau5Engine, VanDerPolReachesItsReferenceValues) {
  const double ref[2] = {1.706167437542, -0.892810016552};
  for (const double tol : {1e-4, 1e-6, 1e-8}) {
    SCOPED_TRACE(::testing::Message() << "tolerance " << tol);
    EngineCase w = radau_works(tol, tol);
    w.add_user_unit(10, 2, {1e-6}, {}, {2.0, -0.66});
    run_to(w, 2.0, 10);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(w.states[i], ref[i], tol * std::fabs(ref[i])) << i;
  }
}

// Robertson's reactions from (1, 0, 0) to t = 40, in calls of 4.
// Reference: y(40) = (0.7158270687193890, 9.185534764557e-6, 0.2841637457458).
TEST(Radau5Engine, RobertsonReachesItsReferenceValues) {
  const double ref[3] = {0.7158270687193890, 9.185534764557e-6, 0.2841637457458};
  struct Case {
    double rtol, atol, error;
  };
  for (const Case c : {Case{1e-6, 1e-10, 1e-5}, Case{1e-9, 1e-13, 1e-8}}) {
    SCOPED_TRACE(::testing::Message() << "tolerance " << c.rtol);
    EngineCase w = radau_works(c.rtol, c.atol);
    w.add_user_unit(11, 3, {0.0}, {}, {1.0, 0.0, 0.0});
    run_to(w, 40.0, 10);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(w.states[i], ref[i], c.error * ref[i]) << i;
    EXPECT_NEAR(w.states[0] + w.states[1] + w.states[2], 1.0, 1e-12);  // mass is conserved
  }
}

// A unit of the echo model: dY/dt = -k Y and O(1) := Y of each evaluation.
void add_echo_unit(EngineCase& w, double k) {
  w.add_unit(VELDA_MODEL_USER, {}, {}, {15.0, 2.0, 1.0, 0.0, 1.0, 0.0, k}, {0.0, 0.0}, {0.0},
             {99.0});
}

// Every outcome of RADAU5 reaches the status word: success -2 whatever the sign of the
// start, an invalid tolerance 3 (nothing integrated), a step that shrinks to nothing 5,
// an iteration matrix that stays singular as the step is halved 5.
TEST(Radau5Engine, StatusWordOfEveryOutcome) {
  {
    // The start derivatives (-1, -2) never reach the option slots, where the first would
    // be refused as a rounding unit.
    SCOPED_TRACE("start with 1");
    EngineCase w = radau_works(1e-6, 1e-8);
    w.add_user_unit(1, 2, {1.0}, {}, {1.0, 2.0});
    w.status() = 1;
    w.call();
    EXPECT_EQ(w.status(), -2);
    EXPECT_NEAR(w.states[0], std::exp(-1.0), 1e-6);
  }
  {
    SCOPED_TRACE("a call of no length");
    EngineCase w = radau_works(1e-6, 1e-8);
    w.add_user_unit(1, 1, {1.0}, {}, {1.0});
    w.tEnd = 0.0;
    w.call();
    EXPECT_EQ(w.status(), -2);
    EXPECT_EQ(w.states[0], 1.0);
  }
  {
    SCOPED_TRACE("relative tolerance at ten rounding units");
    EngineCase w = radau_works(1e-15, 1e-8);
    w.add_user_unit(1, 2, {1.0}, {}, {1.0, 2.0});
    w.call();
    EXPECT_EQ(w.status(), 3);
    EXPECT_EQ(w.states, (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(w.tStart, 0.0);
    EXPECT_EQ(w.rc(1), 1e-15);
    EXPECT_EQ(w.rc(2), 1e-8);
    w.status() = -2;  // a caller that goes on regardless is refused again
    w.call();
    EXPECT_EQ(w.status(), 3);
    EXPECT_EQ(w.states, (std::vector<double>{1.0, 2.0}));
  }
  {
    SCOPED_TRACE("unbounded growth");
    EngineCase w = radau_works(1e-6, 1e-8);
    w.add_user_unit(14, 1, {1.0}, {}, {1.0});  // y = 1 / (1 - t)
    w.tEnd = 2.0;
    w.call();
    EXPECT_EQ(w.status(), 5);
    EXPECT_NEAR(w.tStart, 1.0, 1e-3);  // where the solution leaves every bound
  }
  {
    // J = diag(1, 2, 4, 8, 16) exactly, and a first step of U1 makes U1/h - J singular at
    // h, h/2, h/4, h/8 and h/16. The unit outputs keep the values of the start: the
    // difference quotients of the Jacobian leave no trace in them.
    SCOPED_TRACE("singular five times");
    EngineCase w = radau_works(1e-6, 1e-8);
    for (double k : {-1.0, -2.0, -4.0, -8.0, -16.0}) add_echo_unit(w, k);
    w.rc(3) = kU1;
    w.rc(5) = 20.0;
    w.tEnd = 10.0;
    w.call();
    EXPECT_EQ(w.status(), 5);
    EXPECT_EQ(w.tStart, 0.0);
    EXPECT_EQ(w.outputs, std::vector<double>(5, 0.0));
  }
  {
    SCOPED_TRACE("singular once, mended by the halved step");
    EngineCase w = radau_works(1e-6, 1e-8);
    add_echo_unit(w, -1.0);
    add_echo_unit(w, 1.0);
    w.rc(3) = kU1;
    w.rc(5) = 20.0;
    w.tEnd = 10.0;
    w.call();
    EXPECT_EQ(w.status(), -2);
    EXPECT_EQ(w.tStart, 10.0);
  }
}

// The same stiff decay of 8 states as one unit, and as four units of two that share no
// stream: the four units' Jacobian is formed from two evaluations (columns of different
// units perturbed together) instead of eight; the results agree within the tolerance.
// RADAU5, and RADAU (20), SDIRK4 (27), SODEX (32), SEULEX (33), DVODE (9), MEBDF (8),
// STINT (30) and ZODE2 (31) with their own full Jacobians.
TEST(Radau5Works, ColumnsOfUnitsThatShareNoStreamArePerturbedTogether) {
  const double k = 200.0;
  const std::vector<double> y0 = {1, 2, 3, 4, 5, 6, 7, 8};
  struct Run {
    std::vector<double> states;
    double evaluationsPerUnit = 0;  // EQN evaluations: every unit's model is called once in each
  };
  for (const int32_t method : {kRadau5, 20, 27, 32, 33, 9, 8, 30, 31}) {
    SCOPED_TRACE(method);
    const auto run = [&](int units) {
      EngineCase w = radau_works(1e-8, 1e-10);
      w.method() = method;
      const int per = 8 / units;
      for (int u = 0; u < units; ++u) {
        w.add_user_unit(1, per, {k}, {},
                        std::vector<double>(y0.begin() + u * per, y0.begin() + (u + 1) * per));
      }
      test_user_log()->derivativeTimes.clear();
      run_to(w, 0.05, 2);
      return Run{w.states, double(test_user_log()->derivativeTimes.size()) / units};
    };
    const Run one = run(1), four = run(4);
    for (int i = 0; i < 8; ++i) {
      const double exact = y0[i] * std::exp(-k * 0.05);
      EXPECT_NEAR(four.states[i], one.states[i], 1e-7 * std::fabs(exact) + 1e-9) << i;
      // STINT holds its error against max(|y|, 1): below 1 its accuracy is absolute.
      const double scale = method == 30 ? std::max(std::fabs(exact), 1.0) : std::fabs(exact);
      EXPECT_NEAR(four.states[i], exact, 1e-6 * scale + 1e-9) << i;
    }
    EXPECT_LT(four.evaluationsPerUnit, one.evaluationsPerUnit);
  }
}

}  // namespace
