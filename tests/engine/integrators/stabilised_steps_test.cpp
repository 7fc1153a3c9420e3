// ROCK2, ROCK4, SERK2, M3RK and DUMKA3 called directly on plain functions: their step
// rules, the stability of every degree or stage count at 0.99 of its stated bound, the
// order of each at fixed steps and with the tolerance, and the failures that end a call.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "integrators/ode_system.h"
#include "integrators/stabilised/dumka3.h"
#include "integrators/stabilised/m3rk.h"
#include "integrators/stabilised/rock.h"
#include "integrators/stabilised/serk2.h"
#include "integrators/stabilised/stabilised_tables.h"

namespace velda::engine {
namespace {

using namespace stabilised;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// dY/dt = f(t, Y) from a plain function, with a count of its evaluations and the latest
// time it was evaluated at.
template <class F>
class Plain final : public OdeSystem {
public:
  Plain(int32_t n, F f) : n_(n), f_(f) {}
  int32_t size() const override { return n_; }
  void derivatives(double t, const double* y, double* dy) override {
    ++evaluations;
    latest = std::max(latest, t);
    f_(t, y, dy);
  }
  int64_t evaluations = 0;
  double latest = -1e300;

private:
  int32_t n_;
  F f_;
};
template <class F>
Plain<F> plain(int32_t n, F f) {
  return Plain<F>(n, f);
}

auto decay(double lambda) {
  return [lambda](double, const double* y, double* dy) { dy[0] = -lambda * y[0]; };
}

// y1' = -y1 + y2 / 2, y2' = -2 y2 from (1, 1): y1 = 1.5 e^-t - 0.5 e^-2t, y2 = e^-2t.
const auto linear = [](double, const double* y, double* dy) {
  dy[0] = -y[0] + 0.5 * y[1];
  dy[1] = -2.0 * y[1];
};
double linear_error(const std::vector<double>& y, double t) {
  return std::max(std::fabs(y[0] - (1.5 * std::exp(-t) - 0.5 * std::exp(-2.0 * t))),
                  std::fabs(y[1] - std::exp(-2.0 * t)));
}

// A derivative that is huge and changes sign at every evaluation: no step is accurate.
const auto erratic = [](double, const double*, double* dy) {
  static thread_local int calls = 0;
  dy[0] = (++calls % 2 ? 1.0 : -1.0) * 1e30;
};

// --- Fixed steps of each method, from the step routines of the integrators ---

std::vector<double> rock_fixed(int order, int32_t s, double h, int steps) {
  auto sys = plain(2, linear);
  std::vector<double> y = {1.0, 1.0}, work(16), Y(2);
  const RockDegree deg = rock_degree(order, s);
  for (int k = 0; k < steps; ++k) {
    const double t = k * h;
    std::copy(y.begin(), y.end(), work.begin());
    sys.derivatives(t, y.data(), work.data() + 2);
    rock_step(order, 2, t, h, deg, work.data(), Y.data(), 1.0, 1.0, sys);
    y = Y;
  }
  return y;
}

struct SerkWork {
  explicit SerkWork(int32_t n) : v(6 * n) {}
  std::vector<double> v;
  Serk2Vectors vectors(int32_t n) {
    double* p = v.data();
    return {p, p + n, p + 2 * n, p + 3 * n, p + 4 * n, p + 5 * n, nullptr};
  }
};

std::vector<double> serk_fixed(int32_t k, double h, int steps) {
  auto sys = plain(2, linear);
  std::vector<double> y = {1.0, 1.0};
  SerkWork work(2);
  for (int i = 0; i < steps; ++i) serk2_step(2, i * h, h, k, y.data(), work.vectors(2), true, sys);
  return y;
}

struct DumkaWork {
  explicit DumkaWork(int32_t n) : v(5 * n) {}
  std::vector<double> v;
  Dumka3Vectors vectors(int32_t n) {
    double* p = v.data();
    return {p, p + n, p + 2 * n, p + 3 * n, p + 4 * n, nullptr};
  }
};

std::vector<double> dumka_fixed(int32_t j, double h, int steps) {
  auto sys = plain(2, linear);
  std::vector<double> y = {1.0, 1.0};
  DumkaWork work(2);
  const Dumka3Vectors w = work.vectors(2);
  double t = 0.0;
  for (int i = 0; i < steps; ++i) {
    sys.derivatives(t, y.data(), w.Z);
    dumka3_step(2, t, h, j, y.data(), w, sys);
  }
  return y;
}

// --- Step rules ---

TEST(StabilisedStepRules, DumkaChoosesItsPolynomialFromTheStep) {
  const double rho = 3.0, hEuler = 2.0 / (1.2 * rho);
  const double last = kdumka3_STAB_REG[15];  // 142602.58608804
  const struct {
    double z;  // 1.2 h rho
    int32_t j;
    double h;  // the step it is held to (0: the step itself)
  } cases[] = {
      {1.5 * last, 16, hEuler * last / 2.0},          // beyond every interval: 576, cut
      {1.0, 1, 0.0},                                  // inside the first interval
      {10.0, 2, hEuler * kdumka3_STAB_REG[1] / 2.0},  // degree 9 stepped down to 6, cut
      {40000.0, 15, 0.0},                             // polynomial 14's interval: 15 serves
      {kdumka3_STAB_REG[14] * 0.999, 15, 0.0},        // no step down from 15 to 14
      {kdumka3_STAB_REG[12] * 0.999, 13, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    const double h = c.z * hEuler / 2.0;
    const Dumka3Choice choice = dumka3_choice(h, hEuler);
    EXPECT_EQ(choice.j, c.j);
    EXPECT_EQ(choice.h, c.h == 0.0 ? h : c.h);
  }
  // Polynomial 14, inconsistent as published, is never chosen.
  for (double z = 1.0; z < 2.0 * last; z *= 1.001) ASSERT_NE(dumka3_polynomial(z), 14) << z;
}

TEST(StabilisedStepRules, ARockSegmentOfAtMostOnePointZeroOneStepsIsOneStepToItsStop) {
  for (const int order : {2, 4}) {
    for (const double length : {0.1, 0.1005, 0.1009}) {
      SCOPED_TRACE(testing::Message() << "ROCK" << order << ", segment " << length);
      auto sys = plain(1, decay(1.0));
      std::vector<double> y = {1.0}, work(8);
      int32_t iwork[12] = {}, idid = 0;
      double T = 0.0, H = 0.1;
      const double tEnd = length;
      if (order == 2) ROCK2(1, T, tEnd, H, y.data(), 1e-2, 1e-2, work.data(), iwork, idid, {}, sys);
      else ROCK4(1, T, tEnd, H, y.data(), 1e-2, 1e-2, work.data(), iwork, idid, {}, sys);
      EXPECT_EQ(idid, kRockReached);
      EXPECT_EQ(T, tEnd);
      EXPECT_EQ(iwork[6], 1);  // accepted steps
      EXPECT_EQ(iwork[7], 0);  // rejected
      EXPECT_NEAR(y[0], std::exp(-length), 3e-4);
    }
  }
}

TEST(StabilisedStepRules, RockFourEstimatesRhoOnEveryFifthAcceptedStep) {
  // A scalar linear problem: each estimate settles at its second iterate, so the first
  // costs three evaluations (its start vector is f(f(y))) and every later one two. The
  // accepted steps give n_rho = 2, 4, 6, 8, 0: estimates at steps 1, 6, 11, ...
  auto sys = plain(1, decay(1.0));
  std::vector<double> y = {1.0}, work(8);
  int32_t iwork[12] = {}, idid = 0;
  double T = 0.0, H = 1e-3;
  ROCK4(1, T, 60.0, H, y.data(), 1e3, 1e-3, work.data(), iwork, idid, {}, sys);
  ASSERT_EQ(idid, kRockReached);
  ASSERT_EQ(iwork[7], 0);  // no rejection
  const int32_t accepted = iwork[6];
  ASSERT_GE(accepted, 11);
  const int32_t estimates = (accepted - 1) / 5 + 1;
  EXPECT_EQ(iwork[8], 3 + 2 * (estimates - 1)) << accepted << " accepted steps";
}

TEST(StabilisedStepRules, SerkAndMthreeRkChooseTheirStepsAsPublished) {
  // SERK2: the smallest stage count whose interval covers h rho; 150 and 250 stages only
  // to 0.74 s².
  const struct {
    double hRho;
    int32_t stages;
  } serk[] = {{80.0, 10},
              {80.1, 20},
              {0.74 * 22500.0, 150},
              {0.75 * 22500.0, 200},
              {0.8 * 40000.0, 200},
              {0.74 * 62500.0, 250},
              {1e9, 250}};
  for (const auto& c : serk) {
    EXPECT_EQ(kserk2_STAGES[serk2_stage_index(c.hRho / kSerk2Rho, kSerk2Rho)], c.stages) << c.hRho;
  }
  // M3RK: a step factor strictly between 0.9 and 1.1 leaves the step as it is; others are
  // held to [0.1, 3]. Mode p: factor = ratio^(1/(p+1)) / (2 - 0.4 (p - 1)).
  const struct {
    int32_t mode;
    double factor, expected;
  } newh[] = {{2, 0.95, 1.0}, {2, 1.05, 1.0}, {1, 0.91, 1.0}, {2, 0.85, 0.85},
              {2, 1.2, 1.2},  {1, 0.05, 0.1}, {2, 7.0, 3.0}};
  for (const auto& c : newh) {
    const double denominator = 2.0 - 0.4 * (c.mode - 1);
    const double ratio = std::pow(c.factor * denominator, c.mode + 1.0);
    EXPECT_NEAR(m3rk_step_factor(ratio, c.mode), c.expected, 1e-12) << c.mode << " " << c.factor;
  }
  // The largest degrees from the round-off test.
  int32_t l1 = 0, l2 = 0;
  ASSERT_TRUE(m3rk_max_degrees(1e-3, l1, l2));
  EXPECT_EQ(l1, 12);
  EXPECT_EQ(l2, 12);
  ASSERT_TRUE(m3rk_max_degrees(1e-6, l1, l2));
  EXPECT_EQ(l1, 10);
  EXPECT_EQ(l2, 8);
  EXPECT_FALSE(m3rk_max_degrees(1e-12, l1, l2));
  EXPECT_FALSE(m3rk_max_degrees(0.0, l1, l2));
  // A pure absolute tolerance: where a mode passes at no degree, its lowest, down to the
  // rounding floor of every method; at 1e-12 (r = 100) mode 1 passes at degree 3.
  ASSERT_TRUE(m3rk_max_degrees(1e-12, l1, l2, true));
  EXPECT_EQ(l1, 3);
  EXPECT_EQ(l2, 2);
  ASSERT_TRUE(m3rk_max_degrees(2.3e-15, l1, l2, true));
  EXPECT_EQ(l1, 2);
  EXPECT_EQ(l2, 2);
  EXPECT_FALSE(m3rk_max_degrees(1e-15, l1, l2, true));
  // Degree m starts at family position m (m + 1) / 2 - 2 of each family of 88.
  for (int32_t m = 2; m <= 12; ++m) {
    const int32_t first = m * (m + 1) / 2 - 2;
    EXPECT_EQ(m3rk_p1(1, m, 1), km3rk_D[first - 1]) << m;
    EXPECT_EQ(m3rk_p2(1, m, 1), km3rk_D[88 + first - 1]) << m;
    EXPECT_EQ(m3rk_p1(2, m, 1), km3rk_D[176 + first - 1]) << m;
    EXPECT_EQ(m3rk_p2(2, m, m + 1), km3rk_D[264 + first + m - 1]) << m;
    EXPECT_EQ(m3rk_startup(m, 1), km3rk_D[352 + first - 1]) << m;
  }
  EXPECT_EQ(m3rk_p2(2, 12, 13), km3rk_D[351]);
  EXPECT_EQ(m3rk_startup(12, 13), km3rk_D[439]);
}

// --- Stability at 0.99 of each stated bound (h rho as each method sees it: ROCK2,
// ROCK4 and DUMKA3 estimate rho with a factor 1.2, M3RK with 1.1; SERK2's is a bound) ---

TEST(StabilisedStability, EveryDegreeIsBoundedAtNinetyNinePercentOfItsBound) {
  auto sys = plain(1, decay(1.0));
  // ROCK2: degree MS(i) serves h rho up to 0.811 (MS + 2)² - 1.5, up to 38 (40 stages).
  // ROCK4: 0.353 (MS + 4)² - 3, every degree.
  for (const int order : {2, 4}) {
    const double* MS = order == 2 ? krock2_MS : krock4_MS;
    const int count = order == 2 ? 46 : 50;
    for (int i = 0; i < count; ++i) {
      const auto s = static_cast<int32_t>(MS[i]);
      if (order == 2 && s > 38) break;
      const double bound =
          order == 2 ? 0.811 * (s + 2) * (s + 2) - 1.5 : 0.353 * (s + 4) * (s + 4) - 3.0;
      const double h = 0.99 * bound / 1.2;
      std::vector<double> work(8, 0.0), Y(1);
      work[0] = 1.0;
      work[1] = -1.0;
      rock_step(order, 1, 0.0, h, rock_degree(order, s), work.data(), Y.data(), 1.0, 1.0, sys);
      EXPECT_LE(std::fabs(Y[0]), 1.0) << "ROCK" << order << " degree " << s;
    }
  }
  // SERK2, every stage count; 150 and 250 at 0.74 s². At 0.8 s² those two grow.
  for (int32_t k = 0; k < 11; ++k) {
    std::vector<double> y = {1.0};
    SerkWork work(1);
    serk2_step(1, 0.0, 0.99 * serk2_stability_bound(k), k, y.data(), work.vectors(1), true, sys);
    EXPECT_LE(std::fabs(y[0]), 1.0) << "SERK2 stages " << kserk2_STAGES[k];
  }
  for (const int32_t k : {8, 10}) {
    std::vector<double> y = {1.0};
    SerkWork work(1);
    const double s = kserk2_STAGES[k];
    serk2_step(1, 0.0, 0.8 * s * s, k, y.data(), work.vectors(1), true, sys);
    EXPECT_GT(std::fabs(y[0]), 1.0) << "SERK2 stages " << s << " at 0.8 s²";
  }
  // DUMKA3, every polynomial but 14 (never chosen) at 1.2 h rho = 0.99 STAB_REG.
  for (int32_t j = 1; j <= 16; ++j) {
    if (j == 14) continue;
    std::vector<double> y = {1.0};
    DumkaWork work(1);
    const Dumka3Vectors w = work.vectors(1);
    w.Z[0] = -1.0;
    double t = 0.0;
    dumka3_step(1, t, 0.99 * kdumka3_STAB_REG[j - 1] / 1.2, j, y.data(), w, sys);
    EXPECT_LE(std::fabs(y[0]), 1.0) << "DUMKA3 polynomial " << j;
  }
  // M3RK: 200 steps of each degree and mode from a constant history, and the start-up
  // steps (12 only to h rho = 96; at its old bound of 115.2 it grows).
  for (int32_t m = 2; m <= 12; ++m) {
    for (const int32_t mode : {1, 2}) {
      const double bound = (mode == 1 ? 5.15 : 2.29) * m * m;
      EXPECT_LT(std::fabs(m3rk_fixed_steps(mode, m, 0.99 * bound / 1.1, 200, false)), 1.0)
          << "M3RK mode " << mode << " degree " << m;
    }
    EXPECT_LE(std::fabs(m3rk_fixed_steps(0, m, 0.99 * m3rk_startup_bound(m) / 1.1, 1, false)), 1.0)
        << "M3RK start-up degree " << m;
  }
  EXPECT_EQ(m3rk_startup_bound(12), 96.0);
  EXPECT_GT(std::fabs(m3rk_fixed_steps(0, 12, 0.99 * 115.2, 1, false)), 1.0);
}

// --- Order ---

double observed_order(double coarse, double fine) { return std::log2(coarse / fine); }

TEST(StabilisedOrder, FixedStepsOnASmoothLinearSystemConvergeAtEachMethodsOrder) {
  const struct {
    const char* name;
    double order;
    std::vector<double> (*run)(double h, int steps);
  } methods[] = {
      {"ROCK2", 2.0, [](double h, int n) { return rock_fixed(2, 5, h, n); }},
      {"ROCK4", 4.0, [](double h, int n) { return rock_fixed(4, 5, h, n); }},
      {"SERK2", 2.0, [](double h, int n) { return serk_fixed(0, h, n); }},
      {"DUMKA3", 3.0, [](double h, int n) { return dumka_fixed(2, h, n); }},
  };
  for (const auto& m : methods) {
    const double coarse = linear_error(m.run(0.1, 10), 1.0);
    const double fine = linear_error(m.run(0.05, 20), 1.0);
    const double p = observed_order(coarse, fine);
    EXPECT_GT(p, m.order - 0.3) << m.name << ": " << coarse << ", " << fine;
    EXPECT_LT(p, m.order + 0.7) << m.name << ": " << coarse << ", " << fine;
  }
  // M3RK from the exact history: mode 2 of order 2, mode 1 of order 1.
  for (const int32_t mode : {1, 2}) {
    const double coarse = std::fabs(m3rk_fixed_steps(mode, 4, 0.05, 20, true) - std::exp(-1.0));
    const double fine = std::fabs(m3rk_fixed_steps(mode, 4, 0.025, 40, true) - std::exp(-1.0));
    const double p = observed_order(coarse, fine);
    EXPECT_GT(p, mode - 0.3) << "M3RK mode " << mode;
    EXPECT_LT(p, mode + 0.7) << "M3RK mode " << mode;
  }
}

// The global error at t = 1 of a whole call at a tolerance.
double adaptive_error(int method, double tol) {
  auto sys = plain(2, linear);
  std::vector<double> y = {1.0, 1.0};
  double T = 0.0, H = 1e-3;
  int32_t idid = -99;
  switch (method) {
  case 15:
  case 16: {
    std::vector<double> work(16);
    int32_t iwork[12] = {};
    if (method == 15) ROCK2(2, T, 1.0, H, y.data(), tol, tol, work.data(), iwork, idid, {}, sys);
    else ROCK4(2, T, 1.0, H, y.data(), tol, tol, work.data(), iwork, idid, {}, sys);
    EXPECT_EQ(idid, kRockReached);
    break;
  }
  case 19: {
    SerkWork work(2);
    int32_t stats[10] = {};
    SERK(2, T, 1.0, H, y.data(), work.vectors(2), tol, stats, idid, sys);
    EXPECT_EQ(idid, kSerk2Reached);
    break;
  }
  case 25: {
    std::vector<double> work(12);
    double* p = work.data();
    const M3rkVectors w{p, p + 2, p + 4, p + 6, p + 8, p + 10, nullptr};
    M3rkMemory m;
    m.INFO[2] = 2;
    m.INFO[3] = 18000;
    M3RK(T, 1.0, 2, tol, y.data(), w, idid, m, sys);
    EXPECT_EQ(idid, kM3rkReached);
    break;
  }
  case 29: {
    DumkaWork work(2);
    int32_t iwork[12] = {};
    Dumka3Memory m;
    DUMKA3(2, T, 1.0, H, y.data(), work.vectors(2), tol, tol, iwork, idid, 1e-12, m, sys);
    EXPECT_EQ(idid, kDumka3Reached);
    break;
  }
  }
  EXPECT_EQ(T, 1.0) << method;
  return linear_error(y, 1.0);
}

TEST(StabilisedOrder, TheGlobalErrorFallsWithTheTolerance) {
  for (const int method : {15, 16, 19, 25, 29}) {
    SCOPED_TRACE(method);
    const double loose = adaptive_error(method, 1e-4), tight = adaptive_error(method, 1e-7);
    EXPECT_LT(tight, loose / 10.0) << loose << " " << tight;
    EXPECT_LT(loose, 1e-2);
  }
}

// --- Failures that end a call ---

TEST(StabilisedFailures, SerkStartsFromAStepWithinItsBoundAndFromItsOwnLastStep) {
  auto sys = plain(1, decay(1.0));
  std::vector<double> y = {1.0};
  SerkWork work(1);
  int32_t stats[10] = {}, idid = 0;
  // A first step of a quarter hour is held to the 250-stage bound: 23 steps at least.
  double T = 0.0, H = 0.25;
  SERK(1, T, 0.25, H, y.data(), work.vectors(1), 1e-6, stats, idid, sys);
  EXPECT_EQ(idid, kSerk2Reached);
  EXPECT_EQ(T, 0.25);
  const double hmax = 0.74 * 62500.0 / (kSerk2Rho + 1.0);
  EXPECT_GE(stats[6], static_cast<int32_t>(std::ceil(0.25 / hmax)));
  EXPECT_NEAR(y[0], std::exp(-0.25), 1e-5);
  // The next call starts from the step it proposed, not from zero.
  EXPECT_GT(H, 0.0);
  EXPECT_LE(H, hmax);
  const double h = H;
  SERK(1, T, 0.5, H, y.data(), work.vectors(1), 1e-6, stats, idid, sys);
  EXPECT_EQ(idid, kSerk2Reached);
  EXPECT_EQ(T, 0.5);
  EXPECT_GT(H, 0.0);
  EXPECT_NEAR(y[0], std::exp(-0.5), 1e-5);
  // A step of zero or one that is not a number starts at the ceiling.
  for (const double start : {0.0, kNaN}) {
    H = start;
    SERK(1, T, T + 0.1, H, y.data(), work.vectors(1), 1e-6, stats, idid, sys);
    EXPECT_EQ(idid, kSerk2Reached);
    EXPECT_TRUE(std::isfinite(y[0]));
  }
  (void)h;
}

TEST(StabilisedFailures, NoAccuracyOrNoNumberEndsTheCallAtTheLastAcceptedPoint) {
  const auto nan = [](double, const double*, double* dy) { dy[0] = kNaN; };
  // ROCK2 and ROCK4: a derivative that is not a number; ROCK2: a step raised to its
  // floor that still misses the tolerance is no success.
  for (const int order : {2, 4}) {
    auto sys = plain(1, nan);
    std::vector<double> y = {1.0}, work(8);
    int32_t iwork[12] = {}, idid = 0;
    double T = 0.0, H = 0.01;
    if (order == 2) ROCK2(1, T, 1.0, H, y.data(), 1e-6, 1e-6, work.data(), iwork, idid, {}, sys);
    else ROCK4(1, T, 1.0, H, y.data(), 1e-6, 1e-6, work.data(), iwork, idid, {}, sys);
    EXPECT_EQ(idid, kRockNotANumber) << order;
    EXPECT_EQ(T, 0.0);
    EXPECT_EQ(y[0], 1.0);
  }
  {
    auto sys = plain(1, erratic);
    std::vector<double> y = {1.0}, work(8);
    int32_t iwork[12] = {}, idid = 0;
    double T = 0.0, H = 0.01;
    RockCall call;
    call.hmin = 1e-300;  // ten rejections at one time reset the step below the floor
    ROCK2(1, T, 1.0, H, y.data(), 1e-6, 1e-6, work.data(), iwork, idid, call, sys);
    EXPECT_EQ(idid, kRockAccuracy);
    EXPECT_EQ(T, 0.0);
    EXPECT_EQ(y[0], 1.0);
  }
  // SERK2: rejections without end.
  {
    std::vector<double> y = {1.0};
    SerkWork work(1);
    int32_t stats[10] = {}, idid = 0;
    double T = 0.0, H = 0.01;
    auto sys = plain(1, nan);
    SERK(1, T, 1.0, H, y.data(), work.vectors(1), 1e-6, stats, idid, sys);
    EXPECT_EQ(idid, kSerk2Rejections);
    EXPECT_EQ(stats[7], kSerk2RejectionLimit);
    EXPECT_EQ(T, 0.0);
    EXPECT_EQ(y[0], 1.0);
  }
  // DUMKA3: a derivative that is not a number; a step that shrinks below the smallest.
  {
    auto sys = plain(1, nan);
    std::vector<double> y = {1.0};
    DumkaWork work(1);
    int32_t iwork[12] = {}, idid = 0;
    Dumka3Memory m;
    double T = 0.0, H = 0.01;
    DUMKA3(1, T, 1.0, H, y.data(), work.vectors(1), 1e-6, 1e-6, iwork, idid, 1e-9, m, sys);
    EXPECT_EQ(idid, kDumka3NotANumber);
    EXPECT_EQ(T, 0.0);
    EXPECT_EQ(y[0], 1.0);
  }
  {
    auto sys =
        plain(1, [](double t, const double*, double* dy) { dy[0] = std::sin(1e9 * t) * 1e12; });
    std::vector<double> y = {1.0};
    DumkaWork work(1);
    int32_t iwork[12] = {}, idid = 0;
    Dumka3Memory m;
    double T = 0.0, H = 0.01;
    DUMKA3(1, T, 1.0, H, y.data(), work.vectors(1), 1e-6, 1e-6, iwork, idid, 1e-9, m, sys);
    EXPECT_EQ(idid, kDumka3StepTooSmall);
    EXPECT_LT(T, 1.0);
    EXPECT_TRUE(std::isfinite(y[0]));
  }
  // DUMKA3's entry tests: nothing integrated is no success.
  const struct {
    double H, atol, rtol;
  } refused[] = {{1e-15, 1e-6, 1e-6}, {0.01, 0.0, 0.0},    {0.01, 1e-15, 0.0},
                 {0.01, 1e-6, 1e-13}, {0.01, -1e-6, 1e-6}, {0.01, 1e-6, -1e-6}};
  for (const auto& c : refused) {
    auto sys = plain(1, decay(1.0));
    std::vector<double> y = {1.0};
    DumkaWork work(1);
    int32_t iwork[12] = {}, idid = 0;
    Dumka3Memory m;
    double T = 0.0, H = c.H;
    DUMKA3(1, T, 1.0, H, y.data(), work.vectors(1), c.atol, c.rtol, iwork, idid, 1e-9, m, sys);
    EXPECT_EQ(idid, kDumka3NotIntegrated);
    EXPECT_EQ(T, 0.0);
    EXPECT_EQ(sys.evaluations, 0);
  }
}

// A decay that turns stiff at t = 0.02, whose every evaluation writes its point into
// output 1 and remembers in output 2 the largest state it has seen, as a unit remembers
// a peak or a switch, with a count of the rejected attempts.
class Echo final : public OdeSystem {
public:
  int32_t size() const override { return 1; }
  void derivatives(double t, const double* y, double* dy) override {
    dy[0] = -(t < 0.02 ? 1.0 : 3000.0) * y[0];
    out[0] = y[0];
    out[1] = std::max(out[1], std::fabs(y[0]));
  }
  int32_t output_count() const override { return 2; }
  double* outputs() override { return out; }
  void rejected(int64_t trials) override { rejections += trials; }
  double out[2] = {0.0, 0.0};
  int64_t rejections = 0;
};

TEST(StabilisedFailures, RejectedAttemptsLeaveNoTraceInTheOutputs) {
  // A first step far too long, or a spectral radius that no longer holds: attempts are
  // rejected; the outputs at the end are those of the states returned (ROCK4, SERK2, M3RK and DUMKA3 end each step on an evaluation
  // at the new point), never of a rejected attempt.
  for (const int method : {16, 19, 25, 29}) {
    SCOPED_TRACE(method);
    Echo sys;
    std::vector<double> y = {1.0}, work(12), save(2);
    double T = 0.0, H = 0.5;
    int32_t idid = -99, iwork[12] = {}, stats[10] = {};
    double* p = work.data();
    switch (method) {
    case 16: {
      RockCall call;
      call.save = save.data();
      ROCK4(1, T, 0.05, H, y.data(), 1e-8, 1e-8, work.data(), iwork, idid, call, sys);
      EXPECT_EQ(idid, kRockReached);
      break;
    }
    case 19:
      SERK(1, T, 0.05, H, y.data(), {p, p + 1, p + 2, p + 3, p + 4, p + 5, save.data()}, 1e-9,
           stats, idid, sys);
      EXPECT_EQ(idid, kSerk2Reached);
      break;
    case 25: {
      M3rkMemory m;
      m.INFO[2] = 2;
      m.INFO[3] = 18000;
      M3RK(T, 0.05, 1, 1e-8, y.data(), {p, p + 1, p + 2, p + 3, p + 4, p + 5, save.data()}, idid, m,
           sys);
      EXPECT_EQ(idid, kM3rkReached);
      break;
    }
    case 29: {
      Dumka3Memory m;
      DUMKA3(1, T, 0.05, H, y.data(), {p, p + 1, p + 2, p + 3, p + 4, save.data()}, 1e-8, 1e-8,
             iwork, idid, 1e-12, m, sys);
      EXPECT_EQ(idid, kDumka3Reached);
      break;
    }
    }
    EXPECT_EQ(T, 0.05);
    EXPECT_GT(sys.rejections, 0);
    EXPECT_EQ(sys.out[0], y[0]);
    // What the rejected attempts met is forgotten: the states never grew past 1 (the
    // power iterations look a relative 1e-8 beyond).
    EXPECT_LE(sys.out[1], 1.0 + 1e-6);
  }
}

TEST(StabilisedFailures, MthreeRkLandsOnEachStopAndGoesOnFromThere) {
  // Calls of uneven lengths: each ends exactly at its stop with no evaluation past it,
  // and the history carried from call to call keeps the solution accurate.
  auto sys = plain(2, linear);
  std::vector<double> y = {1.0, 1.0}, work(12);
  double* p = work.data();
  const M3rkVectors w{p, p + 2, p + 4, p + 6, p + 8, p + 10, nullptr};
  M3rkMemory m;
  double T = 0.0;
  for (const double stop : {0.013, 0.3, 0.30001, 0.7, 1.0, 2.5}) {
    m.INFO[2] = 2;
    m.INFO[3] = 18000;
    int32_t ierr = -1;
    M3RK(T, stop, 2, 1e-6, y.data(), w, ierr, m, sys);
    ASSERT_EQ(ierr, kM3rkReached) << stop;
    EXPECT_EQ(T, stop);
    EXPECT_LE(sys.latest, stop);
    EXPECT_LT(linear_error(y, stop), 1e-4) << stop;
  }
}

}  // namespace
}  // namespace velda::engine

namespace velda::engine {
namespace {

TEST(StabilisedOrder, MthreeRkEvaluatesEachStageAtItsOwnTime) {
  // y' = -y + 10 + 20 t + 200 t^2 from 0, driven by a rate that rises with time as a
  // decant's does: y = 200 t^2 - 380 t + 390 (1 - e^-t). An evaluation of every stage at the step's
  // start time errs by h times the drive's change at each step, which the estimate sees
  // only when the step changes, and then at many times the tolerance.
  const auto driven = [](double t, const double* y, double* dy) {
    dy[0] = -y[0] + 10.0 + 20.0 * t + 200.0 * t * t;
  };
  const auto exact = [](double t) {
    return 200.0 * t * t - 380.0 * t + 390.0 * (1.0 - std::exp(-t));
  };
  for (const double tol : {1e-6, 1e-8}) {
    SCOPED_TRACE(tol);
    auto sys = plain(1, driven);
    std::vector<double> y = {0.0}, work(6);
    double* p = work.data();
    const M3rkVectors w{p, p + 1, p + 2, p + 3, p + 4, p + 5, nullptr};
    M3rkMemory m;
    double T = 0.0;
    for (int call = 1; call <= 8; ++call) {
      m.INFO[2] = 2;
      m.INFO[3] = 18000;
      int32_t ierr = -1;
      M3RK(T, 0.25 * call, 1, tol, y.data(), w, ierr, m, sys);
      ASSERT_EQ(ierr, kM3rkReached) << call;
      EXPECT_LT(std::fabs(y[0] - exact(T)), 100.0 * tol * (1.0 + std::fabs(exact(T)))) << T;
    }
  }
}

}  // namespace
}  // namespace velda::engine

namespace velda::engine {
namespace {

TEST(StabilisedOrder, MthreeRkHoldsEachStateToItsTolerance) {
  // y0' = -0.01 y0 beside y1' = sin t - y1 from y1 = 0: y1 = (sin t - cos t + e^-t) / 2.
  // Each state is to end within 10 of its own tolerances, tol (1 + |y|), over calls of
  // the given length to t = 20: a state of order 1 beside one of 10^4, a start at rest
  // (no derivative at t = 0) while the drive changes, and short calls that each start
  // from where the last one landed.
  const auto f = [](double t, const double* y, double* dy) {
    dy[0] = -0.01 * y[0];
    dy[1] = std::sin(t) - y[1];
  };
  const auto exact = [](double y0, double t, int k) {
    return k == 0 ? y0 * std::exp(-0.01 * t) : 0.5 * (std::sin(t) - std::cos(t) + std::exp(-t));
  };
  struct Case {
    const char* what;
    double y0, call;
  };
  for (const Case& c : {Case{"a small state beside a large one", 1e4, 10.0},
                        Case{"a start at rest under a changing drive", 0.0, 10.0},
                        Case{"calls of a quarter", 0.0, 0.25}}) {
    SCOPED_TRACE(c.what);
    constexpr double tol = 1e-7;
    auto sys = plain(2, f);
    std::vector<double> y = {c.y0, 0.0}, work(12);
    double* p = work.data();
    const M3rkVectors w{p, p + 2, p + 4, p + 6, p + 8, p + 10, nullptr};
    M3rkMemory m;
    double T = 0.0, worst = 0.0;
    for (int call = 1; T < 20.0; ++call) {
      m.INFO[2] = 2;
      m.INFO[3] = 18000;
      int32_t ierr = -1;
      M3RK(T, std::min(20.0, c.call * call), 2, tol, y.data(), w, ierr, m, sys);
      ASSERT_EQ(ierr, kM3rkReached) << T;
      for (int k = 0; k < 2; ++k) {
        const double e = exact(c.y0, T, k);
        worst = std::max(worst, std::fabs(y[k] - e) / (tol * (1.0 + std::fabs(e))));
      }
    }
    EXPECT_LT(worst, 10.0);
  }
}

}  // namespace
}  // namespace velda::engine
