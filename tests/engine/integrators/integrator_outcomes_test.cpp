// What every built integrator answers through the engine call, whatever the problem and
// the controls: success only at the stop, a failure with the time its states belong to,
// never success with states that are not numbers, and the same numbers from the same
// run however often it is repeated.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <latch>
#include <limits>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "benchmark_plant.h"
#include "engine_fixture.h"
#include "test_user_models.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Method {
  int32_t code;
  const char* name;
  bool fixedStep;
};

const Method kMethods[] = {
    {0, "RK23", false},     {1, "BUTCHER", false},       {2, "RKF45", false},
    {3, "RKG", false},      {4, "ODE", false},           {5, "RKGFS", true},
    {6, "RKCK", false},     {7, "RKC", false},           {8, "MEBDF", false},
    {9, "DVODE", false},    {10, "DVODE_banded", false}, {11, "DVODE_functional", false},
    {12, "VODPK", false},   {13, "VODPK_Krylov", false}, {14, "RV", false},
    {17, "RKM", false},     {21, "RADAU5", false},       {23, "BRKF45", false},
    {24, "GERK", false},    {34, "DOPRI5", false},       {35, "DOP853", false},
    {18, "RKC1996", false}, {22, "IRKC", false},         {26, "ROWMAP", false},
    {28, "EPTRK", false},   {30, "STINT", false},        {31, "ZODE2", false},
    {20, "RADAU", false},   {27, "SDIRK4", false},       {32, "SODEX", false},
    {33, "SEULEX", false},  {15, "ROCK2", false},        {16, "ROCK4", false},
    {19, "SERK2", false},   {25, "M3RK", false},         {29, "DUMKA3", false},
};

void PrintTo(const Method& m, std::ostream* os) { *os << m.name; }

// Test user models (test_user_models.h) with their kinetic value and start.
struct Problem {
  const char* name;
  int32_t model;
  std::vector<double> kinetics;
  std::vector<double> y0;
  double interval;  // of each of the two calls
};

const Problem kProblems[] = {
    {"decay", 1, {1.0}, {1.0, 2.0}, 0.5},
    {"stiff decay", 1, {1.0e4}, {1.0}, 0.05},
    {"Van der Pol", 10, {0.05}, {2.0, 0.0}, 0.5},
    {"Robertson", 11, {}, {1.0, 0.0, 0.0}, 0.02},
    {"oscillators", 13, {100.0}, {1.0, 0.0, 0.0, 1.0}, 0.5},
};

struct Tolerances {
  double rtol, atol;
};
const Tolerances kTolerances[] = {{1e-2, 0.0}, {1e-5, 1e-8}, {0.0, 1e-6}};
const double kMinimumSteps[] = {0.0, 2e-5, 1e-3};  // 0: the default

// What a run gives after each call, and whether every call succeeded.
struct Results {
  std::vector<double> values;
  bool succeeded = true;
};

class EveryMethod : public ::testing::TestWithParam<Method> {
protected:
  EngineCase works() const {
    EngineCase w;
    w.method() = GetParam().code;
    if (GetParam().fixedStep) w.rc(5) = 0.01;
    test_user_log()->derivativeTimes.clear();
    return w;
  }

  Results two_scale_run(int calls) const {
    EngineCase w = works();
    w.add_user_unit(1, 3, {0.5}, {}, {1.0, 2.0, 3.0});
    w.add_user_unit(1, 2, {40.0}, {}, {1.0, 0.5});
    w.rc(1) = 1e-5;
    w.rc(2) = 1e-8;
    Results r;
    for (int call = 1; call <= calls; ++call) {
      w.tEnd = w.tStart + 0.75;
      w.call();
      r.succeeded = r.succeeded && (w.status() == 2 || w.status() == -2);
      r.values.insert(r.values.end(), w.states.begin(), w.states.end());
      r.values.push_back(w.rc(6));
    }
    return r;
  }
};

