// The explicit integrators of methods 1 (Butcher), 2 (Runge-Kutta-Fehlberg), 3 (Gill
// with step doubling), 4 (Adams), 23 (Fehlberg in blocks), 24 (Fehlberg with a global
// error estimate) and 35 (Dormand-Prince 8(5,3)), driven through the engine call on
// works of user-model units whose solutions are known.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "test_user_models.h"

namespace {

struct Method {
  int32_t code;
  const char* name;
  int32_t successNegative;  // the status a successful call returns in a run started with -1
  int32_t successPositive;  // ... started with 1
};

const Method kMethods[] = {
    {1, "Butcher", -2, 2},
    {2, "RungeKuttaFehlberg", -2, -2},
    {3, "RungeKuttaGill", -2, -2},
    {4, "Adams", -2, 2},
    {23, "FehlbergBlocks", -2, 2},
    {24, "FehlbergGlobalError", -2, 2},
    {35, "DormandPrince853", -2, -2},
};

std::string name_of(int32_t code) {
  for (const Method& m : kMethods) {
    if (m.code == code) return m.name;
  }
  return "method " + std::to_string(code);
}

// Two decaying units on two time scales: dY/dt = -Y (three states) and dY/dt = -8 Y (two).
constexpr double kY0[5] = {1.0, 2.0, 3.0, 4.0, 5.0};
constexpr double kRate[5] = {1.0, 1.0, 1.0, 8.0, 8.0};

EngineCase two_time_scales(int32_t method, double rtol, double atol) {
  EngineCase w;
  w.add_user_unit(1, 3, {1.0}, {}, {kY0[0], kY0[1], kY0[2]});
  w.add_user_unit(1, 2, {8.0}, {}, {kY0[3], kY0[4]});
  w.method() = method;
  w.rc(1) = rtol;
  w.rc(2) = atol;
  w.rc(4) = 1e-9;
  w.rc(5) = 0.25;
  return w;
}

// The largest error against exp(-k t), relative to each state's start value.
double decay_error(const EngineCase& w, double t, const double* y0 = kY0) {
  double e = 0.0;
  for (int i = 0; i < 5; ++i) {
    e = std::max(e, std::fabs(w.states[i] - y0[i] * std::exp(-kRate[i] * t)) / std::fabs(y0[i]));
  }
  return e;
}

TEST(ExplicitMethods, ReachTheExactSolutionOfTwoTimeScalesOverSeveralIntervals) {
  for (const Method& m : kMethods) {
    for (int32_t start : {-1, 1}) {
      SCOPED_TRACE(std::string(m.name) + (start < 0 ? ", started with -1" : ", started with 1"));
      EngineCase w = two_time_scales(m.code, 1e-7, 1e-10);
      w.status() = start;
      const std::vector<double> controls = w.realControl;
      for (int interval = 1; interval <= 8; ++interval) {
        w.tEnd = 0.25 * interval;
        w.call();
        ASSERT_EQ(w.status(), start < 0 ? m.successNegative : m.successPositive) << interval;
        EXPECT_DOUBLE_EQ(w.tStart, w.tEnd);
        EXPECT_LT(decay_error(w, w.tEnd), 1e-6) << "interval " << interval;
      }
      // The integrators change no setting of the caller's: tolerances, smallest and
      // largest step are those the run was given.
      for (int k : {1, 2, 4, 5}) EXPECT_EQ(w.rc(k), controls[k - 1]) << "RealControl " << k;
    }
  }
}

// The Fehlberg block methods; the others are in the table of explicit_integrators_test.
const Method kFehlbergBlocks[] = {kMethods[4], kMethods[5]};

TEST(ExplicitMethods, ErrorStaysWithinTheToleranceAndFallsWhenItIsTightened) {
  for (const Method& m : kFehlbergBlocks) {
    SCOPED_TRACE(m.name);
    const double loose = 1e-4;
    const double tight = loose * 1e-3;
    double error[2] = {};
    for (int j = 0; j < 2; ++j) {
      const double rtol = j == 0 ? loose : tight;
      EngineCase w = two_time_scales(m.code, rtol, rtol * 1e-3);
      for (int interval = 1; interval <= 8; ++interval) {
        w.tEnd = 0.25 * interval;
        w.call();
      }
      error[j] = decay_error(w, 2.0);
      EXPECT_LT(error[j], rtol) << "tolerance " << rtol;
    }
    EXPECT_LT(error[1], error[0] / 10.0);
  }
}

// Van der Pol with eps = 1: y1' = y2, y2' = (1 - y1^2) y2 - y1, from (2, 0) to t = 2.
EngineCase van_der_pol(int32_t method, double tolerance) {
  EngineCase w;
  w.add_user_unit(10, 2, {1.0}, {}, {2.0, 0.0});
  w.method() = method;
  w.rc(1) = tolerance;
  w.rc(2) = tolerance;
  w.rc(4) = 1e-9;
  w.rc(5) = 10.0;
  return w;
}

TEST(ExplicitMethods, GlobalErrorFallsWithTheStepAsTheOrderOfTheMethod) {
  // With a tolerance that no step fails, every call of length L is one step (Butcher:
  // one double step; Gill: two steps of L/2; the Fehlberg block methods: one block or
  // one step with two half steps), so the error at the end falls as L^p.
  EngineCase reference = van_der_pol(35, 1e-14);
  reference.tEnd = 2.0;
  reference.call();
  ASSERT_EQ(reference.status(), -2);

  struct OrderCase {
    int32_t method;
    double coarse;  // call length of the coarsest run
    int halvings;
    double order;
  };
  const OrderCase cases[] = {{1, 0.2, 3, 5},  {2, 0.2, 3, 5},  {3, 0.2, 2, 4},
                             {23, 0.2, 3, 5}, {24, 0.2, 3, 5}, {35, 0.2, 2, 8}};
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(name_of(c.method));
    double error[2] = {};
    for (int j = 0; j < 2; ++j) {
      const double L = c.coarse / (j == 0 ? 1.0 : std::pow(2.0, c.halvings));
      EngineCase w = van_der_pol(c.method, 1.0);
      const long calls = std::lround(2.0 / L);
      for (long i = 1; i <= calls; ++i) {
        w.tEnd = L * static_cast<double>(i);
        w.call();
        ASSERT_TRUE(w.status() == 2 || w.status() == -2) << w.status();
      }
      error[j] = std::hypot(w.states[0] - reference.states[0], w.states[1] - reference.states[1]);
    }
    const double observed = std::log2(error[0] / error[1]) / c.halvings;
    EXPECT_GT(observed, c.order - 0.5) << "errors " << error[0] << " and " << error[1];
  }
}

