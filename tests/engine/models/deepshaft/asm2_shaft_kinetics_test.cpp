// The ASM2 family's shaft kinetics on a small shaft: what the members share,
// what the gas exchanges, and the stage respiration.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/asm2/asm2_components.h"
#include "models/asm2/asm2_kinetics.h"
#include "models/deepshaft/asm2_shaft.h"

namespace velda::engine::deepshaft {
namespace {

using namespace asm2;

// ASM2 rates and composition at 15 degrees Celsius (78 values), then the suspended solids of
// the metal hydroxide and phosphate that ASM2d's precipitation reads (values 79 and 80).
const std::vector<double> kAsm2 = {
    0.176776, 0.069314, 0.034105, 0.040047, 0.02465,  0.104982, 0.011785, 0.06934,  0.005892,
    0.06934,  0.003608, 0.109861, 0.005892, 0.069314, 0.005892, 0.069314, 0.102062, 0.040546,
    0.007216, -0.10986, 0.088388, 0.069314, 0.102062, 0.040546, 0.051031, 0.040546, 0.041666,
    0.0,      0.025,    0.0,      0.2,      0.2,      0.2,      0.5,      0.5,      0.5,
    0.05,     0.05,     1.0,      4.0,      20.0,     4.0,      4.0,      0.01,     0.2,
    0.01,     0.01,     0.01,     0.34,     0.02,     0.01,     0.6,      0.1,      0.8,
    0.63,     0.63,     0.24,     0.1,      0.1,      0.1,      0.0,      0.2,      0.4,
    0.07,     0.02,     0.01,     0.03,     0.03,     0.04,     0.0,      0.01,     0.01,
    0.01,     0.75,     0.75,     0.9,      3.45,     4.87,     3.45,     4.87};

const std::vector<double> kStage = {2,  10, 5,   10,   5,  5,  30, 500, 100, 1500, 200,
                                    50, 20, 100, 3000, 10, 10, 5,  1,   1,   10,   10};

// Three stages (one above the injection, one below, one riser), no degasser;
// uniform transfer coefficient and pressure along both legs.
struct Small {
  ShaftStep st;
  std::vector<double> X, Y, DY;
  int C;

