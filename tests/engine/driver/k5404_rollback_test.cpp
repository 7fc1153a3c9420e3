// A call that fails leaves the engine's run as it was before it, so that the
// caller who hands the states of before it in again goes on with the same
// integration; and a value of the works that the caller changes between calls
// starts the integrator afresh.

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "test_user_models.h"

namespace {

// A stiff chain of five states beside a slow unit whose first rate is not a
// number from the time its second kinetic value gives on (model 20).
struct ChainBesideBadUnit {
  EngineCase w;
  size_t badTime = 0;  // the slow unit's time of bad rates, in the parameters

  explicit ChainBesideBadUnit(int32_t method) {
    w.add_user_unit(12, 5, {200.0}, {}, {1.0, 0.0, 0.0, 0.0, 0.0});
    w.add_user_unit(20, 1, {0.5, 1e9, 0.0}, {}, {3.0});
    badTime = static_cast<size_t>(w.processes[11 + VELDA_PR_PARAMETER_START - 1] - 1 + 7);
    w.method() = method;
    w.rc(VELDA_RC_RELTOL) = 1e-6;
    w.rc(VELDA_RC_ABSTOL) = 1e-9;
  }
  // The call from t to t + 0.25.
  void call(double t) {
    w.tStart = t;
    w.tEnd = t + 0.25;
    w.call();
  }
};

TEST(K5404Rollback, ACallMadeAgainAfterAFailedOneGoesOnAsIfTheFailedOneHadNotBeenMade) {
  for (const int32_t method : {9, 13, 21}) {
    SCOPED_TRACE(method);
    ChainBesideBadUnit clean(method);
    std::vector<std::vector<double>> cleanStates;
    for (int k = 0; k < 4; ++k) {
      clean.call(0.25 * k);
      ASSERT_EQ(std::abs(clean.w.status()), 2);
      cleanStates.push_back(clean.w.states);
    }

    ChainBesideBadUnit run(method);
    run.call(0.0);
    run.call(0.25);
    ASSERT_EQ(std::abs(run.w.status()), 2);
    // The caller keeps what it hands in; the call goes bad from 0.6 h on.
    const EngineCase before = run.w;
    run.w.parameters[run.badTime] = 0.6;
    run.call(0.5);
    ASSERT_TRUE(run.w.status() == 4 || run.w.status() == 5) << run.w.status();
    // Everything as it was before the failed call, the works' value too: the
    // same call again.
    run.w = before;
    for (int k = 2; k < 4; ++k) {
      run.call(0.25 * k);
      ASSERT_EQ(std::abs(run.w.status()), 2);
      for (size_t i = 0; i < run.w.states.size(); ++i)
        EXPECT_EQ(run.w.states[i], cleanStates[static_cast<size_t>(k)][i])
            << "call " << k << ", state " << i;
    }
  }
}

// An interval that the caller cut in two (at a results time) and whose second part failed
// is made again from the interval's start, on the states of then: the run goes on as if
// neither part had been made, with the integrator's memory and the units' as they were at
// the start, not as the first part left them.
TEST(K5404Rollback, AnIntervalCutInTwoIsMadeAgainFromItsStartAfterItsSecondPartFailed) {
  for (const int32_t method : {9, 13, 21}) {
    SCOPED_TRACE(method);
    ChainBesideBadUnit clean(method);
    clean.call(0.0);
    clean.call(0.25);
    clean.call(0.5);
    ASSERT_EQ(std::abs(clean.w.status()), 2);
    const std::vector<double> atEnd = clean.w.states;

    ChainBesideBadUnit run(method);
    run.call(0.0);
    run.call(0.25);
    ASSERT_EQ(std::abs(run.w.status()), 2);
    const EngineCase before = run.w;
    // The first part, to a results time at 0.6 h, succeeds; the second goes bad from 0.65 h.
    run.w.tStart = 0.5;
    run.w.tEnd = 0.6;
    run.w.call();
    ASSERT_EQ(std::abs(run.w.status()), 2);
    run.w.parameters[run.badTime] = 0.65;
    run.w.tStart = 0.6;
    run.w.tEnd = 0.75;
    run.w.call();
    ASSERT_TRUE(run.w.status() == 4 || run.w.status() == 5) << run.w.status();
    // The whole interval again, from its start, uncut.
    run.w = before;
    run.call(0.5);
    ASSERT_EQ(std::abs(run.w.status()), 2);
    for (size_t i = 0; i < atEnd.size(); ++i) EXPECT_EQ(run.w.states[i], atEnd[i]) << "state " << i;
  }
}

// A caller that changed the works between calls says so (IntegerControl element 4), and
// the integrator starts afresh at the call's start, where it evaluates the works; without
// the flag it goes on with its integration, which has evaluated them there already. The
// methods that carry a history of the works from call to call find an operation handed
// in changed themselves, as a pump's next row: a history of the rates before the change
// would predict the new ones wrong.
TEST(K5404Rollback, ACallerThatChangedTheWorksHasTheIntegratorRestart) {
  enum class Change { kNone, kSaid, kUnsaid };
  for (const int32_t method : {8, 9, 13, 31}) {
    for (const Change change : {Change::kNone, Change::kSaid, Change::kUnsaid}) {
      SCOPED_TRACE(::testing::Message()
                   << "method " << method << ", change " << static_cast<int>(change));
      EngineCase w;
      w.add_user_unit(12, 5, {200.0}, {}, {1.0, 0.0, 0.0, 0.0, 0.0});
      w.add_user_unit(2, 1, {}, {1.0}, {0.0});  // dY/dt = c, c its operation value
      w.method() = method;
      w.rc(VELDA_RC_RELTOL) = 1e-6;
      w.rc(VELDA_RC_ABSTOL) = 1e-9;
      w.tStart = 0.0;
      w.tEnd = 0.5;
      w.call();
      ASSERT_EQ(std::abs(w.status()), 2);
      if (change != Change::kNone) w.operations.back() = 2.0;
      if (change == Change::kSaid) w.integerControl[VELDA_IC_RESTART - 1] = 1;
      test_user_log()->derivativeTimes.clear();
      w.tStart = 0.5;
      w.tEnd = 1.0;
      w.call();
      ASSERT_EQ(std::abs(w.status()), 2);
      size_t atStart = 0;
      for (const double t : test_user_log()->derivativeTimes) atStart += t == 0.5 ? 1 : 0;
      if (change != Change::kNone) EXPECT_GT(atStart, 0u);
      else EXPECT_EQ(atStart, 0u);
      EXPECT_NEAR(w.states.back(), 0.5 + (change != Change::kNone ? 1.0 : 0.5), 1e-6);
    }
  }
}

}  // namespace
