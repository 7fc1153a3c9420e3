// The stabilised explicit integrators called directly on plain functions, and through
// the engine call: the recurrences against the stability polynomials they must realise,
// the order at fixed steps, a mildly stiff diffusion problem with a known solution,
// exact stops and restarts after a change of the states.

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

// --- RKC1996 ---

// The stability polynomial of M damped Chebyshev stages: R(z) = a + b T_M(x0 + x1 z),
// b = T_M''(x0) / T_M'(x0)^2, a = 1 - b T_M(x0), with x0 = 1 + 2 / (13 M^2) and
// x1 = T_M'(x0) / T_M''(x0).
double chebyshev_stability(int32_t M, double z) {
  const double x0 = 1.0 + 2.0 / (13.0 * M * M);
  double t0 = 1.0, t1 = x0, d0 = 0.0, d1 = 1.0, e0 = 0.0, e1 = 0.0;
  for (int32_t j = 2; j <= M; ++j) {
    const double t2 = 2.0 * x0 * t1 - t0, d2 = 2.0 * x0 * d1 - d0 + 2.0 * t1,
                 e2 = 2.0 * x0 * e1 - e0 + 4.0 * d1;
    t0 = t1, t1 = t2, d0 = d1, d1 = d2, e0 = e1, e1 = e2;
  }
  const double x1 = d1 / e1;
  const double b = e1 / (d1 * d1);
  const double a = 1.0 - b * t1;
  // T_M at x0 + x1 z by the same recurrence.
  const double x = x0 + x1 * z;
  double u0 = 1.0, u1 = x;
  for (int32_t j = 2; j <= M; ++j) {
    const double u2 = 2.0 * x * u1 - u0;
    u0 = u1, u1 = u2;
  }
  return a + b * u1;
}

TEST(Rkc1996, OneStepOnALinearProblemIsTheChebyshevStabilityPolynomial) {
  for (int32_t M : {2, 3, 5, 10, 40}) {
    for (double z : {-0.3, -1.0, -0.5 * M * M, -0.64 * (M * M - 1.0)}) {
      SCOPED_TRACE("M " + std::to_string(M) + ", z " + std::to_string(z));
      auto sys = plain(1, [z](double, const double* y, double* dy) { dy[0] = z * y[0]; });
      const double yn = 1.0, fn = z;
      double y = 0.0, yjm1 = 0.0, yjm2 = 0.0;
      RKC_STEP(1, 0.0, &yn, &fn, 1.0, M, &y, &yjm1, &yjm2, sys);
      EXPECT_NEAR(y, chebyshev_stability(M, z), 1e-10);
      EXPECT_LE(std::fabs(y), 1.0);
      EXPECT_EQ(sys.evaluations, M - 1);
    }
  }
}

TEST(Rkc1996, TheStageRuleKeepsEveryStepInsideTheStabilityInterval) {
  // The boundary is about 0.653 (M^2 - 1) for this damping; the rule 1.54 h rho < M^2 - 1
  // keeps h rho below it for every M, and a step beyond the boundary is unstable.
  for (int32_t M = 2; M <= 200; ++M) {
    const double beta = rkc1996_stability_boundary(M);
    EXPECT_GE(beta, (M * M - 1.0) / 1.54) << M;
    EXPECT_NEAR(beta / (M * M - 1.0), 0.653, 0.003) << M;
    EXPECT_LE(std::fabs(chebyshev_stability(M, -beta)), 1.0 + 1e-9) << M;
    EXPECT_GT(std::fabs(chebyshev_stability(M, -1.3 * beta)), 1.0) << M;
  }
}

