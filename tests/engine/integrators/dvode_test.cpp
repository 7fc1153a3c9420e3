// DVODE (methods 9, 10 and 11): its coefficients for equal and unequal steps, the work
// lengths and refusals of its driver, its first-call and step-limit edges, and Robertson's
// reactions through the engine call, continued across calls and restarted after a change.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "block_systems.h"
#include "common/smooth_switch.h"
#include "driver/driver_state.h"
#include "engine_fixture.h"
#include "integrators/dvode.h"
#include "linalg/sparse_newton.h"
#include "test_user_models.h"

namespace {

using velda::engine::DvodeMemory;
using velda::engine::SparseNewton;

// --- Coefficients ---

struct CoefficientCase {
  int32_t meth, q;
  double h, tau;  // every TAU equal
  std::vector<double> el;
  double tq[5];
};

TEST(DvodeCoefficients, MatchTheTablesForEqualAndUnequalSteps) {
  const CoefficientCase cases[] = {
      {2, 1, 1, 1, {1, 1}, {0, 2, 4.5, 0.2, 2}},
      {2, 2, 1, 1, {1, 1.5, 0.5}, {1, 4.5, 22.0 / 3, 0.45, 6}},
      {2, 3, 1, 1, {1, 11.0 / 6, 1, 1.0 / 6}, {0.75, 22.0 / 3, 125.0 / 12, 11.0 / 15, 24}},
      {2,
       4,
       1,
       1,
       {1, 25.0 / 12, 35.0 / 24, 5.0 / 12, 1.0 / 24},
       {11.0 / 36, 125.0 / 12, 13.7, 25.0 / 24, 120}},
      {2,
       5,
       1,
       1,
       {1, 137.0 / 60, 15.0 / 8, 17.0 / 24, 1.0 / 8, 1.0 / 120},
       {25.0 / 288, 13.7, 17.15, 1.37, 720}},
      {1, 1, 1, 1, {1, 1}, {1, 2, 12, 0.2, 1}},
      {1, 2, 1, 1, {1, 2, 1}, {1, 6, 12, 0.6, 2}},
      {1, 3, 1, 1, {1, 12.0 / 5, 9.0 / 5, 2.0 / 5}, {2, 10, 300.0 / 19, 1, 7.5}},
      {2, 3, 1, 2, {1, 11.0 / 6, 1, 1.0 / 6}, {0.6, 341.0 / 42, 3875.0 / 498, 341.0 / 420, 46.5}},
      {2, 2, 1, 2, {1, 1.5, 0.5}, {1, 24.0 / 5, 352.0 / 63, 12.0 / 25, 8}},
  };
  for (const CoefficientCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "method " << c.meth << " order " << c.q << " tau " << c.tau);
    DvodeMemory m;
    m.METH = c.meth;
    m.NQ = c.q;
    m.L = c.q + 1;
    m.H = c.h;
    m.NQWAIT = 1;
    for (double& t : m.TAU) t = c.tau;
    velda::engine::DVSET(m);
    if (c.meth == 2 && c.tau != 1) {
      // Unequal steps keep the EL of the table's own statement only at orders 1 and 2.
      if (c.q == 2) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(m.EL[i + 1], c.el[i], 1e-14) << i;
      }
    } else {
      for (size_t i = 0; i < c.el.size(); ++i) EXPECT_NEAR(m.EL[i + 1], c.el[i], 1e-13) << i;
    }
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(m.TQ[i + 1], c.tq[i], 1e-12 * std::fabs(c.tq[i]) + 1e-14) << i;
  }
}

TEST(DvodeCoefficients, TestCoefficientsOneAndThreeKeepTheirValuesUntilTheWaitIsOne) {
  DvodeMemory m;
  m.METH = 2;
  m.NQ = 3;
  m.L = 4;
  m.H = 1;
  for (double& t : m.TAU) t = 1;
  m.NQWAIT = 1;
  velda::engine::DVSET(m);
  const double tq1 = m.TQ[1], tq3 = m.TQ[3];
  m.NQ = 2;
  m.L = 3;
  m.NQWAIT = 2;
  velda::engine::DVSET(m);
  EXPECT_EQ(m.TQ[1], tq1);
  EXPECT_EQ(m.TQ[3], tq3);
  EXPECT_NEAR(m.TQ[2], 4.5, 1e-14);
}

