#include "models/asm/asm1_kinetics.h"

#include <cmath>
#include <cstdint>

#include "common/one_based.h"
#include "common/smooth_switch.h"
#include "models/asm/second_transfer.h"

namespace velda::engine {
namespace {

// Component positions in a stage block.
enum Asm1Component { S_I = 1, S_S, X_I, X_S, X_BH, X_BA, S_O, S_NO, S_NH, S_ND, X_ND, S_P, X_II };

double at_temperature(double k15, double theta, double T) {
  return k15 * std::exp(theta * (T - 15.0));
}

// The rate constants at the unit's temperature and the half-saturation constants.
struct Asm1Constants {
  double muH, muA, bH, bA, ka, kh, KX;
  double KS, KOH, KNO, KNH, KOA, etaG, etaH;
};

Asm1Constants asm1_constants(const double* Kp, double T) {
  const auto K = one_based(Kp);
  Asm1Constants c{};
  c.muH = at_temperature(K(1), K(2), T);
  c.muA = at_temperature(K(3), K(4), T);
  c.bH = at_temperature(K(5), K(6), T);
  c.bA = at_temperature(K(7), K(8), T);
  c.ka = at_temperature(K(9), K(10), T);
  c.kh = at_temperature(K(11), K(12), T);
  c.KX = at_temperature(K(18), K(19), T);
  c.KS = K(13);
  c.KOH = K(14);
  c.KNO = K(15);
  c.KNH = K(16);
  c.KOA = K(17);
  c.etaG = K(22);
  c.etaH = K(23);
  return c;
}

// Below this a biomass concentration is taken as absent, so that the ratio of hydrolysis
// stays defined (the rate it sets goes to 0 with the biomass either way).
constexpr double kTrace = 1e-10;

void rates(const OneBased<const double> C, const Asm1Constants& k, double rho[kAsm1Processes]) {
  const double XBH = C(X_BH);
  const double aerobic = ON(C(S_O), k.KOH);
  const double anoxic = OFF(C(S_O), k.KOH) * ON(C(S_NO), k.KNO);
  const double substrate = ON(C(S_S), k.KS);
  // The heterotrophs build their cells' nitrogen from ammonia, and grow only while there is
  // some (uptake_share): a stage whose substrate reached it ahead of its ammonia took its
  // ammonia below 0. Holding both growths by the same share keeps their stoichiometry, so
  // the nitrogen and the COD still balance.
  const double nutrient = uptake_share(C(S_NH), k.KNH);
  rho[0] = k.muH * substrate * aerobic * XBH * nutrient;
  rho[1] = k.muH * substrate * anoxic * k.etaG * XBH * nutrient;
  rho[2] = k.muA * ON(C(S_NH), k.KNH) * ON(C(S_O), k.KOA) * C(X_BA);
  rho[3] = k.bH * XBH;
  rho[4] = k.bA * C(X_BA);
  rho[5] = k.ka * C(S_ND) * XBH;
  const double H = XBH > kTrace ? ON(C(X_S) / XBH, k.KX) : 0.0;
  rho[6] = k.kh * H * (aerobic + k.etaH * anoxic) * XBH;
  rho[7] = carried_rate(rho[6], C(X_ND), C(X_S));
  for (int p = 0; p < kAsm1Processes; ++p) rho[p] = rate_or_zero(rho[p]);
}

}  // namespace

Asm1Matrix asm1_stoichiometry(const double* Kp) {
  const auto K = one_based(Kp);
  const double YH = K(20), YA = K(21), iXB = K(24), iXP = K(25), fP = K(26);
  Asm1Matrix S;
  S(S_S, 1) = -1.0 / YH;
  S(S_S, 2) = -1.0 / YH;
  S(S_S, 7) = 1.0;
  S(X_I, 4) = fP;
  S(X_I, 5) = fP;
  S(X_S, 4) = 1.0 - fP;
  S(X_S, 5) = 1.0 - fP;
  S(X_S, 7) = -1.0;
  S(X_BH, 1) = 1.0;
  S(X_BH, 2) = 1.0;
  S(X_BH, 4) = -1.0;
  S(X_BA, 3) = 1.0;
  S(X_BA, 5) = -1.0;
  S(S_O, 1) = -(1.0 - YH) / YH;
  S(S_O, 3) = -(4.57 - YA) / YA;
  S(S_NO, 2) = -(1.0 - YH) / (2.86 * YH);
  S(S_NO, 3) = 1.0 / YA;
  S(S_NH, 1) = -iXB;
  S(S_NH, 2) = -iXB;
  S(S_NH, 3) = -iXB - 1.0 / YA;
  S(S_NH, 6) = 1.0;
  S(S_ND, 6) = -1.0;
  S(S_ND, 8) = 1.0;
  S(X_ND, 4) = iXB - fP * iXP;
  S(X_ND, 5) = iXB - fP * iXP;
  S(X_ND, 8) = -1.0;
  return S;
}

void asm1_rates(const double* C, double T, const double* K, double rho[kAsm1Processes]) {
  rates(one_based(C), asm1_constants(K, T), rho);
}

void asm1_kinetics(int N, const double* Y, double* DY, double T, double* Xp, const double* KLAp,
                   double DOSAT, const double* K, double V, const double* FVp, int NC,
                   const SecondTransfer& second, double* nitrogenGas) {
  const double Cs = DOSAT > 0.0 ? DOSAT : computed_oxygen_saturation(T);
  const Asm1Constants k = asm1_constants(K, T);
  const Asm1Matrix S = asm1_stoichiometry(K);
  const auto X = one_based(Xp);
  const auto KLA = one_based(KLAp);
  const auto FV = one_based(FVp);
  for (int i = 1; i <= N; ++i) {
    const auto C = one_based(Y + int64_t{NC} * (i - 1));
    const auto D = one_based(DY + int64_t{NC} * (i - 1));
    double rho[kAsm1Processes];
    rates(C, k, rho);
    double uptake = 0.0;
    for (int p = 1; p <= kAsm1Processes; ++p) {
      for (int c = S_I; c <= X_ND; ++c) {
        if (S(c, p) != 0.0) D(c) += rho[p - 1] * S(c, p);
      }
      uptake -= rho[p - 1] * S(S_O, p);
    }
    X(N + i) = uptake;
    if (nitrogenGas) nitrogenGas[i - 1] = nitrate_reduced(S, S_NO, rho);
    const double transfer = second.gain(i - 1, KLA(i), Cs, C(S_O));
    D(S_O) += transfer;
    X(i) = transfer * V * FV(i) * 0.001;
  }
}

void IAWQ1(int N, const double* Y, double* DY, double T, double* X, const double* KLA, double DOSAT,
           const double* K, double V, const double* FV, int NC) {
  asm1_kinetics(N, Y, DY, T, X, KLA, DOSAT, K, V, FV, NC, SecondTransfer{});
}

}  // namespace velda::engine