TEST(Rkc1996, TheStepIsOfSecondOrderAtFixedSteps) {
  // Steps of h, h/2, h/4 of five stages over [0, 1]: the error falls by four each time.
  double errors[3] = {};
  for (int k = 0; k < 3; ++k) {
    const int steps = 10 << k;
    const double h = 1.0 / steps;
    auto sys = plain(1, logistic);
    double yn = 0.5, fn = 0.0, y = 0.0, a = 0.0, b = 0.0;
    for (int i = 0; i < steps; ++i) {
      sys.derivatives(i * h, &yn, &fn);
      RKC_STEP(1, i * h, &yn, &fn, h, 5, &y, &a, &b, sys);
      yn = y;
    }
    errors[k] = std::fabs(yn - logistic_exact(1.0));
  }
  for (int k = 1; k < 3; ++k) EXPECT_NEAR(std::log2(errors[k - 1] / errors[k]), 2.0, 0.15) << k;
}

struct RkcRun {
  std::vector<double> work;
  Rkc1996Memory memory;
  int32_t options[4] = {1, 0, 0, 0};
  int32_t status = kRkc1996Start;
  explicit RkcRun(int32_t n) : work(rkc1996_work_length(n), 0.0) {}
};

TEST(Rkc1996, IntegratesAMildlyStiffDiffusionProblemToItsKnownSolution) {
  const Diffusion d{50};  // spectral radius about 1e4
  auto sys = plain(d.n, d.rhs());
  std::vector<double> y = d.start();
  RkcRun r(d.n);
  double t = 0.0;
  const double atol = 1e-8;
  for (int call = 1; call <= 4; ++call) {
    const double stop = 0.05 * call;
    RKC1996(d.n, y.data(), t, stop, 1e-6, &atol, r.options, r.work.data(), r.status, sys, r.memory);
    ASSERT_EQ(r.status, kRkc1996Reached) << call;
    EXPECT_EQ(t, stop);  // exactly at the stop
    r.status = kRkc1996Continue;
    EXPECT_LT(d.error(y, t), 2e-5) << call;
  }
  // The radius is estimated as the spectral radius, with the margin of 1.2.
  EXPECT_NEAR(r.memory.specRad / (1.2 * 4.0 / (d.dx() * d.dx())), 1.0, 0.05);
  // Many stages per step: fewer than half the 1000 steps that forward Euler's stability
  // bound h < 2 / rho would need over the same time, though each step is held to 3.2e-8
  // (see proportional_tolerance), which takes 3.2 times the steps that 1e-6 would.
  EXPECT_LT(r.memory.acceptCount, 500);
}

TEST(Rkc1996, RefusesInputOutsideItsRangesAndLeavesEverythingAsItWas) {
  struct Case {
    int32_t n;
    double rtol, atol;
    int32_t status;
    int32_t expected;
  };
  const Case cases[] = {
      {1, 1e-3, 1e-6, 7, kRkc1996Refused}, {0, 1e-3, 1e-6, 0, kRkc1996Refused},
      {1, 0.2, 1e-6, 0, kRkc1996Refused},  {1, 1e-15, 1e-6, 0, kRkc1996Refused},
      {1, 1e-3, -1.0, 0, kRkc1996Refused}, {1, 2.22e-15, 1e-6, 0, kRkc1996Reached},
      {1, 0.1, 1e-6, 0, kRkc1996Reached},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rtol) + " " + std::to_string(c.atol));
    auto sys = plain(1, [](double, const double* y, double* dy) { dy[0] = -y[0]; });
    RkcRun r(1);
    r.status = c.status;
    double y = 1.0, t = 0.0;
    RKC1996(c.n, &y, t, 0.1, c.rtol, &c.atol, r.options, r.work.data(), r.status, sys, r.memory);
    EXPECT_EQ(r.status, c.expected);
    if (c.expected == kRkc1996Refused) {
      EXPECT_EQ(y, 1.0);
      EXPECT_EQ(t, 0.0);
      EXPECT_EQ(sys.evaluations, 0);
    } else {
      EXPECT_EQ(t, 0.1);
    }
  }
}

