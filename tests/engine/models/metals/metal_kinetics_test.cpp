// The metal-fate kinetics and the metals lane's hydraulics on stages worked by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/asm2/asm2_hydraulics.h"
#include "models/asm2/asm2d_kinetics.h"
#include "models/metals/metal_kinetics.h"
#include "models/metals/primary_settler_metals.h"

namespace {

using namespace velda::engine;

constexpr int kStride = 38;
constexpr int S_O2 = 1, X_H = 10, X_AUT = 14, X_TSS = 15, X_MeOH = 16;

// ASM2d parameters per hour at 15 degC.
std::vector<double> kinetics() {
  return {0.176776, 0.069314, 0.034105, 0.040047, 0.02465,  0.104982, 0.011785, 0.06934,  0.005892,
          0.06934,  0.003608, 0.109861, 0.005892, 0.069314, 0.005892, 0.069314, 0.102062, 0.040546,
          0.007216, -0.10986, 0.088388, 0.069314, 0.102062, 0.040546, 0.051031, 0.040546, 0.041666,
          0.0,      0.025,    0.0,      0.2,      0.2,      0.2,      0.5,      0.5,      0.5,
          0.5,      0.05,     0.05,     1.0,      4.0,      20.0,     4.0,      4.0,      0.01,
          0.2,      0.01,     0.01,     0.01,     0.34,     0.02,     0.01,     0.6,      0.1,
          0.8,      0.6,      0.63,     0.63,     0.24,     0.1,      0.1,      0.1,      0.0,
          0.2,      0.4,      0.07,     0.02,     0.01,     0.03,     0.02,     0.04,     0.0,
          0.01,     0.01,     0.01,     0.75,     0.75,     0.9,      3.45,     4.87};
}

// A working stage: S_O2 .. X_MeP, then metals 1 to 4 dissolved, sorbed, third form and
// Ind13 .. Ind20.
std::vector<double> stage(bool metals) {
  std::vector<double> c = {1.5, 5, 3, 4, 6, 3, 30, 1200, 60, 1500, 200, 40, 10, 90, 2800, 20, 10};
  for (int m = 1; m <= 4; ++m)
    c.insert(c.end(), {metals ? 0.1 * m : 0.0, metals ? 5.0 * m : 0.0, 0.3});
  for (int j = 13; j <= 20; ++j) c.push_back(1.0);
  c.push_back(0.0);  // the aeration controller's state
  return c;
}

TEST(MetalKinetics, SorptionConstantsOfTheMetals) {
  const MetalCoefficients& mc = METALCOEFFICIENTS();
  struct Case {
    int m;
    double ka, kd;
  };
  for (const Case& c : {Case{1, 0.46926, 1.7391e-4}, Case{4, 1.11708, 3.5088e-4}}) {
    EXPECT_NEAR(KA(20.0, 7.0, mc.LOGK1[c.m - 1], mc.MW[c.m - 1]), c.ka, 1e-5 * c.ka) << c.m;
    EXPECT_NEAR(KD(20.0, 7.0, mc.LOGK1[c.m - 1], mc.MW[c.m - 1]), c.kd, 1e-4 * c.kd) << c.m;
  }
  EXPECT_NEAR(std::log10(KA(20.0, 7.0, 3.9, 112.4) * 112400.0 / 60.0), 2.94403, 1e-5);
  EXPECT_NEAR(std::log10(KD(20.0, 7.0, 3.9, 112.4) * 112400.0 / 60.0), -0.48706, 1e-5);
}

TEST(MetalKinetics, SorptionAndInhibitionOfAStage) {
  std::vector<double> c = stage(false);
  // No metal: no sorption, no inhibition.
  for (int m = 1; m <= 4; ++m) EXPECT_EQ(RATE(20.0, m, c.data()), 0.0);
  EXPECT_EQ(INHIBHET(c.data()), 1.0);
  EXPECT_EQ(INHIBAUT(c.data()), 1.0);
  // Sorbed metal 1 only: desorption -kd Gamma X_TSS.
  c[18] = 28.0;
  const double kd = KD(20.0, 7.0, 3.9, 112.4);
  EXPECT_NEAR(RATE(20.0, 1, c.data()), -kd * 28.0, 1e-15);
  // Metal 1 dissolved 0.1 and sorbed 28: 1 / (1 + (28.1 / 2800) / K).
  c[17] = 0.1;
  const double ka = KA(20.0, 7.0, 3.9, 112.4), G = 28.0 / 2800.0;
  EXPECT_NEAR(RATE(20.0, 1, c.data()), (ka * 0.1 * (191.08 - G) - kd * G) * 2800.0, 1e-9);
  EXPECT_DOUBLE_EQ(INHIBHET(c.data()), 1.0 / (1.0 + 28.1 / 2800.0 / 0.0675));
  EXPECT_DOUBLE_EQ(INHIBAUT(c.data()), 1.0 / (1.0 + 28.1 / 2800.0 / 0.02));
  // No suspended solids: no sorption and no inhibition, whatever the metals.
  c[X_TSS - 1] = 0.0;
  EXPECT_EQ(RATE(20.0, 1, c.data()), 0.0);
  EXPECT_EQ(INHIBHET(c.data()), 1.0);
  EXPECT_EQ(INHIBAUT(c.data()), 1.0);
}

TEST(PrimarySettlerSorption, OnTheSettleableSolidsWithThePrimarySludgesCapacity) {
  // Metal 2 sorbed 3 g/m3 on settleable and 1 on non-settleable solids, none dissolved:
  // desorption -q kd X with q = 4 / X.
  std::vector<double> c(113, 0.0);
  c[77 - 1] = 3.0, c[97 - 1] = 1.0;
  const double kd = KD(15.0, 7.0, 4.3, 58.93), ka = KA(15.0, 7.0, 4.3, 58.93);
  EXPECT_NEAR(PRIMARY_RATE(15.0, 2, c.data(), 200.0), -4.0 / 200.0 * kd * 200.0, 1e-15);
  c[76 - 1] = 0.5;
  const double q = 4.0 / 200.0;
  EXPECT_NEAR(PRIMARY_RATE(15.0, 2, c.data(), 200.0), 200.0 * ((141.432 - q) * 0.5 * ka - q * kd),
              1e-9);
  EXPECT_EQ(PRIMARY_RATE(15.0, 2, c.data(), 0.0), 0.0);
}

TEST(MetalKinetics, TheAsm2dKineticsWithSorptionAndInhibition) {
  const std::vector<double> P = kinetics();
  const double KLA = 3.0, FV = 1.0, V = 500.0;
  // Without metals: the ASM2d kinetics W on the 17 components, nothing else moves.
  std::vector<double> clean = stage(false), d(kStride, 0.0), dw(kStride, 0.0);
  double X[2], XW[2];
  MET_IAWQ2W(1, clean.data(), d.data(), 15.0, &KLA, X, 0.0, P.data(), V, &FV, kStride);
  IAWQ2W(1, clean.data(), dw.data(), 15.0, &KLA, XW, 0.0, P.data(), V, &FV, kStride);
  for (int k = 0; k < kStride; ++k) EXPECT_DOUBLE_EQ(d[k], dw[k]) << k;
  EXPECT_DOUBLE_EQ(X[0], XW[0]);
  EXPECT_DOUBLE_EQ(X[1], XW[1]);
  // With metals: each metal only moves between dissolved and sorbed; the third forms and
  // Ind13 .. Ind20 do not react; the autotrophs (growth and lysis) are inhibited by
  // INHIBAUT, heterotrophic growth by INHIBHET, their lysis not.
  std::vector<double> c = stage(true), dm(kStride, 0.0);
  MET_IAWQ2W(1, c.data(), dm.data(), 15.0, &KLA, X, 0.0, P.data(), V, &FV, kStride);
  for (int m = 1; m <= 4; ++m) {
    const double r = RATE(15.0, m, c.data());
    EXPECT_NE(r, 0.0);
    EXPECT_DOUBLE_EQ(dm[3 * m + 14], -r) << m;
    EXPECT_DOUBLE_EQ(dm[3 * m + 15], r) << m;
    EXPECT_EQ(dm[3 * m + 16], 0.0) << m;
  }
  for (int k = 30; k <= 37; ++k) EXPECT_EQ(dm[k - 1], 0.0) << k;
  const double aut = INHIBAUT(c.data()), het = INHIBHET(c.data());
  ASSERT_LT(aut, 0.9);
  EXPECT_NEAR(dm[X_AUT - 1], aut * dw[X_AUT - 1], 1e-12);
  const double lysisH = P[6] * clean[X_H - 1];  // b_H at 15 degC
  EXPECT_NEAR(dm[X_H - 1], het * (dw[X_H - 1] + lysisH) - lysisH, 1e-9);
}

TEST(MetalKinetics, OxygenSaturation) {
  const std::vector<double> P = kinetics();
  std::vector<double> c(kStride, 0.0);
  const double KLA = 1.0, FV = 0.5;
  struct Case {
    double T, setting, saturation, tolerance;
  };
  for (const Case& k :
       {Case{15.0, 0.0, 10.07, 0.005}, Case{20.0, 0.0, 9.08, 0.005}, Case{20.0, 8.0, 8.0, 0.0}}) {
    std::vector<double> d(kStride, 0.0);
    double X[2];
    MET_IAWQ2W(1, c.data(), d.data(), k.T, &KLA, X, k.setting, P.data(), 200.0, &FV, kStride);
    EXPECT_NEAR(d[S_O2 - 1], k.saturation, k.tolerance) << k.T;
    EXPECT_DOUBLE_EQ(X[0], d[S_O2 - 1] * 200.0 * 0.5 * 0.001);
  }
}

TEST(MetalsLaneHydraulics, DoseIntoStageTwoAndMetalsFromTheFeed) {
  // Two stages of 100 m3 each; 2 m3/h at 500 g/m3 dosed into stage 2; the feed of
  // 100 m3/h carries Ind1 1 g/m3 into stage 1; empty stages.
  std::vector<double> S(93 * 3, 0.0);
  S[0] = 100.0, S[1] = 15.0, S[47] = 1.0;
  std::vector<double> Y(1 + 2 * kStride, 0.0), DY(Y.size(), 0.0);
  Y[0] = 15.0;
  const double FV[2] = {0.5, 0.5}, FF[2] = {1, 0}, FR[2] = {1, 0};
  MET_IAHYD2C(S.data(), 1, 2, 3, 2, Y.data(), DY.data(), 0, nullptr, nullptr, nullptr, 200.0, FV,
              FF, FR, 0, 2, 0.07, 0.02, 0.9, 2.0, 500.0, 2, 1.48, kStride);
  const double V2 = 100.0;
  EXPECT_DOUBLE_EQ(DY[1 + kStride + X_MeOH - 1] * V2, 1000.0);
  EXPECT_DOUBLE_EQ(DY[1 + kStride + X_TSS - 1] * V2, 1000.0);
  EXPECT_DOUBLE_EQ(DY[1 + 17] * 100.0, 100.0) << "Ind1 into stage 1's component 18";
}

}  // namespace
