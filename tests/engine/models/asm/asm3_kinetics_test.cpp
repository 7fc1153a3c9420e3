// ASM3 kinetics with nitrogen gas: process rates and stoichiometry of a state worked by
// hand, the conservation that every column keeps, the gas exchange and the stage loop.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "models/asm/asm3_kinetics.h"
#include "numeric/water_properties.h"

namespace velda::engine {
namespace {

// The front end's defaults.
const std::vector<double> kDefaults = {
    0.058925, 0.069315, 0.02465,  0.104982, 0.147314, 0.069315, 0.005893, 0.069315,
    0.002946, 0.069315, 0.005893, 0.069315, 0.002946, 0.069315, 0.003608, 0.109861,
    0.001318, 0.091629, 2,        0.2,      0.5,      0.01,     0.1,      1,
    0.5,      1,        0.5,      0.102062, 0.040547, 1,        0.63,     0.54,
    0.85,     0.8,      0.24,     0.6,      0.01,     0.03,     0.02,     0.04,
    0.07,     0.75,     0.75,     0.9,      0.2,      0.0};
constexpr double kT = 20.0;

// S_O2 S_I S_S S_NH4 S_N2 S_NOX S_ALK X_I X_S X_H X_STO X_A X_SS
std::vector<double> hand_state() {
  return {1.5, 30, 12, 3, 15, 5, 4, 900, 150, 1600, 60, 100, 2600};
}

void expect_relative(double expected, double actual, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-12 * std::fabs(expected) + 1e-15) << what;
}

struct ProcessCase {
  int process;
  double rate;
  std::vector<std::pair<int, double>> column;  // non-zero entries by component
};

const std::vector<ProcessCase> kProcesses = {
    {1, 17.142886876438556, {{3, 1.0}, {4, 0.01}, {7, 0.01 / 14}, {9, -1}, {13, -0.75}}},
    {2,
     252.1013450454253,
     {{1, -0.15}, {3, -1}, {4, 0.03}, {7, 0.03 / 14}, {11, 0.85}, {13, 0.51}}},
    {3,
     18.33464327603093,
     {{3, -1},
      {4, 0.03},
      {5, 0.2 / 2.86},
      {6, -0.2 / 2.86},
      {7, (0.03 + 0.2 / 2.86) / 14},
      {11, 0.8},
      {13, 0.48}}},
    {4,
     4.134772105038844,
     {{1, 1 - 1 / 0.63},
      {4, -0.07},
      {7, -0.005},
      {10, 1},
      {11, -1 / 0.63},
      {13, 0.9 - 0.6 / 0.63}}},
    {5,
     0.3007106985482796,
     {{4, -0.07},
      {5, (1 / 0.54 - 1) / 2.86},
      {6, -(1 / 0.54 - 1) / 2.86},
      {7, (-0.07 + (1 / 0.54 - 1) / 2.86) / 14},
      {10, 1},
      {11, -1 / 0.54},
      {13, 0.9 - 0.6 / 0.54}}},
    {6,
     11.76560791288092,
     {{1, -0.8}, {4, 0.066}, {7, 0.066 / 14}, {8, 0.2}, {10, -1}, {13, -0.75}}},
    {7,
     0.7129461438346923,
     {{4, 0.066},
      {5, 0.8 / 2.86},
      {6, -0.8 / 2.86},
      {7, (0.066 + 0.8 / 2.86) / 14},
      {8, 0.2},
      {10, -1},
      {13, -0.75}}},
    {8, 0.4412102967330345, {{1, -1}, {11, -1}, {13, -0.6}}},
    {9,
     0.026735480393800966,
     {{5, 1 / 2.86}, {6, -1 / 2.86}, {7, 1 / 2.86 / 14}, {11, -1}, {13, -0.6}}},
    {10,
     2.083303024917357,
     {{1, -(4.57 - 0.24) / 0.24},
      {4, -1 / 0.24 - 0.07},
      {6, 1 / 0.24},
      {7, (-1 / 0.24 - 0.07 - 1 / 0.24) / 14},
      {12, 1},
      {13, 0.9}}},
    {11,
     0.4686924121871428,
     {{1, -0.8}, {4, 0.066}, {7, 0.066 / 14}, {8, 0.2}, {12, -1}, {13, -0.75}}},
    {12,
     0.04736227762408705,
     {{4, 0.066},
      {5, 0.8 / 2.86},
      {6, -0.8 / 2.86},
      {7, (0.066 + 0.8 / 2.86) / 14},
      {8, 0.2},
      {12, -1},
      {13, -0.75}}},
};

TEST(Asm3Kinetics, EveryProcessMatchesItsRateAndColumn) {
  const auto C = hand_state();
  double rho[kAsm3Processes];
  asm3_rates(C.data(), kT, kDefaults.data(), rho);
  const Asm3Matrix S = asm3_stoichiometry(kDefaults.data());
  for (const ProcessCase& pc : kProcesses) {
    SCOPED_TRACE(pc.process);
    expect_relative(pc.rate, rho[pc.process - 1], "rate");
    std::vector<double> column(kAsm3Components + 1, 0.0);
    for (auto [c, v] : pc.column) column[c] = v;
    for (int c = 1; c <= kAsm3Components; ++c) {
      EXPECT_NEAR(S(c, pc.process), column[c], 1e-14 + 1e-12 * std::fabs(column[c]))
          << "component " << c;
    }
  }
}

// Every process conserves COD (oxygen counted as -1, nitrate as -4.57 and nitrogen gas
// as -1.71 g COD per g N) and nitrogen (by the nitrogen contents of the organic
// fractions), with parameters away from the defaults so that f_SI counts too.
TEST(Asm3Kinetics, EveryProcessConservesCodAndNitrogen) {
  std::vector<double> P = kDefaults;
  P[45] = 0.1;   // f_SI
  P[44] = 0.15;  // f_XI
  const Asm3Matrix S = asm3_stoichiometry(P.data());
  const double codWeight[14] = {0, -1, 1, 1, 0, -1.71, -4.57, 0, 1, 1, 1, 1, 1, 0};
  const double iN[14] = {0, 0, P[36], P[37], 1, 1, 1, 0, P[38], P[39], P[40], 0, P[40], 0};
  for (int p = 1; p <= kAsm3Processes; ++p) {
    double cod = 0.0, n = 0.0;
    for (int c = 1; c <= kAsm3Components; ++c) {
      cod += codWeight[c] * S(c, p);
      n += iN[c] * S(c, p);
    }
    EXPECT_NEAR(cod, 0.0, 1e-12) << p;
    EXPECT_NEAR(n, 0.0, 1e-12) << p;
  }
  // The ammonium released by hydrolysis is formed with f_SI.
  EXPECT_NEAR(S(4, 1), 0.04 - 0.1 * 0.01 - 0.9 * 0.03, 1e-15);
}

TEST(Asm3Kinetics, NitrogenGasSaturationFollowsHenrysTable) {
  // He (atm per mole fraction) from the result, by the equilibrium with the nitrogen of
  // dry air (mole fraction 0.7808).
  const auto henry = [](double T) {
    return 0.7808 * (1.0 - WATER::VapourPressure(T) / 101325.0) * 28.0 / 18.0 * 1e6 /
           SATURATIONN2(T);
  };
  const struct {
    double T, He;
  } cases[] = {{20.0, 8.04e4},  {22.5, 8.345e4}, {50.0, 11.3e4},
               {75.0, 12.55e4}, {95.0, 12.6e4},  {-5.0, 4.61e4}};
  for (const auto& c : cases) EXPECT_NEAR(henry(c.T), c.He, 1e-9 * c.He) << c.T;
  EXPECT_NEAR(SATURATIONN2(20.0), 14.76, 0.05);
  EXPECT_NEAR(ENHANCEMENTN2(10.0), 0.91144, 1e-5);
  EXPECT_NEAR(ENHANCEMENTN2(30.0), 0.91144, 1e-5);
}

TEST(Asm3Kinetics, StageLoopReadsKlaSixthAndWritesResultsFifth) {
  constexpr int N = 2, NC = 15;
  std::vector<double> Y(N * NC, 0.0), DY(N * NC, 0.0);
  const auto C = hand_state();
  for (int c = 0; c < 13; ++c) Y[c] = Y[NC + c] = C[c];
  Y[NC + 4] = 40.0;  // stage 2 supersaturated with nitrogen gas
  Y[14] = Y[29] = 7.0;
  const double KLA[N] = {0.0, 3.0}, FV[N] = {0.5, 0.5};
  double X[2 * N] = {};
  const double V = 2000.0, DOSAT = 8.0;
  IAWQ3(N, Y.data(), DY.data(), kT, X, KLA, DOSAT, kDefaults.data(), V, FV, NC);

  const std::vector<double> reactions = {-88.05846927523824,  0.0,
                                         -253.29310144501767, 0.005408417194540108,
                                         1.5937314119570023,  7.086697858531986,
                                         -0.5058063886669604, 2.5989217493053687,
                                         -17.142886876438556, -8.04307125312849,
                                         221.36591014287265,  1.5672483351061273,
                                         116.08333161415354};
  // Stage 1 without aeration: reactions alone, no transfer of either gas.
  for (int c = 1; c <= 13; ++c) expect_relative(reactions[c - 1], DY[c - 1], "stage 1");
  EXPECT_EQ(X[0], 0.0);
  expect_relative(88.05846927523824, X[2], "uptake, stage 1");
  // Stage 2: oxygen transfer and nitrogen-gas stripping on top.
  const double satN2 = SATURATIONN2(kT), E = ENHANCEMENTN2(kT);
  expect_relative(reactions[0] + 3.0 * (8.0 - 1.5), DY[NC], "S_O2");
  expect_relative(reactions[4] + 3.0 * E * (satN2 - 40.0), DY[NC + 4], "S_N2");
  EXPECT_LT(3.0 * E * (satN2 - 40.0), 0.0);
  expect_relative(3.0 * 6.5 * V * 0.5 * 0.001, X[1], "oxygen transferred");
  EXPECT_EQ(DY[14], 0.0);
  EXPECT_EQ(DY[29], 0.0);
}

// A rate that is not a number (here 0 times the infinite storage switch of a biomass
// driven negative) contributes nothing, as in the ASM1 kinetics.
TEST(Asm3Kinetics, RatesThatAreNotNumbersContributeNothing) {
  std::vector<double> C = hand_state();
  C[9] = -60.0;  // X_H below zero, so that K_STO X_H = -X_STO
  C[3] = 0.0;    // no ammonium: the growth switch is 0
  double rho[kAsm3Processes];
  asm3_rates(C.data(), kT, kDefaults.data(), rho);
  EXPECT_EQ(rho[3], 0.0);
  EXPECT_EQ(rho[4], 0.0);
  std::vector<double> DY(13, 0.0);
  const double KLA = 1.0, FV = 1.0;
  double X[2] = {};
  IAWQ3(1, C.data(), DY.data(), kT, X, &KLA, 0.0, kDefaults.data(), 100.0, &FV, 13);
  for (double d : DY) EXPECT_TRUE(std::isfinite(d));
  EXPECT_TRUE(std::isfinite(X[1]));
}

TEST(Asm3Kinetics, HydrolysisNeedsHeterotrophs) {
  std::vector<double> C = hand_state();
  C[9] = 0.0;
  double rho[kAsm3Processes];
  asm3_rates(C.data(), kT, kDefaults.data(), rho);
  EXPECT_EQ(rho[0], 0.0);
}

}  // namespace
}  // namespace velda::engine