TEST(Rkc1996, AZeroWeightTakesTheFloorAndARadiusThatDoesNotSettleIsAFailure) {
  {  // a component whose value and absolute tolerance are both zero: its weight is the
     // smallest normal number, and the component stays exactly 0
    auto sys = plain(2, [](double, const double* y, double* dy) { dy[0] = -y[0], dy[1] = 0.0; });
    RkcRun r(2);
    std::vector<double> y = {1.0, 0.0};
    double t = 0.0;
    const double atol = 0.0;
    RKC1996(2, y.data(), t, 1.0, 1e-3, &atol, r.options, r.work.data(), r.status, sys, r.memory);
    EXPECT_EQ(r.status, kRkc1996Reached);
    EXPECT_EQ(t, 1.0);
    EXPECT_NEAR(y[0], std::exp(-1.0), 1e-2);
    EXPECT_EQ(y[1], 0.0);
  }
  {  // a derivative that is not a number: the estimate never settles
    auto sys = plain(1, [](double, const double*, double* dy) { dy[0] = std::nan(""); });
    RkcRun r(1);
    double y = 1.0, t = 0.0;
    const double atol = 1e-6;
    RKC1996(1, &y, t, 1.0, 1e-3, &atol, r.options, r.work.data(), r.status, sys, r.memory);
    EXPECT_EQ(r.status, kRkc1996NoSpectralRadius);
    EXPECT_EQ(t, 0.0);
  }
}

TEST(Rkc1996, AZeroRightHandSideCrossesTheStretchInOneStepOfTwoStages) {
  auto sys = plain(3, [](double, const double*, double* dy) { dy[0] = dy[1] = dy[2] = 0.0; });
  RkcRun r(3);
  std::vector<double> y = {1.0, -2.0, 3.0};
  double t = 0.0;
  const double atol = 1e-6;
  RKC1996(3, y.data(), t, 5.0, 1e-4, &atol, r.options, r.work.data(), r.status, sys, r.memory);
  EXPECT_EQ(r.status, kRkc1996Reached);
  EXPECT_EQ(t, 5.0);
  EXPECT_EQ(r.memory.specRad, 0.0);
  EXPECT_EQ(r.memory.acceptCount, 1);
  const double y0[3] = {1.0, -2.0, 3.0};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(y[i], y0[i], 1e-14);
  // Dense output: the ends of the last step are the new and the old solution.
  std::vector<double> at(3);
  RKCINT(r.work.data(), r.work[1], at.data());
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(at[i], y[i], 1e-14);
  RKCINT(r.work.data(), r.work[1] - r.work[0], at.data());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(at[i], y0[i]);
}

// --- EPTRK ---

double ld8(const double* X, int i, int j) { return X[(i - 1) + 8 * (j - 1)]; }

TEST(Eptrk, TheCoefficientsIntegrateThePolynomialsTheyAreBuiltOn) {
  for (int32_t S : {5, 8}) {
    SCOPED_TRACE(S);
    EptrkCoefficients k;
    EPTRK_COEFF(1, S, 1.0, k);
    // The Radau IIA nodes end at 1, and the later stages repeat nodes one step on.
    EXPECT_EQ(k.C[S == 5 ? 3 : 4], 1.0);
    EXPECT_DOUBLE_EQ(k.C[S - 1], 1.0 + k.C[S == 5 ? 1 : 3]);
    for (int p = 1; p <= S; ++p) {
      // B and the collocation matrix are exact for polynomials of degree below S.
      double q = 0.0;
      for (int j = 1; j <= S; ++j) q += k.B[j - 1] * std::pow(k.C[j - 1], p - 1);
      EXPECT_NEAR(q, 1.0 / p, 1e-10) << p;
      for (int i = 1; i <= S; ++i) {
        double a = 0.0;
        for (int j = 1; j <= S; ++j) a += ld8(k.ARK, i, j) * std::pow(k.C[j - 1], p - 1);
        EXPECT_NEAR(a, std::pow(k.C[i - 1], p) / p, 1e-10) << i << " " << p;
      }
    }
    // The error weights: the quadrature on nodes 3 to S less B, zero on polynomials of
    // degree below S - 2 and not on the next.
    double b1[8];
    for (int j = 0; j < 8; ++j) b1[j] = k.B1[j] - k.B[j];
    EXPECT_EQ(k.B1[0], 0.0);
    EXPECT_EQ(k.B1[1], 0.0);
    for (int p = 1; p <= S - 2; ++p) {
      double e = 0.0;
      for (int j = 1; j <= S; ++j) e += b1[j - 1] * std::pow(k.C[j - 1], p - 1);
      EXPECT_NEAR(e, 0.0, 1e-10) << p;
    }
    double e = 0.0;
    for (int j = 1; j <= S; ++j) e += b1[j - 1] * std::pow(k.C[j - 1], S - 2);
    EXPECT_GT(std::fabs(e), 1e-6);
    // The predictor for a step twice the previous integrates, from 0 to c_i, the
    // polynomial through values at the previous stage times (c_j - 1) / r.
    const double r = 2.0;
    EPTRK_COEFF(0, S, r, k);
    for (int p = 1; p <= S; ++p) {
      for (int i = 1; i <= S; ++i) {
        double a = 0.0;
        for (int j = 1; j <= S; ++j) a += ld8(k.A, i, j) * std::pow((k.C[j - 1] - 1.0) / r, p - 1);
        EXPECT_NEAR(a, std::pow(k.C[i - 1], p) / p, 1e-8) << i << " " << p;
      }
    }
  }
}