bool success(int32_t status) { return status == 2 || status == -2; }

TEST_P(EveryMethod, SucceedsOnlyAtTheStopAndFailsWithAFiniteTime) {
  for (const Problem& p : kProblems) {
    for (const Tolerances& tol : kTolerances) {
      for (double hmin : kMinimumSteps) {
        EngineCase w = works();
        w.add_user_unit(p.model, static_cast<int32_t>(p.y0.size()), p.kinetics, {}, p.y0);
        w.rc(1) = tol.rtol;
        w.rc(2) = tol.atol;
        w.rc(4) = hmin;
        for (int call = 1; call <= 2; ++call) {
          const std::string what = std::string(p.name) + ", tolerances " +
                                   std::to_string(tol.rtol) + "/" + std::to_string(tol.atol) +
                                   ", smallest step " + std::to_string(hmin) + ", call " +
                                   std::to_string(call);
          w.tEnd = w.tStart + p.interval;
          w.call();
          const int32_t s = w.status();
          ASSERT_TRUE(success(s) || s == 3 || s == 4 || s == 5) << what << ": status " << s;
          ASSERT_TRUE(std::isfinite(w.tStart)) << what;
          if (!success(s)) break;
          ASSERT_EQ(w.tStart, w.tEnd) << what << ": success short of the stop";
          for (double y : w.states) ASSERT_TRUE(std::isfinite(y)) << what;
        }
      }
    }
  }
}

// The engine's messages since the run's start call.
std::string engine_messages() {
  int32_t length = 0;
  EngineMessages(nullptr, &length);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  length = static_cast<int32_t>(text.size());
  EngineMessages(text.data(), &length);
  text.resize(static_cast<std::size_t>(std::max(length, 0)));
  return text;
}

// The name the engine's messages give a method by.
std::string message_name(int32_t code) {
  switch (code) {
  case 8: return "DRIVER";
  case 10: return "DVODE";
  case 11: return "DVODE";
  case 13: return "VODPK";
  case 19: return "SERK";
  default: break;
  }
  for (const Method& m : kMethods)
    if (m.code == code) return m.name;
  return {};
}

// Whatever failed and wherever, a failure status (3, 4 or 5) comes with a message of
// the call that names the method and says what stopped it: a client that reads only
// the status and the messages learns which method to change and why.
TEST_P(EveryMethod, EveryFailureSaysWhichMethodFailedAndWhy) {
  const std::string name = message_name(GetParam().code);
  int failures = 0;
  for (const Problem& p : kProblems) {
    for (const Tolerances& tol : kTolerances) {
      for (double hmin : kMinimumSteps) {
        EngineCase w = works();
        w.add_user_unit(p.model, static_cast<int32_t>(p.y0.size()), p.kinetics, {}, p.y0);
        w.rc(1) = tol.rtol;
        w.rc(2) = tol.atol;
        w.rc(4) = hmin;
        for (int call = 1; call <= 2; ++call) {
          const std::string before = call == 1 ? std::string() : engine_messages();
          w.tEnd = w.tStart + p.interval;
          w.call();
          const int32_t s = w.status();
          if (success(s)) continue;
          ++failures;
          const std::string said = engine_messages().substr(before.size());
          EXPECT_NE(said.find(name), std::string::npos)
              << p.name << ", tolerances " << tol.rtol << "/" << tol.atol << ", smallest step "
              << hmin << ", call " << call << ": status " << s << ", messages \"" << said << "\"";
          break;
        }
      }
    }
  }
  // A state that is not a number, and a feed that is not one.
  {
    EngineCase w = works();
    w.add_user_unit(2, 2, {}, {1.0}, {kNaN, 0.0});
    w.rc(1) = 1e-6;
    w.call();
    ASSERT_FALSE(success(w.status()));
    EXPECT_NE(engine_messages().find(name), std::string::npos) << "a state not a number";
  }
  RecordProperty("failures", failures);
}

