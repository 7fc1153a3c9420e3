// The order and step control of the two extrapolation methods, SEULEX (33) and SODEX (32),
// called directly on one equation: the number of columns the first step aims at for the
// tolerances, the sub-steps of each column, the work model in the work array with the costs
// of its slots, and the step that the work model proposes after a step accepted at column 2.
//
// y' = c - y from y = 1 with a first step of 10 and c = 1000: every column's error is far
// above 1 and far below what would abandon it, so the first attempt computes exactly the
// columns 1 to k it aims at and is rejected there (the window column k + 1 is never
// reached); a step limit of 1 then ends the call on the retry.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "integrators/implicit_frame.h"
#include "integrators/seulex.h"
#include "integrators/sodex.h"

namespace velda::engine {
namespace {

class Relaxation : public OdeSystem {
public:
  explicit Relaxation(double c) : c_(c) {}
  int32_t size() const override { return 1; }
  void derivatives(double t, const double* y, double* dy) override {
    if (!accepts) times.push_back(t);
    dy[0] = c_ - y[0];
  }
  void accepted(double, const double*, int64_t steps) override { accepts += steps; }
  void rejected(int64_t trials) override { rejections += trials; }
  std::vector<double> times;  // of the evaluations up to the first accepted step
  int64_t accepts = 0, rejections = 0;

private:
  double c_;
};

// One call of SEULEX (33) or SODEX (32) from t = 0 on the work lengths the engine gives.
struct Call {
  int32_t method;
  double rtol, atol, h, t = 0.0;
  std::vector<double> y{1.0}, work;
  std::vector<int32_t> iwork;
  int32_t result = 0;
  Call(int32_t m, double r, double a, double h0) : method(m), rtol(r), atol(a), h(h0) {
    const bool sodex = m == 32;
    work.assign(sodex ? 2 + 15 + 31 : 2 + 112 + 68, 0.0);
    iwork.assign(sodex ? 2 + 10 : 3 + 32, 0);
    iwork[1] = 1;  // one step
  }
  void run(OdeSystem& system, double tEnd) {
    ImplicitFrame frame{&system, nullptr};
    int32_t ml = 1, mu = 1;
    const auto lw = static_cast<int32_t>(work.size());
    const auto liw = static_cast<int32_t>(iwork.size());
    if (method == 32)
      SODEX(1, 1, t, y.data(), tEnd, h, &rtol, &atol, 0, ml, mu, work.data(), lw, iwork.data(), liw,
            result, frame);
    else
      SEULEX(1, 1, t, y.data(), tEnd, h, &rtol, &atol, 0, ml, mu, work.data(), lw, iwork.data(),
             liw, result, frame);
  }
  // The partitions of the work arrays for N = 1 (1-based element J of each block).
  int32_t kmax() const { return iwork[2] != 0 ? iwork[2] : (method == 32 ? 6 : 12); }
  int64_t hh(int j) const { return (method == 32 ? 13 + 9 : 20 + 8) + j - 1; }
  double HH(int j) const { return work[static_cast<size_t>(hh(j))]; }
  double W(int j) const { return work[static_cast<size_t>(hh(j) + kmax())]; }
  double A(int j) const { return work[static_cast<size_t>(hh(j) + 2 * kmax())]; }
  std::vector<int32_t> NJ() const {
    const auto first = iwork.begin() + (method == 32 ? 4 + 1 : 20 + 1);
    return {first, first + kmax()};
  }
  // SEULEX's counters of the call, IWORK(14 + k).
  int32_t statistic(int k) const { return iwork[static_cast<size_t>(13 + k)]; }
};

// The sub-steps of each row of SODEX's first attempt, from the derivative evaluations
// beyond the step start: every row's last sub-step ends at the step's end h.
std::vector<int> rows_of(const std::vector<double>& times, double h) {
  std::vector<int> rows;
  int n = 0;
  for (double t : times) {
    if (t < 1e-6) continue;  // the step start, the Jacobian and the time derivative
    ++n;
    if (t == h) {
      rows.push_back(n);
      n = 0;
    }
  }
  return rows;
}

// The first attempt from y = 1 on y' = 1000 - y with a step of 10 towards 100, with
// `columns` in IWORK(3), which the step limit of 1 ends on its retry.
Call first_attempt(int32_t method, double rtol, double atol, int32_t columns, OdeSystem& system) {
  Call call(method, rtol, atol, 10.0);
  call.iwork[2] = columns;
  call.run(system, 100.0);
  EXPECT_EQ(call.result, -2);
  EXPECT_EQ(call.t, 0.0);
  return call;
}

// The work model `work` of every column, and the work per unit step of the k columns
// computed (column 1 never proposes a step).
void expect_work(const Call& call, const std::vector<double>& work, int k) {
  for (int j = 1; j <= call.kmax(); ++j)
    EXPECT_EQ(call.A(j), work[static_cast<size_t>(j - 1)]) << "A(" << j << ")";
  EXPECT_EQ(call.W(1), 1e30);
  for (int j = 2; j <= k; ++j) EXPECT_DOUBLE_EQ(call.W(j) * call.HH(j), call.A(j)) << j;
}

TEST(ExtrapolationControl, SeulexFirstStepAimsAtTheColumnsOfTheTolerance) {
  // k = max(2, min(kmax - 2, trunc(-0.6 log10(RTOL + ATOL) + 1.5))); sequence 2, whose
  // column J takes NJ(J) sub-steps and, in columns 1 and 2, one evaluation more for the
  // contraction estimate.
  const struct {
    double rtol, atol;
    int32_t kmax, k;
  } cases[] = {{1e-2, 1e-2, 0, 2},
               {1e-3, 1e-6, 0, 3},
               {1e-6, 1e-6, 0, 4},
               {1e-8, 1e-8, 0, 6},
               {1e-8, 1e-8, 5, 3}};
  const std::vector<int32_t> sequence = {2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rtol << " " << c.atol << " kmax " << c.kmax);
    Relaxation system(1000.0);
    const Call call = first_attempt(33, c.rtol, c.atol, c.kmax, system);
    EXPECT_EQ(call.NJ(), std::vector<int32_t>(sequence.begin(), sequence.begin() + call.kmax()));
    int32_t substeps = 0;
    for (int j = 0; j < c.k; ++j) substeps += sequence[static_cast<size_t>(j)];
    EXPECT_EQ(call.statistic(5), c.k) << "factorisations: one per column";
    EXPECT_EQ(call.statistic(0), substeps + 2) << "evaluations";
    EXPECT_EQ(call.statistic(2), 1);
    EXPECT_EQ(call.statistic(3), 0);
    EXPECT_EQ(call.statistic(4), 1);
    // Work of the columns 1 to J: COSTJAC + NJ(1) COSTSUBSTEP + COSTDEC, then (NJ(J) - 1)
    // COSTSUBSTEP + COSTDEC more for each column, with the costs 5, 1 + 1, 1.
    expect_work(call, {10, 15, 22, 33, 48, 71, 102, 149, 212, 307, 434, 625}, c.k);
  }
}

// Evaluation 2, Jacobian 3, factorisation 0.5, solve 1 in WORK(10) to WORK(13): an
// evaluation with its solve costs 3. SEULEX's column J adds NJ(J) - 1 of them beyond the
// first column's NJ(1), SODEX's row J adds NJ(J) beyond the first row's NJ(1) + 1.
TEST(ExtrapolationControl, TheWorkModelTakesTheCostsOfItsSlots) {
  const struct {
    int32_t method, columns;
    std::vector<double> work;
  } cases[] = {{33, 5, {9.5, 16.0, 25.5, 41.0, 62.5}},
               {32, 0, {12.5, 31.0, 61.5, 104.0, 170.5, 273.0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    Relaxation system(1000.0);
    Call call(c.method, 1e-3, 1e-6, 10.0);
    call.iwork[2] = c.columns;
    call.work[9] = 2.0, call.work[10] = 3.0, call.work[11] = 0.5, call.work[12] = 1.0;
    call.run(system, 100.0);
    expect_work(call, c.work, 3);
  }
}

TEST(ExtrapolationControl, SodexFirstStepAimsAtTheRowsOfTheTolerance) {
  // k = max(2, min(KM - 1, trunc(1.5 - 0.6 log10(RTOL + ATOL)))); row J takes NJ(J)
  // sub-steps of 2, 6, 10, 14, 22, 34.
  const struct {
    double rtol, atol;
    int32_t km, k;
  } cases[] = {{1e-3, 1e-2, 0, 2}, {1e-4, 1e-6, 0, 3}, {1e-5, 1e-7, 0, 4},
               {1e-6, 1e-8, 0, 5}, {5e-9, 5e-9, 0, 5}, {1e-6, 1e-8, 4, 3}};
  const std::vector<int32_t> sequence = {2, 6, 10, 14, 22, 34};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rtol << " " << c.atol << " KM " << c.km);
    Relaxation system(1000.0);
    const Call call = first_attempt(32, c.rtol, c.atol, c.km, system);
    EXPECT_EQ(call.NJ(), std::vector<int32_t>(sequence.begin(), sequence.begin() + call.kmax()));
    EXPECT_EQ(rows_of(system.times, 10.0),
              std::vector<int>(sequence.begin(), sequence.begin() + c.k));
    EXPECT_EQ(system.rejections, 1);
    // A(1) = COSTJAC + (NJ(1) + 1) COSTSUBSTEP + COSTDEC, then NJ(J) COSTSUBSTEP + COSTDEC
    // more for each row, with the costs 5, 1 + 1, 1.
    expect_work(call, {12, 25, 46, 75, 120, 189}, c.k);
  }
}

// A step accepted at column 2 while the first target is 3: the next aims at 3 columns, and
// since W(2) < ORDERUP W(1) = 0.9e30 always holds, its step is HH(2) A(4) / A(2), the work
// of one column more than the target over that of the column reached.
TEST(ExtrapolationControl, AcceptedAtColumnTwoTheNextStepGrowsByTheWorkModel) {
  const struct {
    int32_t method;
    double rtol, atol, growth;
  } cases[] = {{33, 1e-3, 1e-6, 33.0 / 15.0}, {32, 1e-4, 1e-6, 75.0 / 25.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    Relaxation system(0.0);  // y' = -y
    Call call(c.method, c.rtol, c.atol, 1e-3);
    call.run(system, 1.0);
    EXPECT_EQ(call.result, -2);
    EXPECT_EQ(call.t, 1e-3);
    if (c.method == 33) EXPECT_EQ(call.statistic(5), 2);
    else EXPECT_EQ(rows_of(system.times, 1e-3), (std::vector<int>{2, 6}));
    EXPECT_NEAR(call.h, call.HH(2) * c.growth, 1e-15 * call.h);
  }
}

// Y' = -Y^2 from Y = 1, whose solution is 1 / (1 + t), beside `idle` states that never
// change: their errors are 0, and in the mean over all the states the one state's error
// would count a fraction of its weight.
class DecayBesideIdleStates : public OdeSystem {
public:
  explicit DecayBesideIdleStates(int32_t idle) : n_(idle + 1) {}
  int32_t size() const override { return n_; }
  void derivatives(double, const double* y, double* dy) override {
    dy[0] = -y[0] * y[0];
    for (int32_t i = 1; i < n_; ++i) dy[i] = 0.0;
  }

private:
  int32_t n_;
};

// SEULEX's step passes only where the one state that changes is within its tolerances,
// however many idle states beside it pull the mean over the states down: from 0 to 4 at
// 1e-7 it ends within a tolerance of the exact 0.2 on its own (0.23) and beside 399 idle
// states (0.30), where the mean alone let the state carry 20 of its weights a step and
// ended 3.7 tolerances off.
TEST(ExtrapolationControl, SeulexHoldsOneStateToItsTolerancesBesideIdleOnes) {
  for (const int32_t idle : {0, 399}) {
    SCOPED_TRACE(idle);
    DecayBesideIdleStates system(idle);
    const int32_t n = idle + 1;
    std::vector<double> y(static_cast<size_t>(n), 1.0);
    std::vector<double> work(static_cast<size_t>(2 * n * n + 112 * n + 68), 0.0);
    std::vector<int32_t> iwork(static_cast<size_t>(3 * n + 32), 0);
    double t = 0.0, h = 1e-3, rtol = 1e-7, atol = 1e-7;
    int32_t ml = n, mu = n, result = 0;
    ImplicitFrame frame{&system, nullptr};
    SEULEX(n, 1, t, y.data(), 4.0, h, &rtol, &atol, 0, ml, mu, work.data(),
           static_cast<int32_t>(work.size()), iwork.data(), static_cast<int32_t>(iwork.size()),
           result, frame);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(t, 4.0);
    const double exact = 0.2;
    const double tolerances = std::fabs(y[0] - exact) / (atol + rtol * exact);
    EXPECT_LT(tolerances, 1.0);
  }
}

}  // namespace
}  // namespace velda::engine
