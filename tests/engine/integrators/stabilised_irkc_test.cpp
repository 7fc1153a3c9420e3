// IRKC, ROWMAP's Krylov stages and the stabilised methods through the engine call: the
// stage recurrences and their order, tolerances, exact stops and restarts after a change
// of the states.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <tuple>
#include <vector>

#include "benchmark_plant.h"
#include "engine_fixture.h"
#include "integrators/eptrk.h"
#include "integrators/irkc.h"
#include "integrators/ode_system.h"
#include "integrators/rkc1996.h"
#include "integrators/rowmap.h"
#include "stabilised_problems.h"
#include "test_user_models.h"

namespace velda::engine {
namespace {

using namespace stabilised_test;

TEST(Irkc, TwoStagesAreHeunsMethodWithTheFirstStageWeight) {
  // M = 2: x0 = 1 + 2/52, b1 = 1/x0 and m1 = 1: Y1 = YN + h f(t, YN) and
  // YJ = (YN + Y1 + h f(t + h, Y1)) / 2.
  auto sys = plain(1, logistic);
  IrkcMemory m;
  IrkcRecord r = SET1(0.0, std::vector<double>{0.5}.data(), 1, 1.0);
  const double h = 0.3, yn = 0.5;
  double yj = 0.0, a = 0.0, b = 0.0;
  bool fail = false;
  int32_t code = 0;
  RK_STEP(1, 1, 0.0, &yn, h, 2, &yj, &a, &b, fail, code, 0.01, 0.001, m, r, sys);
  EXPECT_FALSE(fail);
  EXPECT_EQ(code, 0);
  EXPECT_NEAR(m.HMU1, h, 1e-15);
  const double y1 = yn + h * yn * (1.0 - yn);
  EXPECT_NEAR(yj, (yn + y1 + h * y1 * (1.0 - y1)) / 2.0, 1e-15);
  EXPECT_EQ(r.FECOUNT, 2);  // M evaluations
}

TEST(Irkc, TheStepIsStableUpToTheChebyshevBoundOnALinearProblem) {
  // The same damped polynomial as the other Chebyshev method in all stages but the
  // first: one step on y' = z y stays bounded by 1 up to the bound the stage rule uses.
  for (int32_t M : {3, 10, 40}) {
    const double z = -(M * M - 1.0) / 1.54;
    auto sys = plain(1, [z](double, const double* y, double* dy) { dy[0] = z * y[0]; });
    IrkcMemory m;
    IrkcRecord r = SET1(0.0, std::vector<double>{1.0}.data(), 1, 1.0);
    const double yn = 1.0;
    double yj = 0.0, a = 0.0, b = 0.0;
    bool fail = false;
    int32_t code = 0;
    RK_STEP(1, 1, 0.0, &yn, 1.0, M, &yj, &a, &b, fail, code, 0.01, 0.001, m, r, sys);
    EXPECT_LE(std::fabs(yj), 1.0) << M;
  }
}

TEST(Irkc, TheStepIsOfSecondOrderAtFixedSteps) {
  double errors[3] = {};
  for (int k = 0; k < 3; ++k) {
    const int steps = 10 << k;
    const double h = 1.0 / steps;
    auto sys = plain(1, logistic);
    IrkcMemory m;
    IrkcRecord r = SET1(0.0, std::vector<double>{0.5}.data(), 1, 1.0);
    double yn = 0.5, y = 0.0, a = 0.0, b = 0.0;
    bool fail = false;
    int32_t code = 0;
    for (int i = 0; i < steps; ++i) {
      RK_STEP(1, 1, i * h, &yn, h, 5, &y, &a, &b, fail, code, 0.01, 0.001, m, r, sys);
      ASSERT_FALSE(fail);
      yn = y;
    }
    errors[k] = std::fabs(yn - logistic_exact(1.0));
  }
  for (int k = 1; k < 3; ++k) EXPECT_NEAR(std::log2(errors[k - 1] / errors[k]), 2.0, 0.15) << k;
}

TEST(Irkc, ADefaultRecordIntegratesTheDiffusionProblemStepByStep) {
  const Diffusion d{30};
  auto sys = plain(d.n, d.rhs());
  const std::vector<double> y0 = d.start();
  IrkcRecord r = SET1(0.0, y0.data(), d.n, 0.2);
  EXPECT_EQ(r.RE, 0.01);
  EXPECT_EQ(r.AE, 0.001);
  EXPECT_EQ(r.HUPPER, 0.2);
  EXPECT_TRUE(r.ONESTEP);
  IrkcMemory m;
  int calls = 0;
  while (!r.FINISHED && calls < 1000) {
    const int32_t accepted = r.ACCEPTCOUNT;
    IRKC(r, m, sys);
    ASSERT_EQ(r.ERRCODE, 0);
    EXPECT_EQ(r.ACCEPTCOUNT, accepted + 1);  // one accepted step a call
    ++calls;
  }
  EXPECT_EQ(r.TNOW, 0.2);
  EXPECT_LT(d.error(r.Y, 0.2), 2e-3);  // the method's own tolerances: 0.01 and 0.001
  EXPECT_GT(r.MAXSTAGEUSED, 2);
  // Dense output at the ends of the last step; a finished record cannot go on.
  const std::vector<double> end = IRKC_VAL(r, r.TNOW);
  const std::vector<double> start = IRKC_VAL(r, r.TNOW - r.LASTSTEP);
  for (int32_t i = 0; i < d.n; ++i) {
    EXPECT_NEAR(end[i], r.Y[i], 1e-14);
    EXPECT_NEAR(start[i], r.YLAST[i], 1e-14);
  }
  IRKC(r, m, sys);
  EXPECT_EQ(r.ERRCODE, kIrkcFinishedOrFailed);
}

TEST(Irkc, ToleranceErrorsAreReportedAndAFreshRecordChecksThemAgain) {
  auto sys = plain(1, logistic);
  for (double re : {0.2, 1e-16}) {
    IrkcRecord r = SET1(0.0, std::vector<double>{0.5}.data(), 1, 1.0);
    r.RE = re;
    IrkcMemory m;
    IRKC(r, m, sys);
    EXPECT_EQ(r.ERRCODE, kIrkcRelativeTolerance);
    EXPECT_EQ(r.FECOUNT, 0);
    EXPECT_EQ(r.TNOW, 0.0);
  }
  IrkcRecord r = SET1(0.0, std::vector<double>{0.5}.data(), 1, 1.0);
  r.AE = 0.0;
  IrkcMemory m;
  IRKC(r, m, sys);
  EXPECT_EQ(r.ERRCODE, kIrkcAbsoluteTolerance);
  for (double re : {0.1, 2.220446049250313e-15}) {
    IrkcRecord ok = SET1(0.0, std::vector<double>{0.5}.data(), 1, 1.0);
    ok.RE = re;
    IRKC(ok, m, sys);
    EXPECT_EQ(ok.ERRCODE, 0) << re;
  }
  EXPECT_EQ(m.STAGELIMIT, 2);
}

TEST(Irkc, AZeroRightHandSideFinishesInOneStepOfTwoStages) {
  auto sys = plain(2, [](double, const double*, double* dy) { dy[0] = dy[1] = 0.0; });
  IrkcRecord r = SET1(0.0, std::vector<double>{1.0, 2.0}.data(), 2, 3.0);
  IrkcMemory m;
  IRKC(r, m, sys);
  EXPECT_EQ(r.ERRCODE, 0);
  EXPECT_TRUE(r.FINISHED);
  EXPECT_EQ(r.TNOW, 3.0);
  EXPECT_EQ(m.SPECRAD, 0.0);
  EXPECT_EQ(r.MAXSTAGEUSED, 2);
  EXPECT_EQ(r.ACCEPTCOUNT, 1);
}

TEST(Irkc, TheBlockFactorisationOfItsStageMatrices) {
  {  // the identity
    double A[4] = {1.0, 0.0, 0.0, 1.0};
    int32_t p[2] = {}, ier = -5;
    FACTOR(A, 2, 2, ier, p);
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(p[1], 1);
    const double b[2] = {3.0, 5.0};
    EXPECT_EQ(SOLVE(A, 2, 2, p, b), (std::vector<double>{3.0, 5.0}));
  }
  {  // one by one
    double zero = 0.0, four = 4.0;
    int32_t p = 0, ier = 0;
    FACTOR(&zero, 1, 1, ier, &p);
    EXPECT_EQ(ier, 1);
    FACTOR(&four, 1, 1, ier, &p);
    EXPECT_EQ(ier, 0);
    const double b = 2.0;
    EXPECT_EQ(SOLVE(&four, 1, 1, &p, &b), (std::vector<double>{0.5}));
  }
  {  // rows (0, 1) and (1, 0): an exchange at stage 1
    double A[4] = {0.0, 1.0, 1.0, 0.0};
    int32_t p[2] = {}, ier = -5;
    FACTOR(A, 2, 2, ier, p);
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(p[0], 2);
    EXPECT_EQ(p[1], -1);
    const double b[2] = {3.0, 5.0};
    EXPECT_EQ(SOLVE(A, 2, 2, p, b), (std::vector<double>{5.0, 3.0}));
  }
  {  // a bad order, and a singular matrix
    double A[4] = {1.0, 2.0, 2.0, 4.0};
    int32_t p[2] = {}, ier = 0;
    FACTOR(A, 1, 2, ier, p);
    EXPECT_EQ(ier, -1);
    FACTOR(A, 2, 2, ier, p);
    EXPECT_EQ(ier, 2);
  }
}

TEST(RowmapKrylov, StagesShareOneBasisAndSolveTheirShiftedSystems) {
  // f(y) = A y with A = diag(-1, -2, ..., -12): the finite-difference products are J v to
  // rounding, and (G1 I - J) X = RHS has the solution RHS_i / (G1 + i).
  const int32_t n = 12, mx = 70;
  auto sys = plain(n, [](double, const double* y, double* dy) {
    for (int32_t i = 0; i < 12; ++i) dy[i] = -(i + 1.0) * y[i];
  });
  std::vector<double> Q(n * mx), H(mx * mx), scratch(n), u(n, 1.0), fu(n), scal(n, 1.0);
  std::vector<int32_t> owner(mx);
  sys.derivatives(0.0, u.data(), fu.data());
  KrylovSpace ks;
  ks.n = n;
  ks.mx = mx;
  ks.Q = Q.data();
  ks.H = H.data();
  ks.owner = owner.data();
  ks.chains = 1;
  ks.G1 = 4.0;
  ks.KTOLH = 1e9;  // every defect passes: only the dimension rules hold the stages back
  ks.U = u.data();
  ks.FU = fu.data();
  ks.SCAL = scal.data();
  ks.UNRM = 1.0;
  ks.scratch = scratch.data();
  std::vector<double> L(mx), X(n), rhs(n);
  int32_t ier = 0;
  for (int32_t i = 0; i < n; ++i) rhs[i] = 1.0 + 0.1 * i;
  STAGE(ks, rhs.data(), L.data(), 1, X.data(), ier, sys);
  ASSERT_EQ(ier, 0);
  EXPECT_EQ(ks.K, 4);  // stage 1 builds four vectors before its defect may stop it
  EXPECT_EQ(ks.chains, 1);
  // Stages 2 and 3 always start a chain, stage 3 adds nothing else.
  for (int32_t i = 0; i < n; ++i) rhs[i] = std::cos(1.0 + i);
  STAGE(ks, rhs.data(), L.data(), 2, X.data(), ier, sys);
  EXPECT_EQ(ks.chains, 2);
  const int32_t after2 = ks.K;
  for (int32_t i = 0; i < n; ++i) rhs[i] = std::sin(2.0 + i);
  STAGE(ks, rhs.data(), L.data(), 3, X.data(), ier, sys);
  EXPECT_EQ(ks.chains, 3);
  EXPECT_EQ(ks.K, after2 + 1);
  // A stage-4 right-hand side inside the basis adds no chain and no vector.
  const int32_t before4 = ks.K;
  std::fill(rhs.begin(), rhs.end(), 0.0);
  for (int32_t r = 0; r < n; ++r) rhs[r] = Q[r] + 2.0 * Q[n + r];  // q_1 + 2 q_2
  STAGE(ks, rhs.data(), L.data(), 4, X.data(), ier, sys);
  ASSERT_EQ(ier, 0);
  EXPECT_EQ(ks.chains, 3);
  EXPECT_EQ(ks.K, before4);
  // With a tight defect test the solution of a fresh stage 1 is the exact one.
  KrylovSpace tight = ks;
  tight.K = 0;
  tight.chains = 1;
  tight.pending = 0;
  tight.KTOLH = 1e-10;
  for (int32_t i = 0; i < n; ++i) rhs[i] = 1.0 + 0.1 * i;
  const std::vector<double> given = rhs;
  STAGE(tight, rhs.data(), L.data(), 1, X.data(), ier, sys);
  ASSERT_EQ(ier, 0);
  for (int32_t i = 0; i < n; ++i) EXPECT_NEAR(X[i], given[i] / (4.0 + i + 1.0), 1e-6) << i;
}

// --- Through the engine call ---

TEST(StabilisedMethods, DecayOverSeveralCallsWithAStateResetBetweenThem) {
  for (int32_t method : {18, 26, 28}) {
    SCOPED_TRACE(method);
    EngineCase w;
    w.method() = method;
    w.add_user_unit(1, 2, {3.0}, {}, {1.0, 2.0});
    w.add_user_unit(12, 3, {200.0}, {}, {1.0, 0.0, 0.0});
    w.rc(1) = 1e-7;
    w.rc(2) = 1e-10;
    w.rc(4) = 1e-9;
    w.rc(5) = 0.25;
    const std::vector<double> controls = w.realControl;
    for (int call = 1; call <= 4; ++call) {
      w.tEnd = 0.25 * call;
      w.call();
      ASSERT_EQ(w.status(), -2) << call;
      EXPECT_EQ(w.tStart, w.tEnd);
      EXPECT_NEAR(w.states[0], std::exp(-3.0 * w.tEnd), 1e-5);
      EXPECT_NEAR(w.states[1], 2.0 * std::exp(-3.0 * w.tEnd), 1e-5);
    }
    // A state set by the caller between calls is the state the next call starts from.
    w.states[0] = 5.0;
    w.tEnd = 1.5;
    w.call();
    ASSERT_EQ(w.status(), -2);
    EXPECT_NEAR(w.states[0], 5.0 * std::exp(-3.0 * 0.5), 5e-5);
    EXPECT_NEAR(w.states[1], 2.0 * std::exp(-3.0 * 1.5), 1e-5);
    for (int k : {1, 2, 4, 5}) EXPECT_EQ(w.rc(k), controls[k - 1]) << "RealControl " << k;
  }
}

TEST(StabilisedMethods, APositiveStartSucceedsWithPlusTwoAndNeverEvaluatesPastTheStop) {
  for (int32_t method : {18, 26, 28}) {
    SCOPED_TRACE(method);
    EngineCase w;
    w.method() = method;
    w.status() = 1;
    w.add_user_unit(1, 2, {2.0}, {}, {1.0, 2.0});
    w.rc(1) = 1e-6;
    w.rc(2) = 1e-9;
    for (int call = 1; call <= 3; ++call) {
      test_user_log()->derivativeTimes.clear();
      w.tEnd = w.tStart + 0.5;
      w.call();
      ASSERT_EQ(w.status(), 2) << call;
      for (double t : test_user_log()->derivativeTimes) ASSERT_LE(t, w.tEnd) << call;
    }
    EXPECT_NEAR(w.states[0], std::exp(-3.0), 1e-5);
  }
}

}  // namespace
}  // namespace velda::engine