// A unit whose every evaluation writes its states into its outputs (test user model 15),
// as a unit writes the oxygen it transfers at the states it is given: after each call
// the outputs are those of the states the call hands back, never of a stage or trial
// of the last step (a results line shows them beside those states).
TEST_P(EveryMethod, TheOutputsAfterACallAreThoseOfTheStatesReturned) {
  for (const double k : {1.0, 40.0}) {
    EngineCase w = works();
    w.add_unit(VELDA_MODEL_USER, {}, {}, {15.0, 2.0, 1.0, 0.0, 2.0, 0.0, k}, {0.0, 0.0}, {1.0, 2.0},
               {0.0, 0.0});
    w.rc(1) = 1e-5;
    w.rc(2) = 1e-8;
    for (int call = 1; call <= 2; ++call) {
      w.tEnd = w.tStart + 0.5;
      w.call();
      ASSERT_TRUE(success(w.status())) << "rate " << k << ", call " << call;
      for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(w.outputs[i], w.states[i])
            << "rate " << k << ", call " << call << ", state " << i + 1;
    }
  }
}

TEST_P(EveryMethod, AStateThatIsNotANumberFailsAtOnce) {
  // The rates are constant (model 2), so every error estimate is finite: no integrator
  // would notice the state itself. The call fails before a step is made.
  EngineCase w = works();
  w.add_user_unit(2, 2, {}, {1.0}, {kNaN, 0.0});
  w.rc(1) = 1e-6;
  w.call();
  EXPECT_EQ(w.status(), 5);
  int32_t cause = 0;
  StopCause(&cause);
  EXPECT_EQ(cause, VELDA_STOP_NOT_FINITE);
  EXPECT_EQ(w.tStart, 0.0);
  EXPECT_EQ(w.states[1], 0.0);
  // The start call's evaluation and the final output pass's; nothing in between.
  EXPECT_LE(test_user_log()->derivativeTimes.size(), 2u);
}

TEST_P(EveryMethod, AStreamValueThatIsNotANumberIsNoSuccess) {
  // The temperature of the feed is not a number; unit 1 integrates its flow and copies
  // the inlet into its outlet. The states are sound, the streams are not.
  EngineCase w = works();
  w.add_streams(2);
  w.add_feed(1, 1, 1.0, 1.0);
  w.influent[1] = kNaN;
  w.influent[94] = kNaN;
  w.add_user_unit(3, 1, {}, {}, {0.0}, {1}, {2});
  w.rc(1) = 1e-6;
  w.rc(2) = 1e-9;
  w.call();
  EXPECT_EQ(w.status(), 5);
  EXPECT_NEAR(w.states[0], 1.0, 1e-6);
}

TEST_P(EveryMethod, ARepeatedRunGivesTheSameNumbers) {
  // Two time scales, two calls; then the same run again in the same process. Nothing an
  // integrator learned in the first (scales, steps, switches) may carry into the second.
  const Results first = two_scale_run(2);
  ASSERT_TRUE(first.succeeded);
  // A different run in between.
  {
    EngineCase other = works();
    other.add_user_unit(1, 1, {1.0e3}, {}, {1.0});
    other.rc(1) = 1e-9;
    other.rc(2) = 1e-12;
    other.call();
  }
  EXPECT_EQ(two_scale_run(2).values, first.values);
}