TEST(ExplicitMethods, StatesSetByTheCallerBetweenCallsAreWhereTheNextCallStarts) {
  for (const Method& m : kMethods) {
    SCOPED_TRACE(m.name);
    EngineCase w = two_time_scales(m.code, 1e-8, 1e-11);
    w.tEnd = 0.5;
    w.call();
    ASSERT_EQ(w.status(), m.successNegative);
    // A warm start: new states at the same time.
    const double restart[5] = {2.0, 1.0, 0.5, 3.0, 0.25};
    for (int i = 0; i < 5; ++i) w.states[i] = restart[i];
    w.tEnd = 1.0;
    w.call();
    EXPECT_EQ(w.status(), m.successNegative);
    double y0[5];
    for (int i = 0; i < 5; ++i) y0[i] = restart[i] * std::exp(kRate[i] * 0.5);  // as if from t = 0
    EXPECT_LT(decay_error(w, 1.0, y0), 1e-6);
  }
}

TEST(ExplicitMethods, FailuresEndTheCallWithAStatusTheFrontEndKnows) {
  // dY/dt = Y^2 from 1 has no solution beyond t = 1: every method must give up, and say
  // so, in the call that reaches it and in the calls after it.
  struct FailureCase {
    int32_t method;
    double smallestStep;
    int32_t status;
  };
  const FailureCase cases[] = {{1, 1e-6, 4},  {2, 1e-6, 4},  {3, 1e-3, 4}, {4, 1e-6, 4},
                               {23, 1e-6, 5}, {24, 1e-6, 5}, {35, 1e-6, 5}};
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(name_of(c.method));
    EngineCase w;
    w.add_user_unit(14, 1, {1.0}, {}, {1.0});
    w.method() = c.method;
    w.rc(1) = 1e-6;
    w.rc(2) = 1e-9;
    w.rc(4) = c.smallestStep;
    w.rc(5) = 0.25;
    const std::vector<double> controls = w.realControl;
    w.tEnd = 2.0;
    w.call();
    EXPECT_EQ(w.status(), c.status);
    // Gill's step doubling covers the whole segment at every pass; the others stop
    // near the singularity.
    if (c.method != 3) {
      EXPECT_LT(w.tStart, 1.01);
    }
    for (int k : {1, 2, 4, 5}) EXPECT_EQ(w.rc(k), controls[k - 1]) << "RealControl " << k;
    w.tEnd = 3.0;
    w.call();  // the run goes on after the failure, and fails again
    EXPECT_TRUE(w.status() == 4 || w.status() == 5) << w.status();
  }
}