  Small(Asm2Shaft m, const std::vector<double>& stage, double inertGas, double ratio)
      : C(asm2_shaft_components(m)) {
    st.L.M = 50;
    st.L.c = {.c1 = 0, .c2 = 1, .c3 = 1, .c4 = 1, .c5 = 0};
    st.L.N = 3;
    st.L.ND = 2;
    st.L.C = C;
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
    Y = {15.0};
    for (int i = 0; i < 3; ++i) Y.insert(Y.end(), stage.begin(), stage.begin() + C);
    DY.assign(Y.size(), 0.0);
    asm2_shaft_kinetics(m, st, Y.data(), DY.data(), kAsm2.data());
  }
  double d(int i, int c) const { return DY[1 + C * (i - 1) + c - 1]; }
};

TEST(Asm2ShaftKinetics, TheThreeFullMembersDifferOnlyInPhosphateAndOrganicPhosphorus) {
  const Small plain(Asm2Shaft::Asm2, kStage, 1.0, 0.21 / 0.79);
  const Small a(Asm2Shaft::A, kStage, 1.0, 0.21 / 0.79);
  const Small b(Asm2Shaft::B, kStage, 1.0, 0.21 / 0.79);
  for (int i = 1; i <= 3; ++i) {
    for (int c = 1; c <= 22; ++c) {
      if (c == S_PO4 || c == X_Porg) continue;
      EXPECT_EQ(a.d(i, c), plain.d(i, c)) << i << " " << c;
      EXPECT_EQ(b.d(i, c), plain.d(i, c)) << i << " " << c;
    }
    EXPECT_NE(a.d(i, S_PO4), plain.d(i, S_PO4));
    EXPECT_NE(b.d(i, X_Porg), a.d(i, X_Porg));
    EXPECT_EQ(b.st.o.respiration(i), plain.st.o.respiration(i));
  }
}

// What each member's processes do to the phosphorus its outlets write: ASM2 holds it in
// phosphate, poly-phosphate, biomass and X_P,org; A in the contents of S_F, S_I, X_S and
// X_I besides (X_P,org only while it lasts); B keeps X_S's in X_P,org and the others'
// contents; C has contents alone. The metal phosphate holds one unit of phosphorus per
// MePPerP of solids. Distinct contents and an inert soluble fraction, so that no
// coincidence of factors hides a term counted twice.
TEST(Asm2ShaftKinetics, EveryProcessOfEachMemberKeepsThePhosphorusItsOutletsWrite) {
  std::vector<double> K = kAsm2;
  const auto at = [&K](int position) -> double& { return K[position - 1]; };
  at(61) = 0.05;                                                   // fSI
  at(70) = 0.004, at(71) = 0.011, at(72) = 0.007, at(73) = 0.016;  // iP of SI, SF, XI, XS
  const double iPBM = at(65), iPSI = at(70), iPSF = at(71), iPXI = at(72), iPXS = at(73),
               MePPerP = at(78);
  struct Member {
    Asm2Shaft m;
    bool fractions, porg, xsInPorg;
  } members[] = {{Asm2Shaft::Asm2, false, true, false},
                 {Asm2Shaft::A, true, true, false},
                 {Asm2Shaft::B, true, true, true},
                 {Asm2Shaft::C, true, false, false}};
  for (const Member& u : members) {
    const int C = asm2_shaft_components(u.m);
    Small s(u.m, kStage, 1.0, 0.21 / 0.79);
    s.DY.assign(s.Y.size(), 0.0);
    asm2_shaft_kinetics(u.m, s.st, s.Y.data(), s.DY.data(), K.data());
    for (int i = 1; i <= 3; ++i) {
      const auto d = [&](int c) { return s.DY[1 + C * (i - 1) + c - 1]; };
      double terms[] = {d(S_PO4),
                        d(X_PP),
                        iPBM * (d(X_H) + d(X_PAO) + d(X_AUT)),
                        d(X_MeP) / MePPerP,
                        u.porg ? d(X_Porg) : 0.0,
                        u.fractions ? iPSF * d(S_F) : 0.0,
                        u.fractions ? iPSI * d(S_I) : 0.0,
                        u.fractions ? iPXI * d(X_I) : 0.0,
                        u.fractions && !u.xsInPorg ? iPXS * d(X_S) : 0.0};
      double sum = 0.0, scale = 0.0;
      for (double t : terms) sum += t, scale += std::fabs(t);
      ASSERT_GT(scale, 0.0);
      EXPECT_LE(std::fabs(sum), 1e-13 * scale) << static_cast<int>(u.m) << " stage " << i;
    }
  }
}

TEST(Asm2ShaftKinetics, RespirationFollowsTheYieldsOfTheOxygenProcesses) {
  const Small s(Asm2Shaft::Asm2, kStage, 0.0, 0.0);
  double r[kAsm2Processes];
  asm2_rates(Asm2Variant::Plain, kStage.data(), 15.0, kAsm2.data(), r);
  const double YH = kAsm2[54], YPAO = kAsm2[55], YA = kAsm2[56], YPHA = kAsm2[61];
  const double expected = (1.0 / YH - 1.0) * (r[3] + r[4]) + YPHA * r[10] +
                          (1.0 / YPAO - 1.0) * r[11] + (4.57 - YA) / YA * r[15];
  EXPECT_GT(expected, 0.0);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(s.st.o.respiration(i), expected, 1e-12 * expected);
    EXPECT_NEAR(s.d(i, S_O2), -expected, 1e-12 * expected);  // no gas
  }
}

TEST(Asm2ShaftKinetics, AGasWithoutOxygenStripsItBelowTheInjectionOnly) {
  for (Asm2Shaft m : {Asm2Shaft::Asm2, Asm2Shaft::C, Asm2Shaft::D}) {
    const Small gas(m, kStage, 1.0, 0.0), none(m, kStage, 0.0, 0.0);
    EXPECT_EQ(gas.st.o.KLAS(1), 0.0);
    EXPECT_EQ(gas.d(1, S_O2), none.d(1, S_O2));
    EXPECT_NEAR(gas.d(2, S_O2) - none.d(2, S_O2), -36.0 * kStage[0], 1e-9);
    for (int c = 2; c <= gas.C; ++c) EXPECT_EQ(gas.d(2, c), none.d(2, c)) << c;
  }
}

TEST(Asm2ShaftKinetics, WithoutHeterotrophsAndPaoNothingIsHydrolysedOrStored) {
  std::vector<double> stage = kStage;
  stage[X_H - 1] = stage[X_PAO - 1] = 0.0;
  double r[kAsm2Processes];
  asm2_rates(Asm2Variant::Plain, stage.data(), 15.0, kAsm2.data(), r);
  for (int p : {1, 2, 3, 10, 11, 12}) EXPECT_EQ(r[p - 1], 0.0) << p;
  const Small s(Asm2Shaft::Asm2, stage, 1.0, 0.21 / 0.79);
  for (int i = 1; i <= 3; ++i)
    for (int c = 1; c <= 22; ++c) EXPECT_TRUE(std::isfinite(s.d(i, c))) << c;
}

TEST(Asm2ShaftKinetics, RatesAreTheirFirstEntryAt15DegreesAndScaleWithTheirCoefficient) {
  // Nitrification (process 16) with its substrates in excess: muAUT times X_AUT
  // and the switches, which do not depend on temperature.
  double r15[kAsm2Processes], r25[kAsm2Processes];
  asm2_rates(Asm2Variant::Plain, kStage.data(), 15.0, kAsm2.data(), r15);
  asm2_rates(Asm2Variant::Plain, kStage.data(), 25.0, kAsm2.data(), r25);
  const double on = [](double x, double K) { return x / (K + x); }(2.0, kAsm2[33]) *
                    (10.0 / (kAsm2[38] + 10.0)) * (5.0 / (kAsm2[46] + 5.0));
  EXPECT_NEAR(r15[15], kAsm2[4] * on * 100.0, 1e-12);
  EXPECT_NEAR(r25[15] / r15[15], std::exp(10.0 * kAsm2[5]), 1e-12);
}

// The substrate preference: with no acetate growth on S_F has no competition
// factor and growth on acetate stops; with neither substrate no heterotroph
// grows.
TEST(Asm2ShaftKinetics, WithoutAcetateGrowthOnFermentableSubstrateHasNoCompetition) {
  const auto M = [](double x, double K) { return x / (K + x); };
  const auto I = [](double x, double K) { return K / (K + x); };
  for (double SF : {10.0, 0.0}) {
    std::vector<double> stage = kStage;
    stage[S_F - 1] = SF;
    stage[S_A - 1] = 0.0;
    double r[kAsm2Processes];
    asm2_rates(Asm2Variant::Plain, stage.data(), 15.0, kAsm2.data(), r);
    // muH, K_O2,H, K_F, K_NH4,H, K_P,H, K_NO3,H, eta_NO3,H at 15 degrees.
    const double muH = kAsm2[0], KO2 = kAsm2[31], KF = kAsm2[39], KNH4 = kAsm2[36], KP = kAsm2[43],
                 KNO3 = kAsm2[35], eta = kAsm2[53];
    const double common = M(10.0, KNH4) * M(5.0, KP) * 1500.0;
    EXPECT_NEAR(r[3], muH * M(2.0, KO2) * M(SF, KF) * common, 1e-12) << SF;
    EXPECT_NEAR(r[5], muH * eta * I(2.0, KO2) * M(SF, KF) * M(5.0, KNO3) * common, 1e-12) << SF;
    EXPECT_EQ(r[4], 0.0);
    EXPECT_EQ(r[6], 0.0);
    if (SF == 0.0) {
      EXPECT_EQ(r[3] + r[5], 0.0);
    }
  }
}

}  // namespace
}  // namespace velda::engine::deepshaft
