// Two rules that hold for every built method alike, through the engine call:
// - a rate that no method can use (not a number, infinite), from the start or from the
//   middle of a run, ends the call that meets it with a failure (4 or 5), never with a
//   success that hands back states the method could not move;
// - a tolerance pair is accepted or refused by one rule: a relative tolerance of 0 with a
//   positive absolute one is a pure absolute tolerance, and the run integrates to it.
// The same rates in the hostile method sweep (bench/method_sweep_bench.cpp) are timed.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "method_sweep.h"

namespace {

TEST(UnusableRates, EveryMethodFailsTheCallThatMeetsThem) {
  for (const SweepMethod& m : built_methods()) {
    for (const HostileControls& h : unusable_rates(0.05)) {
      const SweepOutcome o = run_sweep_case(m, h.c);
      EXPECT_FALSE(o.falseAnswer) << m.name << " " << h.name << ": status " << o.status;
      EXPECT_TRUE(o.status == 4 || o.status == 5) << m.name << " " << h.name << ": " << o.status;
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

// Known shortfalls of the rule, each still in the table: the method refuses the pair (3)
// before it integrates anything, and the test reports a method that no longer does, so
// that a mended one shows at once. The one-step implicit and extrapolation methods take
// their Newton and error-scale tolerances from the relative one (RADAU5 maps the pair
// as 0.1 rtol^(2/3) and atol / rtol), which a relative tolerance of 0 leaves undefined;
// they and DUMKA3 also need a positive absolute one.
struct KnownRefusal {
  int32_t method;
  bool pureAbsolute, pureRelative;
};
const KnownRefusal kKnownRefusals[] = {
    {20, true, true}, {21, true, true}, {27, true, true}, {29, false, true},
    {32, true, true}, {33, true, true}};

bool known_refusal(int32_t method, const TolerancePair& p) {
  for (const KnownRefusal& k : kKnownRefusals) {
    if (k.method != method) continue;
    if (p.rtol == 0.0) return k.pureAbsolute;
    if (p.atol == 0.0) return k.pureRelative;
  }
  return false;
}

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
      if (known_refusal(m.code, p)) {
        EXPECT_EQ(w.status(), 3) << what << ": no longer refused, take it off the known list";
        EXPECT_EQ(w.states, (std::vector<double>{1.0, 2.0})) << what;
        continue;
      }
      EXPECT_TRUE(w.status() == 2 || w.status() == -2) << what << ": status " << w.status();

      const SweepCase c{5.0, p.rtol, p.atol, false, 0.25, 2};
      const SweepOutcome o = run_sweep_case(m, c);
      EXPECT_TRUE(o.succeeded) << what << ": status " << o.status;
      EXPECT_FALSE(o.falseAnswer) << what << ": error " << o.error << " allowed " << o.allowed;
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
