// The step rules of the explicit integrators, seen in the times at which they ask for
// derivatives (the test user models log every call) and in their small helpers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine_fixture.h"
#include "integrators/rk23.h"
#include "integrators/rkc.h"
#include "integrators/rkc1996.h"
#include "integrators/rkgfs.h"
#include "test_user_models.h"

namespace {

using velda::engine::CHEB;
using velda::engine::FIT;

const std::vector<double>& times() { return test_user_log()->derivativeTimes; }

// One unit of n states with the constant rate c (model 2), the log cleared.
EngineCase constant_rate(int32_t method, double c, int32_t n = 1) {
  EngineCase w;
  w.method() = method;
  w.add_user_unit(2, n, {}, {c}, std::vector<double>(n, 0.0));
  test_user_log()->derivativeTimes.clear();
  return w;
}

void expect_times(const std::vector<double>& expected) {
  ASSERT_EQ(times().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(times()[i], expected[i], 1e-12) << "evaluation " << i + 1;
  }
}

// Ends of the steps of a method whose accepted step ends with two evaluations at its
// end time (Dormand-Prince: the sixth stage and the new derivative).
std::vector<double> doubled_times() {
  std::vector<double> ends;
  for (std::size_t i = 1; i < times().size(); ++i) {
    if (times()[i] > 0.0 && times()[i] == times()[i - 1]) ends.push_back(times()[i]);
  }
  return ends;
}

TEST(FixedStepGill, OneStepKeepsTheRoundedCoefficients) {
  // dY/dt = -Y, one step of 0.1: 0.9048375000293 with Gill's coefficients rounded to
  // nine decimals (0.90483750000 with the exact ones; exp(-0.1) is 0.9048374180).
  EngineCase w;
  w.method() = 5;
  w.add_user_unit(1, 1, {1.0}, {}, {1.0});
  w.rc(5) = 0.1;
  w.tEnd = 0.1;
  w.call();
  EXPECT_EQ(w.status(), -2);
  EXPECT_NEAR(w.states[0], 0.9048375000293, 1e-13);
}

TEST(FixedStepGill, WholeStepsOfHmaxThenOneShorterStep) {
  // 2.5 steps of 0.2: steps at 0, 0.2 and 0.4, the last of 0.1, each evaluated at its
  // start, twice at its middle and at its end, after the three evaluations at 0 of the
  // spectral-radius estimate that holds the step to the method's stability (the rates
  // are constant: it settles on its second product). Nothing else counts: the same
  // states come out whatever the tolerances, first step and smallest step.
  std::vector<double> first;
  for (double setting : {1e-3, 1e-9}) {
    EngineCase w = constant_rate(5, 1.0);
    w.rc(5) = 0.2;
    w.rc(1) = setting;
    w.rc(2) = setting;
    w.rc(3) = setting;
    w.rc(4) = setting;
    w.tEnd = 0.5;
    w.call();
    EXPECT_EQ(w.status(), -2);
    EXPECT_EQ(w.tStart, 0.5);
    expect_times(
        {0.0, 0.0, 0.0, 0.0, 0.0, 0.1, 0.1, 0.2, 0.2, 0.3, 0.3, 0.4, 0.4, 0.45, 0.45, 0.5});
    if (first.empty()) first = w.states;
    EXPECT_EQ(w.states, first);
  }
  // A constant rate is not integrated exactly either: the rounded coefficients take a
  // share of 3.3e-10 off every step's increment.
  EXPECT_NEAR(first[0], 0.49999999983333332, 1e-16);
}

// A works at rest where the call starts, which its input then drives: a fast state that
// follows an input rising from 0 at the rate k, dY1/dt = -k (Y1 - t), beside a slow one at
// its equilibrium, dY2/dt = -0.5 (Y2 - 1), from (0, 1). Every derivative is 0 at the
// start, and the states lie in the slow mode alone. With k h = 5 each Gill step multiplies
// the fast state's error by 1 - 5 + 25/2 - 125/6 + 625/24 = 13.7, 13.7^10 = 2.3e11 over
// the ten steps: the call must be refused, as the same step on a works in motion is. With
// k h = 1 it runs, the fast state lagging the input, Y1 = t - (1 - e^(-k t)) / k, within
// Gill's error.
class RestingWorks : public velda::engine::OdeSystem {
public:
  explicit RestingWorks(double k) : k_(k) {}
  int32_t size() const override { return 2; }
  void derivatives(double t, const double* y, double* dy) override {
    dy[0] = -k_ * (y[0] - t);
    dy[1] = -0.5 * (y[1] - 1.0);
  }

private:
  double k_;
};

TEST(FixedStepGill, AWorksAtRestWhereTheCallStartsIsHeldToTheStabilityOfItsFastMode) {
  struct Case {
    double k;      // per hour
    int32_t flag;  // the call's outcome
  };
  for (const Case c : {Case{500.0, 5}, Case{100.0, -2}}) {
    RestingWorks works(c.k);
    double y[2] = {0.0, 1.0}, dy[2] = {}, gill[2] = {};
    double T = 0.0, H = 0.0;
    const double tOut = 0.1, hMax = 0.01;
    int32_t flag = 0;
    velda::engine::RKGFS(T, tOut, works, y, flag, H, hMax, {dy, gill});
    ASSERT_EQ(flag, c.flag) << "k " << c.k << ": Y1 " << y[0];
    if (flag == 5) {
      // Nothing stepped: the states and time as given.
      EXPECT_EQ(T, 0.0);
      EXPECT_EQ(y[0], 0.0);
      EXPECT_EQ(y[1], 1.0);
    } else {
      EXPECT_EQ(T, tOut);
      const double exact = tOut - (1.0 - std::exp(-c.k * tOut)) / c.k;
      EXPECT_NEAR(y[0], exact, 1e-3 * exact) << "k " << c.k;
      EXPECT_DOUBLE_EQ(y[1], 1.0);
    }
  }
}

TEST(CashKarp, TheRestBetweenOneAndTwoStepsIsTakenInTwoHalves) {
  // A proposed step of 1 for 1.5 hours: two halves of 0.75. Each trial evaluates at
  // H/5, 3H/10, 3H/5, H and 7H/8 and the accepted step at its end. A constant rate has
  // no error, so the second step would grow fivefold and is cut to land on the stop.
  EngineCase w = constant_rate(6, 1e-6);
  w.rc(1) = 1e-3;
  w.rc(3) = 1.0;
  w.rc(5) = 10.0;
  w.tEnd = 1.5;
  w.call();
  EXPECT_EQ(w.status(), -2);
  expect_times({0.0, 0.15, 0.225, 0.45, 0.75, 0.65625, 0.75, 0.9, 0.975, 1.2, 1.5, 1.40625, 1.5});
  EXPECT_NEAR(w.states[0], 1.5e-6, 1e-18);
}

TEST(Chebyshev, StepFittingSpreadsASmallRemainder) {
  struct Case {
    double distance, proposal, hmax;
    double step;
    bool last;
  };
  const Case cases[] = {
      {1.04, 1.0, 10.0, 1.04, true},   // 1.04 proposals: one last step
      {1.06, 1.0, 10.0, 0.53, false},  // 1.06 proposals: two equal steps
      {1.5, 2.0, 1.0, 1.0, false},     // a last step longer than HMAX is cut and not last
      {3.0, 1.0, 10.0, 1.0, false},    // a whole number of proposals
      {0.5, 1.0, 10.0, 0.5, true},     // less than one proposal
  };
  for (const Case& c : cases) {
    double H = c.proposal;
    bool last = !c.last;
    FIT(2.0, 2.0 + c.distance, H, last, c.hmax);
    EXPECT_NEAR(H, c.step, 1e-12) << c.distance << " / " << c.proposal;
    EXPECT_EQ(last, c.last) << c.distance << " / " << c.proposal;
  }
}

// A decay whose every evaluation writes its time and state into its outputs, as a unit
// writes the oxygen it transfers at the state it is given.
struct EchoedDecay : velda::engine::OdeSystem {
  double out[2] = {-1.0, -1.0};
  int32_t size() const override { return 1; }
  void derivatives(double t, const double* y, double* dy) override {
    dy[0] = -2.0 * y[0];
    out[0] = t;
    out[1] = y[0];
  }
  int32_t output_count() const override { return 2; }
  double* outputs() override { return out; }
  void output_pass(double t, const double* y) override {
    double dy = 0.0;
    derivatives(t, y, &dy);
  }
};

// The Chebyshev method's last evaluation of a step is at its last stage but one, short
// of the step's end: the outputs it hands back are those of the stop and the states
// returned, over one step or several, and over a step taken at the smallest step with
// its error reported.
TEST(Chebyshev, TheOutputsHandedBackAreThoseOfTheStatesReturned) {
  struct Case {
    double tout, hmin, rtol;
    int32_t flag;
  };
  const Case cases[] = {{0.1, 0.0, 1e-3, -2}, {2.0, 0.0, 1e-6, -2}, {1.0, 0.5, 1e-9, 4}};
  for (const Case& c : cases) {
    EchoedDecay sys;
    std::vector<double> y0(1), f0(1), yjm1(1), yjm2(1), xs(2);
    const velda::engine::RkcVectors w{y0.data(), f0.data(), yjm1.data(), yjm2.data(), xs.data()};
    double T = 0.0, y = 1.0, h = 0.05, hused = 0.0, rtol = c.rtol, atol = 1e-9;
    int32_t flag = 0;
    velda::engine::RKC(T, c.tout, sys, &y, flag, rtol, atol, h, c.hmin, 1.0, hused, w);
    EXPECT_EQ(flag, c.flag) << c.tout;
    EXPECT_EQ(sys.out[0], T) << c.tout;
    EXPECT_EQ(sys.out[1], y) << c.tout;
  }
}

// An age (dy/dt = 1 - y / 5, slow) beside a state following a sine fast (dy/dt =
// -50 (y - sin t)), from 0, and its exact solution after 48 h.
struct AgeAndFollower : velda::engine::OdeSystem {
  int32_t size() const override { return 2; }
  void derivatives(double t, const double* y, double* dy) override {
    dy[0] = 1.0 - 0.2 * y[0];
    dy[1] = -50.0 * (y[1] - std::sin(t));
  }
  static constexpr double kEnd = 48.0;
  static std::vector<double> exact() {
    const double k = 50.0, end = kEnd;
    return {5.0 * (1.0 - std::exp(-0.2 * end)),
            k * (k * std::sin(end) - std::cos(end)) / (k * k + 1.0) +
                k / (k * k + 1.0) * std::exp(-k * end)};
  }
  // The larger error of the two at the end, in weights of the tolerance (rtol = atol).
  static double in_tolerances(const double* y, double tolerance) {
    const std::vector<double> e = exact();
    double most = 0.0;
    for (int i = 0; i < 2; ++i)
      most = std::max(most, std::fabs(y[i] - e[i]) / (tolerance + tolerance * std::fabs(e[i])));
    return most;
  }
};

// A second-order step held to its tolerance at each step leaves an error at the end
// that grows as the steps multiply; held tighter below 1e-3 it stays in proportion to
// the tolerance. The age and its follower over 48 h in quarter-hour calls: measured in
// tolerances, the error is at most 0.05 at every tolerance and the same within a third
// from 1e-5 to 1e-9 (held at the tolerance itself it read 0.060, 0.34 and 1.6 at 1e-5,
// 1e-7 and 1e-9).
TEST(Chebyshev, TheErrorAtTheEndKeepsInProportionToTheTolerance) {
  std::vector<double> inTolerances;
  for (double tolerance : {1e-3, 1e-5, 1e-7, 1e-9}) {
    AgeAndFollower sys;
    std::vector<double> y0(2), f0(2), yjm1(2), yjm2(2), xs(1);
    const velda::engine::RkcVectors w{y0.data(), f0.data(), yjm1.data(), yjm2.data(), xs.data()};
    double T = 0.0, y[2] = {0.0, 0.0}, h = 0.01, hused = 0.0, rtol = tolerance, atol = tolerance;
    int32_t flag = 0;
    for (int call = 1; call <= 192; ++call) {
      velda::engine::RKC(T, 0.25 * call, sys, y, flag, rtol, atol, h, 0.0, 1e9, hused, w);
      ASSERT_EQ(flag, -2) << tolerance << " at " << T;
    }
    const double most = AgeAndFollower::in_tolerances(y, tolerance);
    EXPECT_LE(most, 0.05) << tolerance;
    inTolerances.push_back(most);
  }
  const auto [fewest, most] = std::minmax_element(inTolerances.begin() + 1, inTolerances.end());
  EXPECT_LE(*most, 1.33 * *fewest);
}

// RKC1996 by the same rule: the age and its follower over 48 h in quarter-hour calls of
// one integration end within 0.3 of a tolerance at every tolerance, the same within
// a third from 1e-5 to 1e-9 (held at the tolerance itself they read 0.94, 4.4 and 21 at
// 1e-5, 1e-7 and 1e-9).
TEST(Rkc1996, TheErrorAtTheEndKeepsInProportionToTheTolerance) {
  std::vector<double> inTolerances;
  for (double tolerance : {1e-3, 1e-5, 1e-7, 1e-9}) {
    AgeAndFollower sys;
    std::vector<double> work(velda::engine::rkc1996_work_length(2), 0.0);
    velda::engine::Rkc1996Memory memory;
    const int32_t options[4] = {1, 0, 0, 0};
    int32_t status = velda::engine::kRkc1996Start;
    double T = 0.0, y[2] = {0.0, 0.0};
    for (int call = 1; call <= 192; ++call) {
      velda::engine::RKC1996(2, y, T, 0.25 * call, tolerance, &tolerance, options, work.data(),
                             status, sys, memory);
      ASSERT_EQ(status, velda::engine::kRkc1996Reached) << tolerance << " at " << T;
      status = velda::engine::kRkc1996Continue;
    }
    const double most = AgeAndFollower::in_tolerances(y, tolerance);
    EXPECT_LE(most, 0.3) << tolerance;
    inTolerances.push_back(most);
  }
  const auto [fewest, most] = std::minmax_element(inTolerances.begin() + 1, inTolerances.end());
  EXPECT_LE(*most, 1.33 * *fewest);
}

// A step at the smallest step is taken where it meets the tolerance asked for, though
// not the tighter hold below 1e-3, and fails where it misses it. A decay at rate 2 from
// 1 with RTOL 1e-5 (held at 1e-6): its error at a step of 0.02 h is 8.1e-6, at 0.03 h
// 2.7e-5.
TEST(Chebyshev, AStepAtTheSmallestStepIsHeldToTheToleranceAskedFor) {
  struct Case {
    double hmin;
    int32_t flag;
    double reached;
  };
  const Case cases[] = {{0.02, -2, 1.0}, {0.03, 4, 0.03}};
  for (const Case& c : cases) {
    EchoedDecay sys;
    std::vector<double> y0(1), f0(1), yjm1(1), yjm2(1), xs(2);
    const velda::engine::RkcVectors w{y0.data(), f0.data(), yjm1.data(), yjm2.data(), xs.data()};
    double T = 0.0, y = 1.0, h = 0.05, hused = 0.0, rtol = 1e-5, atol = 1e-9;
    int32_t flag = 0;
    velda::engine::RKC(T, 1.0, sys, &y, flag, rtol, atol, h, c.hmin, 1.0, hused, w);
    EXPECT_EQ(flag, c.flag) << c.hmin;
    EXPECT_DOUBLE_EQ(T, c.reached) << c.hmin;
    EXPECT_NEAR(hused, c.hmin, 1e-12) << c.hmin;
  }
}

// The shortest step a call can take is the distance left cut into the most steps the
// step fitting counts (2^31 - 2), 4.7e-10 h of an hour, far above the smallest step of
// 1e-13 h. A state whose rate falls from 20,001 to 1 as it leaves 0 (a kink at the start),
// beside 399 idle states, carries an error in its first step in proportion to the step:
// at the shortest step it is beyond two of its weights, but the mean over the works is
// within the tolerance asked for, and the step is taken there as at the smallest step.
// Beside one idle state the mean misses it too, and the call fails at once with its
// step's error (4). Rejected as any step, the shortest came back at the same length
// until the call's budget ran out (5, no progress), on both.
TEST(Chebyshev, TheShortestStepACallCanCutIsItsSmallestStep) {
  struct KinkedStart : velda::engine::OdeSystem {
    int32_t n;
    double b;
    KinkedStart(int32_t states, double drop) : n(states), b(drop) {}
    int32_t size() const override { return n; }
    void derivatives(double, const double* y, double* dy) override {
      dy[0] = y[0] > 0.0 ? 1.0 : 1.0 + b;
      for (int32_t i = 1; i < n; ++i) dy[i] = 0.0;
    }
  };
  struct Case {
    int32_t states;
    int32_t flag;
  };
  const Case cases[] = {{400, -2}, {2, 4}};
  for (const Case& c : cases) {
    KinkedStart sys(c.states, 2e4);
    const auto n = static_cast<size_t>(c.states);
    std::vector<double> y(n, 0.0), y0(n), f0(n), yjm1(n), yjm2(n), xs(1);
    const velda::engine::RkcVectors w{y0.data(), f0.data(), yjm1.data(), yjm2.data(), xs.data()};
    double T = 0.0, h = 1e-3, hused = 0.0, rtol = 1e-3, atol = 1e-2;
    int32_t flag = 0;
    velda::engine::RKC(T, 1.0, sys, y.data(), flag, rtol, atol, h, 0.0, 1.0, hused, w);
    EXPECT_EQ(flag, c.flag) << c.states << " states";
    if (c.flag == -2) {
      EXPECT_EQ(T, 1.0);
      EXPECT_NEAR(y[0], 1.0, 1e-4);
    }
  }
}

TEST(Chebyshev, RatioOfDerivativesOfTheChebyshevPolynomial) {
  // T_3(x) = 4x^3 - 3x: T_3'/T_3'' = (12x^2 - 3) / (24x).
  for (double w0 : {1.0 + 2.0 / 117.0, 1.1, 2.0}) {
    EXPECT_NEAR(CHEB(3, w0), (12.0 * w0 * w0 - 3.0) / (24.0 * w0), 1e-12) << w0;
  }
}

TEST(StepDoubling, ScaleHalvesFromCallToCallWhenPassesAgreeAtOnce) {
  // Nothing moves: every pass is one step to the stop and two passes agree at once, so
  // the scale, 10 at the start of a run, doubles once and is quartered. The last step
  // reports the stretch over the scale that the next call starts from; the scale never
  // falls below 1.
  EngineCase w = constant_rate(14, 0.0);
  w.rc(1) = 1e-6;
  int32_t before = 10;  // the scale every run starts from
  for (int call = 0; call < 40 && (call < 3 || before > 1); ++call) {
    w.tEnd = w.tStart + 2.0;
    w.call();
    ASSERT_EQ(w.status(), -2);
    const double after = 2.0 / w.rc(6);
    EXPECT_DOUBLE_EQ(after, std::max(before / 2, 1));
    before = static_cast<int32_t>(after);
  }
  EXPECT_EQ(before, 1);
}

TEST(StepDoubling, PassesThatRepeatEachOtherAreNoCheckAndConvergingPassesEndTheCall) {
  // One quarter-hour call of dY/dt = -k Y at rtol = atol = 1e-8, against Y0 exp(-k t).
  // From 1e6 at k = 32.3 the scale of 10 halves its target changes once and goes to the
  // stop in one step; the scale of 20 takes that same step, and the two once agreed on
  // -5.5e5. From 1 at k = 40 the halved midpoint lands on 0, whose rate of 0 let the step
  // go to the stop unmoved at both scales. At k = 44.3 the passes agree at a scale of
  // 1.3e6: the call takes 1.3e6 evaluations, more than its budget counted in evaluations.
  struct Case {
    double k, y0;
  };
  for (const Case c : {Case{32.3, 1e6}, Case{40.0, 1.0}, Case{44.3, 1e6}}) {
    EngineCase w;
    w.method() = 14;
    w.add_user_unit(1, 1, {c.k}, {}, {c.y0});
    w.rc(1) = w.rc(2) = 1e-8;
    w.tEnd = 0.25;
    w.call();
    const double exact = c.y0 * std::exp(-c.k * 0.25);
    EXPECT_EQ(w.status(), -2) << c.k;
    EXPECT_NEAR(w.states[0], exact, 1e-8 + 1e-8 * exact) << c.k;
  }
  test_user_log()->derivativeTimes.clear();
}

TEST(DormandPrince, AnErrorOfZeroGrowsTheStepTenfold) {
  // Without motion the first step is estimated at 1e-6 hour; every accepted step then
  // proposes ten times itself, and the one that would pass the stop is cut to it.
  EngineCase w = constant_rate(34, 0.0);
  w.rc(2) = 1e-9;
  w.call();
  EXPECT_EQ(w.status(), -2);
  ASSERT_GE(times().size(), 3u);
  EXPECT_EQ(times()[1], 0.0);   // the first stage at the start of the call
  EXPECT_EQ(times()[2], 1e-6);  // the Euler step of the first-step estimate
  const std::vector<double> ends = doubled_times();
  const double expected[] = {1e-6, 1.1e-5, 1.11e-4, 1.111e-3, 1.1111e-2, 0.111111, 1.0};
  ASSERT_EQ(ends.size(), std::size(expected));
  for (std::size_t i = 0; i < ends.size(); ++i) EXPECT_NEAR(ends[i], expected[i], 1e-15);
}

TEST(KuttaMerson, AnErrorOfZeroTakesHmaxAndEveryRunStartsWithItsOwnStep) {
  // Each attempt evaluates at x, x + h/3 (twice), x + h/2 and x + h. Without motion
  // every new step is HMAX. A run started after one that ended on HMAX still starts
  // with its own first step, 1e-3, then goes on with HMAX to the stop.
  EngineCase first = constant_rate(17, 0.0);
  first.rc(2) = 1e-9;
  first.rc(5) = 0.25;
  first.call();
  EXPECT_EQ(first.status(), -2);

  EngineCase w = constant_rate(17, 0.0);
  w.rc(2) = 1e-9;
  w.rc(3) = 1e-3;
  w.rc(5) = 0.25;
  w.tEnd = 0.5;
  w.call();
  EXPECT_EQ(w.status(), -2);
  std::vector<double> expected = {0.0};  // the start call's own evaluation
  double x = 0.0;
  for (double h : {1e-3, 0.25, 0.249}) {
    for (double t : {x, x + h / 3, x + h / 3, x + h / 2, x + h}) expected.push_back(t);
    x += h;
  }
  expect_times(expected);
}

// Merson's estimate is exact only where the rates are linear; on a nonlinear works a run at
// 1e-3 must still end within its tolerance, every state within 1e-3 of its value and 1e-6
// (an estimate held too small lets steps grow until they are not): dY/dt = 0.9 Y^2 from 1,
// whose Y = 1 / (1 - 0.9 t) is 10 after an hour, and the Van der Pol oscillator with
// eps 1 from (2, 0) over ten hours against a run at 1e-11.
TEST(KuttaMerson, ANonlinearWorksEndsWithinTheRunsTolerance) {
  constexpr double rtol = 1e-3, atol = 1e-6;
  const auto run = [](int32_t model, double k, std::vector<double> y0, int hours, double r,
                      double a) {
    EngineCase w;
    w.method() = 17;
    w.add_user_unit(model, static_cast<int32_t>(y0.size()), {k}, {}, y0);
    w.rc(1) = r;
    w.rc(2) = a;
    for (int hour = 0; hour < hours; ++hour) {
      w.tEnd = w.tStart + 1.0;
      w.call();
      EXPECT_EQ(w.status(), -2) << "model " << model << ", hour " << hour + 1;
    }
    return w.states;
  };
  const struct {
    const char* what;
    std::vector<double> end, reference;
  } works[] = {
      {"Y' = 0.9 Y^2", run(14, 0.9, {1.0}, 1, rtol, atol), {10.0}},
      {"Van der Pol", run(10, 1.0, {2.0, 0.0}, 10, rtol, atol),
       run(10, 1.0, {2.0, 0.0}, 10, 1e-11, 1e-13)},
  };
  for (const auto& w : works)
    for (std::size_t i = 0; i < w.end.size(); ++i)
      EXPECT_NEAR(w.end[i], w.reference[i], rtol * std::fabs(w.reference[i]) + atol)
          << w.what << ", state " << i + 1;
}

// dY/dt = -k Y as a plain system.
struct FastDecay : velda::engine::OdeSystem {
  double k;
  explicit FastDecay(double rate) : k(rate) {}
  int32_t size() const override { return 1; }
  void derivatives(double, const double* y, double* dy) override { dy[0] = -k * y[0]; }
};

// A segment shorter than the smallest step (a unit's switch just ahead): the default
// method's retry after a rejected trial is held to the smallest step only as far as the
// stop. On dY/dt = -1e5 Y the trial over the 0.5 ms segment fails (h k = 50); the retry
// lands on the stop, taken with its error reported (4), where the smallest step of 1 ms
// used to carry it to 1 ms, past the stop.
TEST(DefaultMethod, ARetryInASegmentShorterThanTheSmallestStepEndsOnTheStop) {
  FastDecay sys(1e5);
  std::vector<double> k1(1), k2(1), k3(1), ys(1);
  const velda::engine::Rk23Vectors w{k1.data(), k2.data(), k3.data(), ys.data(), nullptr};
  velda::engine::Rk23Memory mem;
  double y = 1.0, T = 0.0, h = 0.01, hused = 0.0;
  const double tout = 5e-4, hmin = 1e-3, hmax = 1.0;
  sys.derivatives(T, &y, k1.data());
  velda::engine::rk23_prepare_start(T, sys, &y, k1.data(), w, mem);
  int32_t flag = -1;  // exact stops
  velda::engine::RK23(T, tout, sys, &y, flag, 1e-6, 1e-6, h, hmin, hmax, hused, w, mem);
  EXPECT_EQ(T, tout);
  EXPECT_EQ(flag, 4);
  EXPECT_EQ(hused, tout);
  // A milder rate passes the test over the segment at once: the stop with success.
  FastDecay mild(1.0);
  y = 1.0, T = 0.0, h = 0.01;
  mild.derivatives(T, &y, k1.data());
  velda::engine::rk23_prepare_start(T, mild, &y, k1.data(), w, mem);
  flag = -1;
  velda::engine::RK23(T, tout, mild, &y, flag, 1e-6, 1e-6, h, hmin, hmax, hused, w, mem);
  EXPECT_EQ(T, tout);
  EXPECT_EQ(flag, -2);
  EXPECT_NEAR(y, std::exp(-tout), 1e-9);
}

// dY/dt = Y^2 as a plain system: from Y = 1 at t = 0 its solution is 1 / (1 - t).
struct Blowup : velda::engine::OdeSystem {
  int32_t size() const override { return 1; }
  void derivatives(double, const double* y, double* dy) override { dy[0] = y[0] * y[0]; }
};

// The default method's step is of third order and its estimate the distance to a
// second-order state beside it: one step of h from Y = 1 on dY/dt = Y^2 is off the exact
// 1 / (1 - h) by less than h^4 (16 times less at half the step), and a call from 0 to 0.5
// at 1e-7 ends 0.28 of a tolerance off the exact 2. A step of second order, whose error
// is of the size of its estimate, was off by h^3 / 12 and ended the call 25 tolerances off.
TEST(DefaultMethod, ItsStepIsOfThirdOrderAndItsCallEndsWithinItsTolerances) {
  Blowup sys;
  std::vector<double> k1(1), k2(1), k3(1), ys(1);
  const velda::engine::Rk23Vectors w{k1.data(), k2.data(), k3.data(), ys.data(), nullptr};
  double off[2];
  for (int halved = 0; halved < 2; ++halved) {
    const double h = halved ? 0.005 : 0.01;
    double y = 1.0;
    ys[0] = 1.0;
    sys.derivatives(0.0, &y, k1.data());
    velda::engine::RK23STEP(0.0, h, sys, w, &y);
    off[halved] = std::fabs(y - 1.0 / (1.0 - h));
    EXPECT_LT(off[halved], 2.0 * std::pow(h, 4)) << h;
  }
  EXPECT_GT(off[0] / off[1], 14.0);

  velda::engine::Rk23Memory mem;
  double y = 1.0, T = 0.0, h = 1e-3, hused = 0.0;
  sys.derivatives(T, &y, k1.data());
  velda::engine::rk23_prepare_start(T, sys, &y, k1.data(), w, mem);
  int32_t flag = -1;
  velda::engine::RK23(T, 0.5, sys, &y, flag, 1e-7, 1e-7, h, 1e-12, 1.0, hused, w, mem);
  EXPECT_EQ(flag, -2);
  EXPECT_EQ(T, 0.5);
  EXPECT_LT(std::fabs(y - 2.0) / (1e-7 + 1e-7 * 2.0), 1.0);
}

}  // namespace
