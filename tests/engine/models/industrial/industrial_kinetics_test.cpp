// The kinetics of the industrial client's lane called directly: its switching functions,
// the conservation of COD, nitrogen, iron and phosphorus by every process of the matrix,
// single process rates worked by hand, and the gas exchange and stripping of a stage.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "industrial_parameters.h"
#include "models/aox/aox_properties.h"
#include "models/asm/asm3_kinetics.h"
#include "models/industrial/industrial_kinetics.h"
#include "numeric/water_properties.h"

namespace {

using namespace velda::engine;
using industrial_test::parameters;

constexpr int NS = 39;
enum {
  SO = 1,
  SI,
  SS,
  SNH,
  SN2,
  SNO2,
  SNO3,
  SALK,
  XI,
  XS,
  XH,
  XSTO,
  XA1,
  XA2,
  XSS,
  SFe,
  XFeOH,
  XFeP,
  SPO4,
  SCl,
  kCompound3,
  kAox = 25,
  kInertAox,
  kFirstCompound,
  kLastCompound = 36,
  SVFA2,
  SVFA
};

// A stage holding a little of everything.
std::vector<double> stage() {
  std::vector<double> y(NS, 0.0);
  auto v = [&y](int p) -> double& { return y[p - 1]; };
  v(SO) = 1.5, v(SI) = 30, v(SS) = 40, v(SNH) = 12, v(SN2) = 15, v(SNO2) = 2, v(SNO3) = 6;
  v(SALK) = 4, v(XI) = 500, v(XS) = 120, v(XH) = 1500, v(XSTO) = 60, v(XA1) = 80, v(XA2) = 40;
  v(XSS) = 2500, v(SFe) = 3, v(XFeOH) = 20, v(XFeP) = 10, v(SPO4) = 5, v(SCl) = 1000;
  v(SVFA) = 10;
  return y;
}

double on(double s, double k) { return s > 0 ? s / (s + k) : 0.0; }
double off(double s, double k) { return s > 0 ? k / (s + k) : 1.0; }

TEST(IndustrialKinetics, SwitchesAndSaturationFollowTheirForms) {
  EXPECT_DOUBLE_EQ(COMPETE(5, 1, 0, 1), 5.0 / 6.0);
  EXPECT_DOUBLE_EQ(COMPETE(1, 1, 1, 1), 1.0 / 3.0);
  EXPECT_EQ(COMPETE(0, 1, 5, 1), 0.0);
  // The two shares add up to the combined switch.
  EXPECT_NEAR(COMPETE(2, 0.4, 6, 0.5) + COMPETE(6, 0.5, 2, 0.4), (5.0 + 12.0) / (1.0 + 5 + 12),
              1e-15);
  EXPECT_EQ(CL_ON(0), 1.0);
  EXPECT_NEAR(CL_ON(100000), 0.71, 1e-15);
  EXPECT_EQ(CL_ON(400000), 0.0);
  EXPECT_EQ(INHIB(123, 0), 1.0);
  EXPECT_EQ(INHIB(10, 10), 0.5);
  EXPECT_EQ(MAP_CHEM(20), 4);
  EXPECT_EQ(MAP_CHEM(21), 3);
  EXPECT_EQ(MAP_CHEM(25), 1);
  EXPECT_EQ(MAP_CHEM(26), 2);
  EXPECT_EQ(MAP_CHEM(27), 5);
  EXPECT_EQ(MAP_CHEM(36), 14);
  EXPECT_NEAR(DISS_O2(20, 0), 9.09, 0.01);
  EXPECT_LT(DISS_O2(20, 10000), DISS_O2(20, 0));
}

// The COD of each state with the electron weights of the process's own acceptor (g COD
// per g N: ammonia and organic nitrogen 0; for nitrification nitrite -3.43 and nitrate
// -4.57, for denitrification, which ends at nitrogen gas, nitrite -1.71, nitrate -2.86 and
// nitrogen gas 0), and the nitrogen of each state.
double cod(const IndustrialMatrix& S, int j, bool nitrification) {
  double c = -S(SO, j) + S(SI, j) + S(SS, j) + S(XI, j) + S(XS, j) + S(XH, j) + S(XSTO, j) +
             S(XA1, j) + S(XA2, j);
  if (nitrification) return c - 3.43 * S(SNO2, j) - 4.57 * S(SNO3, j);
  return c - 1.71 * S(SNO2, j) - 2.86 * S(SNO3, j);
}

TEST(IndustrialKinetics, EveryProcessConservesCodNitrogenIronAndPhosphorus) {
  const std::vector<double> P = parameters();
  const auto p = [&P](int k) { return P[k - 1]; };
  const IndustrialMatrix S = industrial_stoichiometry(P.data());
  for (int j = 1; j <= 21; ++j) {
    SCOPED_TRACE(j);
    EXPECT_NEAR(cod(S, j, j == 14 || j == 18), 0.0, 1e-12);
    const double N = S(SNH, j) + S(SN2, j) + S(SNO2, j) + S(SNO3, j) + p(57) * S(SI, j) +
                     p(58) * S(SS, j) + p(59) * S(XI, j) + p(60) * S(XS, j) +
                     p(61) * (S(XH, j) + S(XA1, j) + S(XA2, j));
    EXPECT_NEAR(N, 0.0, 1e-12);
    EXPECT_NEAR(S(SALK, j), (S(SNH, j) - S(SNO2, j) - S(SNO3, j)) / 14.0, 1e-15);
  }
  for (int j = 22; j <= 25; ++j) {
    SCOPED_TRACE(j);
    EXPECT_NEAR(S(SFe, j) + S(XFeOH, j) + S(XFeP, j), 0.0, 1e-15);
    EXPECT_NEAR(S(SPO4, j) + 31.0 / 56.0 * S(XFeP, j), 0.0, 1e-15);
    const double solids = j % 2 == 0 ? 107.0 / 56.0 : 151.0 / 56.0;
    EXPECT_NEAR(S(XSS, j), (S(XFeOH, j) + S(XFeP, j)) * solids, 1e-15);
  }
  for (int j = 26; j <= 35; ++j)
    for (int s = 1; s <= 38; ++s)
      EXPECT_EQ(S(s, j), j >= 33 && s == SVFA ? -1.0 : 0.0) << s << ", " << j;
  EXPECT_DOUBLE_EQ(S(SALK, 2), p(58) / 14.0);
  EXPECT_EQ(S(SALK, 11), 0.0);
  EXPECT_DOUBLE_EQ(S(SNO2, 12), -0.5847953216374269);
  EXPECT_DOUBLE_EQ(S(SNO3, 13), -0.3496503496503497);
  // A yield changed between two calls changes the next matrix.
  std::vector<double> Q = P;
  Q[49] = 0.7;
  EXPECT_DOUBLE_EQ(industrial_stoichiometry(Q.data())(XSTO, 5), -1.0 / 0.7);
}

// Every process rate worked from its formula, in two stages: the working stage at 20 degC,
// and one short of oxygen, substrate and ammonia, rich in nitrate and saltier, at 12 degC
// with temperature coefficients of its own, so that each rate is held at two points and a
// rate at 15 degC moves by exp(theta (T - 15)).
TEST(IndustrialKinetics, ProcessRatesFollowTheirFormulas) {
  std::vector<double> lean = stage();
  auto l = [&lean](int p) -> double& { return lean[p - 1]; };
  l(SO) = 0.3, l(SS) = 6, l(SVFA) = 25, l(SNH) = 1.5, l(SNO2) = 0.6, l(SNO3) = 11, l(SALK) = 0.8;
  l(XS) = 300, l(XH) = 900, l(XSTO) = 25, l(XA1) = 30, l(XA2) = 70, l(SFe) = 0.7, l(SPO4) = 9;
  l(XFeOH) = 35, l(XFeP) = 4, l(SCl) = 60000;
  std::vector<double> warm = industrial_test::parameters(), cold = warm;
  for (int k : {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 48, 68, 70, 72, 74})
    cold[k - 1] = 0.02 + 0.003 * k;
  const struct {
    const char* what;
    std::vector<double> y;
    double T;
    const std::vector<double>& P;
  } stages[] = {{"the working stage", stage(), 20.0, warm},
                {"a lean cold stage", lean, 12.0, cold}};
  for (const auto& st : stages) {
    const auto p = [&](int k) { return st.P[k - 1]; };
    const auto v = [&](int k) { return st.y[k - 1]; };
    const auto k15 = [&](int k) { return p(k) * std::exp(p(k + 1) * (st.T - 15.0)); };
    double rho[kIndustrialProcesses];
    industrial_rates(st.y.data(), st.T, st.P.data(), rho);
    const double fCl = 1.0 - 2.9e-6 * v(SCl), Sstar = v(SS) + v(SVFA);
    const auto cn = [&](int no2, int no3) { return COMPETE(v(SNO2), p(no2), v(SNO3), p(no3)); };
    const auto ct = [&](int no2, int no3) { return COMPETE(v(SNO3), p(no3), v(SNO2), p(no2)); };
    const double aerobic = on(v(SO), p(26)), anoxic = p(56) * off(v(SO), p(26));
    const double storage = k15(7) * on(Sstar, p(25)) * v(XH) * fCl;
    const double growth =
        k15(1) * on(v(SNH), p(29)) * on(v(SALK), p(36)) * on(v(XSTO), p(37) * v(XH)) * v(XH) * fCl;
    const double haldane1 =
        v(SNH) / (p(30) * (1 + v(SNO2) / p(31)) + v(SNH) + v(SNH) * v(SNH) / p(32));
    const double haldane2 =
        v(SNO2) / (p(33) * (1 + v(SNH) / p(35)) + v(SNO2) + v(SNO2) * v(SNO2) / p(34));
    const double kept = v(SS) / Sstar, acids = v(SVFA) / Sstar;  // the substrate's split
    std::vector<double> expected(kIndustrialProcesses, 0.0);
    const auto e = [&expected](int j) -> double& { return expected[j - 1]; };
    e(1) = k15(47) * v(XS) / (v(XS) + p(49) * v(XH)) * v(XH) * fCl;
    e(2) = storage * aerobic * kept, e(33) = storage * aerobic * acids;
    e(3) = storage * anoxic * cn(27, 28) * kept, e(34) = storage * anoxic * cn(27, 28) * acids;
    e(4) = storage * anoxic * ct(27, 28) * kept, e(35) = storage * anoxic * ct(27, 28) * acids;
    e(5) = growth * aerobic;
    e(6) = growth * anoxic * cn(27, 28);
    e(7) = growth * anoxic * ct(27, 28);
    e(8) = k15(9) * aerobic * v(XH);
    e(9) = k15(11) * off(v(SO), p(26)) * cn(27, 28) * v(XH);
    e(10) = k15(11) * off(v(SO), p(26)) * ct(27, 28) * v(XH);
    e(11) = k15(13) * aerobic * v(XSTO);
    e(12) = k15(15) * off(v(SO), p(26)) * cn(27, 28) * v(XSTO);
    e(13) = k15(15) * off(v(SO), p(26)) * ct(27, 28) * v(XSTO);
    e(14) = k15(3) * on(v(SO), p(38)) * on(v(SALK), p(45)) * haldane1 * v(XA1) * fCl;
    e(15) = k15(17) * on(v(SO), p(38)) * v(XA1);
    e(16) = k15(19) * off(v(SO), p(38)) * cn(40, 41) * v(XA1);
    e(17) = k15(19) * off(v(SO), p(38)) * ct(40, 41) * v(XA1);
    e(18) = k15(5) * on(v(SO), p(39)) * on(v(SALK), p(46)) * haldane2 * v(XA2) * fCl *
            on(v(SNH), p(44));
    e(19) = k15(21) * on(v(SO), p(39)) * v(XA2);
    e(20) = k15(23) * off(v(SO), p(39)) * cn(42, 43) * v(XA2);
    e(21) = k15(23) * off(v(SO), p(39)) * ct(42, 43) * v(XA2);
    e(22) = k15(67) * v(XFeOH);
    e(23) = k15(69) * v(XFeP);
    e(24) = k15(71) * v(SFe);
    e(25) = k15(73) * v(SFe) * v(SPO4);
    for (int j = 1; j <= kIndustrialProcesses; ++j)
      EXPECT_NEAR(rho[j - 1], e(j), 1e-12 * std::fabs(e(j))) << st.what << ", process " << j;
  }
}

TEST(IndustrialKinetics, EdgesOfTheRatesSwitchWhatTheyShould) {
  std::vector<double> P = parameters();
  const std::vector<double> base = stage();
  double rho0[kIndustrialProcesses], rho[kIndustrialProcesses];
  industrial_rates(base.data(), 15.0, P.data(), rho0);
  const std::vector<int> inhibited = {2, 3, 4, 5, 6, 7, 14, 18, 33, 34, 35};

  // Two compounds at 10 g/m3 with KI 10 quarter storage and growth; one at 0 or below
  // and one whose KI is 0 do nothing.
  std::vector<double> y = base;
  y[27 - 1] = 10.0, y[30 - 1] = 10.0, y[31 - 1] = -4.0, y[kCompound3 - 1] = 7.0;
  P[77 + 4 * (5 - 1)] = 10.0, P[77 + 4 * (8 - 1)] = 10.0, P[77 + 4 * (9 - 1)] = 10.0;
  industrial_rates(y.data(), 15.0, P.data(), rho);
  for (int j = 1; j <= kIndustrialProcesses; ++j) {
    const bool hit = std::find(inhibited.begin(), inhibited.end(), j) != inhibited.end();
    EXPECT_NEAR(rho[j - 1], (hit ? 0.25 : 1.0) * rho0[j - 1], 1e-15) << j;
  }
  P = parameters();

  // Chloride at 1/2.9e-6 stops hydrolysis, storage and growth, not death or respiration.
  y = base;
  y[SCl - 1] = 1.0 / 2.9e-6;
  industrial_rates(y.data(), 15.0, P.data(), rho);
  for (int j : {1, 2, 3, 4, 5, 6, 7, 14, 18, 33, 34, 35}) EXPECT_EQ(rho[j - 1], 0.0) << j;
  for (int j : {8, 9, 10, 11, 12, 13, 15, 16, 17, 19, 20, 21}) {
    EXPECT_GT(rho[j - 1], 0.0) << j;
    EXPECT_EQ(rho[j - 1], rho0[j - 1]) << j;
  }

  // No stored polymer: aerobic and nitrate growth stop, growth on nitrite follows its form.
  y = base;
  y[XSTO - 1] = 1e-10, y[SO - 1] = 0.0;
  industrial_rates(y.data(), 15.0, P.data(), rho);
  EXPECT_EQ(rho[4], 0.0);
  EXPECT_EQ(rho[6], 0.0);
  EXPECT_GT(rho[5], 0.0);
  EXPECT_EQ(rho[10], 0.0);

  // Substrate only as fatty acids moves all storage to the acid uptake; with neither none.
  y = base;
  y[SS - 1] = 0.0;
  industrial_rates(y.data(), 15.0, P.data(), rho);
  for (int i = 2; i <= 4; ++i) {
    EXPECT_EQ(rho[i - 1], 0.0);
    EXPECT_GT(rho[31 + i - 1], 0.0);
  }
  y[SVFA - 1] = 1e-10;
  industrial_rates(y.data(), 15.0, P.data(), rho);
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(rho[i - 1] + rho[31 + i - 1], 0.0);
  y = base;
  y[XS - 1] = 1e-10;
  industrial_rates(y.data(), 15.0, P.data(), rho);
  EXPECT_EQ(rho[0], 0.0);
}

class IndustrialStage : public ::testing::Test {
protected:
  void SetUp() override {
    reset_aox_properties_to_load_state_for_testing();
    AOX_INIT();
  }
  void TearDown() override { reset_aox_properties_to_load_state_for_testing(); }
};

TEST_F(IndustrialStage, GasExchangeAndStrippingFollowTheDiffusivitiesOfOneAndTheSameUnit) {
  std::vector<double> P = parameters();
  for (int k = 1; k <= 76; ++k)
    if (k != 75 && k != 76) P[k - 1] = k <= 24 || (k >= 67 && k <= 74) ? 0.0 : P[k - 1];
  P[47 - 1] = 0.0;  // no hydrolysis
  P[76 - 1] = 0.0;  // no decay of degradable AOX
  std::vector<double> y = stage();
  y[kAox - 1] = 20.0;
  for (int c = kFirstCompound; c <= kLastCompound; ++c) y[c - 1] = c;
  y[SVFA2 - 1] = 8.0;
  std::vector<double> two = y;
  two.insert(two.end(), y.begin(), y.end());
  two[NS + SCl - 1] = 60000.0;  // the second stage is saline
  const double KLA[2] = {4.0, 4.0}, FV[2] = {0.5, 0.5}, V = 200.0, T = 18.0;
  std::vector<double> dy(2 * NS, 0.0);
  double X[4] = {};
  KESTRA_IAWQ3(2, two.data(), dy.data(), T, X, KLA, 0.0, P.data(), V, FV, NS);

  const double D15 = DIFF_O2(15.0);
  for (int n = 1; n <= kAoxCompounds; ++n)
    EXPECT_NEAR(aox_compound(n).KL / 4.0, std::sqrt(aox_compound(n).D / D15), 1e-12) << n;
  // With every biological rate 0, the first stage's derivatives are the exchanges alone.
  for (int c = kFirstCompound; c <= kLastCompound; ++c) {
    const double KL = aox_compound(c - 22).KL;
    EXPECT_NEAR(dy[c - 1], -KL * c, 1e-12) << c;
  }
  const double vfa = 4.0 * std::sqrt(5.69e-10 / D15);
  EXPECT_NEAR(dy[SVFA2 - 1], -vfa * 8.0, 1e-12);
  EXPECT_NEAR(dy[SNH - 1], -0.5 * 4.0 * std::sqrt(DIFF_NH3(15.0) / D15) * 12.0, 1e-12);
  // Each stage's saturation from its own chloride.
  EXPECT_NEAR(dy[SO - 1], 4.0 * (DISS_O2(T, 1000.0) - 1.5), 1e-12);
  EXPECT_NEAR(dy[NS + SO - 1], 4.0 * (DISS_O2(T, 60000.0) - 1.5), 1e-12);
  EXPECT_NEAR(X[1], 4.0 * (DISS_O2(T, 60000.0) - 1.5) * V * 0.5 * 0.001, 1e-12);
  EXPECT_NEAR(dy[SN2 - 1], 4.0 * (SATURATIONN2(T) - 15.0) * ENHANCEMENTN2(T), 1e-12);
  EXPECT_EQ(X[2], 0.0);  // no biological uptake of oxygen

  // No aeration strips and transfers nothing; a given saturation is used as it stands.
  const double none[2] = {0.0, 0.0};
  std::fill(dy.begin(), dy.end(), 0.0);
  KESTRA_IAWQ3(2, two.data(), dy.data(), T, X, none, 8.0, P.data(), V, FV, NS);
  for (int c : {int(SO), int(SN2), int(SNH), int(SVFA2), int(SVFA), 27, 36})
    EXPECT_EQ(dy[c - 1], 0.0) << c;
  EXPECT_EQ(X[0], 0.0);
  std::fill(dy.begin(), dy.end(), 0.0);
  KESTRA_IAWQ3(2, two.data(), dy.data(), T, X, KLA, 8.0, P.data(), V, FV, NS);
  EXPECT_NEAR(dy[SO - 1], 4.0 * (8.0 - 1.5), 1e-12);
}

TEST_F(IndustrialStage, DegradableAoxDecaysAndGatesTheCompounds) {
  std::vector<double> P = parameters();
  P[77 + 4 * (6 - 1) + 1] = 0.002;  // a of compound 6 (state 28)
  P[77 + 4 * (6 - 1) + 2] = 1e-4;   // b
  const double KLA = 0.0, FV = 1.0;
  for (double aox : {5.0, 0.0}) {
    std::vector<double> y = stage(), dy(NS, 0.0);
    y[kAox - 1] = aox;
    y[28 - 1] = 10.0;
    double X[2] = {};
    std::vector<double> ref = dy;
    KESTRA_IAWQ3(1, y.data(), dy.data(), 15.0, X, &KLA, 8.0, P.data(), 100.0, &FV, NS);
    EXPECT_NEAR(dy[kAox - 1], -0.113 * aox, 1e-15);
    const double rate = aox > 0 ? (0.002 + 1e-4 * 10.0) * y[XH - 1] * 10.0 : 0.0;
    EXPECT_NEAR(dy[28 - 1], -rate, 1e-12);
    // The uptake rate is minus the oxygen row over the rates.
    double rho[kIndustrialProcesses], our = 0.0;
    industrial_rates(y.data(), 15.0, P.data(), rho);
    const IndustrialMatrix S = industrial_stoichiometry(P.data());
    for (int j = 1; j <= kIndustrialProcesses; ++j) our -= S(SO, j) * rho[j - 1];
    EXPECT_NEAR(X[1], our, 1e-12);
  }
}

}  // namespace