// --- The driver on a plain system ---

class Plain : public velda::engine::OdeSystem {
public:
  using Rhs = std::function<void(double, const double*, double*)>;
  Plain(int32_t n, Rhs f) : n_(n), f_(std::move(f)) {}
  int32_t size() const override { return n_; }
  void derivatives(double t, const double* y, double* dy) override {
    ++evaluations;
    last = t;
    f_(t, y, dy);
  }
  int evaluations = 0;
  double last = 0;

private:
  int32_t n_;
  Rhs f_;
};

void robertson(double, const double* y, double* dy) {
  dy[0] = -0.04 * y[0] + 1e4 * y[1] * y[2];
  dy[2] = 3e7 * y[1] * y[1];
  dy[1] = -dy[0] - dy[2];
}

struct Direct {
  std::vector<double> rwork, y;
  std::vector<int32_t> iwork;
  double t = 0, rtol = 1e-6, atol = 1e-10;
  int32_t state = 1, mf = -22;
  DvodeMemory m;
  Direct(int32_t lrw, int32_t liw, std::vector<double> y0)
      : rwork(lrw, 0.0), y(std::move(y0)), iwork(liw, 0) {}
  void call(velda::engine::OdeSystem& f, double tout, int32_t task = 1, int32_t iopt = 1) {
    velda::engine::DVODE(f, static_cast<int32_t>(y.size()), y.data(), t, tout, 1, &rtol, &atol,
                         task, state, iopt, rwork.data(), static_cast<int32_t>(rwork.size()),
                         iwork.data(), static_cast<int32_t>(iwork.size()), mf, m);
  }
};

TEST(DvodeDriver, WorkLengthsOneShortAreRefusedWithTheLengthsStored) {
  struct Case {
    int32_t mf, n, ml, lrw, liw;
  };
  // Method 9 with 3 states needs 3 (3 + 9) + 22 = 58 and 33; method 11 9 N + 20 and 30;
  // a band of 1 and 1 on 5 states 20 + 6*5 + (2 + 4*5) + 15 = 87 and 35.
  for (const Case c : {Case{-22, 3, 0, 58, 33}, Case{-20, 3, 0, 47, 30}, Case{-25, 5, 1, 87, 35}}) {
    SCOPED_TRACE(c.mf);
    const int32_t n = c.n;
    Plain f(n, [n](double, const double* y, double* dy) {
      dy[0] = -y[0];
      for (int i = 1; i < n; ++i) dy[i] = 0;
    });
    std::vector<double> y0(c.n, 1.0);
    {
      Direct d(c.lrw - 1, c.liw, y0);
      d.mf = c.mf;
      d.iwork[0] = d.iwork[1] = c.ml;
      d.call(f, 1.0);
      EXPECT_EQ(d.state, -3);
      EXPECT_EQ(d.iwork[16], c.lrw);
      EXPECT_EQ(d.iwork[17], c.liw);
      EXPECT_EQ(f.evaluations, 0);
      EXPECT_EQ(d.y, y0);
    }
    {
      Direct d(c.lrw, c.liw - 1, y0);
      d.mf = c.mf;
      d.iwork[0] = d.iwork[1] = c.ml;
      d.call(f, 1.0);
      EXPECT_EQ(d.state, -3);
    }
    Direct d(c.lrw, c.liw, y0);
    d.mf = c.mf;
    d.iwork[0] = d.iwork[1] = c.ml;
    d.call(f, 1.0);
    EXPECT_EQ(d.state, 2);
    EXPECT_NEAR(d.y[0], std::exp(-1.0), 1e-4);
    EXPECT_EQ(d.mf, -c.mf);  // the flag's magnitude is stored back
  }
}

