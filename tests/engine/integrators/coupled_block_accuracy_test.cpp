// Every built method on small works of a stiff chain beside a slower unit,
// against the exact solution: a success lies near it, whatever the method;
// every other outcome is a failure status; the stiff methods run every case to
// its end.
//
// The chain (user model 12) of n states, Y1' = -k Y1, Yi' = k (Y(i-1) - Yi),
// from (1, 0, ...), has the exact solution Yi(t) = exp(-kt) (kt)^(i-1) /
// (i-1)!; the slower unit (model 1) decays at 0.5 per hour from 3. The chain's
// coupled states are what misleads an integrator whose linear solve, error
// weights or stability check see only the largest rates: its miss shows in the
// slow unit beside them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "method_sweep.h"
#include "test_user_models.h"

namespace {

struct BlockCase {
  int32_t chain;  // states of the chain
  double k;       // its rate, per hour
  double rtol, atol;
  double span;  // of each call, hours
  int calls;
  bool everyMethod;  // run by every method, not only by the stiff ones
};

// Chains of 5 to 20 states at 1e4 to 1e9 per hour, at an ordinary tolerance and
// a tight one, in calls of a quarter of an hour and of a day. A method without
// a stiff solver runs only the first three: at 1e9 per hour, or over a day at
// 1e5, it can only spend its step budget, which takes seconds a case and shows
// nothing the shorter cases do not.
const BlockCase kCases[] = {
    {5, 1e4, 1e-4, 1e-9, 0.25, 4, true},   {5, 1e4, 1e-7, 1e-7, 0.25, 4, true},
    {10, 1e5, 1e-7, 1e-7, 0.25, 2, true},  {10, 1e5, 1e-4, 1e-9, 0.25, 8, false},
    {20, 1e9, 1e-4, 1e-9, 0.25, 8, false}, {20, 1e9, 1e-7, 1e-7, 0.25, 4, false},
    {10, 1e5, 1e-7, 1e-7, 24.0, 1, false}, {20, 1e9, 1e-4, 1e-9, 24.0, 1, false},
};

// The methods with a stiff solver (a Newton iteration on the works' Jacobian,
// or its products): they run every case.
const std::set<int32_t> kStiffMethods = {8, 9, 10, 13, 20, 21, 26, 27, 30, 31, 32, 33};
// Those that must also end every case with a success: DVODE with its direct
// solves (9, 10), VODPK with GMRES (13), RADAU and RADAU5 (20, 21). The 1e9
// chain's first step, from states at 0 under an absolute tolerance of 1e-9, is
// some 1e-14 h: a start at the run's initial step (its floor is a millisecond)
// would fail its error test seven times over. VODPK with functional iteration
// (12) is no stiff method at all.
const std::set<int32_t> kRunToTheEnd = {9, 10, 13, 20, 21};

// A success lies within this many times the tolerances of the exact solution
// (the global error gathers the local ones of every step): of the chain's
// states absolutely, of the slow unit relative to its start.
constexpr double kMultiple = 20.0;

// RV (14) spends its step budget on every case (each takes seconds): it runs
// the first.
constexpr int32_t kBudgetSpender = 14;

double exact_chain(int32_t i, double k, double t) {
  const double kt = k * t;
  if (kt == 0.0) return i == 1 ? 1.0 : 0.0;
  return std::exp(-kt + (i - 1) * std::log(kt) - std::lgamma(static_cast<double>(i)));
}
double exact_slow(double t) { return 3.0 * std::exp(-0.5 * t); }

struct Outcome {
  int32_t status = 0;
  int callsMade = 0;   // successful calls
  double error = 0.0;  // largest miss after a successful call
};

EngineCase works(int32_t method, const BlockCase& c) {
  EngineCase w;
  w.method() = method;
  std::vector<double> y0(static_cast<size_t>(c.chain), 0.0);
  y0[0] = 1.0;
  w.add_user_unit(12, c.chain, {c.k}, {}, y0);
  w.add_user_unit(1, 1, {0.5}, {}, {3.0});
  w.rc(1) = c.rtol;
  w.rc(2) = c.atol;
  return w;
}

Outcome run(EngineCase& w, const BlockCase& c) {
  Outcome out;
  for (int call = 1; call <= c.calls; ++call) {
    w.tEnd = w.tStart + c.span;
    w.call();
    test_user_log()->derivativeTimes.clear();
    out.status = w.status();
    if (out.status != 2 && out.status != -2) break;
    ++out.callsMade;
    double e = std::fabs(w.states.back() - exact_slow(w.tStart)) / 3.0;
    for (int32_t i = 1; i <= c.chain; ++i)
      e = std::max(e, std::fabs(w.states[i - 1] - exact_chain(i, c.k, w.tStart)));
    out.error = std::isnan(e) ? e : std::max(out.error, e);
  }
  return out;
}

std::string describe(const SweepMethod& m, const BlockCase& c) {
  char text[200];
  std::snprintf(text, sizeof text,
                "%s (%d), chain of %d at %g/h, rtol %g atol %g, %d calls of %g h", m.name.c_str(),
                m.code, c.chain, c.k, c.rtol, c.atol, c.calls, c.span);
  return text;
}

std::string engine_messages() {
  int32_t length = 0;
  EngineMessages(nullptr, &length);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int32_t room = length + 1;
  EngineMessages(text.data(), &room);
  text.resize(static_cast<size_t>(length));
  return text;
}

TEST(CoupledBlockAccuracy, EverySuccessIsNearTheExactSolution) {
  for (const SweepMethod& m : built_methods()) {
    const bool stiff = kStiffMethods.count(m.code) > 0;
    for (const BlockCase& c : kCases) {
      if (!c.everyMethod && !stiff) continue;
      if (m.code == kBudgetSpender && &c != &kCases[0]) continue;
      const std::string what = describe(m, c);
      EngineCase w = works(m.code, c);
      // The fixed-step method steps at the largest step: one inside its
      // stability here (its step outside it is the next test's).
      if (m.fixedStep) w.rc(5) = 1.0 / c.k;
      const Outcome o = run(w, c);
      if (o.callsMade > 0) {
        EXPECT_LE(o.error, kMultiple * (c.rtol + c.atol)) << what << ": a success this far off";
      }
      if (o.callsMade < c.calls) {
        EXPECT_TRUE(o.status == 4 || o.status == 5) << what << ": status " << o.status;
      }
      if (kRunToTheEnd.count(m.code) > 0) {
        EXPECT_EQ(o.callsMade, c.calls) << what << ": status " << o.status;
      }
    }
  }
}

// A fixed step outside the method's stability interval for the works is no step
// to take: the call fails with 5 before it steps, leaves the states and the
// time as they were, and says why in the engine's messages; a step inside it
// runs the works to the solution.
TEST(CoupledBlockAccuracy, AFixedStepOutsideItsStabilityFailsAndSaysWhy) {
  const SweepMethod gill{5, "RKGFS", true};
  const BlockCase c{10, 1e5, 1e-4, 1e-9, 0.25, 4, true};
  for (double step : {0.0, 0.05, 1e-4}) {  // 0: the default, the call's span
    EngineCase w = works(gill.code, c);
    w.rc(5) = step;
    const std::vector<double> start = w.states;
    const Outcome o = run(w, c);
    const std::string what = describe(gill, c) + ", step " + std::to_string(step);
    EXPECT_EQ(o.status, 5) << what;
    EXPECT_EQ(o.callsMade, 0) << what;
    EXPECT_EQ(w.tStart, 0.0) << what;
    EXPECT_EQ(w.states, start) << what;
    const std::string text = engine_messages();
    EXPECT_NE(text.find("RKGFS cannot step the works from t = 0 h"), std::string::npos) << text;
    EXPECT_NE(text.find("outside the method's stability interval"), std::string::npos) << text;
  }
  EngineCase w = works(gill.code, c);
  w.rc(5) = 1e-5;  // h k = 1
  const Outcome o = run(w, c);
  EXPECT_EQ(o.callsMade, c.calls) << "status " << o.status;
  EXPECT_LE(o.error, 1e-6);
}

}  // namespace