TEST(Eptrk, ReachesTheStopWithTheAccuracyAskedAndErrorsFallWithTheTolerance) {
  for (int32_t S : {5, 8}) {
    SCOPED_TRACE(S);
    double errors[2] = {};
    for (int j = 0; j < 2; ++j) {
      const double tol = j == 0 ? 1e-4 : 1e-8;
      auto sys = plain(1, logistic);
      std::vector<double> work(45, 0.0);
      double y = 0.5, t = 0.0;
      int32_t idid = -1;
      EPTRK(1, t, &y, 2.0, tol, tol, S, 10000, work.data(), 45, idid, sys);
      ASSERT_EQ(idid, kEptrkReached);
      EXPECT_EQ(t, 2.0);
      errors[j] = std::fabs(y - logistic_exact(2.0));
      EXPECT_LT(errors[j], 10.0 * tol);
    }
    EXPECT_LT(errors[1], errors[0] / 100.0);
  }
}

TEST(Eptrk, TheFirstStepOfEveryCallIsAMillionthOfAnHour) {
  std::vector<double> times;
  auto sys = plain(1, [&times](double t, const double* y, double* dy) {
    times.push_back(t);
    dy[0] = -y[0];
  });
  std::vector<double> work(45, 0.0);
  double y = 1.0, t = 3.0;
  int32_t idid = -1;
  EPTRK(1, t, &y, 4.0, 1e-6, 1e-9, 5, 10000, work.data(), 45, idid, sys);
  ASSERT_EQ(idid, kEptrkReached);
  EXPECT_NEAR(y, std::exp(-1.0), 1e-6);
  // The first sweep's stages lie at 3 + c_i 1e-6.
  EptrkCoefficients k;
  EPTRK_COEFF(1, 5, 1.0, k);
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(times[i], 3.0 + k.C[i] * 1e-6);
}

TEST(Eptrk, AnInvalidStageCountOrAShortWorkArrayTouchesNothing) {
  auto sys = plain(2, logistic);
  std::vector<double> work(90, 0.0);
  double y[2] = {0.5, 0.5}, t = 0.0;
  int32_t idid = -1;
  EPTRK(2, t, y, 1.0, 1e-6, 1e-6, 6, 10000, work.data(), 90, idid, sys);
  EXPECT_EQ(idid, kEptrkBadStages);
  EPTRK(2, t, y, 1.0, 1e-6, 1e-6, 5, 10000, work.data(), 89, idid, sys);
  EXPECT_EQ(idid, kEptrkShortWork);
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(y[0], 0.5);
  EXPECT_EQ(sys.evaluations, 0);
}