namespace velda::engine {
namespace {

TEST(StabilisedMethods, IrkcWorksToItsOwnTolerancesAndLeavesTheCallersControlsAlone) {
  // Method 22 integrates every segment at its own 0.01 and 0.001, whatever the run asks;
  // the caller's controls stay as given.
  EngineCase w;
  w.method() = 22;
  w.add_user_unit(1, 2, {3.0}, {}, {1.0, 2.0});
  w.add_user_unit(12, 3, {200.0}, {}, {1.0, 0.0, 0.0});
  w.rc(1) = 1e-7;
  w.rc(2) = 1e-10;
  w.rc(4) = 1e-9;
  w.rc(5) = 0.25;
  const std::vector<double> controls = w.realControl;
  for (int call = 1; call <= 4; ++call) {
    test_user_log()->derivativeTimes.clear();
    w.tEnd = 0.25 * call;
    w.call();
    ASSERT_EQ(w.status(), -2) << call;
    EXPECT_EQ(w.tStart, w.tEnd);
    for (double t : test_user_log()->derivativeTimes) ASSERT_LE(t, w.tEnd) << call;
    EXPECT_NEAR(w.states[0], std::exp(-3.0 * w.tEnd), 1e-2);
    EXPECT_NEAR(w.states[1], 2.0 * std::exp(-3.0 * w.tEnd), 2e-2);
  }
  for (int k : {1, 2, 4, 5}) EXPECT_EQ(w.rc(k), controls[k - 1]) << "RealControl " << k;
}

// At its own tolerances (1 % and 0.001, whatever the run asks) IRKC integrates the
// benchmark plant under diurnal influent in hourly calls for three days. Later, where
// the states approach zero and the spectral-radius estimate no longer settles, a call
// may end in a failure; it is reported so (status 5) and leaves the states of its last
// accepted step, never a success.
TEST(StabilisedMethods, IrkcIntegratesTheBenchmarkPlantAtItsOwnTolerances) {
  benchmark_plant::Plant p;
  p.ec.method() = 22;
  p.ec.rc(1) = 1e-6;
  p.ec.rc(2) = 1e-6;
  for (int h = 0; h < 24 * 5; ++h) {
    const double f = 1.0 + 0.3 * std::sin(2.0 * std::numbers::pi * (h - 9.0) / 24.0);
    const double g = 1.0 + 0.3 * std::sin(2.0 * std::numbers::pi * (h + 1.0 - 9.0) / 24.0);
    auto r0 = benchmark_plant::influent_record(benchmark_plant::kInflow * f);
    auto r1 = benchmark_plant::influent_record(benchmark_plant::kInflow * g);
    for (int e = 4; e <= 93; ++e) {
      r0[e - 1] *= f;
      r1[e - 1] *= g;
    }
    p.set_influent(r0, r1);
    p.ec.tEnd = p.ec.tStart + 1.0;
    const std::vector<double> before = p.ec.states;
    p.ec.call();
    if (h < 72) {
      ASSERT_EQ(p.ec.status(), -2) << "hour " << h;
      // Near-zero concentrations may stray below zero by what the method's absolute and
      // relative tolerances allow on the plant's scale, no more.
      for (double y : p.ec.states) ASSERT_GT(y, -0.5) << "hour " << h;
      continue;
    }
    if (p.ec.status() == -2) continue;
    EXPECT_EQ(p.ec.status(), 5) << "hour " << h;
    for (double y : p.ec.states) ASSERT_TRUE(std::isfinite(y)) << "hour " << h;
    break;
  }
}

}  // namespace
}  // namespace velda::engine

