// RADAU5 called directly, as the driver calls it, on works of test user models: the
// checks of its settings, its step control as the counters and the evaluation times
// show it, and the Jacobian and linear-algebra variants of its options.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "driver/driver_state.h"
#include "driver/flowsheet_system.h"
#include "engine_fixture.h"
#include "integrators/radau5.h"
#include "test_user_models.h"

namespace velda::engine {
namespace {

constexpr double kC1 = (4.0 - 2.449489742783178) / 10.0;
constexpr double kU1 = 1.0 / 0.27488882959567734;

// Statistics slots of IWORK.
enum { kNRHS = 14, kNJACOB, kNSTEPS, kNACCEPT, kNREJECT, kNDECOMP, kNSOLVE };

int64_t default_lenwork(int64_t n) { return 4 * n * n + 12 * n + 20; }

// A works of user-model units and the work arrays of a method-21 segment, with the
// flowsheet block that the driver would hand over.
class Direct {
public:
  explicit Direct(EngineCase works, int64_t lenwork = -1, int64_t leniwork = -1)
      : w_(std::move(works)) {
    w_.default_order();
    fb_.nProcesses = w_.nProcesses();
    fb_.nStreams = static_cast<int32_t>(w_.streams.size() / 93);
    fb_.nFeeds = static_cast<int32_t>(w_.feeds.size() / 3);
    fb_.nStates = static_cast<int32_t>(w_.states.size());
    fb_.nOutputs = static_cast<int32_t>(w_.outputs.size());
    fb_.nParameters = static_cast<int32_t>(w_.parameters.size());
    fb_.nOperations = static_cast<int32_t>(w_.operations.size());
    fb_.nInfluentData = static_cast<int32_t>(w_.influent.size());
    for (auto* v :
         {&w_.influent, &w_.parameters, &w_.operations, &w_.streams, &w_.states, &w_.outputs})
      if (v->empty()) v->push_back(0.0);
    for (auto* v : {&w_.order, &w_.processes, &w_.feeds})
      if (v->empty()) v->push_back(0);
    fb_.calculationOrder = w_.order.data();
    fb_.processTable = w_.processes.data();
    fb_.feedTable = w_.feeds.data();
    fb_.influentData = w_.influent.data();
    fb_.parameters = w_.parameters.data();
    fb_.operations = w_.operations.data();
    fb_.streams = w_.streams.data();
    fb_.outputs = w_.outputs.data();
    fb_.integerControl = w_.integerControl;
    fb_.realControl = w_.realControl.data();
    flows_.assign(std::max(1, fb_.nStreams), 0.0);
    copy_.assign(std::max(1, fb_.nOutputs), 0.0);
    fb_.previousFlows = flows_.data();
    fb_.callStart = 0.0;
    fb_.callEnd = 1.0;
    const int64_t n = fb_.nStates;
    work.assign(static_cast<size_t>(lenwork >= 0 ? lenwork : default_lenwork(n)), 0.0);
    iwork.assign(static_cast<size_t>(leniwork >= 0 ? leniwork : 3 * n + 20), 0);
    ml = mu = fb_.nStates;
  }

  int32_t integrate(double tEnd) {
    FlowsheetSystem works(fb_, nullptr);
    ImplicitFrame frame{&works, copy_.data()};
    RADAU5(fb_.nStates, T, w_.states.data(), tEnd, h, rtol, atol, tolkind, ml, mu, work.data(),
           static_cast<int32_t>(work.size()), iwork.data(), static_cast<int32_t>(iwork.size()),
           result, frame);
    maxStep = frame.maxStep;
    return result;
  }

  double& WORK(int k) { return work[k - 1]; }
  int32_t& IWORK(int k) { return iwork[k - 1]; }
  double y(int i) const { return w_.states[i - 1]; }
  std::vector<double>& states() { return w_.states; }