TEST(DvodeDriver, RefusedInputsEvaluateNothing) {
  Plain f(3, robertson);
  const auto refused = [&](const std::function<void(Direct&)>& set, const char* what) {
    SCOPED_TRACE(what);
    Direct d(58, 33, {1, 0, 0});
    set(d);
    f.evaluations = 0;
    d.call(f, 1.0);
    EXPECT_EQ(d.state, -3);
    EXPECT_EQ(f.evaluations, 0);
    EXPECT_EQ(d.t, 0.0);
  };
  refused([](Direct& d) { d.rtol = -1e-6; }, "negative relative tolerance");
  refused([](Direct& d) { d.atol = -1e-6; }, "negative absolute tolerance");
  refused([](Direct& d) { d.rwork[5] = -1; }, "negative maximum step");
  refused([](Direct& d) { d.rwork[6] = -1; }, "negative minimum step");
  refused([](Direct& d) { d.rwork[4] = -0.1; }, "initial step away from the output time");
  refused(
      [](Direct& d) {
        d.mf = -25;
        d.iwork[0] = d.iwork[1] = 3;
        d.rwork.resize(2000);
      },
      "bandwidths not below N");
  refused([](Direct& d) { d.mf = -21; }, "no Jacobian routine");
  refused([](Direct& d) { d.state = 2; }, "a continuation without a start");
  refused([](Direct& d) { d.state = 0; }, "state 0");
}

TEST(DvodeDriver, AFirstCallAtItsOwnTimeEvaluatesNothing) {
  Plain f(3, robertson);
  Direct d(58, 33, {1, 0, 0});
  d.call(f, 0.0);
  EXPECT_EQ(d.state, 1);
  EXPECT_EQ(f.evaluations, 0);
}

TEST(DvodeDriver, AZeroWeightTakesTheFloorOfEveryWeight) {
  // A state of 0 with a zero absolute tolerance: its weight is the smallest normal
  // number, not a refusal, and the state stays exactly 0.
  Plain f(1, [](double, const double* y, double* dy) { dy[0] = -y[0]; });
  Direct d(1 * 10 + 22, 31, {0.0});
  d.atol = 0.0;
  d.call(f, 1.0);
  EXPECT_EQ(d.state, 2);
  EXPECT_EQ(d.t, 1.0);
  EXPECT_EQ(d.y[0], 0.0);
}

TEST(DvodeDriver, TheStepLimitReturnsItsCodeAndTheNextCallGoesOn) {
  Plain f(3, robertson);
  Direct d(58, 33, {1, 0, 0});
  d.iwork[5] = 20;  // steps per call
  d.rwork[0] = 40.0;
  d.call(f, 40.0, 4);
  ASSERT_EQ(d.state, -1);
  EXPECT_GT(d.t, 0.0);
  EXPECT_LT(d.t, 40.0);
  EXPECT_EQ(d.iwork[10], 20);
  EXPECT_EQ(d.t, d.rwork[12]);  // Y and T at the last step
  int calls = 1;
  while (d.state == -1 && calls < 100) {
    d.state = 2;
    d.call(f, 40.0, 4);
    ++calls;
  }
  EXPECT_EQ(d.state, 2);
  EXPECT_EQ(d.t, 40.0);
  EXPECT_GT(calls, 2);
  EXPECT_LE(f.last, 40.0);  // never evaluated past the critical time
  EXPECT_NEAR(d.y[0], 0.7158271, 1e-5);
}

TEST(DvodeDriver, TaskOneMayStepPastTheOutputAndInterpolatesBack) {
  Plain f(1, [](double, const double* y, double* dy) { dy[0] = -y[0]; });
  Direct d(32, 31, {1.0});
  d.rtol = 1e-8;
  d.atol = 1e-12;
  d.call(f, 0.3, 1);
  ASSERT_EQ(d.state, 2);
  EXPECT_EQ(d.t, 0.3);
  EXPECT_GE(d.rwork[12], 0.3);
  EXPECT_NEAR(d.y[0], std::exp(-0.3), 1e-7);
}

// The four blocks of block_systems.h with and without their column groups: every column
// of a grouped Jacobian holds what the column-by-column loop gives it, so the integration
// is the same to the bit, with six evaluations fewer for each Jacobian.
TEST(DvodeDriver, AJacobianByColumnGroupsIsTheColumnByColumnOne) {
  ASSERT_EQ(FourBlocks::groups().group_count(), 2);
  const std::vector<double> y0 = {1, 2, 3, 4, 5, 6, 7, 8};
  struct Run {
    std::vector<double> y;
    int evaluations;
    int64_t jacobians;
  };
  const auto run = [&](bool grouped) {
    FourBlocks f(grouped);
    Direct d(8 * 17 + 22, 38, y0);
    for (int k = 1; k <= 4; ++k) {
      d.call(f, 0.25 * k);
      EXPECT_EQ(d.state, 2) << k;
    }
    return Run{d.y, f.evaluations, f.formed};
  };
  const Run columns = run(false), grouped = run(true);
  EXPECT_EQ(grouped.y, columns.y);
  EXPECT_EQ(grouped.jacobians, columns.jacobians);
  EXPECT_GT(columns.jacobians, 0);
  EXPECT_EQ(columns.evaluations - grouped.evaluations, 6 * columns.jacobians);
}