TEST(ExplicitMethods, ConstantRateStepsGrowByTheMethodsLargestFactor) {
  // dY/dt = 1 is integrated without error, so every step grows by the largest factor
  // of its method: Butcher's step value fourfold (each step is twice the value), the
  // Runge-Kutta-Fehlberg step fivefold, up to the largest step.
  struct GrowthCase {
    int32_t method;
    int evaluationsPerStep;
    std::vector<double> stepEnds;
  };
  const double h0 = 0.001;  // the given first step, smaller than the driver's estimate
  const GrowthCase cases[] = {
      {1, 10, {2 * h0, 10 * h0, 42 * h0, 170 * h0, 170 * h0 + 0.5, 1.0}},
      // Less than two steps before the end: two halves of what is left.
      {2,
       6,
       {h0, 6 * h0, 31 * h0, 156 * h0, 156 * h0 + 0.25, 156 * h0 + 0.5, (1.0 + 156 * h0 + 0.5) / 2,
        1.0}},
  };
  for (const GrowthCase& c : cases) {
    SCOPED_TRACE(name_of(c.method));
    EngineCase w;
    w.add_user_unit(2, 1, {}, {1.0}, {0.0});
    w.method() = c.method;
    w.rc(1) = 1e-2;  // the driver's estimate, 0.01, is larger than the given step
    w.rc(2) = 1e-9;
    w.rc(3) = h0;
    w.rc(5) = 0.25;
    test_user_log()->derivativeTimes.clear();
    w.call();
    ASSERT_EQ(w.status(), -2);
    EXPECT_NEAR(w.states[0], 1.0, 1e-13);
    // After the engine call's own evaluation at the start, every accepted step ends
    // with the evaluation at its end point.
    const auto& times = test_user_log()->derivativeTimes;
    ASSERT_EQ(times.size(), 1 + c.stepEnds.size() * c.evaluationsPerStep);
    for (size_t i = 0; i < c.stepEnds.size(); ++i) {
      EXPECT_NEAR(times[(i + 1) * c.evaluationsPerStep], c.stepEnds[i], 1e-12) << "step " << i;
    }
  }
}

TEST(ExplicitMethods, DormandPrinceDefaultsOnAConstantRate) {
  // With both work arrays cleared: the first step from the initial-step estimate
  // (1e-6 probe, then min(100 x probe, (0.01 / |f / ATOL|)^(1/8), span) = 1e-4), growth
  // by 6 per step, and a last step cut to the end of the call: seven steps of 12
  // evaluations, after the start derivative and the probe.
  EngineCase w;
  w.add_user_unit(2, 1, {}, {1.0}, {0.0});
  w.method() = 35;
  w.rc(1) = 1e-6;
  w.rc(2) = 1e-8;
  test_user_log()->derivativeTimes.clear();
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_NEAR(w.states[0], 1.0, 1e-13);
  const auto& times = test_user_log()->derivativeTimes;
  // The first evaluation is the engine call's own at the start of the run.
  ASSERT_EQ(times.size(), 1u + 2u + 7u * 12u);
  EXPECT_DOUBLE_EQ(times[2], 1e-6);  // the probe of the estimate
  // The end point of each step is its last evaluation.
  const double ends[] = {1e-4, 7e-4, 4.3e-3, 2.59e-2, 0.1555, 0.9331, 1.0};
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(times[3 + 12 * (i + 1) - 1], ends[i], 1e-12) << i;
}

