// The engine call driven through its public header on small works whose solutions
// are known, with the user-model test library computing the units.

#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"
#include "test_user_models.h"

namespace {

constexpr double kMinStepDefault = 2.7777777777777776e-7;

// Two decaying units, three and two states: dY/dt = -Y and dY/dt = -0.5 Y.
EngineCase decay_works() {
  EngineCase w;
  w.add_user_unit(1, 3, {1.0}, {}, {1.0, 2.0, 3.0});
  w.add_user_unit(1, 2, {0.5}, {}, {4.0, 5.0});
  w.rc(1) = 1e-7;
  w.rc(2) = 1e-10;
  return w;
}

void expect_decay(const EngineCase& w, double t, double tol) {
  const double y0[5] = {1.0, 2.0, 3.0, 4.0, 5.0};
  for (int i = 0; i < 5; ++i) {
    const double k = i < 3 ? 1.0 : 0.5;
    EXPECT_NEAR(w.states[i], y0[i] * std::exp(-k * t), tol * y0[i])
        << "state " << i + 1 << " at " << t;
  }
}

TEST(K5404, ReproducesExponentialDecayOverSeveralIntervalsAndUnits) {
  EngineCase w = decay_works();
  for (int interval = 1; interval <= 6; ++interval) {
    w.tEnd = w.tStart + 0.5;
    w.call();
    ASSERT_EQ(w.status(), -2) << "interval " << interval;
    EXPECT_DOUBLE_EQ(w.tStart, 0.5 * interval);
    expect_decay(w, w.tStart, 1e-5);
  }
}

TEST(K5404, StartWithPositiveStatusStartsFromTheCallersStates) {
  EngineCase w = decay_works();
  w.outputs = {7.5};
  w.status() = 1;
  for (int interval = 1; interval <= 4; ++interval) {
    // In this mode the integrator may step past the interval and interpolate back; it
    // hands back the end of the interval and goes on from its own steps at the next call.
    w.tEnd = 0.5 * interval;
    w.call();
    ASSERT_EQ(w.status(), 2) << "interval " << interval;
    EXPECT_EQ(w.tStart, w.tEnd);
    expect_decay(w, w.tEnd, 1e-5);
  }
  EXPECT_EQ(w.outputs[0], 7.5);  // the unit outputs kept, not replaced by zeros
}

TEST(K5404, ReleaseStartAndContinueFollowTheStatusWord) {
  EngineCase w = decay_works();
  // A release before any start is harmless and changes nothing.
  w.status() = 0;
  w.call();
  EXPECT_EQ(w.status(), 0);
  EXPECT_EQ(w.states[0], 1.0);
  EXPECT_EQ(w.tStart, 0.0);

  w.status() = -1;
  w.call();
  EXPECT_EQ(w.status(), -2);
  w.tEnd = 2.0;
  w.call();  // continues with the status the last call returned
  EXPECT_EQ(w.status(), -2);
  expect_decay(w, 2.0, 1e-5);

  // A second start abandons the run and starts afresh from the states given.
  w.states = {1.0, 2.0, 3.0, 4.0, 5.0};
  w.tStart = 0.0;
  w.tEnd = 1.0;
  w.status() = -1;
  w.call();
  EXPECT_EQ(w.status(), -2);
  expect_decay(w, 1.0, 1e-5);

  // After a release the run is gone: a continuing call is refused and changes nothing.
  w.status() = 0;
  w.call();
  EXPECT_EQ(w.status(), 0);
  const auto before = w.states;
  w.status() = -2;
  w.tEnd = 2.0;
  w.call();
  EXPECT_EQ(w.status(), 3);
  EXPECT_EQ(w.states, before);
  EXPECT_EQ(w.tStart, 1.0);
}

// Two runs stepped in turn on one thread, each under its own key, give bit for bit
// what each gives alone; a dropped run is gone, and the other stays.
TEST(K5404, RunsSelectedByKeyKeepTheirOwnIntegration) {
  auto works = [](double first) {
    EngineCase w = decay_works();
    w.states[0] = first;
    w.status() = -1;
    return w;
  };
  auto interval = [](EngineCase& w) {
    w.tEnd = w.tStart + 0.5;
    w.call();
    ASSERT_EQ(w.status(), -2);
  };
  EngineCase aloneA = works(1.0), aloneB = works(9.0);
  for (int k = 0; k < 4; ++k) interval(aloneA);
  for (int k = 0; k < 4; ++k) interval(aloneB);

  const int64_t keyA = 11, keyB = 12, none = 0;
  EngineCase a = works(1.0), b = works(9.0);
  for (int k = 0; k < 4; ++k) {
    SelectRun(&keyA);
    interval(a);
    SelectRun(&keyB);
    interval(b);
  }
  EXPECT_EQ(a.states, aloneA.states);
  EXPECT_EQ(b.states, aloneB.states);
  EXPECT_NE(a.states, b.states);

  DropRun(&keyA);  // waiting: key B stays selected and goes on
  interval(b);
  SelectRun(&keyA);
  a.tEnd = a.tStart + 0.5;
  a.call();
  EXPECT_EQ(a.status(), 3);  // no run under key A any more
  DropRun(&keyB);
  SelectRun(&none);
}

TEST(K5404, StartCallWritesDefaultsAndInitialStepBack) {
  EngineCase w;
  w.add_user_unit(1, 1, {1.0}, {}, {1.0});
  w.call();  // both tolerances 0, both step limits 0
  EXPECT_EQ(w.rc(1), 0.001);
  EXPECT_EQ(w.rc(2), 0.01);
  EXPECT_EQ(w.rc(4), kMinStepDefault);
  EXPECT_EQ(w.rc(5), 0.25);
  // mean |dY| = 1: h = 1 / (10 sqrt(1 / 0.001))
  EXPECT_NEAR(w.rc(3), 1.0 / (10.0 * std::sqrt(1000.0)), 1e-15);
}

struct InitialStepCase {
  const char* name;
  int32_t method;
  double rate;       // the unit's constant derivative
  double givenStep;  // RealControl element 3 on entry
  double expectedStep;
};

TEST(K5404, InitialStepEstimate) {
  const InitialStepCase cases[] = {
      // all derivatives zero: the largest step
      {"zero derivatives", 0, 0.0, 0.0, 0.25},
      // mean 4, rtol 0.001: 1 / (10 sqrt(4000))
      {"estimate", 0, 4.0, 0.0, 1.0 / (10.0 * std::sqrt(4000.0))},
      // a positive step given and smaller than the estimate stays
      {"given smaller", 0, 4.0, 0.001, 0.001},
      {"given larger", 0, 4.0, 0.5, 1.0 / (10.0 * std::sqrt(4000.0))},
      // method 3 takes the whole interval (here 2 hours), unless the given step is smaller
      {"method 3", 3, 4.0, 0.0, 2.0},
      {"method 3 given", 3, 4.0, 0.7, 0.7},
      // a huge rate: never below the smallest step
      {"floor", 0, 1e20, 0.0, kMinStepDefault},
  };
  for (const auto& c : cases) {
    EngineCase w;
    w.add_user_unit(2, 1, {}, {c.rate}, {0.0});
    w.tEnd = 2.0;
    w.method() = c.method;
    w.rc(3) = c.givenStep;
    w.call();
    EXPECT_NEAR(w.rc(3), c.expectedStep, 1e-15) << c.name;
  }
}

TEST(K5404, OnlyAnAbsoluteToleranceNeverDividesByZero) {
  EngineCase w;
  w.add_user_unit(1, 1, {1.0}, {}, {1.0});
  w.rc(1) = 0.0;
  w.rc(2) = 1e-9;
  w.call();
  EXPECT_EQ(w.status(), -2);
  EXPECT_EQ(w.rc(1), 0.0);              // no default: a tolerance was given
  EXPECT_EQ(w.rc(3), kMinStepDefault);  // the limit of the estimate when states move
  EXPECT_NEAR(w.states[0], std::exp(-1.0), 1e-6);
}

TEST(K5404, UnrecognisedMethodIntegratesNothing) {
  for (int32_t method : {99, 36, -3}) {
    EngineCase w = decay_works();
    w.method() = method;
    w.call();
    EXPECT_EQ(w.method(), -1) << method;
    EXPECT_EQ(w.status(), -1) << method;
    EXPECT_EQ(w.states, (std::vector<double>{1.0, 2.0, 3.0, 4.0, 5.0})) << method;
  }
}

TEST(K5404, ZeroLengthCallTakesNoStepAndReportsSuccess) {
  EngineCase w;
  w.add_streams(1);
  w.add_feed(1, 1, 10.0, 30.0);
  w.add_user_unit(3, 1, {}, {}, {5.0}, {1}, {});
  test_user_log()->derivativeTimes.clear();
  w.tStart = 3.0;
  w.tEnd = 3.0;
  w.call();
  EXPECT_EQ(w.status(), -2);
  EXPECT_EQ(w.states[0], 5.0);
  // Only the start call's own evaluation; the final output pass wrote the feed.
  EXPECT_EQ(test_user_log()->derivativeTimes.size(), 1u);
  EXPECT_EQ(w.stream_value(1, 1), 10.0);
}

TEST(K5404, ConstantDerivativeStepsGrowFourfoldAndLandOnTheEnd) {
  // With dY/dt = 1 the error estimate is exactly 0, so every step grows by 4 up to the
  // largest step, and the last step is shortened to end on the interval's end.
  EngineCase w;
  w.add_user_unit(2, 1, {}, {1.0}, {0.0});
  test_user_log()->derivativeTimes.clear();
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_NEAR(w.states[0], 1.0, 1e-12);
  // Accepted steps show as the evaluation after each trial's two stages.
  const auto& times = test_user_log()->derivativeTimes;
  std::vector<double> ends;
  for (size_t i = 3; i < times.size(); i += 3) ends.push_back(times[i]);
  const double h0 = 1.0 / (10.0 * std::sqrt(1000.0));
  const double expected[] = {h0, 5 * h0, 21 * h0, 85 * h0, 85 * h0 + 0.25, 85 * h0 + 0.5, 1.0};
  ASSERT_EQ(ends.size(), std::size(expected));
  for (size_t i = 0; i < ends.size(); ++i) EXPECT_NEAR(ends[i], expected[i], 1e-12) << i;
  EXPECT_NEAR(w.rc(6), 1.0 - (85 * h0 + 0.5), 1e-12);  // the last step, shortened

  // The next call makes its derivative afresh at its start (the caller may have changed
  // the inputs), then starts from the proposal before the shortening: a full largest step.
  test_user_log()->derivativeTimes.clear();
  w.tEnd = 2.0;
  w.call();
  EXPECT_EQ(test_user_log()->derivativeTimes.at(0), 1.0);
  EXPECT_NEAR(test_user_log()->derivativeTimes.at(2), 1.0 + 0.25, 1e-12);
}

TEST(K5404, AccuracyNotReachedAtTheSmallestStepReportsFour) {
  // A fast decay whose first trial at the smallest step already fails the error test.
  EngineCase w;
  w.add_user_unit(1, 1, {1e9}, {}, {1.0});
  w.rc(1) = 1e-9;
  w.rc(2) = 1e-12;
  w.rc(4) = 0.01;
  w.call();
  EXPECT_EQ(w.status(), 4);
  EXPECT_NEAR(w.tStart, 0.01, 1e-15);  // the failing step was taken, then the call returned
}

TEST(K5404, RateThatIsNotANumberFailsEveryTrial) {
  // The not-a-number component comes first: a finite error of a later component must
  // not hide it.
  EngineCase w;
  w.add_user_unit(16, 3, {1.0}, {}, {1.0, 1.0, 1.0});
  w.rc(4) = 0.01;
  w.call();
  EXPECT_EQ(w.status(), 4);
}

TEST(K5404, AFailedCallNamesTheUnitWhoseStatesWeighMostAgainstItsTolerances) {
  // A slow unit, the fast decay that fails the error test, and a unit whose rate is not
  // a number after it: the latter weighs infinitely, then the fast one, then the slow.
  EngineCase w;
  w.add_user_unit(1, 2, {0.5}, {}, {1.0, 2.0});
  w.add_user_unit(1, 1, {1e9}, {}, {1.0});
  w.rc(1) = 1e-9;
  w.rc(2) = 1e-12;
  w.rc(4) = 0.01;
  w.call();
  ASSERT_EQ(w.status(), 4);
  int32_t count = 4, units[4] = {}, one = 1;
  double weights[4] = {};
  FailedStates(&count, units, weights);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(units[0], 2);
  EXPECT_EQ(units[1], 1);
  // The fast unit moves 1e9 |y| an hour against tolerances of 1e-9 |y| + 1e-12.
  EXPECT_NEAR(weights[0] / (1e9 * std::fabs(w.states[2]) / (1e-9 * std::fabs(w.states[2]) + 1e-12)),
              1.0, 1e-9);
  EXPECT_GT(weights[0], 1e6 * weights[1]);
  FailedStates(&one, units, weights);  // room for one: the heaviest
  EXPECT_EQ(one, 1);
  EXPECT_EQ(units[0], 2);

  EngineCase nan;
  nan.add_user_unit(1, 1, {0.5}, {}, {1.0});
  nan.add_user_unit(16, 3, {1.0}, {}, {1.0, 1.0, 1.0});
  nan.rc(4) = 0.01;
  nan.call();
  ASSERT_EQ(nan.status(), 4);
  count = 4;
  FailedStates(&count, units, weights);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(units[0], 2);
  EXPECT_TRUE(std::isinf(weights[0]));

  // A call that succeeds leaves nothing to name.
  EngineCase fine = decay_works();
  fine.tEnd = 0.5;
  fine.call();
  ASSERT_EQ(fine.status(), -2);
  count = 4;
  FailedStates(&count, units, weights);
  EXPECT_EQ(count, 0);
}

TEST(K5404, StepThatNoLongerChangesTheTimeIsRefused) {
  // The largest step, 0.25 h, does not change a time of 1e17 h: the start call is
  // refused before anything is computed.
  EngineCase w;
  w.add_user_unit(2, 1, {}, {1.0}, {0.0});
  w.tStart = 1e17;
  w.tEnd = 1e17 + 1024.0;
  w.call();
  EXPECT_EQ(w.status(), 3);
  EXPECT_EQ(w.tStart, 1e17);  // no step was taken
  EXPECT_EQ(w.states[0], 0.0);
}

TEST(K5404, UserModelReceivesItsBlocksInTheirOrder) {
  // ParameterStart 10, P(2) = 5, P(3) = 4, P(4) = 3; OperationStart 20, U(1) = 4, U(2) = 6:
  // the entry gets the ParameterArray from 16, 19, 26, 23 and the OperationArray from
  // 32, 26, 22.
  EngineCase w;
  w.parameters.assign(9, 0.0);
  w.operations.assign(19, 0.0);
  std::vector<double> p(30, 0.0);
  p[0] = 9.9;  // code 9, truncated
  p[1] = 5.0;
  p[2] = 4.0;
  p[3] = 3.0;
  p[4] = 2.0;  // stages
  p[5] = 1.0;  // recycles
  std::vector<double> u(20, 0.0);
  u[0] = 4.0;
  u[1] = 6.0;
  w.add_streams(2);
  w.add_unit(VELDA_MODEL_USER, {2}, {0, 1}, p, u, {0.0}, {});
  w.call();
  ASSERT_EQ(w.status(), -2);
  const TestUserLog& log = *test_user_log();
  EXPECT_EQ(log.modelCode, 9);
  EXPECT_EQ(log.nStages, 2);
  EXPECT_EQ(log.nRecycles, 1);
  const double* PA = w.parameters.data();
  const double* UA = w.operations.data();
  EXPECT_EQ(log.blocks[0] - PA + 1, 16);
  EXPECT_EQ(log.blocks[1] - PA + 1, 19);
  EXPECT_EQ(log.blocks[2] - PA + 1, 26);
  EXPECT_EQ(log.blocks[3] - PA + 1, 23);
  EXPECT_EQ(log.blocks[4] - UA + 1, 32);
  EXPECT_EQ(log.blocks[5] - UA + 1, 26);
  EXPECT_EQ(log.blocks[6] - UA + 1, 22);
  // Connected slots are the flowsheet's streams; unconnected ones are none of them.
  const double* S = w.streams.data();
  EXPECT_EQ(log.streams[0], S + 93);
  EXPECT_EQ(log.streams[4], S);
  for (int j : {1, 2, 3, 5}) {
    EXPECT_FALSE(log.streams[j] >= S && log.streams[j] < S + w.streams.size()) << j;
  }
}

TEST(K5404, UnconnectedStreamsReadAsZeroAtEveryEvaluation) {
  // A model that writes into a stream it is not connected to finds it empty again at the
  // next evaluation: its rate, what it reads there, stays 0 and so does its state.
  EngineCase w;
  w.add_user_unit(21, 1, {}, {}, {5.0});
  w.tEnd = 1.0;
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_EQ(w.states[0], 5.0);
}

}  // namespace
