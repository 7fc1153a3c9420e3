// Times and step controls that no integrator can work with are refused with status 3
// before anything is computed, for every built method, at a start call and at a
// continuing call alike: no call hangs and none hands back a time that is not a number.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "engine_fixture.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

const int32_t kBuiltMethods[] = {0, 1, 2, 3, 4, 5, 6, 7, 14, 17, 21, 23, 24, 34, 35};

// One decaying state, a tolerance every method accepts; a fixed-step method gets a
// step that it can take.
EngineCase decay(int32_t method) {
  EngineCase w;
  w.method() = method;
  w.add_user_unit(1, 1, {1.0}, {}, {1.0});
  w.add_streams(1);
  w.streams[0] = 5.0;
  w.outputs = {7.0};
  w.rc(1) = 1e-6;
  w.rc(2) = 1e-9;
  if (method == 5) w.rc(5) = 0.01;
  return w;
}

struct Setting {
  const char* name;
  std::function<void(EngineCase&)> apply;
};

void expect_refused_and_unchanged(EngineCase& w, const std::string& what) {
  const EngineCase before = w;
  w.call();
  EXPECT_EQ(w.status(), 3) << what;
  EXPECT_EQ(std::memcmp(&w.tStart, &before.tStart, sizeof(double)), 0) << what;
  EXPECT_EQ(w.states, before.states) << what;
  EXPECT_EQ(w.outputs, before.outputs) << what;
  EXPECT_EQ(w.streams, before.streams) << what;
  // Bit for bit: a value that is not a number compares unequal to itself.
  for (std::size_t i = 0; i < w.realControl.size(); ++i) {
    EXPECT_EQ(std::memcmp(&w.realControl[i], &before.realControl[i], sizeof(double)), 0)
        << what << ", RealControl " << i + 1;
  }
}

TEST(K5404Controls, AStartCallRefusesTimesAndControlsThatNoIntegratorCanUse) {
  const Setting settings[] = {
      {"smallest step not a number", [](EngineCase& w) { w.rc(4) = kNaN; }},
      {"largest step infinite", [](EngineCase& w) { w.rc(5) = kInf; }},
      {"largest step that does not move the end time",
       [](EngineCase& w) {
         w.rc(4) = 1e-301;
         w.rc(5) = 1e-300;
       }},
      {"largest step below the smallest",
       [](EngineCase& w) {
         w.rc(4) = 1e-3;
         w.rc(5) = 1e-4;
       }},
      {"relative tolerance not a number", [](EngineCase& w) { w.rc(1) = kNaN; }},
      {"absolute tolerance infinite", [](EngineCase& w) { w.rc(2) = kInf; }},
      {"initial step not a number", [](EngineCase& w) { w.rc(3) = kNaN; }},
      {"smallest step minus infinity", [](EngineCase& w) { w.rc(4) = -kInf; }},
      {"start time infinite", [](EngineCase& w) { w.tStart = kInf; }},
      {"start time minus infinity", [](EngineCase& w) { w.tStart = -kInf; }},
      {"end time infinite", [](EngineCase& w) { w.tEnd = kInf; }},
      {"end time not a number", [](EngineCase& w) { w.tEnd = kNaN; }},
  };
  for (int32_t method : kBuiltMethods) {
    for (const Setting& s : settings) {
      EngineCase w = decay(method);
      s.apply(w);
      expect_refused_and_unchanged(w, "method " + std::to_string(method) + ": " + s.name);
    }
  }
}

TEST(K5404Controls, AContinuingCallRefusesTimesThatTheRunCannotUse) {
  const Setting settings[] = {
      {"end time infinite", [](EngineCase& w) { w.tEnd = kInf; }},
      {"end time not a number", [](EngineCase& w) { w.tEnd = kNaN; }},
      {"start time not a number", [](EngineCase& w) { w.tStart = kNaN; }},
      // 1e15 + 0.01 h (the largest step of the run) is 1e15 again.
      {"times the largest step of the run does not move",
       [](EngineCase& w) {
         w.tStart = 1e15;
         w.tEnd = 1e15 + 1.0;
       }},
  };
  for (int32_t method : kBuiltMethods) {
    for (const Setting& s : settings) {
      EngineCase w = decay(method);
      w.rc(5) = 0.01;
      w.call();
      ASSERT_EQ(w.status(), -2) << "method " << method;
      w.tEnd = w.tStart + 1.0;
      s.apply(w);
      expect_refused_and_unchanged(w, "method " + std::to_string(method) + ": " + s.name);
    }
  }
}

// A stop before the start, a negative tolerance and a step control that is not finite
// are refused by every method value from 0 to 35: never a success that hands back the
// start states as the stop's, never an accuracy asked below zero.
TEST(K5404Controls, EveryMethodRefusesAStopBeforeItsStartAndANegativeTolerance) {
  const Setting starts[] = {
      {"stop before start", [](EngineCase& w) { w.tEnd = -1.0; }},
      {"stop just before start",
       [](EngineCase& w) {
         w.tStart = 2.0;
         w.tEnd = std::nextafter(2.0, 0.0);
       }},
      {"negative relative tolerance", [](EngineCase& w) { w.rc(1) = -1e-3; }},
      {"tiny negative relative tolerance", [](EngineCase& w) { w.rc(1) = -2.3e-153; }},
      {"negative absolute tolerance", [](EngineCase& w) { w.rc(2) = -1e-6; }},
      {"both tolerances negative",
       [](EngineCase& w) {
         w.rc(1) = -1e-3;
         w.rc(2) = -1e-6;
       }},
      {"last step not a number", [](EngineCase& w) { w.rc(6) = kNaN; }},
  };
  for (int32_t method = 0; method <= 35; ++method) {
    for (const Setting& s : starts) {
      EngineCase w = decay(method);
      s.apply(w);
      expect_refused_and_unchanged(w, "method " + std::to_string(method) + ": " + s.name);
    }
    // A run under way refuses a call that goes back in time, and goes on afterwards.
    EngineCase w = decay(method);
    w.rc(5) = 0.01;
    w.tEnd = 0.5;
    w.call();
    if (w.status() != 2 && w.status() != -2) continue;  // no integrator of this value
    const int32_t reached = w.status();
    w.tEnd = 0.25;
    expect_refused_and_unchanged(w, "method " + std::to_string(method) + ": continuing backwards");
    w.status() = reached;
    w.tEnd = 1.0;
    w.call();
    EXPECT_EQ(w.status(), reached) << "method " << method;
    EXPECT_EQ(w.tStart, 1.0) << "method " << method;
  }
}

// A call of zero length is an evaluation, not a stop before its start: it succeeds.
TEST(K5404Controls, ACallOfZeroLengthIsStillAnEvaluation) {
  for (int32_t method : kBuiltMethods) {
    EngineCase w = decay(method);
    w.tEnd = 0.0;
    w.call();
    EXPECT_TRUE(w.status() == 2 || w.status() == -2) << "method " << method << ": " << w.status();
    EXPECT_EQ(w.states[0], 1.0) << "method " << method;
  }
}

TEST(K5404Controls, TheRefusedSettingsWorkOnceMadeUsable) {
  // The same works with the controls of the table above put right runs to the end.
  for (int32_t method : kBuiltMethods) {
    EngineCase w = decay(method);
    w.rc(4) = 1e-4;
    w.rc(5) = 1e-3;
    w.call();
    EXPECT_EQ(w.status(), -2) << "method " << method;
    EXPECT_EQ(w.tStart, 1.0) << "method " << method;
    EXPECT_NEAR(w.states[0], std::exp(-1.0), 1e-4) << "method " << method;
  }
}

}  // namespace