// A chain of 72 states with its groups: the iteration matrix (from a saved Jacobian too,
// flag 22) is factorised sparse, and the integration agrees with the dense one within
// its tolerance; without the groups nothing is factorised sparse.
TEST(DvodeDriver, TheIterationMatrixOfAChainOfBlocksIsFactorisedSparse) {
  const int32_t n = 3 * BlockChain::kBlocks;
  struct Run {
    std::vector<double> y;
    int64_t sparse;
  };
  const auto run = [&](bool grouped) {
    BlockChain f(grouped);
    Direct d(n * (2 * n + 9) + 22, 30 + n, BlockChain::start());
    d.mf = 22;
    const int64_t before = SparseNewton::factorisations();
    for (int k = 1; k <= 4; ++k) {
      d.call(f, 0.5 * k);
      EXPECT_EQ(d.state, 2) << k;
    }
    return Run{d.y, SparseNewton::factorisations() - before};
  };
  const Run dense = run(false), sparse = run(true);
  EXPECT_EQ(dense.sparse, 0);
  EXPECT_GT(sparse.sparse, 0);
  EXPECT_LT(largest_relative_difference(dense.y, sparse.y), 1e-4);
}

// A caller that lays RWORK out without whole matrices (9 N + 22): the Jacobian, saved copy
// and all, is held compressed by the groups, and the integration is the one with the
// whole matrices in RWORK to the bit; without groups the whole matrix is held as one
// block, within the tolerance of the dense factorisation.
TEST(DvodeDriver, AJacobianHeldByTheStructureIntegratesAsAWholeOneDoes) {
  const int32_t n = 3 * BlockChain::kBlocks;
  struct Run {
    std::vector<double> y;
    int32_t jacobians, steps;
  };
  const auto run = [&](bool grouped, bool held) {
    BlockChain f(grouped);
    Direct d(held ? 9 * n + 22 : n * (2 * n + 9) + 22, 30 + n, BlockChain::start());
    d.mf = 22;
    d.m.holdMatrices = held;
    for (int k = 1; k <= 4; ++k) {
      d.call(f, 0.5 * k);
      EXPECT_EQ(d.state, 2) << k;
    }
    return Run{d.y, d.m.NJE, d.m.NST};
  };
  const Run whole = run(true, false), held = run(true, true);
  EXPECT_EQ(held.y, whole.y);
  EXPECT_EQ(held.jacobians, whole.jacobians);
  EXPECT_EQ(held.steps, whole.steps);
  const Run dense = run(false, false), oneBlock = run(false, true);
  EXPECT_LT(largest_relative_difference(dense.y, oneBlock.y), 1e-4);
}

// A positive method flag keeps a copy of the Jacobian and forms the iteration matrix
// again from it while the Jacobian is still good: Robertson's reactions to 40 with far
// fewer Jacobians (and evaluations) than with a fresh one at every new matrix, within
// the accuracy of both; full (22, work 2 N^2 longer) and banded (25, the band saved).
class CountingJacobians : public Plain {
public:
  using Plain::Plain;
  void jacobians(int64_t count) override { formed += count; }
  int64_t formed = 0;
};

