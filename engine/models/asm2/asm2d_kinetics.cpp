/*
 * Adds the reactions and the oxygen transfer of a row of tank stages to their derivatives. The
 * temperature-corrected constants and the stoichiometric matrix are built once per call; each
 * stage block then yields 21 rates, which the matrix spreads over the 17 components before the
 * aeration term joins the oxygen balance. The two variants share all of this and differ only in a
 * flag that picks the substrate terms of heterotrophic growth. Derivatives are added to, not
 * overwritten, so whatever the caller has already put there stays in the sum.
 */
#include "models/asm2/asm2d_kinetics.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "common/one_based.h"
#include "models/asm2/asm2_components.h"

namespace velda::engine {
namespace {

using namespace asm2;

struct Asm2dConstants {
  double K[16];  // K1 .. K15 at the unit's temperature, from 1
};

// Constant i takes its value from P(2i - 1) and its exponent from P(2i), so K(9) comes from P(17)
// and P(18). At 15 degrees the factor is 1; a coefficient of 0.07 at 20 degrees gives exp(0.35),
// about 1.42.
Asm2dConstants asm2d_constants(const double* Pp, double T) {
  const auto P = one_based(Pp);
  Asm2dConstants c{};
  for (int i = 1; i <= 15; ++i) c.K[i] = P(2 * i - 1) * std::exp(P(2 * i) * (T - 15.0));
  return c;
}

// (a/Ka) / (a/Ka + 1 + b/Kb): growth on a in competition with b.
double COMPETE(double a, double Ka, double b, double Kb) {
  // An absent substrate, or one that is not a number, ends here, before a division that could be
  // 0/0.
  if (!(a > 0.0)) return 0.0;
  if (!(b > 0.0)) return a / (Ka + a);
  // With a = Ka and b = Kb each substrate gets 1/3, where alone it would get 1/2; the terms of
  // both together stay below 1.
  return (a / Ka) / (a / Ka + 1.0 + b / Kb);
}

void rates(const OneBased<const double> C, const Asm2dConstants& kc, const double* Pp,
           bool competing, double rho[kAsm2dProcesses]) {
  const auto P = one_based(Pp);
  const auto K = [&kc](int i) { return kc.K[i]; };
  const auto R = one_based(rho);
  // The hydrolysis and PAO groups below are skipped without their biomass, and their rates must
  // then read as 0.
  for (int j = 1; j <= kAsm2dProcesses; ++j) R(j) = 0.0;
  const double SO2 = C(S_O2), SF = C(S_F), SA = C(S_A), SNH4 = C(S_NH4), SNO3 = C(S_NO3),
               SPO4 = C(S_PO4), XS = C(X_S), XH = C(X_H), XPAO = C(X_PAO), XPP = C(X_PP),
               XPHA = C(X_PHA), XAUT = C(X_AUT);
  // Hydrolysis depends on the ratio XS / XH, which has no value without heterotrophs.
  if (XH > 0.0) {
    const double hyd = K(9) * ON(XS / XH, K(10)) * XH;
    R(1) = hyd * ON(SO2, P(31));
    R(2) = P(53) * hyd * OFF(SO2, P(31)) * ON(SNO3, P(35));
    R(3) = P(54) * hyd * OFF(SO2, P(31)) * OFF(SNO3, P(35));
  }
  double F, A;
  if (competing) {
    F = COMPETE(SF, P(41), SA, P(43));
    A = COMPETE(SA, P(43), SF, P(41));
  } else {
    // Each substrate's term is weighted by its share of the two: SF = 3 and SA = 1 give 0.75 and
    // 0.25. When the other substrate is absent the weight is 1.
    F = ON(SF, P(41)) * (SA > 0.0 ? ON(SF, SA) : 1.0);
    A = ON(SA, P(43)) * (SF > 0.0 ? ON(SA, SF) : 1.0);
  }
  const double nutrientsH = ON(SNH4, P(38)) * ON(SPO4, P(45)) * XH;
  R(4) = K(1) * ON(SO2, P(32)) * F * nutrientsH;
  R(5) = K(1) * ON(SO2, P(32)) * A * nutrientsH;
  R(6) = P(55) * K(1) * OFF(SO2, P(32)) * F * ON(SNO3, P(36)) * nutrientsH;
  R(7) = P(55) * K(1) * OFF(SO2, P(32)) * A * ON(SNO3, P(36)) * nutrientsH;
  R(8) = K(11) * OFF(SO2, P(32)) * OFF(SNO3, P(36)) * ON(SF, P(42)) * XH;
  R(9) = K(4) * XH;
  if (XPAO > 0.0) {
    const double pp = XPP / XPAO, pha = XPHA / XPAO;
    R(10) = K(12) * ON(SA, P(44)) * ON(pp, P(49)) * XPAO;
    // Storage slows as the poly-phosphate content pp nears its ceiling P(50), and relies on ON
    // counting a negative margin as 0 once pp has passed it.
    const double storage = K(13) * ON(SPO4, P(46)) * ON(pha, P(52)) * ON(P(50) - pp, P(51)) * XPAO;
    R(11) = storage * ON(SO2, P(33));
    R(12) = P(56) * storage * OFF(SO2, P(33)) * ON(SNO3, P(37));
    const double growth = K(2) * ON(SNH4, P(39)) * ON(SPO4, P(47)) * ON(pha, P(52)) * XPAO;
    R(13) = growth * ON(SO2, P(33));
    R(14) = P(56) * growth * OFF(SO2, P(33)) * ON(SNO3, P(37));
  }
  R(15) = K(5) * XPAO;
  R(16) = K(7) * XPP;
  R(17) = K(8) * XPHA;
  R(18) = K(3) * ON(SO2, P(34)) * ON(SNH4, P(40)) * ON(SPO4, P(48)) * XAUT;
  R(19) = K(6) * XAUT;
  R(20) = K(14) * SPO4 * C(X_MeOH);
  R(21) = K(15) * C(X_MeP);
  // A single rate that is not a number would otherwise spread through the matrix to each component
  // its process converts.
  for (int j = 1; j <= kAsm2dProcesses; ++j) R(j) = rate_or_zero(R(j));
}

void kinetics(bool competing, int N, const double* Y, double* DY, double T, const double* KLAp,
              double* Xp, double DOSAT, const double* P, double V, const double* FVp, int NC,
              const SecondTransfer& second, double* nitrogenGas = nullptr) {
  // A DOSAT that is not a number differs from itself and is kept as it is; only a value of 0 or
  // less asks for the computed saturation.
  const double Cs = DOSAT > 0.0 || DOSAT != DOSAT ? DOSAT : computed_oxygen_saturation(T);
  const Asm2dConstants k = asm2d_constants(P, T);
  const Asm2dMatrix S = asm2d_stoichiometry(P);
  const auto X = one_based(Xp);
  const auto KLA = one_based(KLAp);
  const auto FV = one_based(FVp);
  for (int i = 1; i <= N; ++i) {
    const auto C = one_based(Y + int64_t{NC} * (i - 1));
    const auto D = one_based(DY + int64_t{NC} * (i - 1));
    const double SO2 = C(S_O2);
    double rho[kAsm2dProcesses];
    rates(C, k, P, competing, rho);
    double uptake = 0.0;
    for (int j = 1; j <= kAsm2dProcesses; ++j) {
      for (int c = 1; c <= kAsm2dComponents; ++c) {
        if (S(c, j) != 0.0) D(c) += S(c, j) * rho[j - 1];
      }
      // Oxygen consumption has a negative entry, so the uptake comes out positive: with YH = 0.625
      // the entry is -0.6, and a rate of 10 adds 6. Aeration is not part of it.
      uptake -= rho[j - 1] * S(S_O2, j);
    }
    X(N + i) = uptake;
    if (nitrogenGas) nitrogenGas[i - 1] = nitrate_reduced(S, S_NO3, rho);
    const double transfer = second.gain(i - 1, KLA(i), Cs, SO2);
    D(S_O2) += transfer;
    // The factor 0.001 turns g/h into kg/h: a transfer of 50 g/m3 h with V = 1000 and FV(i) = 0.25
    // gives 12.5.
    X(i) = transfer * V * FV(i) * 0.001;
  }
}

}  // namespace

Asm2dMatrix asm2d_stoichiometry(const double* Pp) {
  const auto P = one_based(Pp);
  const double YH = P(57), YPAO = P(58), YA = P(59), fSI = P(63), YPHA = P(64), YPO4 = P(65);
  // Ammonium released is the nitrogen of the X_S consumed less what stays bound in the S_I and S_F
  // formed; the phosphate line below balances in the same way. Changing one content alone thus
  // shifts the release and keeps the balance.
  const double nuNhyd = P(71) - fSI * P(68) - (1.0 - fSI) * P(69);
  const double nuPhyd = P(75) - (1.0 - fSI) * P(73) - fSI * P(72);
  const auto nuNlys = [&](double f) { return P(66) - f * P(70) - (1.0 - f) * P(71); };
  const auto nuPlys = [&](double f) { return P(67) - f * P(74) - (1.0 - f) * P(75); };
  const auto nuTSSlys = [&](double f) { return f * P(76) + (1.0 - f) * P(77) - P(78); };
  Asm2dMatrix S;
  // The three hydrolysis processes convert the same amounts; only their rates tell oxygen, nitrate
  // and neither apart.
  for (int j = 1; j <= 3; ++j) {
    S(S_F, j) = 1.0 - fSI;
    S(S_NH4, j) = nuNhyd;
    S(S_PO4, j) = nuPhyd;
    S(S_I, j) = fSI;
    S(X_S, j) = -1.0;
    S(X_TSS, j) = -P(77);
  }
  // Entries are per unit of biomass formed. S_F brings nitrogen and phosphorus with it, S_A brings
  // none: with YH = 0.6, 0.03 in S_F and 0.07 in biomass, growth on S_F takes 0.02 of ammonium and
  // growth on S_A 0.07.
  for (int j : {4, 5, 6, 7}) {
    const bool onSF = j == 4 || j == 6;
    S(onSF ? S_F : S_A, j) = -1.0 / YH;
    S(S_NH4, j) = onSF ? P(69) / YH - P(66) : -P(66);
    S(S_PO4, j) = onSF ? P(73) / YH - P(67) : -P(67);
    S(X_H, j) = 1.0;
    S(X_TSS, j) = P(78);
  }
  S(S_O2, 4) = S(S_O2, 5) = 1.0 - 1.0 / YH;
  // This is the oxygen entry above divided by 2.86, the oxygen equivalent of nitrate nitrogen: for
  // YH = 0.625, -0.6 becomes about -0.21.
  S(S_NO3, 6) = S(S_NO3, 7) = -(1.0 - YH) / (2.86 * YH);
  S(S_F, 8) = -1.0;
  S(S_A, 8) = 1.0;
  S(S_NH4, 8) = P(69);
  S(S_PO4, 8) = P(73);
  // Process, biomass and inert fraction P(60 + b) are matched by position, so both arrays must
  // keep the order X_H, X_PAO, X_AUT.
  const int lysis[3] = {9, 15, 19};
  const int biomass[3] = {X_H, X_PAO, X_AUT};
  for (int b = 0; b < 3; ++b) {
    const int j = lysis[b];
    const double f = P(60 + b);
    S(S_NH4, j) = nuNlys(f);
    S(S_PO4, j) = nuPlys(f);
    S(X_I, j) = f;
    S(X_S, j) = 1.0 - f;
    S(biomass[b], j) = -1.0;
    S(X_TSS, j) = nuTSSlys(f);
  }
  S(S_A, 10) = -1.0;
  S(S_PO4, 10) = YPO4;
  S(X_PP, 10) = -YPO4;
  S(X_PHA, 10) = 1.0;
  // Solids grow by the PHA stored and shrink by the poly-phosphate given up for it.
  S(X_TSS, 10) = kPhaSolids - kPolyPSolids * YPO4;
  for (int j : {11, 12}) {
    S(S_PO4, j) = -1.0;
    S(X_PP, j) = 1.0;
    S(X_PHA, j) = -YPHA;
    S(X_TSS, j) = kPolyPSolids - kPhaSolids * YPHA;
  }
  S(S_O2, 11) = -YPHA;
  S(S_NO3, 12) = -YPHA / 2.86;
  for (int j : {13, 14}) {
    S(S_NH4, j) = -P(66);
    S(S_PO4, j) = -P(67);
    S(X_PAO, j) = 1.0;
    S(X_PHA, j) = -1.0 / YPAO;
    S(X_TSS, j) = P(78) - kPhaSolids / YPAO;
  }
  S(S_O2, 13) = 1.0 - 1.0 / YPAO;
  S(S_NO3, 14) = -(1.0 - YPAO) / (2.86 * YPAO);
  S(S_PO4, 16) = 1.0;
  S(X_PP, 16) = -1.0;
  S(X_TSS, 16) = -kPolyPSolids;
  S(S_A, 17) = 1.0;
  S(X_PHA, 17) = -1.0;
  S(X_TSS, 17) = -kPhaSolids;
  S(S_O2, 18) = -(4.57 - YA) / YA;
  // Ammonium is taken both into the cells, P(66), and as the nitrogen oxidised, 1 / YA, which
  // reappears as nitrate on the next line.
  S(S_NH4, 18) = -P(66) - 1.0 / YA;
  S(S_NO3, 18) = 1.0 / YA;
  S(S_PO4, 18) = -P(67);
  S(X_AUT, 18) = 1.0;
  S(X_TSS, 18) = P(78);
  S(S_PO4, 20) = -1.0;
  S(X_TSS, 20) = P(80) - P(79);
  S(X_MeOH, 20) = -P(79);
  S(X_MeP, 20) = P(80);
  // Redissolution is process 20 with each sign reversed; the two columns must change together, or
  // a cycle of both would create or destroy solids.
  S(S_PO4, 21) = 1.0;
  S(X_TSS, 21) = P(79) - P(80);
  S(X_MeOH, 21) = P(79);
  S(X_MeP, 21) = -P(80);
  return S;
}

void asm2d_rates(const double* C, double T, const double* P, bool competing,
                 double rho[kAsm2dProcesses]) {
  rates(one_based(C), asm2d_constants(P, T), P, competing, rho);
}

void IAWQ2D(int N, const double* Y, double* DY, double T, const double* KLA, double* X,
            double DOSAT, const double* P, double V, const double* FV, int NC) {
  kinetics(false, N, Y, DY, T, KLA, X, DOSAT, P, V, FV, NC, SecondTransfer{});
}

void IAWQ2W(int N, const double* Y, double* DY, double T, const double* KLA, double* X,
            double DOSAT, const double* P, double V, const double* FV, int NC) {
  kinetics(true, N, Y, DY, T, KLA, X, DOSAT, P, V, FV, NC, SecondTransfer{});
}

void asm2d_kinetics(int N, const double* Y, double* DY, double T, const double* KLA, double* X,
                    double DOSAT, const double* P, double V, const double* FV, int NC,
                    const SecondTransfer& second, double* nitrogenGas) {
  kinetics(false, N, Y, DY, T, KLA, X, DOSAT, P, V, FV, NC, second, nitrogenGas);
}

}  // namespace velda::engine
