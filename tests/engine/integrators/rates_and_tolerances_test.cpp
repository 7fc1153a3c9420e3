// Two rules that hold for every built method alike, through the engine call:
// - a rate that no method can use (not a number, infinite), from the start or from the
//   middle of a run, ends the call that meets it with a failure (4 or 5), never with a
//   success that hands back states the method could not move;
// - a tolerance pair is accepted or refused by one rule: a relative tolerance of 0 with a
//   positive absolute one is a pure absolute tolerance, and the run integrates to it
//   unless it is at rounding level (10 unit roundoffs, 1e-15, or below).
// The same rates in the hostile method sweep (bench/method_sweep_bench.cpp) are timed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "method_sweep.h"

namespace {

// Attempts enough for any method to step up to the time where the rates go bad and to
// fail there.
constexpr int64_t kFewAttempts = 5000;

// In calls of 0.05 h, an hour and a day alike, within a few attempts: a method that
// shrank its step towards the time where the rates went bad once crept up to it until
// its whole budget was spent (SERK2: 16.6 s for a call of an hour).
TEST(UnusableRates, EveryMethodFailsTheCallThatMeetsThemWithinAFewAttempts) {
  for (double span : {0.05, 1.0, 24.0}) {
    for (const SweepMethod& m : built_methods()) {
      for (const HostileControls& h : unusable_rates(span)) {
        const std::string what = m.name + " " + h.name + " span " + std::to_string(span);
        const SweepOutcome o = run_sweep_case(m, h.c);
        EXPECT_FALSE(o.falseAnswer) << what << ": status " << o.status;
        EXPECT_TRUE(o.status == 4 || o.status == 5) << what << ": " << o.status;
        EXPECT_LT(o.largestCallAttempts, kFewAttempts) << what;
      }
    }
  }
}

// A failed call hands back the time it reached: within its interval, never past it and
// never a time that is not a number.
TEST(UnusableRates, AFailedCallReportsATimeWithinItsInterval) {
  for (const SweepMethod& m : built_methods()) {
    EngineCase w;
    w.method() = m.code;
    w.add_user_unit(20, 2, {5.0, -1.0, 0.0}, {}, {1.0, 2.0});
    w.add_user_unit(1, 1, {0.5}, {}, {3.0});
    if (m.fixedStep) w.rc(5) = 0.01;
    w.tEnd = 0.25;
    w.call();
    EXPECT_TRUE(w.status() == 4 || w.status() == 5) << m.name << ": " << w.status();
    EXPECT_GE(w.tStart, 0.0) << m.name;
    EXPECT_LE(w.tStart, 0.25) << m.name;
  }
}

struct TolerancePair {
  const char* name;
  double rtol, atol;
};

// Every method integrates the sweep's linear works to a pure absolute tolerance, a pure
// relative one and both, near the exact solution, and leaves the tolerances it was given
// as they were: only neither tolerance positive takes the defaults.
TEST(ToleranceRule, EveryMethodTakesAPureAbsoluteAPureRelativeAndAMixedPair) {
  const TolerancePair pairs[] = {
      {"pure absolute", 0.0, 1e-6}, {"pure relative", 1e-4, 0.0}, {"both", 1e-4, 1e-6}};
  for (const SweepMethod& m : built_methods()) {
    for (const TolerancePair& p : pairs) {
      const std::string what = m.name + " " + p.name;
      EngineCase w;
      w.method() = m.code;
      w.add_user_unit(1, 2, {5.0}, {}, {1.0, 2.0});
      w.rc(1) = p.rtol;
      w.rc(2) = p.atol;
      if (m.fixedStep) w.rc(5) = 0.01;
      w.tEnd = 0.25;
      w.call();
      EXPECT_EQ(w.rc(1), p.rtol) << what;
      EXPECT_EQ(w.rc(2), p.atol) << what;
      EXPECT_TRUE(w.status() == 2 || w.status() == -2) << what << ": status " << w.status();

      const SweepCase c{5.0, p.rtol, p.atol, false, 0.25, 2};
      const SweepOutcome o = run_sweep_case(m, c);
      EXPECT_TRUE(o.succeeded) << what << ": status " << o.status;
      EXPECT_FALSE(o.falseAnswer) << what << ": error " << o.error << " allowed " << o.allowed;
    }
  }
}

// A pure absolute tolerance is refused by one rule for every method: at 10 unit roundoffs
// (1e-15) or below it is refused at once (status 3, the time and the states as they were
// given); above it the run integrates to it, to a success near the exact solution or to
// a failure that says the accuracy was not reached, never to a refusal.
TEST(ToleranceRule, EveryMethodRefusesAPureAbsoluteToleranceOnlyAtTenRoundoffsOrBelow) {
  struct Case {
    double atol;
    bool refused;
  };
  const Case cases[] = {{1e-14, false}, {2.3e-15, false}, {1e-15, true}, {1e-16, true}};
  for (const SweepMethod& m : built_methods()) {
    for (const Case& k : cases) {
      char atol[32];
      std::snprintf(atol, sizeof atol, "%g", k.atol);
      const std::string what = m.name + " atol " + atol;
      SweepCase c{5.0, 0.0, k.atol, false, 0.05, 1};
      c.refused = k.refused;
      const SweepOutcome o = run_sweep_case(m, c);
      if (k.refused) {
        EXPECT_EQ(o.status, 3) << what;
        EXPECT_FALSE(o.falseAnswer) << what;
      } else {
        EXPECT_NE(o.status, 3) << what;
        EXPECT_FALSE(o.falseAnswer) << what << ": status " << o.status << " error " << o.error;
      }
    }
  }
}

// Neither tolerance positive: both take their defaults (0.001 and 0.01), written back.
TEST(ToleranceRule, NeitherPositiveTakesTheDefaults) {
  for (const SweepMethod& m : built_methods()) {
    EngineCase w;
    w.method() = m.code;
    w.add_user_unit(1, 2, {5.0}, {}, {1.0, 2.0});
    if (m.fixedStep) w.rc(5) = 0.01;
    w.tEnd = 0.25;
    w.call();
    EXPECT_TRUE(w.status() == 2 || w.status() == -2) << m.name;
    EXPECT_EQ(w.rc(1), 0.001) << m.name;
    EXPECT_EQ(w.rc(2), 0.01) << m.name;
  }
}

}  // namespace