// Two balancing tanks: a pumped one fed by a flow rising from 10 to 20 m3/h over every
// call, and one that only mixes what the first pumps on. Built of the engine's own
// models, which keep nothing outside the run (the test user models log every call in
// one record that two threads would share).
Results tank_run(int32_t method, int calls) {
  EngineCase w;
  w.method() = method;
  if (method == 5) w.rc(5) = 0.01;
  w.add_streams(3);
  w.add_feed(1, 1, 10.0, 20.0);
  for (int e = 4; e <= 26; ++e) w.influent[e - 1] = w.influent[93 + e - 1] = 0.5 * e;
  std::vector<double> pumped(26, 0.0), mixed(26, 0.0);
  pumped[0] = 50.0;
  pumped[1] = 15.0;
  pumped[2] = 3.0;
  for (int i = 3; i < 26; ++i) pumped[i] = 20.0 - 0.5 * i;
  mixed[1] = 10.0;
  w.add_unit(21, {1}, {2}, {1.0, 100.0, 1.0}, {12.0}, pumped, {0.0});
  w.add_unit(21, {2}, {3}, {0.0, 30.0, 0.0}, {0.0}, mixed, {0.0});
  w.rc(1) = 1e-6;
  w.rc(2) = 1e-9;
  Results r;
  for (int call = 1; call <= calls; ++call) {
    w.tEnd = w.tStart + 0.75;
    w.call();
    r.succeeded = r.succeeded && (w.status() == 2 || w.status() == -2);
    r.values.insert(r.values.end(), w.states.begin(), w.states.end());
    r.values.insert(r.values.end(), w.streams.begin(), w.streams.end());
    r.values.push_back(w.rc(6));
  }
  return r;
}

TEST_P(EveryMethod, RunsOnTwoThreadsAtOnceGiveTheSameNumbers) {
  // The same run on two threads at the same time, and alone on this one: each thread's
  // run is its own, so all three agree to the last bit.
  const int32_t method = GetParam().code;
  const int calls = 100;
  Results a, b;
  std::latch together(2);
  std::thread first([&] {
    together.arrive_and_wait();
    a = tank_run(method, calls);
  });
  std::thread second([&] {
    together.arrive_and_wait();
    b = tank_run(method, calls);
  });
  first.join();
  second.join();
  const Results alone = tank_run(method, calls);
  ASSERT_TRUE(alone.succeeded);
  EXPECT_TRUE(a.succeeded);
  EXPECT_TRUE(b.succeeded);
  EXPECT_EQ(a.values, alone.values);
  EXPECT_EQ(b.values, alone.values);
}

// The inputs a caller hands in may change between two calls without its saying so (an
// influent's next record, an operation table's next row): a rate of 1 for the first call
// and 0 for the second gives Y0 + 0.5 at the end, whether the run steps past its stops
// (a start with 1) or lands on them (-1). A method that carried its last derivative, or
// a step past the stop made on the old rate, over into the second call ends off by that
// step's share of the old rate.
TEST_P(EveryMethod, ARateChangedBetweenCallsIsTheRateOfTheNextCall) {
  for (const int32_t start : {1, -1}) {
    SCOPED_TRACE(start);
    EngineCase w = works();
    w.add_user_unit(2, 1, {}, {1.0}, {2.0});
    w.rc(1) = 1e-6;
    w.rc(2) = 1e-6;
    w.status() = start;
    w.tStart = 0.0, w.tEnd = 0.5;
    w.call();
    ASSERT_TRUE(success(w.status())) << w.status();
    EXPECT_NEAR(w.states[0], 2.5, 1e-4);
    w.operations[2] = 0.0;  // the pump stops
    w.tStart = 0.5, w.tEnd = 1.0;
    w.call();
    ASSERT_TRUE(success(w.status())) << w.status();
    EXPECT_NEAR(w.states[0], 2.5, 1e-4);
  }
}

INSTANTIATE_TEST_SUITE_P(Methods, EveryMethod, ::testing::ValuesIn(kMethods),
                         [](const ::testing::TestParamInfo<Method>& info) {
                           return std::string(info.param.name);
                         });

TEST(DefaultIntegrator, ARetryAtTheSmallestStepThatPassesGoesOnToTheStop) {
  // dY/dt = -1e4 Y: the first step is rejected and cut to exactly the smallest step,
  // 2e-5 h, where the retry passes (h k = 0.2). The call must go on to its end.
  EngineCase w;
  w.method() = 0;
  w.add_user_unit(1, 1, {1.0e4}, {}, {1.0});
  w.rc(1) = 0.01;
  w.rc(2) = 0.0;
  w.rc(4) = 2e-5;
  w.call();
  EXPECT_EQ(w.status(), -2);
  EXPECT_EQ(w.tStart, 1.0);
  EXPECT_GE(w.states[0], 0.0);
  EXPECT_LT(w.states[0], 1e-9);
}