TEST(DvodeDriver, ASavedJacobianServesWhileItIsStillGood) {
  const double ref[3] = {0.7158270687193890, 9.185534764557e-6, 0.2841637457458};
  struct Case {
    int32_t mf, lrw, liw;
  };
  // Full: 22 + 9 N + (1 + s) N^2; banded with half-bandwidths 1: 22 + 9 N + 4 N + s 3 N.
  for (const Case c : {Case{-22, 58, 33}, Case{22, 67, 33}, Case{-25, 61, 33}, Case{25, 70, 33}}) {
    SCOPED_TRACE(c.mf);
    struct Run {
      std::vector<double> y;
      int evaluations;
      int64_t jacobians;
      int32_t matrices;
    };
    const auto run = [&](int32_t mf, int32_t lrw) {
      CountingJacobians f(3, robertson);
      Direct d(lrw, c.liw, {1, 0, 0});
      d.rtol = 1e-8;
      d.atol = 1e-12;
      d.mf = mf;
      d.iwork[0] = d.iwork[1] = 1;
      d.call(f, 40.0);
      EXPECT_EQ(d.state, 2);
      return Run{d.y, f.evaluations, f.formed, d.m.NLU};
    };
    const Run r = run(c.mf, c.lrw);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(r.y[i], ref[i], 2e-6 * ref[i]) << i;
    if (c.mf > 0) {
      const Run fresh = run(-c.mf, c.lrw - 9);
      EXPECT_LT(3 * r.jacobians, fresh.jacobians);
      EXPECT_LT(r.evaluations, fresh.evaluations);
      EXPECT_LT(r.jacobians, r.matrices);  // matrices formed again from the saved copy
      EXPECT_EQ(fresh.jacobians, fresh.matrices);
    }
  }
}

TEST(VodpkDriver, WorkLengthsFollowTheKrylovDimension) {
  struct Case {
    int32_t mf, n, lrw;
  };
  // 17 N + 61 exactly from five states on; four states take a Krylov dimension of four.
  for (const Case c : {Case{21, 5, 146}, Case{21, 4, 113}, Case{20, 5, 65}}) {
    SCOPED_TRACE(::testing::Message() << c.mf << " with " << c.n);
    const int32_t n = c.n;
    Plain f(n, [n](double, const double* y, double* dy) {
      for (int i = 0; i < n; ++i) dy[i] = -(i + 1) * y[i];
    });
    std::vector<double> y0(c.n, 1.0);
    DvodeMemory m;
    std::vector<double> rwork(c.lrw - 1, 0.0);
    std::vector<int32_t> iwork(30, 0);
    double t = 0, rtol = 1e-6, atol = 1e-10;
    int32_t state = 1;
    std::vector<double> y = y0;
    velda::engine::VODPK(f, n, y.data(), t, 1.0, 1, &rtol, &atol, 1, state, 1, rwork.data(),
                         c.lrw - 1, iwork.data(), 30, c.mf, m);
    EXPECT_EQ(state, -3);
    EXPECT_EQ(iwork[16], c.lrw);
    EXPECT_EQ(iwork[17], 30);
    rwork.assign(c.lrw, 0.0);
    state = 1;
    velda::engine::VODPK(f, n, y.data(), t, 1.0, 1, &rtol, &atol, 1, state, 1, rwork.data(), c.lrw,
                         iwork.data(), 30, c.mf, m);
    EXPECT_EQ(state, 2);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(y[i], std::exp(-(i + 1.0)), 1e-4) << i;
  }
}

TEST(VodpkDriver, RefusesWhatDvodeRefusesOtherwise) {
  Plain f(1, [](double, const double* y, double* dy) { dy[0] = -y[0]; });
  const auto first_call = [&](bool krylov, int32_t mf, double atol) {
    DvodeMemory m;
    std::vector<double> rwork(200, 0.0), y{1.0};
    std::vector<int32_t> iwork(40, 0);
    double t = 0, rtol = 0;
    int32_t state = 1;
    if (krylov) {
      velda::engine::VODPK(f, 1, y.data(), t, 1.0, 1, &rtol, &atol, 1, state, 1, rwork.data(), 200,
                           iwork.data(), 40, mf, m);
    } else {
      velda::engine::DVODE(f, 1, y.data(), t, 1.0, 1, &rtol, &atol, 1, state, 1, rwork.data(), 200,
                           iwork.data(), 40, mf, m);
    }
    return state;
  };
  EXPECT_EQ(first_call(true, 22, 1e-6), -3);  // an iteration code VODPK has not
  // Too much accuracy asked before the first step.
  EXPECT_EQ(first_call(true, 21, 1e-300), -3);
  EXPECT_EQ(first_call(false, -22, 1e-300), -4);
}