TEST(Eptrk, ADerivativeThatIsNotANumberAndTheAttemptLimitAreFailuresAtTheLastPoint) {
  {
    auto sys = plain(
        1, [](double t, const double* y, double* dy) { dy[0] = t > 0.5 ? std::nan("") : -y[0]; });
    std::vector<double> work(45, 0.0);
    double y = 1.0, t = 0.0;
    int32_t idid = -1;
    EPTRK(1, t, &y, 1.0, 1e-6, 1e-9, 5, 10000, work.data(), 45, idid, sys);
    EXPECT_EQ(idid, kEptrkNotANumber);
    EXPECT_LT(t, 0.5 + 1e-12);
    EXPECT_NEAR(y, std::exp(-t), 1e-6);
  }
  {
    auto sys = plain(1, logistic);
    std::vector<double> work(45, 0.0);
    double y = 0.5, t = 0.0;
    int32_t idid = -1;
    EPTRK(1, t, &y, 100.0, 1e-6, 1e-9, 5, 10, work.data(), 45, idid, sys);
    EXPECT_EQ(idid, kEptrkAttempts);
    EXPECT_GT(t, 0.0);
    EXPECT_NEAR(y, logistic_exact(t), 1e-6);
  }
}

// --- ROWMAP ---

struct RowmapRun {
  std::vector<double> work;
  std::vector<int32_t> iwork = std::vector<int32_t>(1000, 0);
  explicit RowmapRun(int32_t n) : work(rowmap_work_length(n, 70), 0.0) {}
  template <class S>
  int32_t run(S& sys, double& t, double* y, double tend, double& hs, double rtol, double atol) {
    int32_t idid = 0;
    ROWMAP(sys.size(), t, y, tend, hs, rtol, atol, work.data(), static_cast<int64_t>(work.size()),
           iwork.data(), static_cast<int64_t>(iwork.size()), idid, sys);
    return idid;
  }
};

TEST(Rowmap, TheCoefficientsOfTheDefaultSetMeetTheirOrderConditions) {
  RowmapCoefficients k;
  ASSERT_TRUE(ROWCOE(2, k));
  EXPECT_FALSE(ROWCOE(1, k));  // only the default set has its values here
  ASSERT_TRUE(ROWCOE(2, k));
  double sb = 0.0, sbh = 0.0, se = 0.0;
  for (int i = 0; i < 4; ++i) sb += k.b[i], sbh += k.bh[i], se += k.e[i];
  EXPECT_NEAR(sb, 1.0, 1e-13);
  EXPECT_NEAR(sbh, 1.0, 1e-13);
  EXPECT_NEAR(se, 0.0, 1e-13);
  EXPECT_DOUBLE_EQ(k.alpha3, -0.08156681683272 + 0.96177515016606);
  EXPECT_DOUBLE_EQ(k.gamma4, 0.231 + 0.28281683204353 - 0.45795948328073 - 0.11120833333333);
  EXPECT_DOUBLE_EQ(k.c43, -0.11120833333333 / 0.231);
  // Second order: sum of b_i (alpha_i + gamma_i - gamma) over the stages is 1/2 - gamma.
  const double beta[4] = {0.0, k.a21 + k.g21, k.alpha3 + k.g31 + k.g32,
                          k.alpha3 + k.g41 + k.g42 + k.g43};
  double second = 0.0;
  for (int i = 0; i < 4; ++i) second += k.b[i] * beta[i];
  EXPECT_NEAR(second, 0.5 - k.gamma, 1e-10);
}

TEST(Rowmap, OneStepHasTheLocalErrorOfAFourthOrderMethod) {
  // One step of h from 0 (a tolerance that accepts it): halving h divides the local
  // error by about 2^5. A forced pendulum, so that the time derivative counts too, and
  // two equations (on a single one more of the order conditions coincide).
  const auto pendulum = [](double t, const double* y, double* dy) {
    dy[0] = y[1];
    dy[1] = -std::sin(y[0]) + std::cos(2.0 * t);
  };
  double errors[3] = {};
  for (int k = 0; k < 3; ++k) {
    const double h = 0.2 / (1 << k);
    // A reference by many small steps of the same method.
    double ref[2] = {1.0, 0.0};
    {
      auto sys = plain(2, pendulum);
      RowmapRun r(2);
      double t = 0.0, hs = h / 64.0;
      ASSERT_EQ(r.run(sys, t, ref, h, hs, 1e-13, 1e-13), kRowmapReached);
    }
    auto sys = plain(2, pendulum);
    RowmapRun r(2);
    double t = 0.0, hs = h, y[2] = {1.0, 0.0};
    ASSERT_EQ(r.run(sys, t, y, h, hs, 1e3, 1e3), kRowmapReached);
    EXPECT_EQ(r.iwork[4], 1);  // one attempt
    errors[k] = std::hypot(y[0] - ref[0], y[1] - ref[1]);
  }
  for (int k = 1; k < 3; ++k) EXPECT_NEAR(std::log2(errors[k - 1] / errors[k]), 5.0, 0.5) << k;
}

