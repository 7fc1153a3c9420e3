// Every built integrator over the edges of stiffness, tolerances and step limits on a
// linear works with a known solution: no call reports success with states far from the
// exact solution, and every call ends, one way or the other, within its step budget: a
// sound stiff call of an hour completes, a hostile one ends with 5 when its budget is
// spent and says so. The whole sweep with its wall times is a benchmark (bench/method_sweep_bench.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine_fixture.h"
#include "integrators/error_norms.h"
#include "integrators/step_budget.h"
#include "method_sweep.h"
#include "test_user_models.h"

void PrintTo(const SweepMethod& m, std::ostream* os) { *os << m.name; }

namespace {

using velda::engine::floored_weight;
using velda::engine::kSmallestErrorWeight;
using velda::engine::StepBudget;

TEST(ErrorWeight, NoWeightIsBelowTheSmallestNormalNumber) {
  EXPECT_EQ(floored_weight(0.0), kSmallestErrorWeight);
  EXPECT_EQ(floored_weight(1e-320), kSmallestErrorWeight);
  EXPECT_EQ(floored_weight(-1.0), kSmallestErrorWeight);
  EXPECT_EQ(floored_weight(std::numeric_limits<double>::quiet_NaN()), kSmallestErrorWeight);
  EXPECT_EQ(floored_weight(1e-300), 1e-300);
  EXPECT_EQ(floored_weight(2.5), 2.5);
}

// The budget is work: a base count of the method's units plus the span times
// the stiffness bound, each unit at what its evaluations cost on the works'
// size, and never past one ceiling of work, on a works of two states as on one
// of a thousand.
TEST(StepBudgetRule, GrowsWithTheSpanAndTheStiffnessBoundUpToACeilingOfWork) {
  using velda::engine::evaluation_work;
  using velda::engine::kBaseStepAttempts;
  using velda::engine::kMostWork;
  using velda::engine::work_budget;
  // An evaluation of n states costs a fixed overhead plus n.
  EXPECT_EQ(evaluation_work(3), velda::engine::kEvaluationOverhead + 3);
  EXPECT_EQ(evaluation_work(1000) - evaluation_work(3), 997);
  const int64_t base = kBaseStepAttempts * evaluation_work(3);
  EXPECT_EQ(work_budget(0.0, 3), base);
  EXPECT_EQ(work_budget(0.01, 3), base + 40800 * evaluation_work(3));
  EXPECT_EQ(work_budget(-0.01, 3), work_budget(0.01, 3));  // a backward call alike
  // A larger estimate of the method's own widens it; a smaller one leaves the bound.
  EXPECT_EQ(work_budget(0.001, 3, 1e8), base + 100000 * evaluation_work(3));
  EXPECT_EQ(work_budget(0.01, 3, 10.0), work_budget(0.01, 3));
  EXPECT_EQ(work_budget(std::numeric_limits<double>::infinity(), 3), base);
  EXPECT_EQ(work_budget(std::numeric_limits<double>::quiet_NaN(), 3), base);
  // A unit of six evaluations costs six times one.
  EXPECT_EQ(work_budget(0.01, 3, 4.08e6, 6), 6 * work_budget(0.01, 3));
  // An hour of a small works stays below the ceiling; a day, or a larger works,
  // meets it.
  EXPECT_EQ(work_budget(1.0, 3), (kBaseStepAttempts + 4080000) * evaluation_work(3));
  EXPECT_EQ(work_budget(1.0, 1000), kMostWork);
  // Whatever the span, the radius and the works, never past the ceiling.
  for (double span : {24.0, 1e6}) {
    for (int64_t n : {2, 3, 400, 1000}) {
      EXPECT_EQ(work_budget(span, n), kMostWork) << span << " " << n;
      EXPECT_EQ(work_budget(span, n, 4.08e6, 6), kMostWork) << span << " " << n;
    }
  }
  EXPECT_EQ(work_budget(0.01, 3, 1e12), kMostWork);
  // The ceiling holds a thousand states to a fraction of the evaluations of
  // two: an hour of the stiff Van der Pol oscillator with a functional
  // iteration takes 4.8 million evaluations, which the ceiling leaves room for;
  // a thousand states get an eighth.
  EXPECT_GT(kMostWork / evaluation_work(2), 5'300'000);
  EXPECT_LT(kMostWork / evaluation_work(1000), 700'000);
  // A dense factorisation of a thousand states (0.25 s) costs as much as 42,000
  // evaluations of them (6 µs each).
  EXPECT_EQ(velda::engine::dense_factorisation_work(1000) / evaluation_work(1000), 42328);

  StepBudget b(1e-6, 3);
  int64_t spent = 0;
  while (b.spend()) ++spent;
  EXPECT_EQ(spent * evaluation_work(3), b.limit());
  EXPECT_TRUE(b.spent());
  EXPECT_FALSE(b.spend());
  b.allow_stiffness(1e12);
  EXPECT_FALSE(b.spent());
  // Work that would pass the limit is not begun: the budget is spent instead.
  StepBudget c(1e-6, 3);
  EXPECT_TRUE(c.holds(c.limit()));
  EXPECT_FALSE(c.holds(c.limit() + 1));
  EXPECT_TRUE(c.spent());
}

// Attempts that met rates that are not finite end the budget after a few, however much
// of it is left; evaluations that met none cost nothing.
TEST(StepBudgetRule, AFewAttemptsThatMeetRatesThatAreNotFiniteSpendIt) {
  StepBudget b(24.0, 3);
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(b.spend());
  int64_t met = 0;
  for (;;) {
    velda::engine::note_unusable_rates();
    if (!b.spend()) break;
    ++met;
  }
  EXPECT_EQ(met, velda::engine::kUnusableRateAttempts);
  EXPECT_TRUE(b.spent());
  EXPECT_FALSE(b.spend());
  // A budget begun after them starts afresh.
  StepBudget next(24.0, 3);
  EXPECT_TRUE(next.spend());
}

// With a pure relative tolerance the Merson and the Runge-Kutta-Chebyshev methods cut
// their steps into subnormal numbers once the fast states had decayed to nothing: one
// call of an hour on three states took minutes (a hundred million steps). They now reach
// the stop, near the exact solution, in fewer attempts than the base of any budget; below
// 1e-3 RKC1996 holds its steps to a tighter tolerance (see proportional_tolerance), which
// takes as many more of them as a second-order step's error asks (3.2 times at 1e-6).
TEST(StepBudgetRule, AnHourOfAStiffDecayWithAPureRelativeToleranceEndsQuickly) {
  for (const SweepMethod& m : built_methods()) {
    if (m.code != 17 && m.code != 18) continue;
    for (double rtol : {1e-3, 1e-6}) {
      const SweepCase c{1e4, rtol, 0.0, false, 1.0, 1};
      const SweepOutcome o = run_sweep_case(m, c);
      const std::string what = describe(m, c);
      EXPECT_EQ(o.status, -2) << what;
      EXPECT_LE(o.error, o.allowed) << what;
      const double held =
          m.code == 18 ? std::cbrt(rtol / velda::engine::proportional_tolerance(rtol, 0.0)) : 1.0;
      EXPECT_LT(o.largestCallAttempts, held * velda::engine::kBaseStepAttempts) << what;
    }
  }
}

// The methods whose stage count grows with the spectral radius (ROCK2, ROCK4, RKC1996,
// IRKC) and the step-doubling and halving ones (RV, RKG) at a rate of 1e12 per hour:
// each call once ran for minutes or without end, its budget widened with the radius or
// counted in attempts of hundreds of stages. They now end with a failure (4 or 5) or a
// success near the exact solution, within the budget of the call.
TEST(StepBudgetRule, StagesThatGrowWithTheSpectralRadiusEndWithinTheBudget) {
  for (const SweepMethod& m : built_methods()) {
    if (m.code != 3 && m.code != 14 && m.code != 15 && m.code != 16 && m.code != 18 && m.code != 22)
      continue;
    const SweepCase c{1e12, 1e-3, 0.0, false, 0.05, 1};
    const SweepOutcome o = run_sweep_case(m, c);
    const std::string what = describe(m, c);
    EXPECT_FALSE(o.falseAnswer) << what << ": status " << o.status << ", error " << o.error;
    EXPECT_NE(o.status, 3) << what;
    EXPECT_LE(o.callWork - o.lastSpend, o.callBudget) << what;
  }
  // ROCK2's stage cap holds its step at a second or more, which is unstable at this rate:
  // the rejected step cannot be shortened, and the call fails at once on accuracy.
  for (const SweepMethod& m : built_methods()) {
    if (m.code != 15) continue;
    const SweepOutcome o = run_sweep_case(m, SweepCase{1e12, 1e-3, 0.0, false, 0.5, 1});
    EXPECT_EQ(o.status, 4);
    EXPECT_LT(o.largestCallAttempts, 100);
  }
}

// A call that ends with no progress (5) says so in the engine's messages: which
// method, the time it reached and why. Where the call's work budget ended it,
// the message gives the budget in units of work and what may serve.
TEST(StepBudgetRule, EveryCallThatMakesNoProgressSaysWhichMethodAndWhen) {
  int budgetEnds = 0;
  for (const SweepMethod& m : built_methods()) {
    for (const SweepCase& c :
         {SweepCase{1e12, 1e-3, 0.0, false, 0.005, 1}, SweepCase{1e9, 1e-7, 1e-9, true, 0.005, 1},
          SweepCase{1e6, 1e-7, 0.0, false, 0.005, 1}}) {
      SweepCase sc = c;
      sc.minStep = 1e-12;
      const SweepOutcome o = run_sweep_case(m, sc);
      if (o.status != 5) continue;
      const std::string what = describe(m, sc);
      EXPECT_NE(o.messages.find(m.name), std::string::npos) << what << ": " << o.messages;
      EXPECT_NE(o.messages.find("t = "), std::string::npos) << what << ": " << o.messages;
      if (o.messages.find("work budget of") == std::string::npos) continue;
      ++budgetEnds;
      EXPECT_NE(o.messages.find(m.name + ": the call's work budget of"), std::string::npos)
          << what << ": " << o.messages;
      EXPECT_TRUE(o.messages.find("A shorter input step") != std::string::npos ||
                  o.messages.find("a shorter input step would not serve") != std::string::npos)
          << what;
      // The stiff methods it points to leave out the one that just spent its budget.
      const size_t list = o.messages.find("stiff method (");
      ASSERT_NE(list, std::string::npos) << what << ": " << o.messages;
      std::string codes = o.messages.substr(list, o.messages.find(')', list) - list) + ",";
      // Each code between a space and a comma: "(" opens the list, "or" parts its last.
      std::replace(codes.begin(), codes.end(), '(', ' ');
      std::replace(codes.begin(), codes.end(), 'r', ',');
      EXPECT_EQ(codes.find(" " + std::to_string(m.code) + ","), std::string::npos)
          << what << ": " << o.messages;
    }
  }
  EXPECT_GT(budgetEnds, 0);
}

// A sound call of a small stiff works completes within its budget: an hour of Van der
// Pol's oscillator (eps = 1e-6, from (2, -0.66)) in one call at rtol = atol = 1e-7, by the
// stiff methods in a few thousand steps and by the functional iteration in millions of
// evaluations, more than a ceiling of a fixed count of evaluations allowed; each lands
// near the state a stiff method reaches at 1e-10 in short calls.
TEST(StepBudgetRule, AnHourOfAStiffOscillatorInOneCallCompletes) {
  const auto run = [](int32_t method, double tol, int calls) {
    EngineCase w;
    w.method() = method;
    w.add_user_unit(10, 2, {1e-6}, {}, {2.0, -0.66});
    w.rc(1) = tol;
    w.rc(2) = tol;
    w.rc(4) = 1e-12;  // the oscillator's jumps take steps far below a millisecond
    velda::engine::reset_busiest_budget();
    for (int k = 1; k <= calls; ++k) {
      w.tEnd = static_cast<double>(k) / calls;
      w.call();
      test_user_log()->derivativeTimes.clear();
      if (w.status() != 2 && w.status() != -2) break;
    }
    return w;
  };
  EngineCase reference = run(21, 1e-10, 20);
  ASSERT_EQ(reference.status(), -2);
  ASSERT_EQ(reference.tStart, 1.0);
  for (const SweepMethod& m : built_methods()) {
    if (m.code != 8 && m.code != 9 && m.code != 11 && m.code != 21 && m.code != 33) continue;
    SCOPED_TRACE(m.name);
    EngineCase w = run(m.code, 1e-7, 1);
    EXPECT_TRUE(w.status() == 2 || w.status() == -2) << "status " << w.status();
    EXPECT_EQ(w.tStart, 1.0);
    for (int i = 0; i < 2; ++i)
      EXPECT_NEAR(w.states[i], reference.states[i], 1e-5 * std::fabs(reference.states[i])) << i;
    const velda::engine::BudgetUse& b = velda::engine::busiest_budget();
    EXPECT_LE(b.used, b.limit);
  }
}

// A chain of 20 states at 1e9 per hour is far too stiff for an explicit method: a stable
// step is a few nanohours, so a call of 0.005 h creeps until its budget is spent and ends
// with no progress (5), saying which method spent its budget and where. A method whose own
// limit for one call is below any budget (a few thousand evaluations) ends on that limit
// and names it. DOPRI5 and DOP853 once spent nothing of the budget and crept to their own
// limit of 100,000 attempts, in seconds; BRKF45, GERK, EPTRK and M3RK ended on their
// limits with no word of what ended them.
TEST(StepBudgetRule, AChainFarTooStiffForAnExplicitMethodEndsWhenItsBudgetIsSpent) {
  struct Ending {
    int32_t code;
    const char* said;  // what the method's message says ended the call
  };
  const Ending endings[] = {
      {2, "the call's work budget of"},          {11, "the call's work budget of"},
      {16, "the call's work budget of"},         {34, "the call's work budget of"},
      {35, "the call's work budget of"},         {23, "its own limit of 18000 evaluations"},
      {24, "its own limit of 9000 evaluations"}, {25, "its own limit of 18000 evaluations"},
      {28, "its own limit of 10000 attempts"}};
  int hostile = 0;
  for (const SweepMethod& m : built_methods()) {
    const Ending* e = std::find_if(std::begin(endings), std::end(endings),
                                   [&](const Ending& x) { return x.code == m.code; });
    if (e == std::end(endings)) continue;
    ++hostile;
    SweepCase c{1e9, 1e-3, 1e-9, true, 0.005, 1};
    c.minStep = 1e-12;
    c.chainStates = 20;
    const SweepOutcome o = run_sweep_case(m, c);
    const std::string what = describe(m, c);
    EXPECT_EQ(o.status, 5) << what;
    EXPECT_NE(o.messages.find(m.name + ": " + e->said), std::string::npos)
        << what << ": " << o.messages;
    EXPECT_NE(o.messages.find("t = "), std::string::npos) << what << ": " << o.messages;
    // Its headline names the budget, the method's own or the call's, as what ended it.
    EXPECT_EQ(o.stopCause, VELDA_STOP_WORK_BUDGET) << what;
    EXPECT_LE(o.callWork - o.lastSpend, o.callBudget) << what;
    // A budget that ended the call was spent: its work passed its limit.
    if (e->said[0] == 't') EXPECT_GT(o.callWork, o.callBudget) << what;
  }
  EXPECT_EQ(hostile, 9);
  // ROCK2's step cannot be shortened below its floor, where it misses the tolerance: the
  // call ends at once on accuracy (4), well within its budget, and says why.
  for (const SweepMethod& m : built_methods()) {
    if (m.code != 15) continue;
    SweepCase c{1e9, 1e-3, 1e-9, true, 0.005, 1};
    c.minStep = 1e-12;
    c.chainStates = 20;
    const SweepOutcome o = run_sweep_case(m, c);
    EXPECT_EQ(o.status, 4);
    EXPECT_NE(o.messages.find("ROCK2: at t = "), std::string::npos) << o.messages;
    EXPECT_NE(o.messages.find("a step at its floor"), std::string::npos) << o.messages;
    EXPECT_EQ(o.stopCause, VELDA_STOP_SMALLEST_STEP);
  }
}

// A stiff chain of 1,000 states at 1e9 per hour, which DVODE's Newton iteration crosses in
// a quarter of an hour: its full and banded forms complete the call near the exact
// solution. Their factorisations of the chain's matrix do a few multiply-adds a column;
// counted as if the matrix were full, 43 of them took more work than the whole budget and
// ended the call with 5 at t = 6.3e-7 h.
TEST(StepBudgetRule, ADvodeCallOfAThousandStatesCompletesItsQuarterHour) {
  for (const SweepMethod& m : built_methods()) {
    if (m.code != 9 && m.code != 10) continue;
    SweepCase c{1e9, 1e-3, 1e-9, false, 0.25, 1};
    c.chainStates = 1000;
    const SweepOutcome o = run_sweep_case(m, c);
    const std::string what = describe(m, c);
    EXPECT_TRUE(o.succeeded) << what << ": status " << o.status << " " << o.messages;
    EXPECT_LE(o.error, o.allowed) << what;
    EXPECT_LE(o.callWork - o.lastSpend, o.callBudget) << what;
  }
}

// The implicit one-step methods spend from the call's work budget as the others do, their
// Newton iterations' evaluations, factorisations and solves counted: on a stiff chain of
// 400 states each call is counted, more than its evaluations alone, and within the budget.
// They once ended only on their own limit of 100,000 attempts, which on a large works
// allows millions of Newton iterations (a deep shaft's call ran for minutes). ROWMAP's
// Krylov products and bases alike: its limit of 10,000 attempts of up to 70 products each
// let a call on 1,000 states run for 9 s.
TEST(StepBudgetRule, TheImplicitOneStepMethodsSpendFromTheBudget) {
  int counted = 0;
  for (const SweepMethod& m : built_methods()) {
    if (m.code != 20 && m.code != 21 && m.code != 26 && m.code != 27 && m.code != 32 &&
        m.code != 33)
      continue;
    SweepCase c{1e9, 1e-3, 1e-9, false, 0.25, 1};
    c.chainStates = 400;
    const SweepOutcome o = run_sweep_case(m, c);
    const std::string what = describe(m, c);
    EXPECT_TRUE(o.succeeded) << what << ": status " << o.status << " " << o.messages;
    EXPECT_GT(o.callBudget, 0) << what;
    // Beyond what its attempts' evaluations cost: the linear algebra is counted too.
    EXPECT_GT(o.callWork, o.largestCallAttempts * velda::engine::evaluation_work(401)) << what;
    EXPECT_LE(o.callWork - o.lastSpend, o.callBudget) << what;
    ++counted;
  }
  EXPECT_EQ(counted, 6);
}

// ZODE2's dense solve runs its multiply-adds through the row exchanges, at about a quarter
// of a unit each: every corrector iteration of a call on a stiff chain of 400 states is
// counted at that, beside the evaluations. Counted at a seventh, a call on 1,000 states
// ran to the ceiling of its budget in 1.6 times the processor time of the other methods.
TEST(StepBudgetRule, ZodeCountsEachDenseSolveAtWhatItCosts) {
  for (const SweepMethod& m : built_methods()) {
    if (m.code != 31) continue;
    SweepCase c{1e9, 1e-3, 1e-9, false, 0.25, 1};
    c.chainStates = 400;
    const SweepOutcome o = run_sweep_case(m, c);
    const std::string what = describe(m, c);
    EXPECT_TRUE(o.succeeded) << what << ": status " << o.status << " " << o.messages;
    EXPECT_LE(o.error, o.allowed) << what;
    // Every evaluation but a difference Jacobian's (at most one a state) is followed by a
    // solve.
    const int64_t n = 401;
    const int64_t solves = o.largestCallEvaluations - o.largestCallJacobians * n;
    ASSERT_GT(solves, o.largestCallAttempts) << what;
    EXPECT_GE(o.callWork, solves * (n * n / 4)) << what;
  }
}

class Sweep : public ::testing::TestWithParam<SweepMethod> {};

TEST_P(Sweep, NoFalseSuccessAndEveryCallWithinItsBudget) {
  // The extremes and a middle value of each axis, in two calls of 0.05 h: long enough
  // for the fast states to decay to zero (and below the smallest normal number before
  // that) at the largest stiffness, short enough that a method which ends at its budget
  // gets there quickly.
  for (double stiffness : {0.5, 70.0, 1e4}) {
    for (double rtol : {1e-2, 1e-4, 1e-7}) {
      for (double atol : {0.0, 1e-9}) {
        for (bool limits : {false, true}) {
          const SweepCase c{stiffness, rtol, atol, limits, 0.05};
          const SweepOutcome o = run_sweep_case(GetParam(), c);
          const std::string what = describe(GetParam(), c);
          EXPECT_LE(o.callWork - o.lastSpend, o.callBudget) << what;
          EXPECT_TRUE(o.succeeded || o.status == 3 || o.status == 4 || o.status == 5)
              << what << ": status " << o.status;
          if (o.succeeded && !GetParam().fixedStep) {
            EXPECT_LE(o.error, o.allowed) << what << ": success far from the solution";
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Methods, Sweep, ::testing::ValuesIn(built_methods()),
                         [](const ::testing::TestParamInfo<SweepMethod>& info) {
                           std::string name;
                           for (char ch : info.param.name) name += std::isalnum(ch) ? ch : '_';
                           return name;
                         });

}  // namespace