// An empty tank whose inflow starts from nothing at t0 and rises at 2 m3/h an hour, its
// contents diluted towards the inflow's by the mixed law in the share the tank's volume
// gives (mixing_share), beside a state that sets the steps before it: as the first drops
// arrive the contents' rate reads the volume with a gain of thousands of millions, and
// functional iteration's second change, that gain's share of the volume's first, grew past
// the bound of divergence at every step however short, a millionth of the test, until the
// step fell to the smallest (a millisecond) and the method stopped at t0. The volume is
// a (t - t0)^2 / 2; once the tank is mixed (from 0.01 h of its inflow, a (0.02 h)^2 / 2) its
// deficit V (cin - C) is kept, so that cin - C is at most cin times that volume over V.
TEST(FunctionalIteration, FillsAnEmptyTankAsItsInflowStarts) {
  constexpr double a = 2.0, t0 = 0.1, tout = 0.25, cin = 300.0, hours = 0.01;
  Plain f(3, [&](double t, const double* y, double* dy) {
    const double Q = t > t0 ? a * (t - t0) : 0.0, V = y[0];
    dy[0] = Q;
    dy[1] = V > 0.0 ? velda::engine::mixing_share(Q, V, hours, 2e-6) * Q / V * (cin - y[1]) : 0.0;
    dy[2] = std::cos(10.0 * t);
  });
  for (const bool krylov : {false, true}) {
    SCOPED_TRACE(krylov ? "VODPK" : "DVODE");
    DvodeMemory m;
    std::vector<double> y{0.0, 0.0, 0.0}, rwork(200, 0.0);
    std::vector<int32_t> iwork(40, 0);
    double t = 0.0, rtol = 1e-3, atol = 1e-2;
    int32_t state = 1, mf = krylov ? 20 : -20;  // methods 12 and 11
    rwork[0] = tout;
    rwork[6] = 1.0 / 3.6e6;
    if (krylov) {
      velda::engine::VODPK(f, 3, y.data(), t, tout, 1, &rtol, &atol, 4, state, 1, rwork.data(), 200,
                           iwork.data(), 40, mf, m);
    } else {
      velda::engine::DVODE(f, 3, y.data(), t, tout, 1, &rtol, &atol, 4, state, 1, rwork.data(), 200,
                           iwork.data(), 40, mf, m);
    }
    ASSERT_EQ(state, 2) << "stopped at t = " << t;
    EXPECT_EQ(t, tout);
    const double V = 0.5 * a * (tout - t0) * (tout - t0), mixedFrom = 0.5 * a * 4.0 * hours * hours;
    EXPECT_NEAR(y[0], V, 10.0 * (atol + rtol * V));
    EXPECT_LE(y[1], cin);
    EXPECT_GE(y[1], cin * (1.0 - mixedFrom / V));
    EXPECT_NEAR(y[2], std::sin(10.0 * tout) / 10.0, 10.0 * (atol + rtol * 0.1));
  }
}

// --- Through the engine call ---

EngineCase dvode_works(int32_t method, double rtol, double atol) {
  EngineCase w;
  w.method() = method;
  w.rc(1) = rtol;
  w.rc(2) = atol;
  test_user_log()->derivativeTimes.clear();
  return w;
}

double latest_evaluation() {
  double t = -1e300;
  for (double v : test_user_log()->derivativeTimes) t = std::max(t, v);
  return t;
}

void run_to(EngineCase& w, double tEnd, int calls) {
  for (int k = 1; k <= calls; ++k) {
    w.tEnd = tEnd * k / calls;
    w.call();
    ASSERT_EQ(w.status(), -2) << "call " << k;
    ASSERT_EQ(w.tStart, w.tEnd);
    ASSERT_LE(latest_evaluation(), w.tEnd) << "evaluated past the stop in call " << k;
  }
}

TEST(DvodeEngine, RobertsonReachesItsPublishedValuesInOneCallOrMany) {
  const double ref[3] = {0.7158270687193890, 9.185534764557e-6, 0.2841637457458};
  for (const int32_t method : {9, 10, 13}) {
    std::vector<double> once;
    for (const int calls : {1, 40}) {
      SCOPED_TRACE(::testing::Message() << "method " << method << ", " << calls << " calls");
      EngineCase w = dvode_works(method, 1e-8, 1e-12);
      w.add_user_unit(11, 3, {0.0}, {}, {1.0, 0.0, 0.0});
      run_to(w, 40.0, calls);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(w.states[i], ref[i], 2e-6 * ref[i]) << i;
      if (once.empty()) {
        once = w.states;
      } else {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(w.states[i], once[i], 2e-6 * ref[i]) << i;
      }
    }
  }
}