TEST(Rowmap, IntegratesAMildlyStiffDiffusionProblemToItsKnownSolution) {
  const Diffusion d{50};
  auto sys = plain(d.n, d.rhs());
  std::vector<double> y = d.start();
  RowmapRun r(d.n);
  double t = 0.0, hs = 0.0;
  int32_t attempts = 0;
  for (int call = 1; call <= 4; ++call) {
    const double stop = 0.05 * call;
    ASSERT_EQ(r.run(sys, t, y.data(), stop, hs, 1e-6, 1e-8), kRowmapReached) << call;
    EXPECT_EQ(t, stop);
    EXPECT_GT(hs, 0.0);
    attempts += r.iwork[4];
    EXPECT_LT(d.error(y, t), 1e-5) << call;
  }
  // Far beyond the explicit stability bound: few steps, each a handful of Krylov vectors.
  EXPECT_LT(attempts, 100);
  EXPECT_GT(r.iwork[7], 0);
}

TEST(Rowmap, WithoutAStepItStartsFromTheFourthRootOfTheWeights) {
  std::vector<double> times;
  auto sys = plain(1, [&times](double t, const double* y, double* dy) {
    times.push_back(t);
    dy[0] = -y[0];
  });
  RowmapRun r(1);
  double t = 0.0, y = 1.0, hs = 0.0;
  ASSERT_EQ(r.run(sys, t, &y, 10.0, hs, 1e-4, 1e-6), kRowmapReached);
  // SCAL = 1 / (1e-4 + 1e-6): h = 0.1 (1e-4 + 1e-6)^(1/4); stage 2 lies at 0.462 h.
  const double h = 0.1 * std::pow(1e-4 + 1e-6, 0.25);
  double stage2 = 0.0;
  for (double s : times) {
    if (s > 1e-6) {
      stage2 = s;
      break;
    }
  }
  EXPECT_NEAR(stage2, 0.462 * h, 1e-12);
  EXPECT_NEAR(y, std::exp(-10.0), 1e-5);
}

TEST(Rowmap, ShortWorkArraysAndTheAttemptLimitAreFailures) {
  {
    auto sys = plain(3, logistic);
    std::vector<double> work(rowmap_work_length(3, 70) - 1, 0.0);
    std::vector<int32_t> iwork(1000, 0);
    double t = 0.0, hs = 0.1, y[3] = {0.5, 0.5, 0.5};
    int32_t idid = 0;
    ROWMAP(3, t, y, 1.0, hs, 1e-6, 1e-6, work.data(), static_cast<int64_t>(work.size()),
           iwork.data(), 1000, idid, sys);
    EXPECT_EQ(idid, kRowmapShortWork);
    EXPECT_EQ(81 * 3 + 5190, rowmap_work_length(3, 70));
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(y[0], 0.5);
    EXPECT_EQ(sys.evaluations, 0);
  }
  {
    auto sys = plain(1, logistic);
    RowmapRun r(1);
    r.iwork[0] = 3;  // three attempts
    double t = 0.0, y = 0.5, hs = 1e-3;
    EXPECT_EQ(r.run(sys, t, &y, 10.0, hs, 1e-8, 1e-8), kRowmapAttempts);
    EXPECT_GT(t, 0.0);
    EXPECT_NEAR(y, logistic_exact(t), 1e-8);
  }
}

// --- IRKC ---

}  // namespace
}  // namespace velda::engine
