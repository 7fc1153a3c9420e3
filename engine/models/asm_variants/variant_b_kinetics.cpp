/*
 * Computes the rates of variant B's fourteen processes and adds their effect to the derivatives of
 * a lane's stages. IAWQ1B builds the stoichiometric matrix once per call, then takes each stage's
 * rates from its concentrations, multiplies the two and adds the oxygen transfer. Process p of the
 * matrix belongs to rho[p - 1], so both must keep the same order. The derivatives are added to,
 * not set, so the caller must have put the transport terms there first.
 */
#include "models/asm_variants/variant_b_kinetics.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "common/one_based.h"
#include "common/smooth_switch.h"

namespace velda::engine {
namespace {

enum Component {
  S_I = 1,
  S_S,
  X_I,
  X_S,
  X_BH,
  X_BA,
  S_O,
  S_NO,
  S_NH,
  S_ND,
  X_ND,
  S_NI,
  X_NI,
  S_ALK
};

// k15 is the rate at 15 degrees: with theta 0.07, a temperature of 25 doubles it, exp(0.7) = 2.01.
double at_temperature(double k15, double theta, double T) {
  return k15 * std::exp(theta * (T - 15.0));
}

}  // namespace

VariantBMatrix variant_b_stoichiometry(const double* Pp) {
  const auto P = one_based(Pp);
  const double YH = P(24), YA = P(25), iXB = P(29), iXP = P(30), fP = P(31);
  VariantBMatrix S;
  for (int j = 1; j <= 4; ++j) {
    S(S_S, j) = -1.0 / YH;
    S(X_BH, j) = 1.0;
  }
  S(S_O, 1) = -(1.0 - YH) / YH;
  S(S_NH, 1) = -iXB;
  S(S_O, 2) = -(1.0 - YH) / YH;
  S(S_NO, 2) = -iXB;
  S(S_NO, 3) = -(1.0 - YH) / (2.86 * YH);
  S(S_NH, 3) = -iXB;
  // Without oxygen and ammonia, nitrate serves twice: as oxidant, where 2.86 is the oxygen
  // equivalent of its nitrogen, and as the nitrogen source of the new biomass.
  S(S_NO, 4) = -(1.0 - YH) / (2.86 * YH) - iXB;
  S(X_BA, 5) = 1.0;
  S(S_O, 5) = -(4.57 - YA) / YA;
  S(S_NO, 5) = 1.0 / YA;
  S(S_NH, 5) = -iXB - 1.0 / YA;
  for (int j : {6, 7}) {
    S(X_I, j) = fP;
    S(X_S, j) = 1.0 - fP;
    // The nitrogen of decayed biomass is split between X_ND and X_NI, which together gain exactly
    // iXB per unit lost.
    S(X_ND, j) = iXB - fP * iXP;
    S(X_NI, j) = fP * iXP;
  }
  S(X_BH, 6) = -1.0;
  S(X_BA, 7) = -1.0;
  S(S_NH, 8) = 1.0;
  S(S_ND, 8) = -1.0;
  for (int j : {9, 10, 11}) {
    S(S_S, j) = 1.0;
    S(X_S, j) = -1.0;
  }
  for (int j : {12, 13, 14}) {
    S(S_ND, j) = 1.0;
    S(X_ND, j) = -1.0;
  }
  // Alkalinity follows the charge of the nitrogen turned over: ammonia gained, nitrate lost.
  const double per14 = 1.0 / 14.0;
  // Must run after every nitrogen entry is set. Nitrification, with YA 0.24 and iXB 0.086, takes
  // (0.086 + 2 / 0.24) / 14 = 0.60 of alkalinity per unit of biomass formed.
  for (int j = 1; j <= kVariantBProcesses; ++j)
    S(S_ALK, j) = S(S_NH, j) * per14 - S(S_NO, j) * per14;
  return S;
}

void variant_b_rates(const double* Cp, double T, const double* Pp, double rho[kVariantBProcesses]) {
  const auto C = one_based(Cp);
  const auto P = one_based(Pp);
  const double muH = at_temperature(P(1), P(2), T), muA = at_temperature(P(3), P(4), T);
  const double bH = at_temperature(P(5), P(6), T), bA = at_temperature(P(7), P(8), T);
  const double ka = at_temperature(P(9), P(10), T), kh = at_temperature(P(11), P(12), T);
  const double KX = at_temperature(P(18), P(19), T);
  const double KS = P(13), KOH = P(14), KNO = P(15), KNH = P(16), KOA = P(17);
  const double KNHH = P(20), KALKH = P(21), KALKA = P(22), KOXana = P(23);
  const double etaG = P(26), etaH = P(27), etaAna = P(28);

  const double XBH = C(X_BH), XS = C(X_S);
  const double MS = ON(C(S_S), KS), MOH = ON(C(S_O), KOH), IOH = OFF(C(S_O), KOH);
  const double MNO = ON(C(S_NO), KNO), MALKH = ON(C(S_ALK), KALKH);
  const double MNHH = ON(C(S_NH), KNHH), INHH = OFF(C(S_NH), KNHH);
  // The test avoids a division by zero; a stage without heterotrophs has no hydrolysis.
  const double H = XBH > 0.0 ? ON(XS / XBH, KX) : 0.0;
  const double IOX = OFF(C(S_O) + C(S_NO), KOXana);

  rho[0] = muH * MS * MOH * MNHH * MALKH * XBH;
  rho[1] = muH * MS * MOH * INHH * MALKH * MNO * XBH;
  rho[2] = muH * MS * IOH * MNO * MALKH * MNHH * etaG * XBH;
  rho[3] = muH * MS * IOH * MNO * MALKH * INHH * etaG * XBH;
  rho[4] = muA * ON(C(S_NH), KNH) * ON(C(S_O), KOA) * ON(C(S_ALK), KALKA) * C(X_BA);
  rho[5] = bH * XBH;
  rho[6] = bA * C(X_BA);
  // These use the three hydrolysis rates above, so they must come after them.
  rho[7] = ka * C(S_ND) * XBH;
  rho[8] = kh * H * MOH * XBH;
  rho[9] = kh * H * IOH * etaH * MNO * XBH;
  rho[10] = kh * H * IOX * etaAna * XBH;
  rho[11] = carried_rate(rho[8], C(X_ND), XS);
  rho[12] = carried_rate(rho[9], C(X_ND), XS);
  rho[13] = carried_rate(rho[10], C(X_ND), XS);
}

void IAWQ1B(int N, const double* Y, double* DY, double T, double* Xp, const double* KLAp, double CS,
            const double* P, double V, const double* FVp, int stride) {
  const double Cs = CS > 0.0 || CS != CS ? CS : computed_oxygen_saturation(T);
  const VariantBMatrix S = variant_b_stoichiometry(P);
  const auto X = one_based(Xp);
  const auto KLA = one_based(KLAp);
  const auto FV = one_based(FVp);
  for (int s = 1; s <= N; ++s) {
    const auto C = one_based(Y + int64_t{stride} * (s - 1));
    const auto D = one_based(DY + int64_t{stride} * (s - 1));
    double rho[kVariantBProcesses];
    variant_b_rates(C.data(), T, P, rho);
    double uptake = 0.0;
    for (int p = 1; p <= kVariantBProcesses; ++p) {
      for (int c = 1; c <= 15; ++c) {
        if (S(c, p) != 0.0) D(c) += rho[p - 1] * S(c, p);
      }
      uptake -= rho[p - 1] * S(S_O, p);
    }
    X(N + s) = uptake;
    D(S_O) += KLA(s) * (Cs - C(S_O));
    // The 0.001 turns grams into kilograms: KLA 10 per hour, a deficit of 7 g/m3 and a stage of
    // 250 m3 give 17.5 kg/h. Above saturation the value is negative.
    X(s) = KLA(s) * (Cs - C(S_O)) * V * FV(s) * 0.001;
  }
}

}  // namespace velda::engine