// The banded method's band is the works' own: four units of two states that share no
// stream have half-bandwidths of 1, its Jacobian takes three evaluations (columns three
// apart together), and its integration is that of the full matrix within rounding.
TEST(DvodeEngine, TheBandedMethodTakesItsBandFromTheWorks) {
  const std::vector<double> y0 = {1, 2, 3, 4, 5, 6, 7, 8};
  const auto run = [&](int32_t method) {
    EngineCase w = dvode_works(method, 1e-8, 1e-10);
    for (int u = 0; u < 4; ++u) {
      w.add_user_unit(1, 2, {200.0}, {},
                      std::vector<double>(y0.begin() + 2 * u, y0.begin() + 2 * u + 2));
    }
    run_to(w, 0.05, 2);
    if (method == 10) {
      const velda::engine::DriverState* d = velda::engine::current_run();
      EXPECT_EQ(d->layout.band.lower, 1);
      EXPECT_EQ(d->layout.band.upper, 1);
      EXPECT_EQ(d->layout.segmentLength[0], (3 + 2 + 11) * 8 + 22);
    }
    return w.states;
  };
  const std::vector<double> banded = run(10), full = run(9);
  for (int i = 0; i < 8; ++i)
    EXPECT_NEAR(banded[i], full[i], 1e-9 * std::fabs(full[i]) + 1e-12) << i;
}

// A band as good as the whole matrix (one unit of eight states: 7 and 7) is formed and
// factorised as the whole matrix: the banded method integrates exactly as the full one.
TEST(DvodeEngine, ABandAsWideAsTheMatrixIsTheFullMatrix) {
  const auto run = [](int32_t method) {
    EngineCase w = dvode_works(method, 1e-8, 1e-10);
    w.add_user_unit(1, 8, {200.0}, {}, {1, 2, 3, 4, 5, 6, 7, 8});
    run_to(w, 0.05, 2);
    if (method == 10) {
      EXPECT_EQ(velda::engine::current_run()->layout.band.lower, 7);
    }
    return w.states;
  };
  EXPECT_EQ(run(10), run(9));
}

TEST(DvodeEngine, RobertsonToFourHundredThousand) {
  // Reference y1 and y3 at 4e5 as the literature gives them; y2 from the balance of its
  // fast reactions there, 0.04 y1 = 1e4 y2 y3 + 3e7 y2^2.
  const double ref[3] = {4.9384e-3, 1.98505e-8, 0.99506};
  EngineCase w = dvode_works(9, 1e-9, 1e-14);
  w.rc(4) = 1e-18;  // the driver's default minimum step of one second is too long here
  w.rc(5) = 4e4;
  w.add_user_unit(11, 3, {0.0}, {}, {1.0, 0.0, 0.0});
  run_to(w, 4e5, 10);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(w.states[i], ref[i], 1e-3 * ref[i]) << i;
  EXPECT_NEAR(w.states[0] + w.states[1] + w.states[2], 1.0, 1e-9);
}

TEST(DvodeEngine, FunctionalIterationOnANonStiffDecay) {
  for (const int32_t method : {11, 12}) {
    SCOPED_TRACE(method);
    EngineCase w = dvode_works(method, 1e-8, 1e-12);
    w.add_user_unit(1, 2, {1.0}, {}, {1.0, 2.0});
    run_to(w, 2.0, 4);
    EXPECT_NEAR(w.states[0], std::exp(-2.0), 1e-7);
    EXPECT_NEAR(w.states[1], 2 * std::exp(-2.0), 2e-7);
  }
}

// States set between calls are where the next step starts: the run goes on as a fresh
// integration from them would.
TEST(DvodeEngine, AStateChangedBetweenCallsIsWhereTheNextStepStarts) {
  for (const int32_t method : {9, 10, 11, 12, 13}) {
    SCOPED_TRACE(method);
    EngineCase w = dvode_works(method, 1e-9, 1e-13);
    w.add_user_unit(1, 2, {1.0}, {}, {1.0, 2.0});
    run_to(w, 1.0, 2);
    w.states = {5.0, 0.5};
    w.tEnd = 2.0;
    w.status() = -2;
    w.call();
    ASSERT_EQ(w.status(), -2);
    EXPECT_NEAR(w.states[0], 5.0 * std::exp(-1.0), 1e-7);
    EXPECT_NEAR(w.states[1], 0.5 * std::exp(-1.0), 1e-8);
  }
}

