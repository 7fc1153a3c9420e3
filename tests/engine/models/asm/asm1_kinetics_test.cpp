// ASM1 kinetics: process rates and stoichiometry of a state worked by hand (values
// evaluated independently from the model's rate expressions and matrix), and the way
// the stage loop applies them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "models/asm/asm1_kinetics.h"

namespace velda::engine {
namespace {

// Rate constants per hour at 15 degrees Celsius with their coefficients, then the
// half-saturation constants, yields and nitrogen contents.
const std::vector<double> kParameters = {
    0.25, 0.07, 0.03, 0.098, 0.0125, 0.08, 0.002, 0.08, 0.0033, 0.069, 0.125, 0.11, 20.0,
    0.2,  0.5,  1.0,  0.4,   0.03,   0.11, 0.67,  0.24, 0.8,    0.4,   0.086, 0.06, 0.08};
constexpr double kT = 20.0;

// S_I S_S X_I X_S X_BH X_BA S_O S_NO S_NH S_ND X_ND S_P X_II
std::vector<double> hand_state() {
  return {30, 15, 800, 120, 1500, 90, 1.2, 6, 2.5, 1.1, 7, 4, 500};
}

void expect_relative(double expected, double actual, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-12 * std::fabs(expected) + 1e-15) << what;
}

struct ProcessCase {
  int process;
  double rate;
  std::vector<std::pair<int, double>> column;  // the non-zero entries, by component
};

const std::vector<ProcessCase> kProcesses = {
    {1,
     195.48379495927523,
     {{2, -1.4925373134328357}, {5, 1}, {7, -0.49253731343283574}, {9, -0.086}}},
    {2,
     24.059543994987727,
     {{2, -1.4925373134328357}, {5, 1}, {8, -0.17221584385763486}, {9, -0.086}}},
    {3,
     2.361028818149744,
     {{6, 1}, {7, -18.041666666666668}, {8, 4.166666666666667}, {9, -4.252666666666667}}},
    {4, 27.97171308077382, {{3, 0.08}, {4, 0.92}, {5, -1}, {11, 0.0812}}},
    {5, 0.26852844557542865, {{3, 0.08}, {4, 0.92}, {6, -1}, {11, 0.0812}}},
    {6, 7.688285112590404, {{9, 1}, {10, -1}}},
    {7, 179.21574619170983, {{2, 1}, {4, -1}}},
    {8, 10.454251861183074, {{10, 1}, {11, -1}}},
};

TEST(Asm1Kinetics, EveryProcessMatchesItsRateAndColumn) {
  const auto C = hand_state();
  double rho[kAsm1Processes];
  asm1_rates(C.data(), kT, kParameters.data(), rho);
  const Asm1Matrix S = asm1_stoichiometry(kParameters.data());
  for (const ProcessCase& pc : kProcesses) {
    SCOPED_TRACE(pc.process);
    expect_relative(pc.rate, rho[pc.process - 1], "rate");
    std::vector<double> column(kAsm1Components + 1, 0.0);
    for (auto [c, v] : pc.column) column[c] = v;
    for (int c = 1; c <= kAsm1Components; ++c)
      expect_relative(column[c], S(c, pc.process), "entry");
  }
}

// Two stages of the lane's stride 14: the second is the hand state; the first is empty
// of everything but oxygen. Position 14 of each block is the caller's, and the
// components without reactions keep what the caller assigned.
TEST(Asm1Kinetics, StageLoopAddsReactionsAerationAndReportsOxygen) {
  constexpr int N = 2, NC = 14;
  std::vector<double> Y(N * NC, 0.0), DY(N * NC, 0.5);
  Y[6] = 3.0;  // stage 1 S_O
  const auto C = hand_state();
  for (int c = 0; c < 13; ++c) Y[NC + c] = C[c];
  Y[13] = Y[27] = 99.0;
  const double KLA[N] = {2.0, 4.0}, FV[N] = {0.25, 0.75};
  double X[2 * N] = {};
  const double V = 1000.0, DOSAT = 9.0;
  IAWQ1(N, Y.data(), DY.data(), kT, X, KLA, DOSAT, kParameters.data(), V, FV, NC);

  const std::vector<double> reactions = {0.0,
                                         -148.4608791131602,
                                         2.2592193221079397,
                                         -153.23472398746853,
                                         191.57162587348915,
                                         2.0925003725743156,
                                         -138.87995811634838,
                                         5.694185403697232,
                                         -21.233110591461024,
                                         2.76596674859267,
                                         -8.161144249243517,
                                         0.0,
                                         0.0};
  for (int c = 1; c <= 13; ++c) {
    const double aeration = c == 7 ? KLA[1] * (DOSAT - 1.2) : 0.0;
    expect_relative(0.5 + reactions[c - 1] + aeration, DY[NC + c - 1], "stage 2");
  }
  EXPECT_EQ(DY[13], 0.5);
  EXPECT_EQ(DY[27], 0.5);
  // Stage 1 has no biomass: only aeration.
  for (int c = 1; c <= 13; ++c) EXPECT_EQ(DY[c - 1], c == 7 ? 0.5 + 2.0 * (9.0 - 3.0) : 0.5) << c;
  expect_relative(2.0 * 6.0 * V * 0.25 * 0.001, X[0], "oxygen transferred, stage 1");
  expect_relative(4.0 * 7.8 * V * 0.75 * 0.001, X[1], "oxygen transferred, stage 2");
  EXPECT_EQ(X[2], 0.0);
  // Uptake is the heterotrophic aerobic and the nitrifying demand; anoxic growth takes nitrate.
  expect_relative(138.87995811634838, X[3], "uptake");
  expect_relative((1 - 0.67) / 0.67 * 195.48379495927523 + (4.57 - 0.24) / 0.24 * 2.361028818149744,
                  X[3], "uptake identity");
}

TEST(Asm1Kinetics, SwitchesAtTheEdgesOfTheState) {
  double rho[kAsm1Processes];
  // No heterotrophs: no heterotrophic growth, decay, ammonification or hydrolysis;
  // nitrification and autotrophic decay go on.
  auto C = hand_state();
  C[4] = 0.0;
  asm1_rates(C.data(), kT, kParameters.data(), rho);
  for (int p : {1, 2, 4, 6, 7, 8}) EXPECT_EQ(rho[p - 1], 0.0) << p;
  EXPECT_GT(rho[2], 0.0);
  EXPECT_GT(rho[4], 0.0);

  // No oxygen: the aerobic processes stop, the anoxic ones run with a full switch.
  C = hand_state();
  C[6] = -0.1;
  asm1_rates(C.data(), kT, kParameters.data(), rho);
  EXPECT_EQ(rho[0], 0.0);
  EXPECT_EQ(rho[2], 0.0);
  const double muH = 0.25 * std::exp(0.07 * 5.0);
  expect_relative(muH * 15.0 / 35.0 * 6.0 / 6.5 * 0.8 * 1500.0, rho[1], "anoxic growth");

  // No nitrate: anoxic growth stops and hydrolysis keeps only its aerobic part.
  C = hand_state();
  C[7] = 0.0;
  double aerobicOnly[kAsm1Processes];
  asm1_rates(C.data(), kT, kParameters.data(), aerobicOnly);
  EXPECT_EQ(aerobicOnly[1], 0.0);
  const double kh = 0.125 * std::exp(0.11 * 5.0), KX = 0.03 * std::exp(0.11 * 5.0);
  const double H = (120.0 / 1500.0) / (120.0 / 1500.0 + KX);
  expect_relative(kh * H * (1.2 / 1.4) * 1500.0, aerobicOnly[6], "aerobic hydrolysis");

  // No slowly biodegradable substrate: nothing of its organic nitrogen is hydrolysed.
  C = hand_state();
  C[3] = 0.0;
  asm1_rates(C.data(), kT, kParameters.data(), rho);
  EXPECT_EQ(rho[7], 0.0);

  // No ammonia, which the heterotrophs build their cells' nitrogen from: neither growth
  // runs, nor below 0; from a hundredth of K_NH on both run as the Parts give them. A stage
  // whose substrate reached it ahead of its ammonia took its ammonia below 0.
  C = hand_state();
  C[6] = 0.3;  // aerobic and anoxic growth both run
  double full[kAsm1Processes];
  asm1_rates(C.data(), kT, kParameters.data(), full);
  for (const double ammonia : {0.0, -0.01}) {
    C[8] = ammonia;
    asm1_rates(C.data(), kT, kParameters.data(), rho);
    EXPECT_EQ(rho[0], 0.0) << ammonia;
    EXPECT_EQ(rho[1], 0.0) << ammonia;
  }
  C[8] = 0.01 * 1.0;  // K_NH
  asm1_rates(C.data(), kT, kParameters.data(), rho);
  expect_relative(full[0], rho[0], "aerobic growth at a hundredth of K_NH");
  expect_relative(full[1], rho[1], "anoxic growth at a hundredth of K_NH");
}

TEST(Asm1Kinetics, SaturationIsComputedOnlyWhenNoneIsGiven) {
  const struct {
    double T, given, expected;
  } cases[] = {{15.0, 0.0, 10.069504421160008},
               {20.0, -1.0, 9.078979827017847},
               {20.0, 7.5, 7.5},
               {35.0, 7.5, 7.5}};
  for (const auto& c : cases) {
    std::vector<double> Y(13, 0.0), DY(13, 0.0);
    const double KLA = 1.0, FV = 1.0;
    double X[2] = {};
    IAWQ1(1, Y.data(), DY.data(), c.T, X, &KLA, c.given, kParameters.data(), 1000.0, &FV, 13);
    EXPECT_NEAR(DY[6], c.expected, 1e-12) << c.T << " " << c.given;
  }
}

}  // namespace
}  // namespace velda::engine