  double T = 0.0;
  double h = 0.0;
  double tolerances[2] = {1e-6, 1e-8};
  double* rtol = &tolerances[0];
  double* atol = &tolerances[1];
  int32_t tolkind = 0;
  int32_t ml = 0, mu = 0, result = 99;
  double maxStep = 0.0;
  std::vector<double> work;
  std::vector<int32_t> iwork;

private:
  EngineCase w_;
  FlowsheetBlock fb_;
  std::vector<double> flows_, copy_;
};

EngineCase decay(int n, double k = 1.0) {
  EngineCase w;
  std::vector<double> y(n);
  for (int i = 0; i < n; ++i) y[i] = 1.0 + i;
  w.add_user_unit(1, n, {k}, {}, y);
  return w;
}

std::vector<double>& log_times() { return test_user_log()->derivativeTimes; }

// Each invalid setting ends the call with -1 before anything is integrated: states, time,
// step, counters and tolerances as they were, and the maximal step of the call is the
// segment's length.
TEST(Radau5, InvalidSettingsAreRefusedBeforeAnythingIsIntegrated) {
  struct Case {
    const char* name;
    std::function<void(Direct&)> set;
  };
  const int n = 10;
  const Case cases[] = {
      {"RTOL at ten rounding units", [](Direct& d) { *d.rtol = 1.0e-15; }},
      {"ATOL below zero", [](Direct& d) { *d.atol = -1.0e-8; }},
      {"both tolerances zero",
       [](Direct& d) {
         *d.rtol = 0.0;
         *d.atol = 0.0;
       }},
      {"a pure ATOL at ten rounding units",
       [](Direct& d) {
         *d.rtol = 0.0;
         *d.atol = 1.0e-15;
       }},
      {"IWORK(2) = -5", [](Direct& d) { d.IWORK(2) = -5; }},
      {"IWORK(3) = -1", [](Direct& d) { d.IWORK(3) = -1; }},
      {"WORK(1) = 1e-19", [](Direct& d) { d.WORK(1) = 1.0e-19; }},
      {"WORK(2) = 0.001", [](Direct& d) { d.WORK(2) = 0.001; }},
      {"WORK(3) = 1", [](Direct& d) { d.WORK(3) = 1.0; }},
      {"WORK(4) below the rounding floor", [](Direct& d) { d.WORK(4) = 0.5e-11; }},
      {"WORK(5) = 1.1", [](Direct& d) { d.WORK(5) = 1.1; }},
      {"WORK(5) = -1", [](Direct& d) { d.WORK(5) = -1.0; }},
      {"WORK(6) = 0.9", [](Direct& d) { d.WORK(6) = 0.9; }},
      {"WORK(8) = 2", [](Direct& d) { d.WORK(8) = 2.0; }},
      {"WORK(9) = 0.5", [](Direct& d) { d.WORK(9) = 0.5; }},
      {"IWORK(5) = 3 of 10", [](Direct& d) { d.IWORK(5) = 3; }},
      {"a negative group",
       [](Direct& d) {
         d.IWORK(5) = -3;
         d.IWORK(6) = 13;
       }},
      {"IWORK(9) = -1", [](Direct& d) { d.IWORK(9) = -1; }},
      {"NTRIV + MBLOCK beyond NEQ",
       [](Direct& d) {
         d.IWORK(9) = 5;
         d.IWORK(10) = 6;
       }},
      {"a negative bandwidth", [](Direct& d) { d.ml = -1; }},
      {"LENIWORK one short", [](Direct& d) { d.iwork.pop_back(); }},
      {"LENWORK one short", [](Direct& d) { d.work.pop_back(); }},
      {"no option slots", [](Direct& d) { d.work.resize(19); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Direct d(decay(n));
    *d.rtol = 1.0e-6;  // rescaled to 1.0e-5 in a call that gets that far
    d.T = 0.5;
    d.h = 0.01;
    c.set(d);
    for (int k = kNRHS; k <= kNSOLVE; ++k) {
      if (static_cast<size_t>(k) <= d.iwork.size()) d.IWORK(k) = 77;
    }
    const double rtol = *d.rtol, atol = *d.atol;
    const std::vector<double> y0 = d.states();
    const size_t evaluations = log_times().size();
    EXPECT_EQ(d.integrate(2.0), -1);
    EXPECT_EQ(d.T, 0.5);
    EXPECT_EQ(d.h, 0.01);
    EXPECT_EQ(d.states(), y0);
    EXPECT_EQ(*d.rtol, rtol);
    EXPECT_EQ(*d.atol, atol);
    EXPECT_EQ(d.maxStep, 1.5);
    EXPECT_EQ(log_times().size(), evaluations);
    for (int k = kNRHS; k <= kNSOLVE; ++k) {
      if (static_cast<size_t>(k) <= d.iwork.size()) {
        EXPECT_EQ(d.IWORK(k), 77);
      }
    }
  }
}

// Settings at the edge of their ranges are taken; the work lengths of the driver are
// exactly enough.
TEST(Radau5, SettingsAtTheEdgeOfTheirRangesAreAccepted) {
  struct Case {
    const char* name;
    std::function<void(Direct&)> set;
  };
  const Case cases[] = {
      {"all defaults", [](Direct&) {}},
      {"IWORK(3) = 1000", [](Direct& d) { d.IWORK(3) = 1000; }},
      {"WORK(3) = -1", [](Direct& d) { d.WORK(3) = -1.0; }},
      {"WORK(5) = 1, WORK(6) = 1",
       [](Direct& d) {
         d.WORK(5) = 1.0;
         d.WORK(6) = 1.0;
       }},
      {"WORK(8) = 1, WORK(9) = 1: a fixed step",
       [](Direct& d) {
         d.WORK(8) = d.WORK(9) = 1.0;
         d.h = 0.1;
       }},
      {"three groups",
       [](Direct& d) {
         d.IWORK(5) = 4;
         d.IWORK(6) = 3;
         d.IWORK(7) = 3;
       }},
      {"WORK(7) = 0.05", [](Direct& d) { d.WORK(7) = 0.05; }},
      {"WORK(7) = 0.1, ten steps that land on TEND", [](Direct& d) { d.WORK(7) = 0.1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Direct d(decay(10));
    c.set(d);
    EXPECT_EQ(d.integrate(1.0), 1);
    EXPECT_EQ(d.T, 1.0);
    EXPECT_EQ(d.ml, 10);  // a full Jacobian: both bandwidths are the order again
    EXPECT_EQ(d.mu, 10);
    EXPECT_EQ(d.maxStep, d.WORK(7) == 0.0 ? 1.0 : d.WORK(7));
    for (int i = 1; i <= 10; ++i) EXPECT_NEAR(d.y(i), i * std::exp(-1.0), 1e-4 * i);
  }
}

// The core works with RTOL := 0.1 RTOL^(2/3) and ATOL in proportion, as its error scales
// show, and below 1e-6 with ten times the tolerance asked (the rule would be looser); the
// caller's cells hold their entry values afterwards.
TEST(Radau5, ToleranceRescaling) {
  // A pure absolute tolerance is rescaled as the relative one of a state of magnitude 1
  // (0.1 ATOL^(2/3)) and stays absolute; a pure relative one keeps no absolute part.
  struct Case {
    double rtol, atol, coreRtol, coreAtol;
  };
  for (const Case c : {Case{1.0e-3, 1.0e-5, 1.0e-3, 1.0e-5}, Case{1.0e-6, 1.0e-8, 1.0e-5, 1.0e-7},
                       Case{0.0, 1.0e-6, 0.0, 1.0e-5}, Case{1.0e-6, 0.0, 1.0e-5, 0.0},
                       Case{1.0e-9, 1.0e-11, 1.0e-8, 1.0e-10}, Case{0.0, 1.0e-8, 0.0, 1.0e-7}}) {
    SCOPED_TRACE(testing::Message() << c.rtol << " " << c.atol);
    Direct d(decay(3));
    *d.rtol = c.rtol;
    *d.atol = c.atol;
    ASSERT_EQ(d.integrate(1.0), 1);
    EXPECT_EQ(*d.rtol, c.rtol);
    EXPECT_EQ(*d.atol, c.atol);
    for (int i = 1; i <= 3; ++i) {
      const double scal = d.WORK(21 + 4 * 3 + i - 1);  // SCAL, from the last accepted state
      EXPECT_NEAR(scal, c.coreAtol + c.coreRtol * std::fabs(d.y(i)), 1e-12 * scal) << i;
      EXPECT_NEAR(d.y(i), i * std::exp(-1.0), 1e-4 * i) << i;
    }
  }
  // Tolerances per component: each rescaled, the caller's left as they were.
  Direct d(decay(2));
  double rtol[2] = {1.0e-6, 1.0e-3}, atol[2] = {1.0e-8, 1.0e-4};
  d.rtol = rtol;
  d.atol = atol;
  d.tolkind = 1;
  ASSERT_EQ(d.integrate(1.0), 1);
  EXPECT_EQ(rtol[0], 1.0e-6);
  EXPECT_EQ(atol[1], 1.0e-4);
  EXPECT_NEAR(d.WORK(21 + 8), 1.0e-7 + 1.0e-5 * d.y(1), 1e-18);
  EXPECT_NEAR(d.WORK(22 + 8), 1.0e-4 + 1.0e-3 * d.y(2), 1e-15);
}

// A segment within 1.0001 first steps is one step that lands on TEND; the step handed
// back is then the segment's length. A step of 0 starts with 1.0e-6.
TEST(Radau5, FirstStep) {
  {
    Direct d(decay(2));
    *d.rtol = 1.0e-3;
    d.T = 1.0;
    d.h = 0.1;
    ASSERT_EQ(d.integrate(1.100005), 1);
    EXPECT_EQ(d.T, 1.100005);
    EXPECT_EQ(d.h, 1.100005 - 1.0);
    EXPECT_EQ(d.IWORK(kNSTEPS), 1);
    EXPECT_EQ(d.IWORK(kNACCEPT), 1);
    EXPECT_EQ(d.IWORK(kNJACOB), 1);
    EXPECT_EQ(d.IWORK(kNDECOMP), 1);
    // One evaluation at the start, three per Newton iteration; the Jacobian's not counted.
    EXPECT_EQ(d.IWORK(kNRHS), 1 + 3 * d.IWORK(kNSOLVE));
  }
  {
    Direct d(decay(2));
    log_times().clear();
    ASSERT_EQ(d.integrate(1.0), 1);
    // The start, two Jacobian columns, then the first stage of the first attempt.
    ASSERT_GT(log_times().size(), 3u);
    EXPECT_EQ(log_times()[3], 0.0 + kC1 * 1.0e-6);
  }
}

// A first attempt that fails is retried with a tenth of the step, and rejections before
// the first accepted step are not counted.
TEST(Radau5, FirstRejectionTakesATenthOfTheStep) {
  Direct d(decay(1));
  *d.rtol = 1.0e-10;
  *d.atol = 1.0e-12;
  d.h = 1.0;
  log_times().clear();
  ASSERT_EQ(d.integrate(5.0), 1);
  EXPECT_NE(std::find(log_times().begin(), log_times().end(), kC1 * 1.0), log_times().end());
  EXPECT_NE(std::find(log_times().begin(), log_times().end(), kC1 * (0.1 * 1.0)),
            log_times().end());
  EXPECT_GE(d.IWORK(kNSTEPS) - d.IWORK(kNACCEPT), d.IWORK(kNREJECT) + 1);
  EXPECT_NEAR(d.y(1), std::exp(-5.0), 1e-9);
}

// On a linear problem the difference Jacobian is kept for the whole call, and steps of
// unchanged size reuse the factors; with a negative reuse threshold every accepted step
// but the last is followed by a new Jacobian.
TEST(Radau5, JacobianAndFactorReuse) {
  {
    Direct d(decay(3));
    *d.rtol = 1.0e-8;
    ASSERT_EQ(d.integrate(20.0), 1);
    EXPECT_EQ(d.IWORK(kNJACOB), 1);
    EXPECT_LT(d.IWORK(kNDECOMP), d.IWORK(kNSTEPS));
  }
  {
    Direct d(decay(3));
    *d.rtol = 1.0e-8;
    d.WORK(3) = -1.0;
    ASSERT_EQ(d.integrate(20.0), 1);
    EXPECT_EQ(d.IWORK(kNJACOB), d.IWORK(kNACCEPT));
    EXPECT_GT(d.IWORK(kNACCEPT), 2);
  }
}

// TEND before TNOW integrates backwards.
TEST(Radau5, IntegratesBackwards) {
  Direct d(decay(2, 0.5));
  d.states() = {std::exp(-1.0), 2.0 * std::exp(-1.0)};
  d.T = 2.0;
  *d.rtol = 1.0e-8;
  ASSERT_EQ(d.integrate(0.0), 1);
  EXPECT_EQ(d.T, 0.0);
  EXPECT_NEAR(d.y(1), 1.0, 1e-7);
  EXPECT_NEAR(d.y(2), 2.0, 2e-7);
  EXPECT_LT(d.h, 0.0);
}

// Failures: the step limit (-2), a step too small for the time (-3) and a matrix that
// stays singular as the step is halved (-4), each with the time and state reached.
TEST(Radau5, FailuresEndTheCallWithTheirCode) {
  {
    Direct d(decay(2));
    d.IWORK(2) = 3;
    EXPECT_EQ(d.integrate(100.0), -2);
    EXPECT_EQ(d.IWORK(kNSTEPS), 4);
    EXPECT_GT(d.T, 0.0);
    EXPECT_LT(d.T, 100.0);
  }
  {
    EngineCase w;
    w.add_user_unit(14, 1, {1.0}, {}, {1.0});  // y = 1 / (1 - t)
    Direct d(std::move(w));
    EXPECT_EQ(d.integrate(2.0), -3);
    EXPECT_NEAR(d.T, 1.0, 1e-3);
    EXPECT_GT(d.y(1), 1e6);
  }
  {
    // J = diag(1, 2, 4, 8, 16) exactly (powers of two at a zero state), and the first
    // step U1 makes U1/h - J singular at h, h/2, h/4, h/8 and h/16.
    EngineCase w;
    for (double k : {-1.0, -2.0, -4.0, -8.0, -16.0}) w.add_user_unit(1, 1, {k}, {}, {0.0});
    Direct d(std::move(w));
    d.h = kU1;
    EXPECT_EQ(d.integrate(10.0), -4);
    EXPECT_EQ(d.T, 0.0);
    EXPECT_EQ(d.IWORK(kNDECOMP), 0);
    EXPECT_EQ(d.IWORK(kNSTEPS), 0);
  }
}

// No equations, or a segment of no length: TEND is reached at once. A segment shorter
// than the time resolves is one last step, and the step it came with is handed back.
TEST(Radau5, NothingOrAlmostNothingToIntegrate) {
  {
    EngineCase w;
    w.add_streams(1);
    Direct d(std::move(w));
    EXPECT_EQ(d.integrate(3.0), 1);
    EXPECT_EQ(d.T, 3.0);
  }
  {
    Direct d(decay(2));
    d.T = 1.5;
    const size_t evaluations = log_times().size();
    EXPECT_EQ(d.integrate(1.5), 1);
    EXPECT_EQ(d.T, 1.5);
    EXPECT_EQ(log_times().size(), evaluations);
  }
  {
    Direct d(decay(2));
    d.T = std::nextafter(2.0, 0.0);
    d.h = 0.1;
    EXPECT_EQ(d.integrate(2.0), 1);
    EXPECT_EQ(d.T, 2.0);
    EXPECT_EQ(d.h, 0.1);
    EXPECT_EQ(d.IWORK(kNACCEPT), 1);
    EXPECT_DOUBLE_EQ(d.y(1), 1.0);
  }
}

// The same solution through every linear-algebra form the options select: full, upper
// Hessenberg, banded, the second-order reduction (full and banded), zero starting values
// and the classical step control. Two oscillators y'' = -4 y in first-order form, and a
// chain of six decays with a lower band.
TEST(Radau5, EveryLinearAlgebraFormGivesTheSolution) {
  struct Case {
    const char* name;
    int model;
    int ml, mu;  // bandwidths handed over (the order for a full Jacobian)
    std::function<void(Direct&)> set;
  };
  const Case cases[] = {
      {"full", 13, 4, 4, [](Direct&) {}},
      {"Hessenberg", 13, 4, 4, [](Direct& d) { d.IWORK(1) = 1; }},
      {"banded", 13, 2, 2, [](Direct&) {}},
      {"second order", 13, 4, 4, [](Direct& d) { d.IWORK(9) = 2; }},
      {"second order, one block each", 13, 4, 4,
       [](Direct& d) {
         d.IWORK(9) = 2;
         d.IWORK(10) = 2;
       }},
      {"second order, banded", 13, 0, 0, [](Direct& d) { d.IWORK(9) = 2; }},
      {"second order with Hessenberg asked", 13, 4, 4,
       [](Direct& d) {
         d.IWORK(9) = 2;
         d.IWORK(1) = 1;
       }},
      {"zero starting values", 13, 4, 4, [](Direct& d) { d.IWORK(4) = 1; }},
      {"classical step control", 13, 4, 4, [](Direct& d) { d.IWORK(8) = 2; }},
      {"chain, full", 12, 6, 6, [](Direct&) {}},
      {"chain, banded", 12, 1, 0, [](Direct&) {}},
      {"chain, Hessenberg", 12, 6, 6, [](Direct& d) { d.IWORK(1) = 1; }},
  };
  const double tEnd = 3.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineCase w;
    const int n = c.model == 13 ? 4 : 6;
    if (c.model == 13) w.add_user_unit(13, 4, {4.0}, {}, {1.0, 0.5, 0.0, 2.0});
    else w.add_user_unit(12, 6, {1.5}, {}, {1.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    Direct d(std::move(w), 2000, 3 * n + 20);
    d.ml = c.ml;
    d.mu = c.mu;
    *d.rtol = 1.0e-9;
    *d.atol = 1.0e-11;
    c.set(d);
    for (double t = 0.5; t <= tEnd; t += 0.5) ASSERT_EQ(d.integrate(t), 1) << t;
    EXPECT_EQ(d.T, tEnd);
    if (c.model == 13) {
      // y1 = cos 2t + 0 sin 2t ... with y(0) = (1, 0.5), y'(0) = (0, 2).
      const double C = std::cos(2.0 * tEnd), S = std::sin(2.0 * tEnd);
      const double exact[4] = {C, 0.5 * C + S, -2.0 * S, -S + 2.0 * C};
      for (int i = 1; i <= 4; ++i) EXPECT_NEAR(d.y(i), exact[i - 1], 1e-7) << i;
    } else {
      const double kt = 1.5 * tEnd;
      double term = std::exp(-kt);
      for (int i = 1; i <= 6; ++i) {
        EXPECT_NEAR(d.y(i), term, 1e-8) << i;
        term *= kt / i;
      }
    }
  }
}

// Through the engine call: the segment length never becomes the run's maximum step,
// neither in RealControl nor in the driver's copy, over several calls of a run; the
// option slots hold zero throughout (the start call's derivatives, -1 and -2 here,
// would be refused as a rounding unit), and IWORK(14..20) the counters of the last call.
TEST(Radau5, SegmentLengthNeverBecomesTheRunsMaximumStep) {
  EngineCase w = decay(2);
  w.method() = 21;
  w.rc(1) = 1.0e-6;
  w.rc(2) = 1.0e-8;
  w.rc(5) = 0.4;
  for (int call = 1; call <= 3; ++call) {
    w.tEnd = w.tStart + 1.5 * call;
    w.call();
    ASSERT_EQ(w.status(), -2);
    EXPECT_EQ(w.rc(5), 0.4);
    EXPECT_EQ(current_run()->controls[4], 0.4);
    EXPECT_EQ(w.rc(1), 1.0e-6);
    EXPECT_EQ(current_run()->controls[0], 1.0e-6);
    EXPECT_EQ(current_run()->controls[1], 1.0e-8);
    const DriverState& d = *current_run();
    for (int k = 0; k < 20; ++k) EXPECT_EQ(d.realWork[k], 0.0) << "WORK(" << k + 1 << ")";
    for (int k = 0; k < 13; ++k) EXPECT_EQ(d.integerWork[k], 0) << "IWORK(" << k + 1 << ")";
    EXPECT_GT(d.integerWork[kNACCEPT - 1], 0);
  }
}

}  // namespace
}  // namespace velda::engine
