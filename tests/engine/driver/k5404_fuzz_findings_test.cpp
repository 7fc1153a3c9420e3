// Sessions of the engine call that the fuzzer of K5404 found hanging, answering success
// where nothing reached the stop, or failing only after minutes, made into plain checks
// of the outcome: the status, the time handed back, and a bound on the work done
// (derivative evaluations counted by the test user models).

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "engine_fixture.h"
#include "test_user_models.h"

namespace {

std::size_t evaluations() { return test_user_log()->derivativeTimes.size(); }

// An interpolating call (a run opened with +1) may step past the stop, but what it
// hands back is the stop, even one that no step of the run can resolve.
TEST(K5404FuzzFindings, AnInterpolatingCallHandsBackTheStopItself) {
  EngineCase w;  // nothing at all: no units, no states, every control 0
  w.method() = 0;
  w.status() = 1;
  w.tEnd = 1.636058754834225e-311;
  w.call();
  EXPECT_EQ(w.status(), 2);
  EXPECT_EQ(w.tStart, w.tEnd);
}

// dY/dt = Y^2 from Y = 1 grows without bound at t = 1. With an absolute tolerance only
// and a smallest step of 1e-4 h, no step of the run may be shorter than that, however
// the initial step is given: the run fails short of t = 1 at the smallest step (4)
// after no more steps than the interval holds smallest steps.
TEST(K5404FuzzFindings, NoStepOfTheDefaultMethodFallsBelowTheSmallestStep) {
  const double kSmallest = 1e-4;
  for (double given : {0.0, 5.6916362400911602e-320, 1e-9}) {
    EngineCase w;
    w.add_user_unit(14, 1, {1.0}, {}, {1.0});
    w.method() = 0;
    w.rc(1) = 0.0;
    w.rc(2) = 1e-6;
    w.rc(3) = given;
    w.rc(4) = kSmallest;
    w.tEnd = 2.0;
    test_user_log()->derivativeTimes.clear();
    w.call();
    EXPECT_GE(w.rc(3), kSmallest) << "given " << given;
    EXPECT_EQ(w.status(), 4) << "given " << given;
    EXPECT_GT(w.tStart, 0.9) << "given " << given;
    EXPECT_LT(w.tStart, 1.0) << "given " << given;
    // Three evaluations a step, and a few retries.
    EXPECT_LT(evaluations(), 4 * (2.0 / kSmallest)) << "given " << given;
  }
}

// A run whose method names no integrator integrates nothing: its start call leaves the
// method word at -1, and a continuing call, whatever method and status word it comes
// with, is refused (3), never answered with a success it did not earn.
TEST(K5404FuzzFindings, ARunWithoutAnIntegratorNeverAnswersSuccess) {
  struct Case {
    int32_t startMethod, continuingMethod, continuingStatus;
  };
  for (const Case c : {Case{36, 36, 2}, Case{-1, -1, 2}, Case{99, -1, -2}, Case{36, -1, 4}}) {
    EngineCase w;
    w.add_user_unit(1, 2, {1.0}, {}, {1.0, 2.0});
    w.method() = c.startMethod;
    w.call();
    EXPECT_EQ(w.method(), -1) << c.startMethod;
    EXPECT_EQ(w.status(), -1) << c.startMethod;
    w.method() = c.continuingMethod;
    w.status() = c.continuingStatus;
    w.tEnd = 4.0;
    w.call();
    EXPECT_EQ(w.method(), -1) << c.startMethod << " then " << c.continuingMethod;
    EXPECT_EQ(w.status(), 3) << c.startMethod << " then " << c.continuingMethod;
    EXPECT_EQ(w.tStart, 0.0);
    EXPECT_EQ(w.states, (std::vector<double>{1.0, 2.0}));
  }
}

// Two oscillators (Y1' = Y3, Y3' = -4 Y1 and the same for Y2, Y4) whose second one has
// states and rates of subnormal size: the step-doubling method once made steps of
// 1e-308 h there, and doubled its scale to 2^22 whatever the smallest step. Its steps
// and sub-steps now keep to the smallest step, so the work is bounded by the steps of
// that length in the interval, and the first oscillator comes out as cos 2t.
TEST(K5404FuzzFindings, TheStepDoublingMethodKeepsToTheSmallestStep) {
  const double kSmallest = 1e-4;
  EngineCase w;
  w.add_user_unit(13, 4, {4.0}, {}, {1.0, 0.0, 1.6259745436952323e-260, 5.562684729158464e-309});
  w.method() = 14;
  w.rc(1) = 1e-4;
  w.rc(2) = 1e-6;
  w.rc(4) = kSmallest;
  w.tEnd = 2.0;
  test_user_log()->derivativeTimes.clear();
  w.call();
  EXPECT_EQ(w.status(), -2);
  EXPECT_EQ(w.tStart, 2.0);
  EXPECT_NEAR(w.states[0], std::cos(4.0), 1e-3);
  EXPECT_NEAR(w.states[2], -2.0 * std::sin(4.0), 2e-3);
  EXPECT_LT(evaluations(), 1000000u);
}

// A rate that is not a number fails the step-doubling method's first step (5) at the
// start, with the states it was given, instead of doubling on over passes that can
// never agree.
TEST(K5404FuzzFindings, TheStepDoublingMethodFailsAtOnceOnARateThatIsNotANumber) {
  EngineCase w;
  w.add_user_unit(16, 2, {1.0}, {}, {1.0, 2.0});
  w.method() = 14;
  test_user_log()->derivativeTimes.clear();
  w.call();
  EXPECT_EQ(w.status(), 5);
  EXPECT_EQ(w.tStart, 0.0);
  EXPECT_EQ(w.states, (std::vector<double>{1.0, 2.0}));
  EXPECT_LT(evaluations(), 100u);
}

// A first step that is not a number (here from a rate that is not a number, elsewhere
// from states so wild that their rates overflow) can never become small enough for
// the Dormand-Prince methods' test of a step too small for the time, so they retried
// it until their step limit. It now fails (5) at once, at the start.
TEST(K5404FuzzFindings, TheDormandPrinceMethodsFailAtOnceOnAStepThatIsNotANumber) {
  for (int32_t method : {34, 35}) {
    EngineCase w;
    w.add_user_unit(16, 2, {1.0}, {}, {1.0, 2.0});
    w.method() = method;
    test_user_log()->derivativeTimes.clear();
    w.call();
    EXPECT_EQ(w.status(), 5) << method;
    EXPECT_EQ(w.tStart, 0.0) << method;
    EXPECT_LT(evaluations(), 100u) << method;
  }
}

// Tolerances of subnormal size leave the error test no step to pass but one of about
// the size that the tolerance allows. Near t = 0 such a step still changes the time, so
// the test of a step too small for the time let the methods cut and retry (the Radau
// method with a factorisation at every retry) or creep on in steps of 1e-16 until
// their step limit. A step that the call's end time cannot resolve is too small however
// close to 0 the integration stands: they fail (5) at once, near the start.
TEST(K5404FuzzFindings, AStepTooSmallForTheEndTimeFailsAtOnceNearTimeZero) {
  struct Case {
    const char* name;
    int32_t userModel;
    double k, rtol, atol;
    std::vector<double> initial;
    std::vector<int32_t> methods;
  };
  const Case cases[] = {
      // a chain of decays into states that start at 0, an absolute tolerance of 2.4e-305
      {"chain", 12, 1.0, 1e-6, 2.3891548633682402e-305, {1.0, 0.0, 0.0}, {21, 34, 35}},
  };
  for (const Case& c : cases) {
    for (int32_t method : c.methods) {
      EngineCase w;
      const int32_t n = static_cast<int32_t>(c.initial.size());
      w.add_user_unit(c.userModel, n, {c.k}, {}, c.initial);
      w.method() = method;
      w.rc(1) = c.rtol;
      w.rc(2) = c.atol;
      w.rc(4) = 1e-5;
      w.tEnd = 2.0;
      test_user_log()->derivativeTimes.clear();
      w.call();
      EXPECT_EQ(w.status(), 5) << c.name << ", method " << method;
      EXPECT_LT(w.tStart, 1e-10) << c.name << ", method " << method;
      EXPECT_LT(evaluations(), 2000u) << c.name << ", method " << method;
    }
  }
}

// A fast decay of a state of 1e-289 with both tolerances subnormal or nearly so: no
// error weight is below the smallest normal number, so the error test has steps to pass
// (errors below 2.2e-308), and the call reaches its end with the exact solution, zero at
// that resolution, within its step budget.
TEST(K5404FuzzFindings, SubnormalTolerancesTakeTheFloorOfEveryWeight) {
  for (int32_t method : {34, 35}) {
    EngineCase w;
    w.add_user_unit(1, 1, {1e4}, {}, {1.0261342003245941e-289});
    w.method() = method;
    w.rc(1) = 1.4574233756246203e-306;
    w.rc(2) = 4.148570414999779e-317;
    w.rc(4) = 1e-5;
    w.tEnd = 2.0;
    test_user_log()->derivativeTimes.clear();
    w.call();
    EXPECT_EQ(w.status(), -2) << method;
    EXPECT_EQ(w.tStart, 2.0) << method;
    EXPECT_LE(std::fabs(w.states[0]), std::numeric_limits<double>::min()) << method;
    EXPECT_LT(evaluations(), 200000u) << method;
  }
}

// An explicit method on a decay of 1e9 per hour steps at its stability limit, so it
// spends its work before the stop. A fuzzy controller sets the loop's stop an interval
// ahead of wherever the time stands, so every pass of the time loop had a new stop: the
// loop took the failed segment up again from where it gave up, on a fresh budget, and
// went on for minutes. The call now ends where the first segment failed, within one
// budget's evaluations.
TEST(K5404FuzzFindings, ASegmentThatFailsShortOfItsStopEndsTheCall) {
  for (int32_t method : {1, 34, 35}) {
    EngineCase w;
    w.add_user_unit(1, 1, {1e9}, {}, {1.0});
    // The interval 0.01 h, no inputs, outputs or rules.
    w.add_unit(6501, {}, {}, {}, {0.01, 0, 0, 0, 1, 1}, {}, {0.0});
    w.method() = method;
    w.rc(1) = 1e-6;
    w.rc(2) = 1e-6;
    w.tEnd = 0.02;
    test_user_log()->derivativeTimes.clear();
    w.call();
    EXPECT_TRUE(w.status() == 4 || w.status() == 5) << method << ": " << w.status();
    EXPECT_LT(w.tStart, 0.01) << method;
    EXPECT_LT(evaluations(), 2000000u) << method;
  }
}

}  // namespace
