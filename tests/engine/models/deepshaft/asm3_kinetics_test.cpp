// The ASM3 shaft kinetics on a small shaft: what the gas exchanges with each
// stage.

#include <gtest/gtest.h>

#include <vector>

#include "models/asm/asm3_kinetics.h"
#include "models/deepshaft/asm3_shaft.h"

namespace velda::engine::deepshaft {
namespace {

enum { SO2 = 1, SN2 = 5, SP = 14 };

const std::vector<double> kAsm3 = {
    0.058925, 0.069315, 0.02465,  0.104982, 0.147314, 0.069315, 0.005893, 0.069315,
    0.002946, 0.069315, 0.005893, 0.069315, 0.002946, 0.069315, 0.003608, 0.109861,
    0.001318, 0.091629, 2,        0.2,      0.5,      0.01,     0.1,      1,
    0.5,      1,        0.5,      0.102062, 0.040547, 1,        0.63,     0.54,
    0.85,     0.8,      0.24,     0.6,      0.01,     0.03,     0.02,     0.04,
    0.07,     0.75,     0.75,     0.9,      0.2,      0.0};

// Three stages (one above the injection, one below, one riser), no degasser;
// uniform transfer coefficient and pressure along both legs.
struct Small {
  ShaftStep st;
  std::vector<double> X, Y, DY;

  Small(const std::vector<double>& stage, double inertGas, double ratio) {
    st.L.M = 50;
    st.L.c = {.c1 = 0, .c2 = 1, .c3 = 1, .c4 = 1, .c5 = 0};
    st.L.N = 3;
    st.L.ND = 2;
    st.L.C = kAsm3ShaftComponents;
    X.assign(st.L.output_count(), 0.0);
    st.o = ShaftOutputs::of(X.data(), st.L);
    MAPS(st.o.IMAP.data(), 3, st.L.c, 100.0, 40.0, 0.0, 50);
    for (int k = 1; k <= 51; ++k) {
      st.o.KLAD(k) = st.o.KLAR(k) = 0.01;  // 1/s
      st.o.PD(k) = st.o.PR(k) = 2.0e5;
    }
    for (int i = 1; i <= 3; ++i) st.o.FL(i) = 1.0;
    st.s.geometry.csaDowncomer = st.s.geometry.csaRiser = 1.0;
    st.s.supply.downcomerInertGas = inertGas;
    st.s.supply.gasO2Ratio = ratio;
    Y = {20.0};
    for (int i = 0; i < 3; ++i) Y.insert(Y.end(), stage.begin(), stage.end());
    DY.assign(Y.size(), 0.0);
    KINIA3DEEP(st, Y.data(), DY.data(), kAsm3.data());
  }
  double d(int i, int c) const { return DY[1 + 14 * (i - 1) + c - 1]; }
};

const std::vector<double> kStage = {2, 30, 10, 5, 12, 5, 5, 500, 100, 1500, 50, 100, 3000, 7};

TEST(Asm3ShaftKinetics, TheGasExchangesOxygenAndDinitrogenBelowTheInjectionOnly) {
  const Small gas(kStage, 1.0, 0.0), none(kStage, 0.0, 0.0);
  // Above the injection no transfer; below it a gas without oxygen strips the
  // oxygen and brings the dinitrogen towards its saturation at the stage
  // temperature.
  EXPECT_EQ(gas.st.o.KLAS(1), 0.0);
  for (int c = 1; c <= 14; ++c) EXPECT_EQ(gas.d(1, c), none.d(1, c)) << c;
  const double E = ENHANCEMENTN2(20.0), N2s = SATURATIONN2(20.0);
  for (int i = 2; i <= 3; ++i) {
    EXPECT_NEAR(gas.st.o.KLAS(i), 36.0, 1e-9);
    // (The gas that reaches stage 3 carries what stage 2 stripped.)
    if (i == 2) EXPECT_NEAR(gas.d(i, SO2) - none.d(i, SO2), -36.0 * 2.0, 1e-9);
    else EXPECT_GT(gas.d(i, SO2) - none.d(i, SO2), -36.0 * 2.0);
    EXPECT_NEAR(gas.d(i, SN2) - none.d(i, SN2), E * 36.0 * (N2s - 12.0), 1e-9);
    for (int c = 2; c <= 14; ++c) {
      if (c != SN2) {
        EXPECT_EQ(gas.d(i, c), none.d(i, c)) << c;
      }
    }
  }
  // The phosphate only travels with the flow.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(gas.d(i, SP), 0.0);
}

TEST(Asm3ShaftKinetics, AStageAtDinitrogenSaturationExchangesNone) {
  std::vector<double> stage = kStage;
  stage[SN2 - 1] = SATURATIONN2(20.0);
  const Small gas(stage, 1.0, 0.21 / 0.79), none(stage, 0.0, 0.21 / 0.79);
  EXPECT_EQ(gas.d(2, SN2), none.d(2, SN2));
  EXPECT_GT(gas.d(2, SO2), none.d(2, SO2));  // air puts oxygen in
}

TEST(Asm3ShaftKinetics, RespirationIsTheOxygenTheProcessesTake) {
  const Small s(kStage, 0.0, 0.0);
  const Asm3Matrix S = asm3_stoichiometry(kAsm3.data());
  double rho[kAsm3Processes];
  asm3_rates(kStage.data(), 20.0, kAsm3.data(), rho);
  double uptake = 0.0;
  for (int p = 1; p <= kAsm3Processes; ++p) uptake -= S(1, p) * rho[p - 1];
  EXPECT_GT(uptake, 0.0);
  EXPECT_NEAR(s.st.o.respiration(1), uptake, 1e-12);
  EXPECT_NEAR(s.d(1, SO2), -uptake, 1e-12);
}

}  // namespace
}  // namespace velda::engine::deepshaft
