// ROCK2, ROCK4, SERK2, M3RK and DUMKA3 through the engine call: accurate results in
// calls that land on their stops without evaluating past them, the caller's controls
// left as they were, settings a method cannot use refused with the states unchanged,
// derivatives that are not numbers ending in a failure, the outputs of the states
// returned, and the same numbers from the same run made twice.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "test_user_models.h"

namespace {

struct Method {
  int32_t code;
  const char* name;
};
const Method kMethods[] = {
    {15, "ROCK2"}, {16, "ROCK4"}, {19, "SERK2"}, {25, "M3RK"}, {29, "DUMKA3"}};
void PrintTo(const Method& m, std::ostream* os) { *os << m.name; }

bool success(int32_t s) { return s == 2 || s == -2; }

class Stabilised : public ::testing::TestWithParam<Method> {
protected:
  EngineCase works() const {
    EngineCase w;
    w.method() = GetParam().code;
    test_user_log()->derivativeTimes.clear();
    return w;
  }
};

TEST_P(Stabilised, CallsLandOnTheirStopsWithoutEvaluatingPastThem) {
  // Two decays (1 and 40 per hour) in calls of uneven length, a run started with 1 and
  // one with -1: every call ends exactly at its stop, with the success of its sign,
  // never evaluates past it, and stays close to the exact solution.
  for (const int32_t start : {1, -1}) {
    EngineCase w = works();
    w.status() = start;
    w.add_user_unit(1, 2, {1.0}, {}, {1.0, 2.0});
    w.add_user_unit(1, 1, {40.0}, {}, {1.0});
    w.rc(1) = 1e-6;
    w.rc(2) = 1e-9;
    for (const double length : {0.3, 0.013, 0.5, 1.0, 0.2}) {
      test_user_log()->derivativeTimes.clear();
      w.tEnd = w.tStart + length;
      w.call();
      ASSERT_EQ(w.status(), 2 * start) << length;
      EXPECT_EQ(w.tStart, w.tEnd);
      for (double t : test_user_log()->derivativeTimes) ASSERT_LE(t, w.tEnd) << length;
      EXPECT_NEAR(w.states[0], std::exp(-w.tEnd), 1e-4);
      EXPECT_NEAR(w.states[1], 2.0 * std::exp(-w.tEnd), 2e-4);
      EXPECT_NEAR(w.states[2], std::exp(-40.0 * w.tEnd), 1e-4);
    }
  }
}

TEST_P(Stabilised, StatesSetBetweenCallsAreWhereTheNextCallStarts) {
  // A warm start between calls: M3RK's history belongs to states that are no longer
  // there, and every method goes on from the states it is given.
  EngineCase w = works();
  w.add_user_unit(1, 2, {2.0}, {}, {1.0, 2.0});
  w.rc(1) = 1e-6;
  w.rc(2) = 1e-9;
  w.tEnd = 0.5;
  w.call();
  ASSERT_TRUE(success(w.status()));
  w.states = {4.0, -1.0};
  w.tEnd = 1.0;
  w.call();
  ASSERT_TRUE(success(w.status()));
  EXPECT_NEAR(w.states[0], 4.0 * std::exp(-1.0), 1e-4);
  EXPECT_NEAR(w.states[1], -std::exp(-1.0), 1e-4);
}

TEST_P(Stabilised, TheCallersControlsAreNeverRewritten) {
  // A relative tolerance alone (ROCK2 and ROCK4 replace it for their own use), a
  // smallest step of their own (M3RK keeps the smallest it used apart).
  EngineCase w = works();
  w.add_user_unit(1, 2, {5.0}, {}, {1.0, 2.0});
  w.rc(1) = 1e-5;
  w.rc(2) = 0.0;
  w.rc(4) = 1e-6;
  w.rc(5) = 0.5;
  for (int call = 1; call <= 3; ++call) {
    w.tEnd = w.tStart + 0.5;
    w.call();
    ASSERT_TRUE(success(w.status())) << call;
    EXPECT_EQ(w.rc(1), 1e-5);
    EXPECT_EQ(w.rc(2), 0.0);
    EXPECT_EQ(w.rc(4), 1e-6);
    EXPECT_EQ(w.rc(5), 0.5);
  }
}

TEST_P(Stabilised, ADerivativeThatIsNotANumberEndsInAFailure) {
  // Model 16: the first rate is not a number.
  EngineCase w = works();
  w.add_user_unit(16, 2, {1.0}, {}, {1.0, 1.0});
  w.rc(1) = 1e-6;
  w.rc(2) = 1e-9;
  w.call();
  const int32_t s = w.status();
  EXPECT_TRUE(s == 4 || s == 5) << s;
  EXPECT_TRUE(std::isfinite(w.tStart));
  EXPECT_LT(w.tStart, w.tEnd);
}

TEST_P(Stabilised, TheOutputsAreThoseOfTheStatesReturned) {
  // Model 15 writes each state into its output at every evaluation. The stiff decay
  // makes rejected attempts; what they evaluated is put back, and the outputs returned
  // are those of the states returned (ROCK2 ends its steps on an evaluation between
  // stages, so for it the outputs are of the last evaluation near the end).
  EngineCase w = works();
  w.add_unit(VELDA_MODEL_USER, {}, {}, {15.0, 2.0, 1.0, 0.0, 2.0, 0.0, 200.0}, {0.0, 0.0},
             {1.0, 3.0}, {99.0, 99.0});
  ASSERT_EQ(w.outputs.size(), 2u);
  w.rc(1) = 1e-4;
  w.rc(2) = 1e-7;
  w.rc(3) = 0.2;  // a first step far too long
  w.call();
  ASSERT_TRUE(success(w.status()));
  for (int i = 0; i < 2; ++i) {
    if (GetParam().code == 15) {
      EXPECT_NEAR(w.outputs[i], w.states[i], 1e-3 * (i + 1)) << i;
    } else {
      EXPECT_EQ(w.outputs[i], w.states[i]) << i;
    }
  }
}

// The states and the last step of every call of a run with a random start of its power
// method (M3RK) or a derivative that does not depend on the states (DUMKA3 restarts its
// power iteration from random numbers).
std::vector<double> run_twice_material(int32_t method) {
  EngineCase w;
  w.method() = method;
  w.add_user_unit(1, 2, {3.0}, {}, {1.0, 2.0});
  w.add_user_unit(2, 1, {}, {0.5}, {0.0});
  w.rc(1) = 1e-5;
  w.rc(2) = 1e-8;
  std::vector<double> values;
  for (int call = 1; call <= 3; ++call) {
    w.tEnd = w.tStart + 0.4;
    w.call();
    EXPECT_TRUE(success(w.status()));
    values.insert(values.end(), w.states.begin(), w.states.end());
    values.push_back(w.rc(6));
  }
  return values;
}

TEST_P(Stabilised, TheSameRunTwiceGivesTheSameNumbers) {
  const std::vector<double> first = run_twice_material(GetParam().code);
  EXPECT_NEAR(first[2], 0.5 * 0.4, 1e-9);
  EXPECT_EQ(run_twice_material(GetParam().code), first);
}

INSTANTIATE_TEST_SUITE_P(Methods, Stabilised, ::testing::ValuesIn(kMethods),
                         [](const ::testing::TestParamInfo<Method>& info) {
                           return std::string(info.param.name);
                         });

// SERK2 and M3RK hold their error against one tolerance: with a pure absolute
// tolerance it is the absolute one (they once refused the pair with 3).
TEST(StabilisedSettings, APureAbsoluteToleranceIsTheOneToleranceOfSerkTwoAndMThreeRk) {
  for (int32_t method : {19, 25}) {
    SCOPED_TRACE(method);
    EngineCase w;
    w.method() = method;
    w.add_user_unit(1, 2, {1.0}, {}, {1.0, 2.0});
    w.rc(1) = 0.0;
    w.rc(2) = 1e-6;
    w.call();
    EXPECT_EQ(w.status(), -2);
    EXPECT_NEAR(w.states[0], std::exp(-1.0), 1e-4);
    EXPECT_NEAR(w.states[1], 2.0 * std::exp(-1.0), 1e-4);
  }
}

TEST(StabilisedSettings, WhatAMethodCannotUseIsRefusedWithTheStatesUnchanged) {
  const struct {
    int32_t method;
    double rtol, atol;
    const char* why;
  } cases[] = {
      {25, 1e-12, 1e-6, "below M3RK's round-off level of every degree"},
      {29, 0.0, 1e-15, "the floor of a pure absolute tolerance, every method's"},
      {29, 1e-13, 1e-6, "DUMKA3's floor of the relative tolerance"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EngineCase w;
    w.method() = c.method;
    w.add_user_unit(1, 2, {1.0}, {}, {1.0, 2.0});
    w.rc(1) = c.rtol;
    w.rc(2) = c.atol;
    const std::vector<double> before = w.states;
    w.call();
    EXPECT_EQ(w.status(), 3);
    EXPECT_EQ(w.states, before);
  }
}

}  // namespace
