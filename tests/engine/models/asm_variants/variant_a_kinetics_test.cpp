// ASM1 variant A: the reaction terms of a state worked by hand, the nitrogen identity
// of the variant, and the reach of the stage loop in blocks of 16.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/asm_variants/variant_a_kinetics.h"

namespace velda::engine {
namespace {

const std::vector<double> kP = {0.25,  0.07,  0.03, 0.098, 0.0125, 0.08,  0.002, 0.08, 0.0033,
                                0.069, 0.125, 0.11, 20.0,  0.2,    0.5,   1.0,   0.4,  0.03,
                                0.11,  0.67,  0.24, 0.8,   0.4,    0.086, 0.06,  0.08};
constexpr double kT = 20.0;
constexpr int kStride = 16;

// S_I S_S X_I X_S X_BH X_BA S_O S_NO S_NH S_ND X_ND S_NI X_NI S_P X_NV integral
std::vector<double> hand_block() {
  return {30, 15, 800, 120, 1500, 90, 1.2, 6, 2.5, 1.1, 7, 1.5, 20, 4, 500, 0.3};
}

// Rates of the hand state (independently evaluated): decay of heterotrophs 27.9717...,
// of autotrophs 0.268528...; anoxic growth 24.0595...
constexpr double kRho2 = 24.059543994987727, kRho4 = 27.97171308077382, kRho5 = 0.26852844557542865;

TEST(VariantAKinetics, ReactionTermsOfTheHandStateAndTheInertNitrogen) {
  constexpr int N = 2;
  std::vector<double> Y(N * kStride, 0.0), DY(N * kStride, 0.0);
  const auto C = hand_block();
  for (int c = 0; c < kStride; ++c) Y[kStride + c] = C[c];
  const double KLA[N] = {0.0, 4.0}, FV[N] = {0.5, 0.5};
  double X[2 * N] = {};
  IAWQ1A(N, Y.data(), DY.data(), kT, X, KLA, 9.0, kP.data(), 1000.0, FV, kStride);
  // Components 1 to 11 as ASM1 (same hand state and parameters).
  const double asm1[11] = {0.0,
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
    const double aeration = c == 7 ? 4.0 * (9.0 - 1.2) : 0.0;
    EXPECT_NEAR(DY[kStride + c - 1], asm1[c - 1] + aeration, 1e-11 * std::fabs(asm1[c - 1]) + 1e-12)
        << c;
  }
  EXPECT_EQ(DY[kStride + 11], 0.0);  // S_NI is carried
  EXPECT_NEAR(DY[kStride + 12], 0.08 * 0.06 * (kRho4 + kRho5), 1e-12);
  for (int c = 14; c <= 16; ++c) EXPECT_EQ(DY[kStride + c - 1], 0.0) << c;
  for (int c = 1; c <= kStride; ++c) EXPECT_EQ(DY[c - 1], 0.0) << c;  // stage 1 empty, unaerated
  EXPECT_NEAR(X[1], 4.0 * 7.8 * 1000.0 * 0.5 * 0.001, 1e-12);
  EXPECT_NEAR(X[3], 138.87995811634838, 1e-10);
}

// Nitrogen is conserved by every process but anoxic growth, whatever fP and iXP.
TEST(VariantAKinetics, NitrogenLeavesOnlyByDenitrification) {
  const struct { double fP, iXP; } cases[] = {{0.08, 0.06}, {0.2, 0.1}, {0.0, 0.0}, {0.5, 0.02}};
  for (const auto& c : cases) {
    auto P = kP;
    P[24] = c.iXP;
    P[25] = c.fP;
    std::vector<double> DY(kStride, 0.0);
    const auto Y = hand_block();
    const double KLA = 0.0, FV = 1.0;
    double X[2];
    IAWQ1A(1, Y.data(), DY.data(), kT, X, &KLA, 9.0, P.data(), 1000.0, &FV, kStride);
    const double iXB = P[23], YH = P[19];
    const double N = DY[7] + DY[8] + DY[9] + DY[10] + DY[12] + iXB * (DY[4] + DY[5]);
    EXPECT_NEAR(N, -kRho2 * (1 - YH) / (2.86 * YH), 1e-10) << c.fP << " " << c.iXP;
  }
}

TEST(VariantAKinetics, NoStagesTouchNothingAndSaturationIsComputedWhenAsked) {
  double Y[1] = {5.0}, DY[1] = {7.0}, X[2] = {3.0, 3.0};
  IAWQ1A(0, Y, DY, kT, X, nullptr, 0.0, kP.data(), 1000.0, nullptr, kStride);
  EXPECT_EQ(DY[0], 7.0);
  EXPECT_EQ(X[0], 3.0);
  std::vector<double> Ys(kStride, 0.0), DYs(kStride, 0.0);
  const double KLA = 1.0, FV = 1.0;
  double Xs[2];
  IAWQ1A(1, Ys.data(), DYs.data(), 15.0, Xs, &KLA, 0.0, kP.data(), 1000.0, &FV, kStride);
  EXPECT_NEAR(DYs[6], 10.069504421160008, 1e-12);
}

}  // namespace
}  // namespace velda::engine
