// STINT (method 30): one cycle of its first call is backward Euler, its refusals, and
// Robertson's reactions through the engine call, driven cycle by cycle to every stop,
// continued across calls and restarted after a change.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "block_systems.h"
#include "engine_fixture.h"
#include "integrators/stint.h"
#include "linalg/sparse_newton.h"
#include "test_user_models.h"

namespace {

namespace ve = velda::engine;

class Plain : public ve::OdeSystem {
public:
  using Rhs = std::function<void(double, const double*, double*)>;
  Plain(int32_t n, Rhs f) : n_(n), f_(std::move(f)) {}
  int32_t size() const override { return n_; }
  void derivatives(double t, const double* y, double* dy) override {
    ++evaluations;
    f_(t, y, dy);
  }
  int evaluations = 0;

private:
  int32_t n_;
  Rhs f_;
};

struct Direct {
  int32_t n;
  std::vector<double> DY, SAVE, YMAX, RW, RJ;
  std::vector<int32_t> IP;
  double t = 0, h = 0, hreq = 0.1, eps = 1e-6, hmin = 1e-6, hmax = 1.0;
  int32_t flag = 0, next = 0, start = 0, maxord = 7;
  ve::StintMemory m;
  explicit Direct(std::vector<double> y0)
      : n(static_cast<int32_t>(y0.size())),
        DY(4 * n),
        SAVE(13 * n),
        YMAX(n, 1.0),
        RW(n * n),
        RJ(n * n),
        IP(n) {
    m.Y.assign(32 * n, 0.0);
    for (int32_t i = 0; i < n; ++i) m.Y[i] = y0[i];
  }
  void call(velda::engine::OdeSystem& f) {
    ve::STINT(f, n, t, DY.data(), SAVE.data(), h, hreq, eps, YMAX.data(), flag, next, start, maxord,
              RW.data(), RJ.data(), IP.data(), hmin, hmax, m);
  }
};

TEST(StintCycle, TheFirstCycleIsBackwardEuler) {
  Plain f(1, [](double, const double* y, double* dy) { dy[0] = -2.0 * y[0]; });
  // A loose tolerance, so that the error test lets the three steps of 0.01 pass; the
  // linear corrector is solved exactly by its first correction.
  Direct d({1.0});
  d.hreq = 0.01;
  d.eps = 0.5;
  d.call(f);
  ASSERT_EQ(d.flag, 3);
  EXPECT_EQ(d.start, 1);
  EXPECT_EQ(d.h, 0.01);
  EXPECT_DOUBLE_EQ(d.t, 0.03);
  EXPECT_NEAR(d.m.Y[0], 1.0 / std::pow(1.02, 3), 1e-7);
  EXPECT_GE(d.hreq, d.h);  // never a smaller step recommended
}

TEST(StintCycle, ARequestedStepOfZeroStartsAtTheSmallestStep) {
  Plain f(1, [](double, const double* y, double* dy) { dy[0] = -y[0]; });
  Direct d({1.0});
  d.hreq = 0.0;
  d.hmin = 1e-3;
  d.call(f);
  ASSERT_EQ(d.flag, 3);
  EXPECT_EQ(d.h, 1e-3);
  EXPECT_DOUBLE_EQ(d.t, 3e-3);
}

TEST(StintCycle, RefusalsLeaveTheTimeAndStateAlone) {
  Plain f(1, [](double, const double* y, double* dy) { dy[0] = -y[0]; });
  {
    Direct d({2.0});
    d.eps = 0.0;
    d.call(f);
    EXPECT_EQ(d.flag, -5);
    EXPECT_EQ(d.t, 0.0);
    EXPECT_EQ(d.m.Y[0], 2.0);
  }
  {
    Direct d({2.0});
    d.maxord = 8;
    d.call(f);
    EXPECT_EQ(d.flag, -7);
    EXPECT_EQ(d.t, 0.0);
    EXPECT_EQ(d.m.Y[0], 2.0);
  }
}

// Every stage's formula of order K is exact on a polynomial of degree K: a cycle from an
// exact history of y = t^K lands on it at each of its stages, whatever the order. The
// stages took their formulas by the positions the stages share in the method's tables,
// so that the third stage of orders 3 and 4 took the second's and the fourth of orders 5
// and 7 the third's, a formula of order 1 there: its cycles at order 5 failed the error
// test by thousands where the step was good, and the run fell back to order 1 again.
TEST(StintCycle, EachStageIsExactOnAPolynomialOfItsOrder) {
  for (int32_t K = 1; K <= 7; ++K) {
    SCOPED_TRACE(::testing::Message() << "order " << K);
    const auto y = [K](double t) { return std::pow(t, K); };
    Plain f(1, [K](double t, const double*, double* dy) { dy[0] = K * std::pow(t, K - 1); });
    const double t0 = 1.0, h = 0.05;
    Direct d({y(t0)});
    // The history of a later call at order K: the value and its backward differences at
    // the spacing h, and the scaled derivative.
    for (int32_t j = 1; j < K; ++j) {
      double diff = 0.0;
      for (int32_t i = 0; i <= j; ++i)
        diff += (i % 2 ? -1.0 : 1.0) * std::tgamma(j + 1.0) /
                (std::tgamma(i + 1.0) * std::tgamma(j - i + 1.0)) * y(t0 - i * h);
      d.m.Y[j] = diff;  // Y(1, j + 1, 1)
    }
    d.DY[0] = h * K * std::pow(t0, K - 1);
    d.t = t0;
    d.h = h;
    d.hreq = h;
    d.hmax = h;
    d.m.nextStep = h;
    d.m.K = K;
    d.m.lastOrder = K;
    d.start = K;
    d.call(f);
    const int32_t L = K / 5 + 3;
    ASSERT_EQ(d.flag, L);
    EXPECT_DOUBLE_EQ(d.t, t0 + L * h);
    EXPECT_NEAR(d.m.Y[0], y(t0 + L * h), 1e-12 * y(t0 + L * h));
  }
}

TEST(StintCycle, CyclesKeepAndRaiseTheirStepAndOrder) {
  Plain f(2, [](double, const double* y, double* dy) {
    dy[0] = -y[0];
    dy[1] = -1000.0 * (y[1] - std::cos(y[0]));
  });
  Direct d({1.0, 0.0});
  d.hreq = 1e-4;
  d.eps = 1e-5;
  int maxOrder = 1;
  for (int k = 0; k < 400 && d.t < 5.0; ++k) {
    d.call(f);
    ASSERT_GT(d.flag, 0) << "cycle " << k;
    maxOrder = std::max(maxOrder, d.start);
  }
  EXPECT_GE(d.t, 5.0);
  EXPECT_GT(maxOrder, 1);
  EXPECT_NEAR(d.m.Y[0], std::exp(-d.t), 1e-3);
}

// The four blocks of block_systems.h with and without their column groups: every column
// of a grouped Jacobian holds what the column-by-column loop gives it, so the integration
// is the same to the bit, with six evaluations fewer for each Jacobian.
TEST(StintCycle, AJacobianByColumnGroupsIsTheColumnByColumnOne) {
  ASSERT_EQ(FourBlocks::groups().group_count(), 2);
  struct Run {
    std::vector<double> y;
    double t;
    int evaluations;
    int64_t jacobians;
  };
  const auto run = [&](bool grouped) {
    FourBlocks f(grouped);
    Direct d({1, 2, 3, 4, 5, 6, 7, 8});
    d.hreq = 1e-4;
    d.eps = 1e-5;
    for (int k = 0; k < 200 && d.t < 0.5; ++k) {
      d.call(f);
      EXPECT_GT(d.flag, 0) << "cycle " << k;
    }
    return Run{std::vector<double>(d.m.Y.begin(), d.m.Y.begin() + 8), d.t, f.evaluations, f.formed};
  };
  const Run columns = run(false), grouped = run(true);
  EXPECT_GE(columns.t, 0.5);
  EXPECT_EQ(grouped.t, columns.t);
  EXPECT_EQ(grouped.y, columns.y);
  EXPECT_EQ(grouped.jacobians, columns.jacobians);
  EXPECT_GT(columns.jacobians, 0);
  EXPECT_EQ(columns.evaluations - grouped.evaluations, 6 * columns.jacobians);
}

// A chain of 72 states with its groups: the iteration matrix is factorised sparse, and the
// integration agrees with the dense one within its tolerance.
TEST(StintCycle, TheIterationMatrixOfAChainOfBlocksIsFactorisedSparse) {
  struct Run {
    std::vector<double> y;
    double t;
    int64_t sparse;
  };
  const auto run = [&](bool grouped) {
    BlockChain f(grouped);
    Direct d(BlockChain::start());
    d.hreq = 1e-4;
    d.eps = 1e-6;
    const int64_t before = ve::SparseNewton::factorisations();
    for (int k = 0; k < 2000 && d.t < 1.0; ++k) {
      d.call(f);
      EXPECT_GT(d.flag, 0) << "cycle " << k;
    }
    return Run{std::vector<double>(d.m.Y.begin(), d.m.Y.begin() + d.n), d.t,
               ve::SparseNewton::factorisations() - before};
  };
  const Run dense = run(false), sparse = run(true);
  EXPECT_GE(dense.t, 1.0);
  EXPECT_EQ(dense.sparse, 0);
  EXPECT_GT(sparse.sparse, 0);
  // The cycles end where their steps take them: compare where both stand at one time.
  if (std::fabs(dense.t - sparse.t) < 1e-12)
    EXPECT_LT(largest_relative_difference(dense.y, sparse.y), 1e-4);
  else EXPECT_GE(sparse.t, 1.0);
}

// The Jacobian held compressed by the groups (the caller gives RW and RJ no room): the
// cycles are those with RW and RJ whole, to the bit, reusing the held Jacobian from cycle
// to cycle as the whole one is; without groups the whole matrix is held as one block.
TEST(StintCycle, AJacobianHeldByTheStructureIntegratesAsAWholeOneDoes) {
  struct Run {
    std::vector<double> y;
    double t;
  };
  const auto run = [&](bool grouped, bool held) {
    BlockChain f(grouped);
    Direct d(BlockChain::start());
    d.m.holdMatrices = held;
    if (held) {  // nothing may be read or written there
      std::vector<double>().swap(d.RW);
      std::vector<double>().swap(d.RJ);
    }
    d.hreq = 1e-4;
    d.eps = 1e-6;
    for (int k = 0; k < 2000 && d.t < 1.0; ++k) {
      d.call(f);
      EXPECT_GT(d.flag, 0) << "cycle " << k;
    }
    return Run{std::vector<double>(d.m.Y.begin(), d.m.Y.begin() + d.n), d.t};
  };
  const Run whole = run(true, false), held = run(true, true);
  EXPECT_GE(held.t, 1.0);
  EXPECT_EQ(held.t, whole.t);
  EXPECT_EQ(held.y, whole.y);
  const Run dense = run(false, false), oneBlock = run(false, true);
  EXPECT_GE(oneBlock.t, 1.0);
  if (std::fabs(dense.t - oneBlock.t) < 1e-12) {
    EXPECT_LT(largest_relative_difference(dense.y, oneBlock.y), 1e-4);
  }
}

TEST(StintCycle, ARateThatBecomesNotANumberFailsAtTheStartOfTheCall) {
  Plain f(1, [](double t, const double* y, double* dy) {
    dy[0] = t > 0.5 ? std::numeric_limits<double>::quiet_NaN() : -y[0];
  });
  Direct d({1.0});
  d.hreq = 0.01;
  d.eps = 1e-4;
  for (int k = 0; k < 10000 && d.flag >= 0; ++k) {
    const double t0 = d.t;
    d.call(f);
    if (d.flag < 0) {
      // Put back to where the call began: a time with its own state.
      EXPECT_EQ(d.t, t0);
    }
  }
  EXPECT_LT(d.flag, 0);
  EXPECT_LE(d.t, 0.5);
  EXPECT_TRUE(std::isfinite(d.m.Y[0]));
  EXPECT_NEAR(d.m.Y[0], std::exp(-d.t), 1e-3);
}

TEST(StintCycle, AStepTheTimeCannotResolveIsRaisedToItsResolution) {
  // Steps the caller allows down to 0, each case one the time there cannot resolve: the
  // last cycle before a stop one subnormal unit away, and a requested step of 0 at a
  // large time. Cycles of such a step used to succeed with the time where it was, to be
  // repeated without end; the smallest step is now twice the unit roundoff of the time
  // (at the stop as well) plus 2.22e-37, and the cycle moves the time.
  const double unit = std::numeric_limits<double>::denorm_min();
  struct Case {
    double t, stop, hreq;
    bool stopSet;
    double step;  // the step of the cycle
    double tEnd;  // and where it ends
  };
  const Case cases[] = {
      {4 * unit, 5 * unit, unit / 3, true, 2.22e-37, 5 * unit},
      {1e10, 0.0, 0.0, false, 4.44e-16 * 1e10 + 2.22e-37, 1e10 + 3 * (4.44e-16 * 1e10)},
      {0.0, 1.0, 0.0, true, 4.44e-16 + 2.22e-37, 3 * (4.44e-16 + 2.22e-37)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "t " << c.t << " requested " << c.hreq);
    Plain f(1, [](double, const double*, double* dy) { dy[0] = 0.0; });
    Direct d({1.0});
    d.t = c.t;
    d.hreq = c.hreq;
    d.hmin = 0.0;
    d.m.stopSet = c.stopSet;
    d.m.tStop = c.stop;
    d.call(f);
    ASSERT_EQ(d.flag, 3);
    EXPECT_EQ(d.h, c.step);
    EXPECT_DOUBLE_EQ(d.t, c.tEnd);
    EXPECT_GT(d.t, c.t);
  }
}

TEST(StintCycle, AFailureAtTheResolutionOfTheTimeEndsTheCallAtOnce) {
  // A rate that oscillates with a period of 6e-30 h: only steps far below the resolution
  // of the time could follow it. With no smallest step of the caller's the cuts went on
  // towards 0, to steps that the time near 0 still resolves but a stop at 1 does not; at
  // the floor of the resolution of the stop the error test fails at order 1 at once.
  Plain f(1, [](double t, const double*, double* dy) { dy[0] = 1e200 * std::sin(1e30 * t); });
  Direct d({1.0});
  d.hmin = 0.0;
  d.m.stopSet = true;
  d.m.tStop = 1.0;
  d.call(f);
  EXPECT_GE(d.flag, -4);
  EXPECT_LE(d.flag, -2);
  EXPECT_EQ(d.t, 0.0);  // the time of the history it is reported with
  EXPECT_LT(f.evaluations, 200);
}

// --- Through the engine call ---

double latest_evaluation() {
  double t = -1e300;
  for (double v : test_user_log()->derivativeTimes) t = std::max(t, v);
  return t;
}

EngineCase stint_works(double rtol) {
  EngineCase w;
  w.method() = 30;
  w.rc(1) = rtol;
  w.rc(2) = 1e-12;
  test_user_log()->derivativeTimes.clear();
  return w;
}

TEST(StintEngine, RobertsonReachesItsPublishedValuesInOneCallOrMany) {
  const double ref[3] = {0.7158270687193890, 9.185534764557e-6, 0.2841637457458};
  for (const int calls : {1, 40}) {
    SCOPED_TRACE(::testing::Message() << calls << " calls");
    EngineCase w = stint_works(1e-8);
    w.rc(4) = 1e-12;
    w.add_user_unit(11, 3, {0.0}, {}, {1.0, 0.0, 0.0});
    for (int k = 1; k <= calls; ++k) {
      w.tEnd = 40.0 * k / calls;
      w.call();
      ASSERT_EQ(w.status(), -2) << "call " << k;
      ASSERT_EQ(w.tStart, w.tEnd);
      ASSERT_LE(latest_evaluation(), w.tEnd) << "call " << k;
    }
    EXPECT_NEAR(w.states[0], ref[0], 1e-5);
    EXPECT_NEAR(w.states[1], ref[1], 1e-3 * ref[1]);
    EXPECT_NEAR(w.states[2], ref[2], 1e-5);
  }
}

TEST(StintEngine, AStateChangedBetweenCallsIsWhereTheNextStepStarts) {
  EngineCase w = stint_works(1e-9);
  w.add_user_unit(1, 2, {1.0}, {}, {1.0, 2.0});
  w.call();
  ASSERT_EQ(w.status(), -2);
  w.states = {5.0, 0.5};
  w.tEnd = 2.0;
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_NEAR(w.states[0], 5.0 * std::exp(-1.0), 1e-5);
  EXPECT_NEAR(w.states[1], 0.5 * std::exp(-1.0), 1e-6);
}

TEST(StintEngine, AnIntervalAmongTheSubnormalTimesReachesItsStop) {
  // 256 units of the smallest subnormal number: the last cycle's step, a third of what
  // was left, used to stop one unit short, and the cycles after it had a step of 0. The
  // call ends on its stop, and so does a continuing call of zero length.
  EngineCase w = stint_works(1e-6);
  w.add_user_unit(1, 2, {1.0}, {}, {1.0, 2.0});
  w.tStart = 1.5177696640243094e-320;
  w.tEnd = 1.6442504693596685e-320;
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_EQ(w.tStart, 1.6442504693596685e-320);
  EXPECT_EQ(w.states[0], 1.0);
  EXPECT_EQ(w.states[1], 2.0);
  w.call();
  EXPECT_EQ(w.status(), -2);
  EXPECT_EQ(w.tStart, w.tEnd);
}

// No relative tolerance, a pure absolute one: its one tolerance is the absolute one, as
// every method takes the pair (it once refused it with 3).
TEST(StintEngine, APureAbsoluteToleranceIsItsOneTolerance) {
  EngineCase w = stint_works(0.0);
  w.rc(2) = 1e-6;
  w.add_user_unit(1, 1, {1.0}, {}, {1.0});
  w.call();
  EXPECT_EQ(w.status(), -2);
  EXPECT_EQ(w.tStart, 1.0);
  EXPECT_NEAR(w.states[0], std::exp(-1.0), 1e-4);
  EXPECT_EQ(w.rc(1), 0.0);
}

// One state decaying, y' = -y^2 from 1 to 0.2 at 4 h, beside 399 idle ones at 1e-7: the
// cycles pass only where that state's error is within its tolerances, however many idle
// states pull the mean over the states down. Held to the mean alone the state could
// carry 20 of its weights a step, and ended 7.1 tolerances off; it now ends 2.6 off
// beside them and 3.4 on its own.
TEST(StintEngine, OneStateIsHeldToItsTolerancesBesideIdleOnes) {
  for (const int32_t idle : {0, 399}) {
    SCOPED_TRACE(::testing::Message() << idle << " idle states");
    EngineCase w = stint_works(1e-7);
    w.tEnd = 4.0;
    w.add_user_unit(14, 1, {-1.0}, {}, {1.0});
    if (idle > 0) w.add_user_unit(2, idle, {}, {0.0}, std::vector<double>(idle, 1.0));
    w.call();
    ASSERT_EQ(w.status(), -2);
    EXPECT_EQ(w.tStart, 4.0);
    // Its scale is max(|y|, 1): the tolerance is absolute here.
    EXPECT_LT(std::fabs(w.states[0] - 0.2) / 1e-7, 5.0);
  }
}

// Y' = -Y / 2 over 12 h in quarter-hour calls, each told that the works changed, as the
// time loop restarts the integration at every event: every call starts again at order
// 1. Its order-1 cycles held to the whole tolerance put an error of one sign into every
// start, and the state ended 17 tolerances off at 1e-7 (in one call, 0.16); held to a
// tenth of it, 2.9.
TEST(StintEngine, RestartsEveryQuarterHourAddUpToFewTolerances) {
  EngineCase w = stint_works(1e-7);
  w.add_user_unit(1, 1, {0.5}, {}, {1.0});
  for (int call = 1; call <= 48; ++call) {
    w.tStart = 0.25 * (call - 1);
    w.tEnd = 0.25 * call;
    if (call > 1) w.integerControl[VELDA_IC_RESTART - 1] = 1;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2) << "call " << call;
    w.status() = 2;
  }
  // Its scale is max(|y|, 1): the tolerance is absolute here.
  EXPECT_LT(std::fabs(w.states[0] - std::exp(-6.0)) / 1e-7, 5.0);
}

}  // namespace
