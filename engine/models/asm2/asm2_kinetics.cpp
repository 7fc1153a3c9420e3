#include "models/asm2/asm2_kinetics.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "common/one_based.h"
#include "common/smooth_switch.h"
#include "models/asm2/asm2_components.h"

namespace velda::engine {
namespace {

using namespace asm2;

double at_temperature(double k15, double theta, double T) {
  return k15 * std::exp(theta * (T - 15.0));
}

// The fifteen rate constants at the unit's temperature.
struct Asm2Constants {
  double muH, muPAO, muAUT, bH, bPAO, bAUT, bPP, bPHA, kh, KX, qfe, qPHA, qPP, kPRE, kRED;
};

Asm2Constants asm2_constants(const double* Kp, double T) {
  const auto K = one_based(Kp);
  double c[15];
  for (int i = 1; i <= 15; ++i) c[i - 1] = at_temperature(K(2 * i - 1), K(2 * i), T);
  return {c[0], c[1], c[2],  c[3],  c[4],  c[5],  c[6], c[7],
          c[8], c[9], c[10], c[11], c[12], c[13], c[14]};
}

void rates(Asm2Variant v, const OneBased<const double> C, const Asm2Constants& k, const double* Kp,
           double rho[kAsm2Processes]) {
  const auto P = one_based(Kp);
  const auto R = one_based(rho);
  for (int j = 1; j <= kAsm2Processes; ++j) R(j) = 0.0;
  const double SO2 = C(S_O2), SF = C(S_F), SA = C(S_A), SNH4 = C(S_NH4), SNO3 = C(S_NO3),
               SPO4 = C(S_PO4), XS = C(X_S), XH = C(X_H), XPAO = C(X_PAO), XPP = C(X_PP),
               XPHA = C(X_PHA), XAUT = C(X_AUT), XMeOH = C(X_MeOH), XMeP = C(X_MeP);
  const double KO2hyd = P(31), KO2H = P(32), KO2PAO = P(33), KO2AUT = P(34), KNO3hyd = P(35),
               KNO3H = P(36), KNH4H = P(37), KNH4PAO = P(38), KNH4AUT = P(39), KF = P(40),
               Kfe = P(41), KAH = P(42), KAPAO = P(43), KPH = P(44), KPS = P(45), KPPAO = P(46),
               KPAUT = P(47), KPP = P(48), KMAX = P(49), KIPP = P(50), KPHA = P(51),
               etaNO3hyd = P(52), etafe = P(53), etaNO3H = P(54);
  if (XH > 0.0) {
    const double hyd = k.kh * ON(XS / XH, k.KX) * XH;
    R(1) = hyd * ON(SO2, KO2hyd);
    R(2) = etaNO3hyd * hyd * OFF(SO2, KO2hyd) * ON(SNO3, KNO3hyd);
    R(3) = etafe * hyd * OFF(SO2, KO2hyd) * OFF(SNO3, KNO3hyd);
  }
  // The substrate shares: each substrate's share of the two when the other is present.
  const double CF = SA > 0.0 ? ON(SF, SA) : 1.0;
  const double CA = SF > 0.0 ? ON(SA, SF) : 1.0;
  const double nutrientsH = ON(SNH4, KNH4H) * ON(SPO4, KPH) * XH;
  R(4) = k.muH * ON(SO2, KO2H) * ON(SF, KF) * CF * nutrientsH;
  R(5) = k.muH * ON(SO2, KO2H) * ON(SA, KAH) * CA * nutrientsH;
  R(6) = etaNO3H * k.muH * OFF(SO2, KO2H) * ON(SF, KF) * CF * ON(SNO3, KNO3H) * nutrientsH;
  R(7) = etaNO3H * k.muH * OFF(SO2, KO2H) * ON(SA, KAH) * CA * ON(SNO3, KNO3H) * nutrientsH;
  R(8) = k.qfe * OFF(SO2, KO2H) * OFF(SNO3, KNO3H) * ON(SF, Kfe) * XH;
  R(9) = k.bH * XH;
  if (XPAO > 0.0) {
    const double pp = XPP / XPAO, pha = XPHA / XPAO;
    R(10) = k.qPHA * ON(SA, KAPAO) * ON(pp, KPP) * XPAO;
    R(11) = k.qPP * ON(SO2, KO2PAO) * ON(SPO4, KPS) * ON(pha, KPHA) * ON(KMAX - pp, KIPP) * XPAO;
    R(12) = k.muPAO * ON(SO2, KO2PAO) * ON(SNH4, KNH4PAO) * ON(SPO4, KPPAO) * ON(pha, KPHA) * XPAO;
  }
  R(13) = k.bPAO * XPAO;
  R(14) = k.bPP * XPP;
  R(15) = k.bPHA * XPHA;
  R(16) = k.muAUT * ON(SO2, KO2AUT) * ON(SNH4, KNH4AUT) * ON(SPO4, KPAUT) * XAUT;
  R(17) = k.bAUT * XAUT;
  R(18) = k.kPRE * SPO4 * XMeOH;
  R(19) = k.kRED * XMeP;
  // A rate that is not a number (a degenerate state) contributes nothing, before the
  // organic nitrogen and phosphorus rates follow the rates they are referred to.
  for (int j = 1; j <= 19; ++j) R(j) = rate_or_zero(R(j));
  if (v == Asm2Variant::C) return;
  const double hydrolysed = R(1) + R(2) + R(3);
  const double fermented = R(4) + R(6) + R(8);
  R(20) = carried_rate(hydrolysed, C(X_Norg), XS);
  if (v == Asm2Variant::B) {
    R(21) = carried_rate(hydrolysed, C(X_Porg), XS);
    R(22) = carried_rate(fermented, C(S_Norg), SF);
  } else {
    // Referred to X_S, but never to less than the S_F that the growth and fermentation take
    // up: the rates on S_F go to 0 with it, not with X_S, and a stage whose X_S ran out (a
    // cyclic tank filling on a primary tank's settled water, whose particulate BOD is all
    // biomass at first) ammonified its S_N,org at a rate that grew without bound. The larger
    // of the two is rounded over a hundredth of S_F.
    const double referred = SF + smooth_positive(XS - SF, 0.01 * SF);
    R(22) = carried_rate(fermented, C(S_Norg), referred);
  }
  for (int j = 20; j <= 22; ++j) R(j) = rate_or_zero(R(j));
}

}  // namespace

int asm2_components(Asm2Variant v) {
  return v == Asm2Variant::C ? kShortComponents : kFullComponents;
}
int asm2_processes(Asm2Variant v) { return v == Asm2Variant::C ? 19 : kAsm2Processes; }

Asm2Matrix asm2_stoichiometry(Asm2Variant v, const double* Kp) {
  const auto P = one_based(Kp);
  const double YH = P(55), YPAO = P(56), YA = P(57), fSI = P(61), YPHA = P(62), YPO4 = P(63);
  const double iNBM = P(64), iPBM = P(65), iNSI = P(66), iNSF = P(67), iNXI = P(68), iNXS = P(69);
  const double iPSI = P(70), iPSF = P(71), iPXI = P(72), iPXS = P(73);
  const double iTSSXI = P(74), iTSSXS = P(75), iTSSBM = P(76), fMeOH = P(77), fMeP = P(78);
  const double fXI[3] = {P(58), P(59), P(60)};
  Asm2Matrix S;
  for (int j = 1; j <= 3; ++j) {
    S(S_F, j) = 1.0 - fSI;
    S(S_I, j) = fSI;
    S(X_S, j) = -1.0;
    S(X_TSS, j) = -iTSSXS;
  }
  for (int j : {4, 5, 6, 7}) {
    S(S_NH4, j) = -iNBM;
    S(S_PO4, j) = -iPBM;
    S(X_H, j) = 1.0;
    S(X_TSS, j) = iTSSBM;
  }
  S(S_O2, 4) = S(S_O2, 5) = 1.0 - 1.0 / YH;
  S(S_F, 4) = S(S_F, 6) = -1.0 / YH;
  S(S_A, 5) = S(S_A, 7) = -1.0 / YH;
  S(S_NO3, 6) = S(S_NO3, 7) = -(1.0 - YH) / (2.86 * YH);
  S(S_F, 8) = -1.0;
  S(S_A, 8) = 1.0;
  // Lysis of X_H (9), X_PAO (13) and X_AUT (17).
  const int lysis[3] = {9, 13, 17};
  const int biomass[3] = {X_H, X_PAO, X_AUT};
  for (int b = 0; b < 3; ++b) {
    const int j = lysis[b];
    const double f = fXI[b];
    S(X_I, j) = f;
    S(X_S, j) = 1.0 - f;
    S(biomass[b], j) = -1.0;
    S(X_TSS, j) = iTSSXS * (1.0 - f) + iTSSXI * f - iTSSBM;
    if (v != Asm2Variant::C) {
      S(X_Norg, j) = iNXS * (1.0 - f);
      S(X_Ninert, j) = iNBM - iNXS * (1.0 - f);
    }
  }
  S(S_A, 10) = -1.0;
  S(S_PO4, 10) = YPO4;
  S(X_PP, 10) = -YPO4;
  S(X_PHA, 10) = 1.0;
  S(X_TSS, 10) = kPhaSolids - kPolyPSolids * YPO4;
  S(S_O2, 11) = -YPHA;
  S(S_PO4, 11) = -1.0;
  S(X_PP, 11) = 1.0;
  S(X_PHA, 11) = -YPHA;
  S(X_TSS, 11) = kPolyPSolids - kPhaSolids * YPHA;
  S(S_O2, 12) = 1.0 - 1.0 / YPAO;
  S(S_NH4, 12) = -iNBM;
  S(S_PO4, 12) = -iPBM;
  S(X_PAO, 12) = 1.0;
  S(X_PHA, 12) = -1.0 / YPAO;
  S(X_TSS, 12) = iTSSBM - kPhaSolids / YPAO;
  S(S_PO4, 14) = 1.0;
  S(X_PP, 14) = -1.0;
  S(X_TSS, 14) = -kPolyPSolids;
  S(S_A, 15) = 1.0;
  S(X_PHA, 15) = -1.0;
  S(X_TSS, 15) = -kPhaSolids;
  S(S_O2, 16) = -(4.57 - YA) / YA;
  S(S_NH4, 16) = -iNBM - 1.0 / YA;
  S(S_NO3, 16) = 1.0 / YA;
  S(S_PO4, 16) = -iPBM;
  S(X_AUT, 16) = 1.0;
  S(X_TSS, 16) = iTSSBM;
  S(S_PO4, 18) = -1.0;
  S(X_TSS, 18) = fMeP - fMeOH;
  S(X_MeOH, 18) = -fMeOH;
  S(X_MeP, 18) = fMeP;
  S(S_PO4, 19) = 1.0;
  S(X_TSS, 19) = fMeOH - fMeP;
  S(X_MeOH, 19) = fMeOH;
  S(X_MeP, 19) = -fMeP;
  if (v != Asm2Variant::C) {
    S(S_Norg, 20) = 1.0;
    S(X_Norg, 20) = -1.0;
    S(S_PO4, 21) = 1.0;
    S(X_Porg, 21) = -1.0;
    S(S_NH4, 22) = 1.0;
    S(S_Norg, 22) = -1.0;
  }

  if (v == Asm2Variant::Plain) {
    // The phosphorus of lysing biomass goes to X_P,org; X_P,org is never hydrolysed.
    for (int j : lysis) S(X_Porg, j) = iPBM;
    S(S_PO4, 21) = 0.0;
    S(X_Porg, 21) = 0.0;
    return S;
  }
  // Phosphorus by continuity from the contents of S_F, S_I, X_S, X_I and biomass.
  const double hydP = v == Asm2Variant::B ? -(1.0 - fSI) * iPSF - fSI * iPSI
                                          : iPXS - (1.0 - fSI) * iPSF - fSI * iPSI;
  for (int j = 1; j <= 3; ++j) S(S_PO4, j) = hydP;
  S(S_PO4, 4) = S(S_PO4, 6) = iPSF / YH - iPBM;
  S(S_PO4, 8) = iPSF;
  for (int b = 0; b < 3; ++b) {
    const double f = fXI[b];
    S(S_PO4, lysis[b]) = iPBM - f * iPXI - (1.0 - f) * iPXS;
    // Variant B keeps the phosphorus of the X_S formed in X_P,org; A and C have none.
    if (v == Asm2Variant::B) S(X_Porg, lysis[b]) = iPXS * (1.0 - f);
  }
  // Under A, X_P,org takes part in nothing (process 21 keeps its phosphate entry, without
  // effect at a rate of 0).
  if (v == Asm2Variant::A) S(X_Porg, 21) = 0.0;
  if (v != Asm2Variant::C) return S;
  // Variant C: nitrogen by continuity too, in ammonium.
  const double hydN = iNXS - fSI * iNSI - (1.0 - fSI) * iNSF;
  for (int j = 1; j <= 3; ++j) S(S_NH4, j) = hydN;
  S(S_NH4, 4) = S(S_NH4, 6) = iNSF / YH - iNBM;
  S(S_NH4, 8) = iNSF;
  for (int b = 0; b < 3; ++b) {
    const double f = fXI[b];
    S(S_NH4, lysis[b]) = iNBM - f * iNXI - (1.0 - f) * iNXS;
  }
  return S;
}

void asm2_rates(Asm2Variant v, const double* C, double T, const double* K,
                double rho[kAsm2Processes]) {
  rates(v, one_based(C), asm2_constants(K, T), K, rho);
}

namespace {

void kinetics(Asm2Variant v, int N, const double* Y, double* DY, double T, const double* KLAp,
              double* Xp, double DOSAT, const double* K, double V, const double* FVp, int NC,
              double* nitrogenGas = nullptr) {
  // A saturation that is not a number is used as it stands, like any other given one.
  const double Cs = DOSAT > 0.0 || DOSAT != DOSAT ? DOSAT : computed_oxygen_saturation(T);
  const Asm2Constants k = asm2_constants(K, T);
  const Asm2Matrix S = asm2_stoichiometry(v, K);
  const int nc = asm2_components(v), np = asm2_processes(v);
  const auto X = one_based(Xp);
  const auto KLA = one_based(KLAp);
  const auto FV = one_based(FVp);
  for (int i = 1; i <= N; ++i) {
    const auto C = one_based(Y + int64_t{NC} * (i - 1));
    const auto D = one_based(DY + int64_t{NC} * (i - 1));
    const double SO2 = C(S_O2);
    double rho[kAsm2Processes];
    rates(v, C, k, K, rho);
    double uptake = 0.0;
    for (int j = 1; j <= np; ++j) {
      for (int c = 1; c <= nc; ++c) {
        if (S(c, j) != 0.0) D(c) += rho[j - 1] * S(c, j);
      }
      uptake -= S(S_O2, j) * rho[j - 1];
    }
    X(N + i) = uptake;
    if (nitrogenGas) nitrogenGas[i - 1] = nitrate_reduced(S, S_NO3, rho, np);
    D(S_O2) += KLA(i) * (Cs - SO2);
    X(i) = FV(i) * V * (Cs - SO2) * KLA(i) * 0.001;
  }
}

}  // namespace

void asm2_kinetics(Asm2Variant v, int N, const double* Y, double* DY, double T, const double* KLA,
                   double* X, double DOSAT, const double* K, double V, const double* FV, int NC,
                   double* nitrogenGas) {
  kinetics(v, N, Y, DY, T, KLA, X, DOSAT, K, V, FV, NC, nitrogenGas);
}
void IAWQ2(int N, const double* Y, double* DY, double T, const double* KLA, double* X, double DOSAT,
           const double* K, double V, const double* FV, int NC) {
  kinetics(Asm2Variant::Plain, N, Y, DY, T, KLA, X, DOSAT, K, V, FV, NC);
}
void IAWQ2A(int N, const double* Y, double* DY, double T, const double* KLA, double* X,
            double DOSAT, const double* K, double V, const double* FV, int NC) {
  kinetics(Asm2Variant::A, N, Y, DY, T, KLA, X, DOSAT, K, V, FV, NC);
}
void IAWQ2B(int N, const double* Y, double* DY, double T, const double* KLA, double* X,
            double DOSAT, const double* K, double V, const double* FV, int NC) {
  kinetics(Asm2Variant::B, N, Y, DY, T, KLA, X, DOSAT, K, V, FV, NC);
}
void IAWQ2C(int N, const double* Y, double* DY, double T, const double* KLA, double* X,
            double DOSAT, const double* K, double V, const double* FV, int NC) {
  kinetics(Asm2Variant::C, N, Y, DY, T, KLA, X, DOSAT, K, V, FV, NC);
}

}  // namespace velda::engine
