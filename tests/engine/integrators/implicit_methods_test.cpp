// The singly diagonally implicit Runge-Kutta method (27), the linearly implicit mid-point
// (32) and Euler (33) extrapolation methods through the engine call: two stiff problems
// of the literature against their reference values, the status word of every way a call
// ends, stops that are never overrun and starts from the states an event leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine_fixture.h"
#include "test_user_models.h"

namespace {

struct Method {
  int32_t code;
  const char* name;
};
const Method kMethods[] = {{20, "RADAU"}, {27, "SDIRK4"}, {32, "SODEX"}, {33, "SEULEX"}};

class ImplicitMethod : public ::testing::TestWithParam<Method> {
protected:
  EngineCase works(double rtol, double atol) const {
    EngineCase w;
    w.method() = GetParam().code;
    w.rc(1) = rtol;
    w.rc(2) = atol;
    return w;
  }
};

std::string method_name(const ::testing::TestParamInfo<Method>& info) { return info.param.name; }

// Integrates to tEnd in `calls` calls of equal length; every call must succeed, and no
// evaluation of the works lies beyond the end of its call.
void run_to(EngineCase& w, double tEnd, int calls) {
  for (int k = 1; k <= calls; ++k) {
    w.tEnd = tEnd * k / calls;
    test_user_log()->derivativeTimes.clear();
    w.call();
    ASSERT_EQ(w.status(), -2) << "call " << k;
    ASSERT_EQ(w.tStart, w.tEnd);
    const std::vector<double>& times = test_user_log()->derivativeTimes;
    ASSERT_FALSE(times.empty());
    EXPECT_LE(*std::max_element(times.begin(), times.end()), w.tEnd) << "call " << k;
  }
}

// Van der Pol's equation with eps = 1e-6 from y(0) = (2, -0.66) to t = 2, in ten calls.
// Reference y(2) = (1.706167437542, -0.892810016552), on which two independent
// integrations agree to 1e-12.
TEST_P(ImplicitMethod, VanDerPolReachesItsReferenceValues) {
  const double ref[2] = {1.706167437542, -0.892810016552};
  for (const double tol : {1e-4, 1e-6, 1e-8}) {
    SCOPED_TRACE(::testing::Message() << "tolerance " << tol);
    EngineCase w = works(tol, tol);
    w.add_user_unit(10, 2, {1e-6}, {}, {2.0, -0.66});
    run_to(w, 2.0, 10);
    // The methods control the local error: the global error is some times the
    // tolerance, most for the mid-point rule, whose smoothing damps the stiff components
    // least.
    const double factor = GetParam().code == 32 ? 50.0 : 10.0;
    for (int i = 0; i < 2; ++i)
      EXPECT_NEAR(w.states[i], ref[i], factor * tol * std::fabs(ref[i])) << i;
  }
}

// Robertson's reactions from (1, 0, 0) to t = 40, in calls of 4.
// Reference: y(40) = (0.7158270687193890, 9.185534764557e-6, 0.2841637457458).
TEST_P(ImplicitMethod, RobertsonReachesItsReferenceValues) {
  const double ref[3] = {0.7158270687193890, 9.185534764557e-6, 0.2841637457458};
  struct Case {
    double rtol, atol, error;
  };
  for (const Case c : {Case{1e-6, 1e-10, 1e-4}, Case{1e-9, 1e-13, 1e-7}}) {
    SCOPED_TRACE(::testing::Message() << "tolerance " << c.rtol);
    EngineCase w = works(c.rtol, c.atol);
    w.add_user_unit(11, 3, {0.0}, {}, {1.0, 0.0, 0.0});
    run_to(w, 40.0, 10);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(w.states[i], ref[i], c.error * ref[i]) << i;
    EXPECT_NEAR(w.states[0] + w.states[1] + w.states[2], 1.0, 1e-10);  // mass is conserved
  }
}

// Every outcome reaches the status word: success (keeping the sign of the start but for
// the Radau method), an
// invalid tolerance is 3 with nothing integrated and the controls as they were, a
// solution that leaves every bound ends with a failure at a finite time.
TEST_P(ImplicitMethod, StatusWordOfEveryOutcome) {
  for (const int32_t start : {1, -1}) {
    SCOPED_TRACE(::testing::Message() << "start with " << start);
    EngineCase w = works(1e-6, 1e-8);
    w.add_user_unit(1, 2, {1.0}, {}, {1.0, 2.0});
    w.status() = start;
    w.call();
    // The two Radau methods report -2 for every start, as the fixed-order one does.
    EXPECT_EQ(w.status(), GetParam().code == 20 ? -2 : 2 * start);
    EXPECT_EQ(w.tStart, 1.0);
    EXPECT_NEAR(w.states[0], std::exp(-1.0), 1e-5);
    EXPECT_NEAR(w.states[1], 2.0 * std::exp(-1.0), 2e-5);
    EXPECT_GT(w.rc(3), 0.0);  // a step to start the next call with
  }
  {
    SCOPED_TRACE("relative tolerance at ten rounding units");
    EngineCase w = works(1e-15, 1e-8);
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
    EngineCase w = works(1e-6, 1e-8);
    w.add_user_unit(14, 1, {1.0}, {}, {1.0});  // y = 1 / (1 - t)
    w.tEnd = 2.0;
    w.call();
    EXPECT_TRUE(w.status() == 4 || w.status() == 5) << w.status();
    EXPECT_TRUE(std::isfinite(w.tStart));
    EXPECT_LE(w.tStart, 1.001);  // not beyond where the solution leaves every bound
  }
}

// A call of zero length is an evaluation, never an integration: it succeeds with the
// states as they were, whatever the method answers for a segment of no length (SDIRK4
// refuses one).
TEST_P(ImplicitMethod, ACallOfZeroLengthSucceedsWithTheStatesAsTheyWere) {
  for (const int32_t start : {1, -1}) {
    SCOPED_TRACE(::testing::Message() << "start with " << start);
    EngineCase w = works(1e-6, 1e-8);
    w.add_user_unit(1, 2, {1.0}, {}, {1.0, 2.0});
    w.status() = start;
    w.tEnd = 0.0;
    w.call();
    EXPECT_EQ(w.status(), GetParam().code == 20 ? -2 : 2 * start);
    EXPECT_EQ(w.tStart, 0.0);
    EXPECT_EQ(w.states, (std::vector<double>{1.0, 2.0}));
  }
}

// A stop between two calls is met exactly, and the step proposal carried to the next
// call keeps a long run in calls of any length on the same solution.
TEST_P(ImplicitMethod, ManyShortCallsAgreeWithOneLongOne) {
  EngineCase one = works(1e-7, 1e-9);
  EngineCase many = works(1e-7, 1e-9);
  for (EngineCase* w : {&one, &many}) w->add_user_unit(10, 2, {0.1}, {}, {2.0, 0.0});
  one.tEnd = 3.0;
  one.call();
  ASSERT_EQ(one.status(), -2);
  // Calls of lengths that no binary fraction divides, the last a rounding sliver short.
  for (int k = 1; k <= 30; ++k) {
    many.tEnd = 0.1 * k;
    many.call();
    ASSERT_EQ(many.status(), -2) << k;
    ASSERT_EQ(many.tStart, many.tEnd) << k;
  }
  many.tEnd = 3.0;
  many.call();
  ASSERT_EQ(many.status(), -2);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(many.states[i], one.states[i], 1e-5) << i;
}

// A balancing tank mixing a constant feed at a fixed volume: its first state, the volume
// it carries, is 0, so the event pass clears its third, the mean age of the water, at
// every stop. dAge/dt = 1 - D age with D = 1/h.
EngineCase tank_works(int32_t method, double age) {
  EngineCase w;
  w.method() = method;
  w.add_streams(2);
  w.add_feed(1, 2, 10.0, 10.0);
  std::vector<double> y(26, 0.0);
  y[1] = 12.0;  // the feed's temperature
  y[2] = age;
  w.add_unit(21, {1}, {2}, {0.0, 10.0, 0.0}, {0.0}, y, {0.0});
  w.rc(1) = 1e-7;
  w.rc(2) = 1e-10;
  w.rc(3) = 1e-6;
  return w;
}

TEST_P(ImplicitMethod, AStateChangedByAnEventIsWhereTheNextStepStarts) {
  // The start call evaluates the derivative with an age of 5; the event pass then sets
  // it to 0, and again at the end of the first call. The run goes on as one that
  // started from 0.
  EngineCase changed = tank_works(GetParam().code, 5.0);
  EngineCase fresh = tank_works(GetParam().code, 0.0);
  for (EngineCase* w : {&changed, &fresh}) {
    for (double tEnd : {0.5, 1.0}) {
      w->tEnd = tEnd;
      w->call();
      ASSERT_EQ(w->status(), -2);
      ASSERT_EQ(w->tStart, tEnd);
    }
  }
  EXPECT_NEAR(fresh.states[2], 1.0 - std::exp(-0.5), 1e-5);
  for (std::size_t i = 0; i < fresh.states.size(); ++i)
    EXPECT_NEAR(changed.states[i], fresh.states[i], 1e-12 * (1.0 + std::fabs(fresh.states[i])))
        << "state " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Methods, ImplicitMethod, ::testing::ValuesIn(kMethods), method_name);

// A unit of the echo model: dY/dt = -k Y and O(1) := Y of each evaluation.
void add_echo_unit(EngineCase& w, double k) {
  w.add_unit(VELDA_MODEL_USER, {}, {}, {15.0, 2.0, 1.0, 0.0, 1.0, 0.0, k}, {0.0, 0.0}, {0.0},
             {99.0});
}

// J = 1 exactly and a first step of 1/GAMMA = 3.75 makes 1/(h GAMMA) - J singular: the
// fourth-order method ends with status 5, where it stands, its outputs untouched by the
// difference quotients. The extrapolation methods halve the step and go on.
TEST(ImplicitMethods, ASingularIterationMatrix) {
  struct Case {
    int32_t method;
    double step;
    int32_t status;
  };
  // SODEX: row 1 has 2 sub-steps, singular at h = 2; SEULEX alike.
  for (const Case c : {Case{27, 3.75, 5}, Case{32, 2.0, -2}, Case{33, 2.0, -2}}) {
    SCOPED_TRACE(c.method);
    EngineCase w;
    w.method() = c.method;
    w.rc(1) = 1e-6;
    w.rc(2) = 1e-8;
    add_echo_unit(w, -1.0);
    w.rc(3) = c.step;
    w.rc(5) = 20.0;
    w.tEnd = 10.0;
    w.call();
    EXPECT_EQ(w.status(), c.status);
    if (c.status == 5) {
      EXPECT_EQ(w.tStart, 0.0);
      EXPECT_EQ(w.states[0], 0.0);
    } else {
      EXPECT_EQ(w.tStart, 10.0);
    }
  }
}

// J = diag(1, 2, 4, 8, 16) exactly, and a first step of U1 makes U1/h - J singular at h,
// h/2, h/4, h/8 and h/16: the variable-order Radau method ends with status 5 where it
// started, as the three-stage one does.
TEST(ImplicitMethods, RadauWithAnIterationMatrixSingularFiveTimes) {
  EngineCase w;
  w.method() = 20;
  w.rc(1) = 1e-6;
  w.rc(2) = 1e-8;
  for (double k : {-1.0, -2.0, -4.0, -8.0, -16.0}) add_echo_unit(w, k);
  w.rc(3) = 3.6378342527444962;  // U1 of three stages
  w.rc(5) = 20.0;
  w.tEnd = 10.0;
  w.call();
  EXPECT_EQ(w.status(), 5);
  EXPECT_EQ(w.tStart, 0.0);
  EXPECT_EQ(w.outputs, std::vector<double>(5, 0.0));
}

}  // namespace
