// The benchmark's ASM1 kinetics: the eight rates of a state worked by hand, the five
// per-stage outputs, the stage loop's reach in a block of 14, and the switches at the
// edges of the state.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/asm_variants/benchmark_kinetics.h"

namespace velda::engine {
namespace {

// Rate constants per hour at 15 degrees Celsius with their coefficients, then the
// half-saturation constants, yields and nitrogen contents.
const std::vector<double> kP = {0.25,  0.07,  0.03, 0.098, 0.0125, 0.08,  0.002, 0.08, 0.0033,
                                0.069, 0.125, 0.11, 20.0,  0.2,    0.5,   1.0,   0.4,  0.03,
                                0.11,  0.67,  0.24, 0.8,   0.4,    0.086, 0.06,  0.08};
constexpr double kT = 20.0;

// S_I S_S X_I X_S X_BH X_BA S_O S_NO S_NH S_ND X_ND, then the tank's two carried values
std::vector<double> hand_state() {
  return {30, 15, 800, 120, 1500, 90, 1.2, 6, 2.5, 1.1, 7, 4, 500};
}

// The rates of the hand state, evaluated independently of the code from the rate
// expressions (muH = 0.25 e^0.35, MS = 15/35, MOH = 1.2/1.4, ...).
const double kRates[kBenchmarkProcesses] = {
    195.48379495927523,  24.059543994987727, 2.361028818149744,  27.97171308077382,
    0.26852844557542865, 7.688285112590404,  179.21574619170983, 10.454251861183074};

void expect_relative(double expected, double actual, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-12 * std::fabs(expected) + 1e-15) << what;
}

TEST(BenchmarkKinetics, EveryProcessRateOfTheHandState) {
  double rho[kBenchmarkProcesses];
  const auto C = hand_state();
  benchmark_rates(C.data(), kT, kP.data(), rho);
  for (int p = 0; p < kBenchmarkProcesses; ++p) {
    SCOPED_TRACE(p + 1);
    expect_relative(kRates[p], rho[p], "rate");
  }
}

// Two stages in blocks of 14: stage 2 holds the hand state, stage 1 only oxygen.
TEST(BenchmarkKinetics, StageLoopWritesFiveRatesAndTouchesOnlyElevenComponents) {
  constexpr int N = 2, stride = 14;
  std::vector<double> Y(N * stride, 0.0), DY(N * stride, 0.5);
  Y[6] = 3.0;
  const auto C = hand_state();
  for (int c = 0; c < 13; ++c) Y[stride + c] = C[c];
  const double A[N] = {2.0, 4.0}, FV[N] = {0.25, 0.75};
  std::vector<double> X(5 * N, -7.0);
  const double V = 1000.0, CSAT = 9.0;
  BIAWQ1(N, Y.data(), DY.data(), kT, X.data(), A, CSAT, kP.data(), V, FV, stride);

  // Reaction terms of the hand state (column sums of rate times coefficient).
  const double reactions[11] = {0.0,
                                -148.4608791131602,
                                2.2592193221079397,
                                -153.23472398746853,
                                191.57162587348915,
                                2.0925003725743156,
                                -138.87995811634838,
                                5.694185403697232,
                                -21.233110591461024,
                                2.76596674859267,
                                -8.161144249243517};
  for (int c = 1; c <= 11; ++c) {
    const double aeration = c == 7 ? A[1] * (CSAT - 1.2) : 0.0;
    expect_relative(0.5 + reactions[c - 1] + aeration, DY[stride + c - 1], "stage 2");
  }
  for (int c = 12; c <= 14; ++c) {
    EXPECT_EQ(DY[c - 1], 0.5) << c;
    EXPECT_EQ(DY[stride + c - 1], 0.5) << c;
  }
  for (int c = 1; c <= 11; ++c) EXPECT_EQ(DY[c - 1], c == 7 ? 0.5 + 2.0 * 6.0 : 0.5) << c;

  // X(k), X(N+k), ... X(4N+k); stage 1 has no biomass and so no uptake at all.
  const double expected[5 * N] = {2.0 * 6.0 * V * 0.25 * 0.001,
                                  4.0 * 7.8 * V * 0.75 * 0.001,
                                  0.0,
                                  0.49253731343283574 * kRates[0] + 18.041666666666668 * kRates[2],
                                  0.0,
                                  0.17221584385763486 * kRates[1],
                                  0.0,
                                  0.49253731343283574 * kRates[0],
                                  0.0,
                                  18.041666666666668 * kRates[2] / 4.57};
  for (int i = 0; i < 5 * N; ++i) {
    SCOPED_TRACE(i + 1);
    expect_relative(expected[i], X[i], "output");
  }
  expect_relative(138.87995811634838, X[3], "uptake is the negated oxygen reaction term");
}

TEST(BenchmarkKinetics, SwitchesAtTheEdgesOfTheState) {
  double rho[kBenchmarkProcesses];
  auto C = hand_state();
  C[4] = 0.0;  // no heterotrophs
  benchmark_rates(C.data(), kT, kP.data(), rho);
  for (int p : {1, 2, 4, 6, 7, 8}) EXPECT_EQ(rho[p - 1], 0.0) << p;
  expect_relative(kRates[2], rho[2], "nitrification goes on");
  expect_relative(kRates[4], rho[4], "autotrophic decay goes on");

  C = hand_state();
  C[6] = -0.1;  // negative oxygen: MOH 0, IOH 1
  benchmark_rates(C.data(), kT, kP.data(), rho);
  EXPECT_EQ(rho[0], 0.0);
  EXPECT_EQ(rho[2], 0.0);
  const double muH = 0.25 * std::exp(0.07 * 5.0);
  expect_relative(muH * 15.0 / 35.0 * 6.0 / 6.5 * 0.8 * 1500.0, rho[1], "full anoxic switch");

  C = hand_state();
  C[3] = 0.0;  // no slowly biodegradable substrate
  benchmark_rates(C.data(), kT, kP.data(), rho);
  EXPECT_EQ(rho[6], 0.0);
  EXPECT_EQ(rho[7], 0.0);

  // The heterotrophs' growths take their cells' nitrogen from ammonia: none without it, the
  // benchmark's own rates from a hundredth of KNH (1 g/m3) on, half of them midway (the
  // smooth step's middle).
  const struct {
    double ammonia, share;
  } growths[] = {{-1.0, 0.0}, {0.0, 0.0}, {0.005, 0.5}, {0.01, 1.0}, {2.5, 1.0}};
  for (const auto& g : growths) {
    SCOPED_TRACE(g.ammonia);
    C = hand_state();
    C[8] = g.ammonia;
    benchmark_rates(C.data(), kT, kP.data(), rho);
    EXPECT_EQ(rho[0], kRates[0] * g.share);
    EXPECT_EQ(rho[1], kRates[1] * g.share);
  }

  // No nitrate: no nitrate consumed; no ammonia: no nitrogenous uptake, and no growth of
  // either kind to take oxygen up.
  C = hand_state();
  C[7] = 0.0;
  C[8] = -1.0;
  std::vector<double> DY(14, 0.0), X(5, 0.0);
  const double A = 0.0, FV = 1.0;
  BIAWQ1(1, C.data(), DY.data(), kT, X.data(), &A, 8.0, kP.data(), 1000.0, &FV, 14);
  EXPECT_EQ(X[2], 0.0);
  EXPECT_EQ(X[4], 0.0);
  EXPECT_EQ(X[3], 0.0);
}

TEST(BenchmarkKinetics, SaturationIsComputedOnlyWhenNoneIsGiven) {
  const struct {
    double T, given, expected;
  } cases[] = {{15.0, 0.0, 10.069504421160008}, {20.0, -1.0, 9.078979827017847}, {20.0, 7.5, 7.5}};
  for (const auto& c : cases) {
    std::vector<double> Y(14, 0.0), DY(14, 0.0), X(5, 0.0);
    Y[6] = -0.5;  // the aeration term uses the negative oxygen as it is
    const double A = 1.0, FV = 1.0;
    BIAWQ1(1, Y.data(), DY.data(), c.T, X.data(), &A, c.given, kP.data(), 1000.0, &FV, 14);
    EXPECT_NEAR(DY[6], c.expected + 0.5, 1e-12) << c.T << " " << c.given;
    EXPECT_NEAR(X[0], (c.expected + 0.5) * 1000.0 * 0.001, 1e-12);
  }
}

}  // namespace
}  // namespace velda::engine
