// Step rules of the implicit one-step methods, called directly on one or two equations
// where each rule shows by itself: SODEX's extrapolation of its second row and the maximal
// step it holds its rows' proposals to, the order that SEULEX and SODEX drop to after an
// accepted step, and the bounds of SDIRK4's step ratio.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "integrators/implicit_frame.h"
#include "integrators/sdirk4.h"
#include "integrators/seulex.h"
#include "integrators/sodex.h"

namespace velda::engine {
namespace {

// y' = f(t, y) for one equation; the times of the accepted steps are kept.
class Scalar : public OdeSystem {
public:
  explicit Scalar(std::function<double(double, double)> f) : f_(std::move(f)) {}
  int32_t size() const override { return 1; }
  void derivatives(double t, const double* y, double* dy) override { dy[0] = f_(t, y[0]); }
  void accepted(double t, const double*, int64_t) override { times.push_back(t); }
  std::vector<double> times;

private:
  std::function<double(double, double)> f_;
};

// Row J of the linearly implicit mid-point rule with its smoothing step on y' = -y, with
// M sub-steps of h / M from y0 and the exact Jacobian -1: E = 1/hs + 1, the first
// increment solves -y0, every further one 2 (f - DEL/hs), the smoothing step f - DEL/hs.
double midpoint_row(double y0, double h, int M) {
  const double hs = h / M, rs = 1.0 / hs, e = rs + 1.0;
  double yh = y0, del = -y0 / e, dyh = 0.0;
  for (int mm = 1; mm <= M; ++mm) {
    yh += del;
    dyh = -yh;
    if (mm == M) break;
    dyh = 2.0 * (dyh - rs * del) / e;
    del += dyh;
  }
  dyh = (dyh - rs * del) / e;
  return yh + dyh;
}

// One step of SODEX over the whole segment [0, h] on y' = -y from y = 1, accepted at its
// second row: the result is the second row's entry extrapolated with the first's over
// f = (NJ(2) / NJ(1))^2 - 1 = (6 / 2)^2 - 1 = 8, T = T2 + (T2 - T1) / 8. A rounding unit
// of 2^-52 makes the difference Jacobian's increment 2^-26, so that it is exactly -1.
TEST(StepRules, SodexExtrapolatesItsSecondRowOverEight) {
  for (const double h : {0.5, 0.2}) {
    SCOPED_TRACE(h);
    Scalar system([](double, double y) { return -y; });
    std::vector<double> work(2 + 15 + 31, 0.0);
    std::vector<int32_t> iwork(2 + 10, 0);
    work[0] = std::ldexp(1.0, -52);
    iwork[2] = 3;  // three rows: the first step aims at two
    double t = 0.0, H = h, y = 1.0, rtol = 1e-2, atol = 1e-2;
    int32_t ml = 1, mu = 1, result = 0;
    ImplicitFrame frame{&system, nullptr};
    SODEX(1, 1, t, &y, h, H, &rtol, &atol, 0, ml, mu, work.data(),
          static_cast<int32_t>(work.size()), iwork.data(), static_cast<int32_t>(iwork.size()),
          result, frame);
    ASSERT_EQ(result, 1);
    ASSERT_EQ(system.times, std::vector<double>{h});
    const double T1 = midpoint_row(1.0, h, 2), T2 = midpoint_row(1.0, h, 6);
    ASSERT_GT(std::fabs(T2 - T1), 1e-4);
    EXPECT_NEAR(y, T2 + (T2 - T1) / 8.0, 1e-14);
    // The extrapolation removes the rows' leading error: closer to exp(-h) than either row.
    EXPECT_LT(std::fabs(y - std::exp(-h)), 0.1 * std::fabs(T2 - std::exp(-h)));
  }
}

// SODEX under a maximal step (WORK(2)) of 0.05 on y' = -y over [0, 1], where the higher rows
// would propose more: each row's proposal HH(J) (WORK(14 + 9N), six rows)
// is held to the maximal step, and so is every accepted step.
TEST(StepRules, SodexHoldsEveryRowsProposalToTheMaximalStep) {
  constexpr double kMaxStep = 0.05;
  Scalar system([](double, double y) { return -y; });
  std::vector<double> work(2 + 15 + 31, 0.0);
  std::vector<int32_t> iwork(2 + 10, 0);
  work[1] = kMaxStep;
  double t = 0.0, H = 0.01, y = 1.0, rtol = 1e-6, atol = 1e-6;
  int32_t ml = 1, mu = 1, result = 0;
  ImplicitFrame frame{&system, nullptr};
  SODEX(1, 1, t, &y, 1.0, H, &rtol, &atol, 0, ml, mu, work.data(),
        static_cast<int32_t>(work.size()), iwork.data(), static_cast<int32_t>(iwork.size()), result,
        frame);
  ASSERT_EQ(result, 1);
  EXPECT_NEAR(y, std::exp(-1.0), 1e-3);
  ASSERT_GE(system.times.size(), 20u);
  double before = 0.0;
  for (const double at : system.times) {
    EXPECT_LE(at - before, kMaxStep * (1.0 + 1e-12)) << at;
    before = at;
  }
  int proposed = 0;
  double largest = 0.0;
  for (int j = 1; j <= 6; ++j) {
    const double hh = work[static_cast<size_t>(22 + j - 1)];
    EXPECT_GE(hh, 0.0) << "row " << j;
    EXPECT_LE(hh, kMaxStep) << "row " << j;
    if (hh > 0.0) ++proposed;
    largest = std::max(largest, hh);
  }
  EXPECT_GE(proposed, 2);
  EXPECT_EQ(largest, kMaxStep) << "a row that would propose more proposes the maximal step";
}

// y1' = sin t - y1, y2' = 50 (cos t - y2) from (1, 0) with a first step of 0.001 towards 10,
// tolerances `tol`, at most `steps` steps: the call ends with -2 at the start of the step
// after the last, handing back the step the last acceptance chose.
struct Forced : OdeSystem {
  int32_t size() const override { return 2; }
  void derivatives(double t, const double* y, double* dy) override {
    dy[0] = std::sin(t) - y[0];
    dy[1] = 50.0 * (std::cos(t) - y[1]);
  }
  void accepted(double t, const double*, int64_t) override { last = t; }
  double last = 0.0;
};

struct Extrapolation {
  int32_t method;
  std::vector<double> work;
  std::vector<int32_t> iwork;
  double t = 0.0, h = 1e-3;
  int32_t result = 0;
  Forced system;
  Extrapolation(int32_t m, double tol, int32_t steps) : method(m) {
    const int n = 2;
    work.assign(m == 32 ? 2 * n * n + 15 * n + 31 : 2 * n * n + 112 * n + 68, 0.0);
    iwork.assign(m == 32 ? 2 * n + 10 : 3 * n + 32, 0);
    iwork[1] = steps;
    std::vector<double> y = {1.0, 0.0};
    double rtol = tol, atol = tol;
    int32_t ml = n, mu = n;
    ImplicitFrame frame{&system, nullptr};
    const auto lw = static_cast<int32_t>(work.size()), liw = static_cast<int32_t>(iwork.size());
    if (m == 32)
      SODEX(n, 1, t, y.data(), 10.0, h, &rtol, &atol, 0, ml, mu, work.data(), lw, iwork.data(), liw,
            result, frame);
    else
      SEULEX(n, 1, t, y.data(), 10.0, h, &rtol, &atol, 0, ml, mu, work.data(), lw, iwork.data(),
             liw, result, frame);
  }
  // HH(j) and W(j) for two equations: SODEX's from WORK(14 + 9N) with 6 rows, SEULEX's from
  // WORK(21 + 8N) with 12 columns.
  double HH(int j) const { return work[static_cast<size_t>((method == 32 ? 31 : 36) + j - 1)]; }
  double W(int j) const { return work[static_cast<size_t>((method == 32 ? 37 : 48) + j - 1)]; }
};

// A step accepted at column (row) kc no later than its target k, whose column kc - 1 did
// its work per unit step for less than ORDERDOWN = 0.9 of column kc's and column kc did
// not for less than 0.9 of column kc - 1's: the next step drops to kc - 1 columns, with
// the step column kc - 1 proposed. SODEX's fourth step at the tolerance 1e-3 is accepted
// at row 3 of a target 4; SEULEX's sixth at 1e-5 at column 5 of a target 6.
TEST(StepRules, AfterAnAcceptedStepTheOrderDropsWhereTheLowerColumnWorksLess) {
  const struct {
    int32_t method;
    double tol;
    int32_t steps, kc;
  } cases[] = {{32, 1e-3, 4, 3}, {33, 1e-5, 6, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    const Extrapolation call(c.method, c.tol, c.steps);
    ASSERT_EQ(call.result, -2);
    ASSERT_EQ(call.t, call.system.last);
    ASSERT_LT(call.W(c.kc - 1), 0.9 * call.W(c.kc));
    ASSERT_GE(call.W(c.kc), 0.9 * call.W(c.kc - 1));
    ASSERT_GT(std::fabs(call.HH(c.kc) - call.HH(c.kc - 1)), 0.1 * call.HH(c.kc - 1));
    EXPECT_EQ(call.h, call.HH(c.kc - 1));
  }
}

// One call of SDIRK4 on one equation from t = 0 towards 4, a first step of 0.01.
std::vector<double> sdirk4_steps(Scalar& system) {
  std::vector<double> work(2 + 12 + 7, 0.0);
  std::vector<int32_t> iwork(2 + 4, 0);
  double t = 0.0, h = 0.01, y = 1.0, rtol = 1e-6, atol = 1e-6;
  int32_t ml = 1, mu = 1, result = 0;
  Sdirk4Memory memory;
  ImplicitFrame frame{&system, nullptr};
  SDIRK4(1, t, &y, 4.0, h, &rtol, &atol, 0, ml, mu, work.data(), static_cast<int32_t>(work.size()),
         iwork.data(), static_cast<int32_t>(iwork.size()), result, memory, frame);
  EXPECT_EQ(result, 1);
  return system.times;
}

// SDIRK4's step ratio stays within [0.25, 4]. On y' = 0 the error is at its floor and every
// step grows fourfold: 0.01, 0.04, 0.16 end at 0.01, 0.05 and 0.21. The next, 0.64, meets a
// rate that jumps to 1000 at t = 0.5 and is rejected far beyond its tolerance; its retry is
// a quarter of it, 0.16, which ends before the jump at 0.37.
TEST(StepRules, Sdirk4StepRatioWithinAQuarterAndFour) {
  Scalar system([](double t, double) { return t < 0.5 ? 0.0 : 1000.0; });
  const std::vector<double> times = sdirk4_steps(system);
  const std::vector<double> first = {0.01, 0.05, 0.21, 0.37};
  ASSERT_GE(times.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_NEAR(times[i], first[i], 1e-12) << i;
}

}  // namespace
}  // namespace velda::engine