// A balancing tank mixing a constant feed at a fixed volume: its first state, the
// volume it carries, is 0, so the event pass clears its third, the mean age of the
// water, at every stop. dAge/dt = 1 - D age with D = 1/h.
EngineCase tank_works(int32_t method, double age) {
  EngineCase w;
  w.method() = method;
  w.add_streams(2);
  w.add_feed(1, 2, 10.0, 10.0);
  std::vector<double> y(26, 0.0);
  y[1] = 12.0;  // the feed's temperature
  y[2] = age;
  w.add_unit(21, {1}, {2}, {0.0, 10.0, 0.0}, {0.0}, y, {0.0});
  w.rc(1) = 1e-8;
  w.rc(2) = 1e-11;
  w.rc(3) = 1e-6;  // a first step below the estimate of either start
  return w;
}

// The start call evaluates the derivative with an age of 5; the event pass then sets it
// to 0, and again at the end of the first call. The run goes on as one that started
// from 0.
// The saved Jacobian belongs to the integration it was formed in: a call after the states
// were changed between calls starts afresh and forms a Jacobian of its own at the new
// states before its first step, full and banded.
TEST(DvodeEngine, ASavedJacobianIsNeverUsedAfterTheStatesWereChangedBetweenCalls) {
  for (const int32_t method : {9, 10}) {
    SCOPED_TRACE(method);
    EngineCase w = dvode_works(method, 1e-9, 1e-13);
    w.add_user_unit(1, 2, {1.0}, {}, {1.0, 2.0});
    run_to(w, 1.0, 2);
    const int64_t before = velda::engine::current_run()->counts.jacobians;
    EXPECT_GT(before, 0);
    w.states = {5.0, 0.5};
    w.tEnd = 1.01;
    w.status() = -2;
    w.call();
    ASSERT_EQ(w.status(), -2);
    EXPECT_GE(velda::engine::current_run()->counts.jacobians, before + 1);
    EXPECT_NEAR(w.states[0], 5.0 * std::exp(-0.01), 1e-7);
  }
}

TEST(DvodeEngine, AStateChangedByAnEventIsWhereTheNextStepStarts) {
  for (const int32_t method : {9, 10, 11, 12, 13}) {
    SCOPED_TRACE(method);
    EngineCase changed = tank_works(method, 5.0);
    EngineCase fresh = tank_works(method, 0.0);
    for (EngineCase* w : {&changed, &fresh}) {
      for (double tEnd : {0.5, 1.0}) {
        w->tEnd = tEnd;
        w->call();
        ASSERT_EQ(w->status(), -2);
      }
    }
    EXPECT_NEAR(fresh.states[2], 1.0 - std::exp(-0.5), 1e-6);
    for (std::size_t i = 0; i < fresh.states.size(); ++i) {
      EXPECT_NEAR(changed.states[i], fresh.states[i], 1e-12 * (1.0 + std::fabs(fresh.states[i])))
          << "state " << i + 1;
    }
  }
}

TEST(DvodeEngine, EveryOutcomeReachesTheStatusWord) {
  {
    SCOPED_TRACE("start with 1 keeps its sign");
    EngineCase w = dvode_works(9, 1e-6, 1e-8);
    w.add_user_unit(1, 2, {1.0}, {}, {1.0, 2.0});
    w.status() = 1;
    w.call();
    EXPECT_EQ(w.status(), 2);
  }
  {
    SCOPED_TRACE("unbounded growth does not reach the stop");
    EngineCase w = dvode_works(9, 1e-6, 1e-8);
    w.add_user_unit(14, 1, {1.0}, {}, {1.0});  // y = 1 / (1 - t)
    w.tEnd = 2.0;
    w.call();
    EXPECT_TRUE(w.status() == 4 || w.status() == 5) << w.status();
    EXPECT_LT(w.tStart, 1.0 + 1e-3);
  }
  {
    SCOPED_TRACE("the tolerances are the run's own");
    EngineCase w = dvode_works(13, 1e-6, 1e-8);
    w.add_user_unit(12, 4, {1.0}, {}, {1.0, 0.0, 0.0, 0.0});
    w.call();
    EXPECT_EQ(w.status(), -2);
    EXPECT_EQ(w.rc(1), 1e-6);
    EXPECT_EQ(w.rc(2), 1e-8);
  }
}

}  // namespace