TEST(Adams, APositiveModeNeverEvaluatesPastTheStop) {
  // A run opened with 1 continues its history from call to call, but stops at each
  // call's end like one opened with -1: the feeds beyond it are not known yet.
  EngineCase w;
  w.method() = 4;
  w.status() = 1;
  w.add_user_unit(1, 2, {2.0}, {}, {1.0, 2.0});
  w.rc(1) = 1e-7;
  w.rc(2) = 1e-10;
  for (int call = 1; call <= 3; ++call) {
    test_user_log()->derivativeTimes.clear();
    w.tEnd = w.tStart + 0.5;
    w.call();
    ASSERT_EQ(w.status(), 2) << "call " << call;
    for (double t : test_user_log()->derivativeTimes) ASSERT_LE(t, w.tEnd) << "call " << call;
  }
  EXPECT_NEAR(w.states[0], std::exp(-3.0), 1e-6);
  EXPECT_NEAR(w.states[1], 2.0 * std::exp(-3.0), 1e-6);
}

TEST(FixedStepGill, AnUnstableStepOnTheBenchmarkPlantIsAFailure) {
  // A quarter of an hour is beyond the step at which Gill's method is stable for the
  // plant: the states would grow at every step. The first call fails with 5 before it
  // steps, the states and the time as they were, and the engine's messages say why and
  // what step would serve.
  benchmark_plant::Plant p;
  p.ec.method() = 5;
  p.ec.rc(5) = 0.25;
  const std::vector<double> start = p.ec.states;
  p.ec.tEnd = p.ec.tStart + 1.0;
  const double callStart = p.ec.tStart;
  p.ec.call();
  EXPECT_EQ(p.ec.status(), 5);
  EXPECT_EQ(p.ec.tStart, callStart);
  EXPECT_EQ(p.ec.states, start);
  int32_t length = 4000;
  std::string text(4000, '\0');
  EngineMessages(text.data(), &length);
  EXPECT_NE(text.find("outside the method's stability interval"), std::string::npos) << text;
  EXPECT_NE(text.find("A largest step of at most"), std::string::npos) << text;
  int32_t cause = 0;
  StopCause(&cause);
  EXPECT_EQ(cause, VELDA_STOP_STABILITY);
}

}  // namespace

namespace {

TEST(GillWithStepDoubling, ItsOwnUnstableTrialStepsAreNotBlamedOnTheWorks) {
  // The stiff Van der Pol oscillator at its start is sound; a first trial step of a whole
  // hour is far beyond Gill's stability for it, and its trial states overflow. RKG ends on
  // that, and its message says that its steps went beyond its stability, not that the
  // works' inputs or parameters are at fault.
  EngineCase w;
  w.method() = 3;
  w.add_user_unit(10, 2, {1e-4}, {}, {2.0, 0.0});
  w.rc(1) = 1e-6;
  w.rc(2) = 1e-9;
  w.rc(3) = 1.0;
  w.rc(5) = 1.0;
  w.tEnd = w.tStart + 1.0;
  w.call();
  ASSERT_EQ(w.status(), 5);
  const std::string said = engine_messages();
  EXPECT_NE(said.find("RKG: the rates at its own trial states were not finite"), std::string::npos)
      << said;
  EXPECT_NE(said.find("its steps went beyond its stability"), std::string::npos) << said;
  EXPECT_EQ(said.find("the inputs or parameters of the works"), std::string::npos) << said;
  int32_t cause = 0;
  StopCause(&cause);
  EXPECT_EQ(cause, VELDA_STOP_NOT_FINITE);
}

}  // namespace