TEST(ExplicitMethods, GillUsesItsRoundedCoefficients) {
  // One call over 0.5 with a step of 0.5 is one coarse Gill step and two fine ones of
  // 0.25; on dY/dt = -Y each fine step multiplies Y by the factor below, computed with
  // the coefficients 0.5, 0.292893218, 1.707106781 and 0.333333333333 as written.
  const double A[4] = {0.5, 0.292893218, 1.707106781, 0.333333333333};
  const double a[4] = {1.0, 1.0, 1.0, 0.5};
  const double b[4] = {0.5, 0.292893218, 1.707106781, 0.5};
  auto gill_step = [&](double y, double h) {
    double q = 0.0;
    for (int j = 0; j < 4; ++j) {
      const double f = -y;
      const double r = A[j] * (a[j] * h * f - q);
      y += r;
      q += 3.0 * r - b[j] * h * f;
    }
    return y;
  };
  EngineCase w;
  w.add_user_unit(1, 1, {1.0}, {}, {1.0});
  w.method() = 3;
  w.rc(1) = 1.0;
  w.rc(2) = 1.0;
  w.rc(3) = 0.5;
  w.tEnd = 0.5;
  w.call();
  ASSERT_EQ(w.status(), -2);
  const double expected = gill_step(gill_step(1.0, 0.25), 0.25);
  EXPECT_NEAR(w.states[0], expected, 1e-15);
  // The classical fourth-order factor, which exact coefficients would give, is not it.
  const double z = -0.25;
  const double taylor = 1 + z + z * z / 2 + z * z * z / 6 + z * z * z * z / 24;
  EXPECT_GT(std::fabs(w.states[0] - taylor * taylor), 1e-12);
}

