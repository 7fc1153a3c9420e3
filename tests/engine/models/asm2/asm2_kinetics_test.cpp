// ASM2 and its variants A to C, ASM2d and variant W: the process rates of a state
// worked by hand, in which every switching function is 1/2 (each concentration equals
// its half-saturation constant), and what each variant's stoichiometry conserves.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "models/asm2/asm2_components.h"
#include "models/asm2/asm2_kinetics.h"
#include "models/asm2/asm2d_kinetics.h"

namespace velda::engine {
namespace {

using namespace asm2;

// Rate constants at 15 degrees Celsius and their coefficients, in the order of both
// blocks' first 30 values.
const std::vector<double> kRatePairs = {
    0.32, 0.07, 0.16, 0.04, 0.08, 0.1,  0.01, 0.07, 0.02, 0.07,  0.005, 0.11, 0.004, 0.07, 0.003,
    0.07, 0.2,  0.04, 1.0,  -0.1, 0.08, 0.07, 0.12, 0.04, 0.064, 0.04,  0.05, 0.0,   0.03, 0.0};

// The 78-value block: every switch 1 but K_MAX 2, then the reduction factors, yields,
// fractions and contents.
std::vector<double> asm2_block() {
  std::vector<double> K = kRatePairs;
  for (int k = 31; k <= 51; ++k) K.push_back(k == 49 ? 2.0 : 1.0);
  const std::vector<double> rest = {0.6,   0.4,  0.8,   0.625, 0.625, 0.24, 0.1,  0.12, 0.08,
                                    0.05,  0.2,  0.4,   0.07,  0.02,  0.01, 0.03, 0.03, 0.04,
                                    0.005, 0.01, 0.015, 0.012, 0.75,  0.8,  0.9,  3.45, 4.87};
  K.insert(K.end(), rest.begin(), rest.end());
  return K;
}

// The 80-value block of ASM2d with the same values: a nitrate switch of PAO (37) and
// their reduction factor (56, 0.5) added.
std::vector<double> asm2d_block() {
  std::vector<double> P = kRatePairs;
  for (int k = 31; k <= 52; ++k) P.push_back(k == 50 ? 2.0 : 1.0);
  const std::vector<double> rest = {0.6,  0.4,   0.8,   0.5,  0.625, 0.625, 0.24, 0.1,  0.12, 0.08,
                                    0.05, 0.2,   0.4,   0.07, 0.02,  0.01,  0.03, 0.03, 0.04, 0.005,
                                    0.01, 0.015, 0.012, 0.75, 0.8,   0.9,   3.45, 4.87};
  P.insert(P.end(), rest.begin(), rest.end());
  return P;
}

// The hand-worked stage: soluble concentrations 1 (each switch 1/2), particulate 100
// (the ratios X_S/X_H, X_PP/X_PAO and X_PHA/X_PAO 1, K_MAX - X_PP/X_PAO 1), metals 10.
std::vector<double> hand_state() {
  return {1, 1, 1, 1, 1, 1, 30, 500, 100, 100, 100, 100, 100, 100, 2000, 10, 10, 5, 4, 1, 8, 3};
}

void expect_rates(const std::vector<double>& expected, const double* rho, int n) {
  for (int j = 1; j <= n; ++j)
    EXPECT_NEAR(rho[j - 1], expected[j - 1], 1e-12 * (1.0 + std::fabs(expected[j - 1])))
        << "process " << j;
}

TEST(Asm2Kinetics, ProcessRatesOfAStateWorkedByHand) {
  const auto K = asm2_block();
  const auto C = hand_state();
  // Rates 1 to 19 are shared; hydrolysis 7.5 carries X_N,org (8 of 100 of X_S), growth on
  // S_F and fermentation 2.4 carry S_N,org over X_S (ASM2, A) or over S_F (B).
  const std::vector<double> shared = {5,   1.5, 1, 1,   1,   0.4, 0.4, 1,   1,  3,
                                      0.4, 1,   2, 0.4, 0.3, 1,   0.5, 0.5, 0.3};
  struct Case {
    Asm2Variant v;
    double r20, r21, r22;
  };
  for (const Case& c :
       {Case{Asm2Variant::Plain, 0.6, 0, 0.096}, Case{Asm2Variant::A, 0.6, 0, 0.096},
        Case{Asm2Variant::B, 0.6, 0.375, 9.6}, Case{Asm2Variant::C, 0, 0, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.v));
    std::vector<double> expected = shared;
    expected.insert(expected.end(), {c.r20, c.r21, c.r22});
    double rho[kAsm2Processes];
    asm2_rates(c.v, C.data(), 15.0, K.data(), rho);
    expect_rates(expected, rho, kAsm2Processes);
  }
  // Away from 15 degrees each constant follows k15 exp(theta (T - 15)): lysis of X_H.
  double rho[kAsm2Processes];
  asm2_rates(Asm2Variant::Plain, C.data(), 25.0, K.data(), rho);
  EXPECT_NEAR(rho[8], 1.0 * std::exp(0.7), 1e-12);
}

TEST(Asm2dKinetics, ProcessRatesOfAStateWorkedByHand) {
  const auto P = asm2d_block();
  const auto C = hand_state();
  // Denitrifying PAO: storage 0.1 and growth 0.25 at half the aerobic rates' switches.
  std::vector<double> d = {5,   1.5, 1,    1, 1,   0.4, 0.4, 1,   1,   3,  0.4,
                           0.1, 1,   0.25, 2, 0.4, 0.3, 1,   0.5, 0.5, 0.3};
  double rho[kAsm2dProcesses];
  asm2d_rates(C.data(), 15.0, P.data(), false, rho);
  expect_rates(d, rho, kAsm2dProcesses);
  // Variant W: S_F and S_A compete, (1/1) / (1/1 + 1 + 1/1) = 1/3 in place of 1/4.
  std::vector<double> w = d;
  w[3] = w[4] = 4.0 / 3.0;
  w[5] = w[6] = 1.6 / 3.0;
  asm2d_rates(C.data(), 15.0, P.data(), true, rho);
  expect_rates(w, rho, kAsm2dProcesses);
}

// What each component carries of COD, nitrogen and phosphorus, and the solids of the
// particulate ones, for a variant and its parameters (1-based on the 22 components).
struct Carriers {
  double cod[23] = {}, n[23] = {}, p[23] = {}, tss[23] = {};
};

Carriers carriers(bool shortSet, int variant /*0 plain, 1 A, 2 B, 3 C*/, double iNBM, double iPBM,
                  double iNSI, double iNSF, double iNXI, double iNXS, double iPSI, double iPSF,
                  double iPXI, double iPXS, double tXI, double tXS, double tBM, double fMeP) {
  Carriers c;
  for (int k : {S_F, S_A, S_I, X_I, X_S, X_H, X_PAO, X_PHA, X_AUT}) c.cod[k] = 1.0;
  c.cod[S_O2] = -1.0;
  c.cod[S_NO3] = -4.57;
  c.n[S_NH4] = c.n[S_NO3] = 1.0;
  c.n[X_H] = c.n[X_PAO] = c.n[X_AUT] = iNBM;
  if (shortSet) {
    c.n[S_I] = iNSI;
    c.n[S_F] = iNSF;
    c.n[X_I] = iNXI;
    c.n[X_S] = iNXS;
  } else {
    c.n[S_Norg] = c.n[S_Ninert] = c.n[X_Norg] = c.n[X_Ninert] = 1.0;
  }
  c.p[S_PO4] = c.p[X_PP] = 1.0;
  c.p[X_MeP] = 1.0 / fMeP;
  c.p[X_H] = c.p[X_PAO] = c.p[X_AUT] = iPBM;
  if (variant == 0 || variant == 2) c.p[X_Porg] = 1.0;
  if (variant != 0) {
    c.p[S_I] = iPSI;
    c.p[S_F] = iPSF;
    c.p[X_I] = iPXI;
    if (variant != 2) c.p[X_S] = iPXS;
  }
  c.tss[X_I] = tXI;
  c.tss[X_S] = tXS;
  c.tss[X_H] = c.tss[X_PAO] = c.tss[X_AUT] = tBM;
  c.tss[X_PHA] = kPhaSolids;
  c.tss[X_PP] = kPolyPSolids;
  c.tss[X_MeOH] = c.tss[X_MeP] = 1.0;
  c.tss[X_TSS] = -1.0;
  return c;
}

// Every process conserves COD (nitrate counted at -4.57, the nitrogen gas that
// denitrification forms at -1.71), nitrogen (less that gas), phosphorus, and keeps
// X_TSS the sum of the solids of the particulates.
template <class Column>
void expect_conserved(const Carriers& c, int components, int processes, Column S,
                      std::initializer_list<int> denitrifying, int inactive = 0) {
  for (int j = 1; j <= processes; ++j) {
    if (j == inactive) continue;
    SCOPED_TRACE(j);
    double cod = 0, n = 0, p = 0, tss = 0;
    for (int k = 1; k <= components; ++k) {
      cod += c.cod[k] * S(k, j);
      n += c.n[k] * S(k, j);
      p += c.p[k] * S(k, j);
      tss += c.tss[k] * S(k, j);
    }
    bool gas = false;
    for (int d : denitrifying) gas = gas || d == j;
    const double nitrogenGas = gas ? -S(S_NO3, j) : 0.0;
    EXPECT_NEAR(n + nitrogenGas, 0.0, 1e-12);
    EXPECT_NEAR(cod - 1.71 * nitrogenGas, 0.0, 1e-12);
    EXPECT_NEAR(p, 0.0, 1e-12);
    EXPECT_NEAR(tss, 0.0, 1e-12);
  }
}

// A few parameter sets: the test block, and yields, fractions and contents moved.
std::vector<std::vector<double>> parameter_sets(std::vector<double> base, int first) {
  std::vector<std::vector<double>> sets = {base};
  for (double scale : {0.7, 1.3}) {
    std::vector<double> K = base;
    for (std::size_t k = static_cast<std::size_t>(first); k < K.size(); ++k) K[k] *= scale;
    sets.push_back(K);
  }
  return sets;
}

TEST(Asm2Kinetics, EachVariantConservesCodNitrogenAndPhosphorus) {
  for (const auto& K : parameter_sets(asm2_block(), 54)) {
    const auto k = [&K](int i) { return K[i - 1]; };
    for (int variant = 0; variant <= 3; ++variant) {
      SCOPED_TRACE(variant);
      const auto v = static_cast<Asm2Variant>(variant);
      const Asm2Matrix S = asm2_stoichiometry(v, K.data());
      const Carriers c = carriers(variant == 3, variant, k(64), k(65), k(66), k(67), k(68), k(69),
                                  k(70), k(71), k(72), k(73), k(74), k(75), k(76), k(78));
      // Variant A keeps a phosphate entry in process 21, whose rate is always 0.
      expect_conserved(c, asm2_components(v), asm2_processes(v), S, {6, 7}, variant == 1 ? 21 : 0);
    }
  }
}

TEST(Asm2dKinetics, ConservesCodNitrogenAndPhosphorus) {
  for (const auto& P : parameter_sets(asm2d_block(), 56)) {
    const auto k = [&P](int i) { return P[i - 1]; };
    const Asm2dMatrix S = asm2d_stoichiometry(P.data());
    const Carriers c = carriers(true, 3, k(66), k(67), k(68), k(69), k(70), k(71), k(72), k(73),
                                k(74), k(75), k(76), k(77), k(78), k(80));
    expect_conserved(c, kAsm2dComponents, kAsm2dProcesses, S, {6, 7, 12, 14});
  }
}

// How the variants differ where their Parts say they do.
TEST(Asm2Kinetics, VariantsDifferInTheirPhosphorusAndNitrogenRows) {
  const auto K = asm2_block();
  const auto k = [&K](int i) { return K[i - 1]; };
  const Asm2Matrix plain = asm2_stoichiometry(Asm2Variant::Plain, K.data());
  const Asm2Matrix A = asm2_stoichiometry(Asm2Variant::A, K.data());
  const Asm2Matrix B = asm2_stoichiometry(Asm2Variant::B, K.data());
  const Asm2Matrix C = asm2_stoichiometry(Asm2Variant::C, K.data());
  // Lysis of X_H: ASM2 sends the biomass phosphorus to X_P,org, A releases it as
  // phosphate less what X_I and X_S keep, B keeps that of X_S in X_P,org.
  EXPECT_EQ(plain(S_PO4, 9), 0.0);
  EXPECT_DOUBLE_EQ(plain(X_Porg, 9), k(65));
  EXPECT_DOUBLE_EQ(A(S_PO4, 9), k(65) - 0.1 * k(72) - 0.9 * k(73));
  EXPECT_EQ(A(X_Porg, 9), 0.0);
  EXPECT_DOUBLE_EQ(B(X_Porg, 9), 0.9 * k(73));
  // Hydrolysis: A releases the phosphorus of X_S beyond that of S_F and S_I, B takes up
  // only what S_F and S_I need (X_S's is in X_P,org); fermentation releases i_P,SF.
  EXPECT_DOUBLE_EQ(A(S_PO4, 1), k(73) - 0.95 * k(71) - 0.05 * k(70));
  EXPECT_DOUBLE_EQ(B(S_PO4, 2), -0.95 * k(71) - 0.05 * k(70));
  EXPECT_DOUBLE_EQ(A(S_PO4, 8), k(71));
  EXPECT_EQ(plain(S_PO4, 8), 0.0);
  for (int j = 1; j <= kAsm2Processes; ++j) EXPECT_EQ(A(X_Porg, j), 0.0) << j;
  // Variant C: ammonium by continuity, equal for the three hydrolysis processes.
  EXPECT_DOUBLE_EQ(C(S_NH4, 3), k(69) - 0.05 * k(66) - 0.95 * k(67));
  EXPECT_DOUBLE_EQ(C(S_NH4, 1), C(S_NH4, 3));
  EXPECT_DOUBLE_EQ(C(S_NH4, 8), k(67));
  EXPECT_EQ(C(S_NO3, 1), 0.0);
  for (int c = 18; c <= 22; ++c)
    for (int j = 1; j <= kAsm2Processes; ++j) EXPECT_EQ(C(c, j), 0.0);
}

TEST(Asm2Kinetics, GuardsSwitchProcessGroupsOff) {
  const auto K = asm2_block();
  double rho[kAsm2Processes];
  auto with = [](int c, double value) {
    auto C = hand_state();
    C[c - 1] = value;
    return C;
  };
  // No heterotrophs: no hydrolysis, growth, fermentation, lysis, nor the organic
  // nitrogen processes that follow them.
  asm2_rates(Asm2Variant::B, with(X_H, 0.0).data(), 15.0, K.data(), rho);
  for (int j : {1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21, 22}) EXPECT_EQ(rho[j - 1], 0.0) << j;
  // No PAO: no storage or growth; lysis of X_PP and X_PHA still runs.
  asm2_rates(Asm2Variant::Plain, with(X_PAO, 0.0).data(), 15.0, K.data(), rho);
  for (int j : {10, 11, 12, 13}) EXPECT_EQ(rho[j - 1], 0.0) << j;
  EXPECT_GT(rho[13], 0.0);
  // X_PP/X_PAO at K_MAX stops poly-phosphate storage.
  asm2_rates(Asm2Variant::Plain, with(X_PP, 200.0).data(), 15.0, K.data(), rho);
  EXPECT_EQ(rho[10], 0.0);
  // Without S_A the growth on S_F loses its share (twice the rate), growth on S_A stops.
  asm2_rates(Asm2Variant::Plain, with(S_A, 0.0).data(), 15.0, K.data(), rho);
  EXPECT_DOUBLE_EQ(rho[3], 2.0);
  EXPECT_EQ(rho[4], 0.0);
  EXPECT_EQ(rho[6], 0.0);
  // Without X_S: no X_N,org hydrolysis, but variant B still ammonifies over S_F.
  asm2_rates(Asm2Variant::B, with(X_S, 0.0).data(), 15.0, K.data(), rho);
  EXPECT_EQ(rho[19], 0.0);
  EXPECT_EQ(rho[20], 0.0);
  EXPECT_GT(rho[21], 0.0);
  // ASM2 and A then refer their ammonification to S_F as B does.
  for (Asm2Variant v : {Asm2Variant::Plain, Asm2Variant::A}) {
    asm2_rates(v, with(X_S, 0.0).data(), 15.0, K.data(), rho);
    EXPECT_EQ(rho[19], 0.0);
    EXPECT_DOUBLE_EQ(rho[21], 9.6);
  }
  // A rate that would not be a number is 0, so one degenerate stage fails nothing.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  asm2_rates(Asm2Variant::A, with(X_H, nan).data(), 15.0, K.data(), rho);
  for (int j = 1; j <= kAsm2Processes; ++j) EXPECT_FALSE(std::isnan(rho[j - 1])) << j;
  EXPECT_EQ(rho[8], 0.0);
  const auto P = asm2d_block();
  double rhoD[kAsm2dProcesses];
  asm2d_rates(with(X_AUT, nan).data(), 15.0, P.data(), false, rhoD);
  for (int j = 1; j <= kAsm2dProcesses; ++j) EXPECT_FALSE(std::isnan(rhoD[j - 1])) << j;
  // ASM2d without PAO stops processes 10 to 14; W's growth on S_F alone is plain Monod.
  asm2d_rates(with(X_PAO, 0.0).data(), 15.0, P.data(), false, rhoD);
  for (int j = 10; j <= 15; ++j) EXPECT_EQ(rhoD[j - 1], 0.0) << j;
  asm2d_rates(with(S_A, 0.0).data(), 15.0, P.data(), true, rhoD);
  EXPECT_DOUBLE_EQ(rhoD[3], 0.32 * 0.5 * 0.5 * 0.5 * 0.5 * 100.0);
}

// The stage loop: reactions and aeration added to what the caller assigned, the outputs
// written, the caller's positions after the components untouched.
// ASM2 and A ammonify S_N,org at the rate S_F is taken up by (rho4 + rho6 + rho8, 2.4 in
// the hand-worked stage) times S_N,org (4) over X_S, never over less than S_F (1): as X_S
// runs out the rate comes to that over S_F, 9.6, where over X_S it grew without bound (9.6
// million at 1e-6 of X_S). Between X_S of S_F and a hundredth more it is rounded.
TEST(Asm2Kinetics, AmmonificationStaysBoundedAsXsRunsOut) {
  const auto K = asm2_block();
  struct Case {
    double XS, r22;
  };
  for (Asm2Variant v : {Asm2Variant::Plain, Asm2Variant::A}) {
    for (const Case& c : {Case{100.0, 0.096}, Case{2.0, 4.8}, Case{1.01, 9.6 / 1.01},
                          Case{1.0, 9.6}, Case{0.5, 9.6}, Case{1e-6, 9.6}, Case{-1e-9, 9.6}}) {
      auto C = hand_state();
      C[X_S - 1] = c.XS;
      double rho[kAsm2Processes];
      asm2_rates(v, C.data(), 15.0, K.data(), rho);
      EXPECT_NEAR(rho[21], c.r22, 1e-12) << static_cast<int>(v) << " at X_S " << c.XS;
    }
    // Inside the band it lies between the two laws it joins.
    auto C = hand_state();
    C[X_S - 1] = 1.005;
    double rho[kAsm2Processes];
    asm2_rates(v, C.data(), 15.0, K.data(), rho);
    EXPECT_LT(rho[21], 9.6);
    EXPECT_GT(rho[21], 9.6 / 1.005);
  }
}

TEST(Asm2Kinetics, StageLoopAddsReactionsAndAerationAndLeavesTheStrideTail) {
  struct Case {
    const char* name;
    int components, stride, processes;
    void (*routine)(int, const double*, double*, double, const double*, double*, double,
                    const double*, double, const double*, int);
    bool d;
  };
  const Case cases[] = {
      {"IAWQ2", 22, 23, 22, IAWQ2, false},   {"IAWQ2A", 22, 23, 22, IAWQ2A, false},
      {"IAWQ2B", 22, 23, 22, IAWQ2B, false}, {"IAWQ2C", 17, 18, 19, IAWQ2C, false},
      {"IAWQ2D", 17, 18, 21, IAWQ2D, true},  {"IAWQ2W", 17, 30, 21, IAWQ2W, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto K = c.d ? asm2d_block() : asm2_block();
    const int N = 2;
    std::vector<double> Y(N * c.stride, 7.0), DY(N * c.stride, 0.5);
    const auto C = hand_state();
    for (int i = 0; i < N; ++i)
      for (int k = 0; k < c.components; ++k) Y[i * c.stride + k] = C[k] * (i + 1);
    const double KLA[N] = {4.0, 0.0}, FV[N] = {0.4, 0.6};
    double X[2 * N] = {};
    const double T = 20.0, V = 1000.0;
    c.routine(N, Y.data(), DY.data(), T, KLA, X, -1.0, K.data(), V, FV, c.stride);
    const double Cs = std::exp(1.0 / (0.372017 + 0.004065 * T));
    EXPECT_NEAR(Cs, 9.08, 0.005);
    for (int i = 0; i < N; ++i) {
      const double* stage = Y.data() + i * c.stride;
      double rho[22] = {};
      double uptake = 0.0;
      std::vector<double> expected(c.components, 0.5);
      if (c.d) {
        asm2d_rates(stage, T, K.data(), c.routine == IAWQ2W, rho);
        const Asm2dMatrix S = asm2d_stoichiometry(K.data());
        for (int j = 1; j <= c.processes; ++j) {
          for (int k = 1; k <= c.components; ++k) expected[k - 1] += S(k, j) * rho[j - 1];
          uptake -= S(1, j) * rho[j - 1];
        }
      } else {
        const auto v = c.routine == IAWQ2    ? Asm2Variant::Plain
                       : c.routine == IAWQ2A ? Asm2Variant::A
                       : c.routine == IAWQ2B ? Asm2Variant::B
                                             : Asm2Variant::C;
        asm2_rates(v, stage, T, K.data(), rho);
        const Asm2Matrix S = asm2_stoichiometry(v, K.data());
        for (int j = 1; j <= c.processes; ++j) {
          for (int k = 1; k <= c.components; ++k) expected[k - 1] += S(k, j) * rho[j - 1];
          uptake -= S(1, j) * rho[j - 1];
        }
      }
      expected[0] += KLA[i] * (Cs - stage[0]);
      for (int k = 0; k < c.components; ++k)
        EXPECT_NEAR(DY[i * c.stride + k], expected[k], 1e-12 * (1 + std::fabs(expected[k])))
            << k + 1;
      for (int k = c.components; k < c.stride; ++k) EXPECT_EQ(DY[i * c.stride + k], 0.5);
      EXPECT_NEAR(X[N + i], uptake, 1e-12 * (1 + std::fabs(uptake)));
      EXPECT_NEAR(X[i], FV[i] * V * (Cs - stage[0]) * KLA[i] * 0.001, 1e-12);
    }
    EXPECT_EQ(X[1], 0.0);  // no aeration, nothing transferred
  }
  // The oxygen uptake of ASM2 is that of aerobic growth, storage and nitrification.
  const auto K = asm2_block();
  const auto C = hand_state();
  std::vector<double> Y(C), DY(22, 0.0);
  double X[2], KLA = 0.0, FV = 1.0, rho[kAsm2Processes];
  IAWQ2(1, Y.data(), DY.data(), 15.0, &KLA, X, 8.0, K.data(), 100.0, &FV, 22);
  asm2_rates(Asm2Variant::Plain, C.data(), 15.0, K.data(), rho);
  const double YH = 0.625, YPAO = 0.625, YA = 0.24, YPHA = 0.2;
  EXPECT_NEAR(X[1],
              (1 - YH) / YH * (rho[3] + rho[4]) + YPHA * rho[10] + (1 - YPAO) / YPAO * rho[11] +
                  (4.57 - YA) / YA * rho[15],
              1e-12);
  // A given saturation is used at any temperature.
  KLA = 2.0;
  IAWQ2(1, Y.data(), DY.data(), 30.0, &KLA, X, 8.0, K.data(), 100.0, &FV, 22);
  EXPECT_NEAR(X[0], 2.0 * (8.0 - 1.0) * 100.0 * 0.001, 1e-12);
}

}  // namespace
}  // namespace velda::engine
