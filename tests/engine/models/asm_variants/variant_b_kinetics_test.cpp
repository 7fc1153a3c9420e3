// ASM1 variant B: the fourteen rates of a state worked by hand, and the identities of
// its alkalinity and nitrogen, with the switches at the edges of the state.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/asm_variants/variant_b_kinetics.h"

namespace velda::engine {
namespace {

const std::vector<double> kP = {0.25,   0.07,  0.03,  0.098, 0.0125, 0.08, 0.002, 0.08,
                                0.0033, 0.069, 0.125, 0.11,  20.0,   0.2,  0.5,   1.0,
                                0.4,    0.03,  0.11,  0.05,  0.1,    0.5,  0.3,   0.67,
                                0.24,   0.8,   0.4,   0.3,   0.086,  0.06, 0.08};
constexpr double kT = 20.0;
constexpr int kStride = 17;
constexpr double kYH = 0.67, kIXB = 0.086;

// S_I S_S X_I X_S X_BH X_BA S_O S_NO S_NH S_ND X_ND S_NI X_NI S_ALK S_P X_NV integral
std::vector<double> hand_block() {
  return {30, 15, 800, 120, 1500, 90, 1.2, 6, 2.5, 1.1, 7, 1.5, 20, 4.0, 4, 500, 0.3};
}

// Evaluated independently from the rate expressions.
const double kRates[kVariantBProcesses] = {
    186.97637011886684, 3.451871448348311,  23.01247632232208,   0.46024952644644157,
    2.0986922827997723, 27.97171308077382,  0.26852844557542865, 7.688285112590404,
    168.82642757190055, 10.389318619809268, 2.3635699860066075,  9.848208275027533,
    0.6060435861555405, 0.13787491585038544};

TEST(VariantBKinetics, EveryProcessRateOfTheHandState) {
  double rho[kVariantBProcesses];
  const auto C = hand_block();
  variant_b_rates(C.data(), kT, kP.data(), rho);
  for (int p = 0; p < kVariantBProcesses; ++p)
    EXPECT_NEAR(rho[p], kRates[p], 1e-12 * kRates[p]) << p + 1;
}

// With DY zero on entry: alkalinity is (ammonia - nitrate) / 14, nitrogen leaves only
// by anoxic growth, and the uptake is the aerobic growths' oxygen.
TEST(VariantBKinetics, AlkalinityNitrogenAndOxygenIdentities) {
  std::vector<double> Y(2 * kStride, 0.0), DY(2 * kStride, 0.0);
  const auto C = hand_block();
  for (int c = 0; c < kStride; ++c) Y[kStride + c] = C[c];
  const double KLA[2] = {0.0, 0.0}, FV[2] = {0.5, 0.5};
  double X[4] = {};
  IAWQ1B(2, Y.data(), DY.data(), kT, X, KLA, 9.0, kP.data(), 1000.0, FV, kStride);
  const double* D = DY.data() + kStride;
  EXPECT_NEAR(D[13], (D[8] - D[7]) / 14.0, 1e-12);
  const double N = D[7] + D[8] + D[9] + D[10] + D[12] + kIXB * (D[4] + D[5]);
  EXPECT_NEAR(N, -(kRates[2] + kRates[3]) * (1 - kYH) / (2.86 * kYH), 1e-10);
  EXPECT_NEAR(X[3], (kRates[0] + kRates[1]) * (1 - kYH) / kYH + kRates[4] * (4.57 - 0.24) / 0.24,
              1e-10);
  for (int c : {1, 12, 15, 16, 17}) EXPECT_EQ(D[c - 1], 0.0) << c;
  for (int c = 1; c <= kStride; ++c) EXPECT_EQ(DY[c - 1], 0.0) << c;
}

TEST(VariantBKinetics, SwitchesAtTheEdgesOfTheState) {
  double rho[kVariantBProcesses];
  auto C = hand_block();
  C[13] = 0.0;  // no alkalinity: no growth
  variant_b_rates(C.data(), kT, kP.data(), rho);
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(rho[p - 1], 0.0) << p;
  for (int p = 6; p <= 14; ++p) EXPECT_NEAR(rho[p - 1], kRates[p - 1], 1e-12 * kRates[p - 1]) << p;

  C = hand_block();
  C[8] = 0.0;  // no ammonia: heterotrophs take their nitrogen from nitrate
  variant_b_rates(C.data(), kT, kP.data(), rho);
  EXPECT_EQ(rho[0], 0.0);
  EXPECT_EQ(rho[2], 0.0);
  EXPECT_GT(rho[1], 0.0);
  EXPECT_GT(rho[3], 0.0);

  C = hand_block();
  C[6] = 0.0;  // no oxygen and no nitrate: only anaerobic hydrolysis
  C[7] = 0.0;
  variant_b_rates(C.data(), kT, kP.data(), rho);
  EXPECT_EQ(rho[8], 0.0);
  EXPECT_EQ(rho[9], 0.0);
  const double kh = 0.125 * std::exp(0.11 * 5), KX = 0.03 * std::exp(0.11 * 5);
  const double H = (120.0 / 1500) / (120.0 / 1500 + KX);
  EXPECT_NEAR(rho[10], kh * H * 0.3 * 1500, 1e-10);

  C = hand_block();
  C[4] = 0.0;  // no heterotrophs: no hydrolysis
  variant_b_rates(C.data(), kT, kP.data(), rho);
  for (int p = 9; p <= 14; ++p) EXPECT_EQ(rho[p - 1], 0.0) << p;
}

}  // namespace
}  // namespace velda::engine