namespace velda::engine {
namespace {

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
  w.rc(1) = 1e-7;
  w.rc(2) = 1e-10;
  w.rc(3) = 1e-6;  // a first step below the estimate of either start
  return w;
}

TEST(StabilisedMethods, AStateChangedByAnEventIsWhereTheNextStepStarts) {
  // The start call evaluates the derivative with an age of 5; the event pass then sets
  // it to 0, and again at the end of the first call. The run goes on as one that
  // started from 0.
  for (const int32_t method : {18, 22, 26, 28}) {
    SCOPED_TRACE(method);
    EngineCase changed = tank_works(method, 5.0);
    EngineCase fresh = tank_works(method, 0.0);
    for (EngineCase* w : {&changed, &fresh}) {
      for (double tEnd : {0.5, 1.0}) {
        w->tEnd = tEnd;
        w->call();
        ASSERT_EQ(w->status(), -2);
        ASSERT_EQ(w->tStart, tEnd);
      }
    }
    EXPECT_NEAR(fresh.states[2], 1.0 - std::exp(-0.5), method == 22 ? 5e-3 : 1e-5);
    for (std::size_t i = 0; i < fresh.states.size(); ++i) {
      EXPECT_NEAR(changed.states[i], fresh.states[i], 1e-12 * (1.0 + std::fabs(fresh.states[i])))
          << "state " << i + 1;
    }
  }
}

}  // namespace
}  // namespace velda::engine
