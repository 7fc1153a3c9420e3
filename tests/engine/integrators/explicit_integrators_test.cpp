// The explicit integrators of methods 5, 6, 7, 14, 17 and 34 beside the default one,
// chosen by their method code and driven through the real engine call on flowsheets
// whose solution is known. Each row of kMethods is one integrator; a row added there
// takes part in every test below.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "test_user_models.h"

namespace {

struct Method {
  int32_t code;
  const char* name;
  // How the global error falls: for an adaptive method the exponent of the tolerance
  // (its order over the order of the local error it controls, times the power of the
  // tolerance it holds a step to), for a fixed-step one the exponent of the step.
  double errorExponent;
  bool fixedStep;           // takes steps of HMAX and has no error control
  bool independentRuns;     // carries nothing from one run to the next
  int32_t positiveSuccess;  // success in a run opened with 1 (with -1 every method gives -2)
};

const Method kMethods[] = {
    {0, "RK23", 1.0, false, true, 2},
    {5, "RKGFS", 4.0, true, true, -2},
    {6, "RKCK", 1.0, false, true, -2},
    {7, "RKC", 1.0, false, true, -2},  // held to rtol^(3/2) (over 1e-3^(1/2)) below 1e-3
    {14, "RV", 1.0, false, true, -2},
    {17, "RKM", 1.0, false, true, -2},
    {34, "DOPRI5", 1.0, false, true, -2},
    {1, "BUTCHER", 1.0, false, true, 2},
    {2, "RKF45", 1.0, false, true, -2},
    {3, "RKG", 0.46, false, true, -2},  // its rounded coefficients hold the error near 1e-11
    {4, "ODE", 1.0, false, true, 2},
    {35, "DOP853", 1.0, false, true, -2},
};

void PrintTo(const Method& m, std::ostream* os) { *os << m.name; }

constexpr int32_t kSuccess = -2;  // the runs are opened with -1 unless a test says otherwise

// Steps of a fixed-step method where the tests need no accuracy study.
constexpr double kFixedStep = 0.01;

class ExplicitMethod : public ::testing::TestWithParam<Method> {
protected:
  EngineCase works() const {
    EngineCase w;
    w.method() = GetParam().code;
    if (GetParam().fixedStep) w.rc(5) = kFixedStep;
    test_user_log()->derivativeTimes.clear();
    return w;
  }
  // Calls of one hour each; every one must succeed.
  void run_hours(EngineCase& w, int hours) const {
    for (int i = 0; i < hours; ++i) {
      w.tEnd = w.tStart + 1.0;
      w.call();
      ASSERT_EQ(w.status(), kSuccess) << "call " << i + 1;
      ASSERT_EQ(w.tStart, w.tEnd);
    }
  }
};

// dY/dt = -k Y for every state of a unit: Y0 exp(-k t).
struct Decay {
  double k;
  std::vector<double> y0;
};

TEST_P(ExplicitMethod, ReachesTheExactSolutionOnTwoTimeScales) {
  const double rtol = 1e-4, atol = 1e-9;
  const std::vector<Decay> units = {{0.5, {1.0, 2.0, 3.0}}, {17.5, {1.0, 0.5}}};
  EngineCase w = works();
  for (const Decay& u : units) {
    w.add_user_unit(1, static_cast<int32_t>(u.y0.size()), {u.k}, {}, u.y0);
  }
  w.rc(1) = rtol;
  w.rc(2) = atol;
  for (int hour = 1; hour <= 4; ++hour) {
    run_hours(w, 1);
    std::size_t i = 0;
    for (const Decay& u : units) {
      for (double y0 : u.y0) {
        // Within the tolerance on the solution's own scale, its value at the start.
        EXPECT_NEAR(w.states[i], y0 * std::exp(-u.k * hour), 2.0 * (rtol * y0 + atol))
            << "state " << i + 1 << " after hour " << hour;
        ++i;
      }
    }
  }
}

TEST_P(ExplicitMethod, GlobalErrorFallsWithTheMethodsOrder) {
  const Method& m = GetParam();
  // Tolerances a factor 1000 apart (steps a factor 2); the error of dY/dt = -Y after
  // four hours at both.
  const double loose = m.fixedStep ? 0.2 : 1e-6;
  const double tight = m.fixedStep ? 0.1 : 1e-9;
  auto error_at = [&](double setting) {
    EngineCase w = works();
    w.add_user_unit(1, 1, {1.0}, {}, {1.0});
    if (m.fixedStep) {
      w.rc(5) = setting;
    } else {
      w.rc(1) = setting;
      w.rc(2) = setting * 1e-3;
      w.rc(5) = 1.0;  // the tolerance, not the largest step, sets the steps
    }
    run_hours(w, 4);
    return std::fabs(w.states[0] - std::exp(-4.0));
  };
  const double eLoose = error_at(loose), eTight = error_at(tight);
  const double exponent = std::log(eLoose / eTight) / std::log(loose / tight);
  EXPECT_NEAR(exponent, m.errorExponent, 0.15) << "errors " << eLoose << " and " << eTight;
}

TEST_P(ExplicitMethod, FallingStatesWithATimeDependentRateStayWithinTheCall) {
  // Unit 1 integrates the flow of its inlet, fed from -1 m3/h at the call's start to
  // -3 m3/h at its end: Y = 5 - t - t^2 over the hour. Unit 2 decays. Every state falls;
  // no derivative may be asked for outside the call, where the feed is extrapolated.
  EngineCase w = works();
  w.add_streams(2);
  w.add_feed(1, 1, -1.0, -3.0);
  w.add_user_unit(3, 1, {}, {}, {5.0}, {1}, {2});
  w.add_user_unit(1, 1, {2.0}, {}, {1.0});
  w.rc(1) = 1e-6;
  w.rc(2) = 1e-9;
  run_hours(w, 1);
  EXPECT_NEAR(w.states[0], 3.0, 1e-6);
  EXPECT_NEAR(w.states[1], std::exp(-2.0), 1e-5);
  for (double t : test_user_log()->derivativeTimes) {
    ASSERT_GE(t, 0.0);
    ASSERT_LE(t, 1.0);
  }
}

// A balancing tank mixing a constant feed at a fixed volume: its first state, the
// volume it carries, is 0, so the event pass clears its third, the mean age of the
// water, at every stop. dAge/dt = 1 - D age with D = 1/h.
EngineCase tank_works(int32_t method, double age) {
  EngineCase w;
  w.method() = method;
  w.add_streams(2);
  w.add_feed(1, 2, 10.0, 10.0);
  std::vector<double> y(26, 0.0);
  y[1] = 12.0;  // the feed's temperature
  y[2] = age;
  w.add_unit(21, {1}, {2}, {0.0, 10.0, 0.0}, {0.0}, y, {0.0});
  w.rc(1) = 1e-6;
  w.rc(2) = 1e-9;
  w.rc(3) = 1e-4;  // a first step below the estimate of either start
  if (method == 5) w.rc(5) = kFixedStep;
  return w;
}

TEST_P(ExplicitMethod, AStateChangedByAnEventIsWhereTheSegmentStarts) {
  if (!GetParam().independentRuns) GTEST_SKIP() << "carries its step from run to run";
  // The start call evaluates the derivative with an age of 5; the event pass then sets
  // it to 0. The run must go on as one that started from 0.
  EngineCase changed = tank_works(GetParam().code, 5.0);
  changed.call();
  EngineCase fresh = tank_works(GetParam().code, 0.0);
  fresh.call();
  ASSERT_EQ(changed.status(), kSuccess);
  ASSERT_EQ(fresh.status(), kSuccess);
  EXPECT_NEAR(fresh.states[2], 1.0 - std::exp(-1.0), 1e-4);
  for (std::size_t i = 0; i < fresh.states.size(); ++i) {
    EXPECT_NEAR(changed.states[i], fresh.states[i], 1e-12 * (1.0 + std::fabs(fresh.states[i])))
        << "state " << i + 1;
  }
}

TEST_P(ExplicitMethod, TheCallersSettingsAreNotRewritten) {
  // No absolute tolerance (the Chebyshev method raises it to its floor), a smallest and
  // a largest step of the caller's own: the run works on copies, so they return as
  // given, and a second run from the same start gives the same result.
  auto run = [&] {
    EngineCase w = works();
    w.add_user_unit(1, 2, {1.0}, {}, {1.0, 2.0});
    w.rc(1) = 1e-6;
    w.rc(2) = 0.0;
    w.rc(4) = 1e-7;
    w.rc(5) = GetParam().fixedStep ? kFixedStep : 0.2;
    const std::vector<double> given(w.realControl.begin(), w.realControl.begin() + 5);
    run_hours(w, 2);
    EXPECT_EQ(w.rc(1), given[0]);
    EXPECT_EQ(w.rc(2), given[1]);
    EXPECT_EQ(w.rc(4), given[3]);
    EXPECT_EQ(w.rc(5), given[4]);
    return w.states;
  };
  const std::vector<double> first = run();
  const std::vector<double> second = run();
  if (GetParam().independentRuns) {
    EXPECT_EQ(first, second);
  }
}

TEST_P(ExplicitMethod, ACallOfZeroLengthSucceeds) {
  for (int32_t start : {1, -1}) {
    const int32_t success = start > 0 ? GetParam().positiveSuccess : kSuccess;
    EngineCase w = works();
    w.add_user_unit(1, 1, {1.0}, {}, {1.0});
    w.rc(1) = 1e-6;
    w.tStart = w.tEnd = 3.0;
    w.status() = start;
    w.call();
    EXPECT_EQ(w.status(), success) << "started with " << start;
    EXPECT_EQ(w.states[0], 1.0);
    // The run continues from there.
    w.tEnd = 4.0;
    w.call();
    EXPECT_EQ(w.status(), success);
    EXPECT_NEAR(w.states[0], std::exp(-1.0), 1e-4);
  }
}

TEST_P(ExplicitMethod, AProblemBeyondReachEndsWithAFailureStatus) {
  if (GetParam().fixedStep) GTEST_SKIP() << "no error control to fail";
  // A rate that is not a number, and one so fast (10^10 per hour) that no step of the
  // smallest length meets the tolerance, nor any number of steps within the attempt
  // limit of a method without a smallest step.
  for (double k : {std::numeric_limits<double>::quiet_NaN(), 1e10}) {
    EngineCase w = works();
    w.add_user_unit(1, 1, {k}, {}, {1.0});
    w.rc(1) = 1e-6;
    w.rc(2) = 1e-9;
    w.tEnd = 1e-4;
    w.call();
    EXPECT_TRUE(w.status() == 4 || w.status() == 5) << "k " << k << " status " << w.status();
  }
}

// A fixed step beyond the method's stability: on dY/dt = -k Y with k h = 10 each Gill step
// would multiply Y by 1 - 10 + 10^2/2 - 10^3/6 + 10^4/24 = 291 (1e246 by the end of the
// hour, a "success"). The step is held against the rate's spectral radius where the call
// starts: the call fails with 5 before it steps, with the states and time as given, and
// the engine's messages say why. A rate that is not a number has no radius to hold the
// step against; it spoils the first step, and the call fails at that step.
TEST(FixedStepGill, AStepBeyondItsStabilityEndsTheCallThere) {
  {
    EngineCase w;
    w.method() = 5;
    w.rc(5) = kFixedStep;
    w.add_user_unit(1, 1, {1000.0}, {}, {1.0});
    w.tEnd = 1.0;
    w.call();
    EXPECT_EQ(w.status(), 5);
    EXPECT_EQ(w.tStart, 0.0);
    EXPECT_EQ(w.states[0], 1.0);
    int32_t length = 4000;
    std::string text(4000, '\0');
    EngineMessages(text.data(), &length);
    EXPECT_NE(text.find("RKGFS cannot step the works from t = 0 h"), std::string::npos) << text;
  }
  {
    EngineCase w;
    w.method() = 5;
    w.rc(5) = kFixedStep;
    w.add_user_unit(1, 1, {std::numeric_limits<double>::quiet_NaN()}, {}, {1.0});
    w.tEnd = 1.0;
    w.call();
    EXPECT_EQ(w.status(), 4);
    EXPECT_NEAR(w.tStart, 0.01, 1e-12);
  }
  // The same step on a rate it can take (k h = 0.1) runs the hour.
  EngineCase w;
  w.method() = 5;
  w.rc(5) = kFixedStep;
  w.add_user_unit(1, 1, {10.0}, {}, {1.0});
  w.call();
  EXPECT_EQ(w.status(), kSuccess);
  EXPECT_NEAR(w.states[0], std::exp(-10.0), 1e-8);
}

INSTANTIATE_TEST_SUITE_P(Methods, ExplicitMethod, ::testing::ValuesIn(kMethods),
                         [](const ::testing::TestParamInfo<Method>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