TEST(ExplicitMethods, FehlbergBlockMethodsBridgeATinyCallWithEulerSteps) {
  // A call shorter than 5.72e-15 |t| cannot be stepped: the block method extrapolates
  // its solution with one evaluation, the global-error method both of its solutions
  // with two.
  const struct {
    int32_t method;
    size_t evaluations;
  } cases[] = {{23, 1}, {24, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(name_of(c.method));
    EngineCase w;
    w.add_user_unit(1, 1, {1.0}, {}, {1.0});
    w.method() = c.method;
    w.rc(1) = 1e-6;
    w.rc(2) = 1e-9;
    w.tStart = 1000.0;
    w.tEnd = 1001.0;
    w.call();
    ASSERT_EQ(w.status(), -2);
    const double y = w.states[0];
    w.tEnd = 1001.0 + 1e-12;
    test_user_log()->derivativeTimes.clear();
    w.call();
    EXPECT_EQ(w.status(), -2);
    EXPECT_EQ(test_user_log()->derivativeTimes.size(), c.evaluations);
    EXPECT_EQ(w.tStart, w.tEnd);
    EXPECT_NEAR(w.states[0], y * (1.0 - (w.tEnd - 1001.0)), 1e-15);
  }
}

// --- Runs that must neither fail for nothing nor carry a failure on ---

TEST(ExplicitMethods, GlobalErrorMethodKeepsGoingOverALongRunOfShortCalls) {
  // Its evaluation budget counts from zero in every call, and its warning that the
  // stops lie closer together than its steps is answered by going on: neither reaches
  // the front end as a failure. An oscillator, Y1' = Y2, Y2' = -Y1, from (1, 0).
  struct LongRun {
    const char* what;
    double interval;
    int calls;
    double rtol;
  };
  const LongRun runs[] = {{"more evaluations in the run than one call may make", 0.5, 60, 1e-10},
                          {"stops much closer together than the steps", 0.001, 150, 1e-4}};
  for (const LongRun& r : runs) {
    SCOPED_TRACE(r.what);
    EngineCase w;
    w.add_user_unit(13, 2, {1.0}, {}, {1.0, 0.0});
    w.method() = 24;
    w.rc(1) = r.rtol;
    w.rc(2) = r.rtol;
    test_user_log()->derivativeTimes.clear();
    for (int i = 1; i <= r.calls; ++i) {
      w.tEnd = r.interval * i;
      w.call();
      ASSERT_EQ(w.status(), -2) << "call " << i;
    }
    EXPECT_NEAR(w.states[0], std::cos(w.tEnd), 1e3 * r.rtol);
    EXPECT_NEAR(w.states[1], -std::sin(w.tEnd), 1e3 * r.rtol);
    if (r.interval > 0.1) {
      EXPECT_GT(test_user_log()->derivativeTimes.size(), 9000u);
    }
  }
}

TEST(ExplicitMethods, FehlbergBlocksContinueOnALargeWorks) {
  // 2000 states: a budget that counted from the size of the work array would be spent
  // before the first block of every continuing call.
  EngineCase w;
  std::vector<double> ones(2000, 1.0);
  w.add_user_unit(1, 2000, {1.0}, {}, ones);
  w.method() = 23;
  w.rc(1) = 1e-6;
  w.rc(2) = 1e-9;
  for (int i = 1; i <= 3; ++i) {
    w.tEnd = 0.5 * i;
    w.call();
    ASSERT_EQ(w.status(), -2) << "call " << i;
  }
  EXPECT_NEAR(w.states[1999], std::exp(-1.5), 1e-6);
}

TEST(ExplicitMethods, ButcherNeverStepsPastTheStop) {
  // A smallest step longer than what is left of the call: the step cut to land fails,
  // and the step after the rejection lands too, taken at the limit, instead of being
  // raised to the smallest step and carried past the stop.
  EngineCase w;
  w.add_user_unit(1, 1, {50.0}, {}, {1.0});
  w.method() = 1;
  w.rc(1) = 1e-8;
  w.rc(2) = 1e-12;
  w.rc(4) = 0.3;
  w.rc(5) = 1.0;
  w.tEnd = 0.5;
  w.call();
  EXPECT_EQ(w.status(), 4);
  EXPECT_EQ(w.tStart, 0.5);
}

TEST(ExplicitMethods, RungeKuttaFehlbergAfterAFailureIntegratesTheWholeCall) {
  // A 4 handed back by the caller does not end the next call after its first step.
  EngineCase w = two_time_scales(2, 1e-7, 1e-10);
  w.tEnd = 0.5;
  w.call();
  ASSERT_EQ(w.status(), -2);
  w.status() = 4;
  w.tEnd = 1.0;
  w.call();
  EXPECT_EQ(w.status(), -2);
  EXPECT_EQ(w.tStart, 1.0);
  EXPECT_LT(decay_error(w, 1.0), 1e-6);
}

TEST(ExplicitMethods, GillFailureAtTheSmallestStepDoesNotCarryIntoTheNextRun) {
  // A run that ends with 4 at the smallest step, then a new run whose first comparison
  // fails but that halving the step satisfies.
  EngineCase failing;
  failing.add_user_unit(1, 1, {200.0}, {}, {1.0});
  failing.method() = 3;
  failing.rc(1) = 1e-9;
  failing.rc(2) = 1e-12;
  failing.rc(4) = 0.05;
  failing.call();
  ASSERT_EQ(failing.status(), 4);

  EngineCase w = two_time_scales(3, 1e-7, 1e-10);
  w.tEnd = 0.5;
  w.call();
  EXPECT_EQ(w.status(), -2);
  EXPECT_LT(decay_error(w, 0.5), 1e-6);
}

TEST(ExplicitMethods, GillKeepsItsStepAcrossARunOfShortCalls) {
  // Calls of a ten-millionth of an hour, as the time loop makes them on its way to the
  // edge of a band, then one of three quarters of an hour: the short calls pass at their
  // first comparison and say nothing of the step the error allows. Shortened to twice
  // their length, the step left the long call millions of Gill steps at its first pass,
  // more than its whole budget.
  EngineCase w = two_time_scales(3, 1e-7, 1e-10);
  w.tEnd = 0.25;
  w.call();
  ASSERT_EQ(w.status(), -2);
  for (int k = 1; k <= 20; ++k) {
    w.tEnd = 0.25 + 1e-7 * k;
    w.call();
    ASSERT_EQ(w.status(), -2) << "short call " << k;
  }
  w.tEnd = 1.0;
  w.call();
  EXPECT_EQ(w.status(), -2);
  EXPECT_EQ(w.tStart, 1.0);
  EXPECT_LT(decay_error(w, 1.0), 1e-6);
}

TEST(ExplicitMethods, AdamsLoosensTheRunsTolerancesNotTheCallers) {
  // A relative tolerance below what the arithmetic can meet: the call returns 4 with
  // nothing integrated, and raises the tolerances of the run only. The caller's
  // settings are as they were, and the next run is not affected.
  EngineCase w;
  w.add_user_unit(1, 1, {1.0}, {}, {1.0});
  w.method() = 4;
  w.rc(1) = 1e-17;
  w.rc(2) = 0.0;
  w.tEnd = 1.0;
  w.call();
  EXPECT_EQ(w.status(), 4);
  EXPECT_EQ(w.tStart, 0.0);
  EXPECT_EQ(w.states[0], 1.0);
  EXPECT_EQ(w.rc(1), 1e-17);
  EXPECT_EQ(w.rc(2), 0.0);

  EngineCase next = two_time_scales(4, 1e-7, 1e-10);
  next.tEnd = 1.0;
  next.call();
  EXPECT_EQ(next.status(), -2);
  EXPECT_LT(decay_error(next, 1.0), 1e-6);
}

TEST(ExplicitMethods, FehlbergBlocksRaiseATooSmallRelativeToleranceAndGoOn) {
  // No relative tolerance, a pure absolute one: the method raises the relative one to
  // the smallest it accepts, in its own copy, and goes on in the same call. It once
  // reported 5 with nothing integrated, where every other method took the pair.
  EngineCase w;
  w.add_user_unit(1, 1, {1.0}, {}, {1.0});
  w.method() = 23;
  w.rc(1) = 0.0;
  w.rc(2) = 1e-10;
  w.call();
  EXPECT_EQ(w.status(), -2);  // the success of a run started with -1
  EXPECT_EQ(w.tStart, 1.0);
  EXPECT_EQ(w.rc(1), 0.0);
  EXPECT_NEAR(w.states[0], std::exp(-1.0), 1e-9);
}

TEST(ExplicitMethods, NothingToIntegrateIsTheMethodsSuccess) {
  for (const Method& m : kFehlbergBlocks) {
    for (int32_t start : {-1, 1}) {
      SCOPED_TRACE(std::string(m.name) + (start < 0 ? ", started with -1" : ", started with 1"));
      EngineCase w = two_time_scales(m.code, 1e-7, 1e-10);
      w.status() = start;
      w.tEnd = 0.0;
      w.call();
      EXPECT_EQ(w.status(), start < 0 ? m.successNegative : m.successPositive);
      // The run then starts its integrator from the states it is given.
      w.tEnd = 0.5;
      w.call();
      EXPECT_EQ(w.status(), start < 0 ? m.successNegative : m.successPositive);
      EXPECT_LT(decay_error(w, 0.5), 1e-6);
    }
    // A works without states (a unit that only passes flows on) reaches every call's end.
    EngineCase stateless;
    stateless.add_user_unit(2, 0, {}, {1.0}, {});
    stateless.method() = m.code;
    stateless.rc(1) = 1e-6;
    for (int i = 1; i <= 2; ++i) {
      stateless.tEnd = i;
      stateless.call();
      EXPECT_EQ(stateless.status(), m.successNegative);
      EXPECT_EQ(stateless.tStart, stateless.tEnd);
    }
  }
}

}  // namespace
