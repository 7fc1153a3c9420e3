#include "models/asm/asm3_kinetics.h"

#include <cmath>
#include <cstdint>

#include "common/one_based.h"
#include "numeric/water_properties.h"

namespace velda::engine {
namespace {

enum Asm3Component {
  S_O2 = 1,
  S_I,
  S_S,
  S_NH4,
  S_N2,
  S_NOX,
  S_ALK,
  X_I,
  X_S,
  X_H,
  X_STO,
  X_A,
  X_SS
};

constexpr double kOneOver14 = 0.07142857142857142;
constexpr double kOneOver286 = 0.3496503496503497;
constexpr double kStandardAtmosphere = 101325.0;  // Pa

// Corrected rate constants K1 to K10 and the rest of the parameter vector.
struct Asm3Constants {
  double K[11];  // K[1] .. K[10]
  OneBased<const double> P;
};

Asm3Constants asm3_constants(const double* Pp, double T) {
  Asm3Constants c{};
  c.P = one_based(Pp);
  const auto P = c.P;
  for (int i = 1; i <= 9; ++i) c.K[i] = P(2 * i - 1) * std::exp(P(2 * i) * (T - 15.0));
  c.K[10] = P(28) * std::exp(P(29) * (T - 15.0));
  return c;
}

void rates(const OneBased<const double> C, const Asm3Constants& k, double rho[kAsm3Processes]) {
  const auto P = k.P;
  const double* K = k.K;
  const double XH = C(X_H);
  const double oxH = ON(C(S_O2), P(20)), noOxH = OFF(C(S_O2), P(20));
  const double oxA = ON(C(S_O2), P(25)), noOxA = OFF(C(S_O2), P(25));
  const double nox = ON(C(S_NOX), P(21));
  const double substrate = ON(C(S_S), P(19));
  const double growthH = ON(C(S_NH4), P(22)) * ON(C(S_ALK), P(23)) * ON(C(X_STO), P(24) * XH);
  rho[0] = K[10] * ON(C(X_S), P(30) * XH) * XH;
  rho[1] = K[3] * oxH * substrate * XH;
  rho[2] = K[3] * P(36) * noOxH * nox * substrate * XH;
  rho[3] = K[1] * oxH * growthH * XH;
  rho[4] = K[1] * P(36) * noOxH * nox * growthH * XH;
  rho[5] = K[4] * oxH * XH;
  rho[6] = K[5] * noOxH * nox * XH;
  rho[7] = K[6] * oxH * C(X_STO);
  rho[8] = K[7] * noOxH * nox * C(X_STO);
  rho[9] = K[2] * oxA * ON(C(S_NH4), P(26)) * ON(C(S_ALK), P(27)) * C(X_A);
  rho[10] = K[8] * oxA * C(X_A);
  rho[11] = K[9] * noOxA * nox * C(X_A);
  // Treated as the ASM1 kinetics treat theirs: a rate that is not a number adds nothing.
  for (int p = 0; p < kAsm3Processes; ++p) rho[p] = rate_or_zero(rho[p]);
}

}  // namespace

Asm3Matrix asm3_stoichiometry(const double* Pp) {
  const auto P = one_based(Pp);
  const double fSI = P(46), fXI = P(45);
  const double nuNhyd = P(40) - fSI * P(37) - (1.0 - fSI) * P(38);
  const double nuNdec = P(41) - fXI * P(39);
  const double nuSSdec = fXI * P(42) - P(44);
  Asm3Matrix S;
  // 1 hydrolysis
  S(S_I, 1) = fSI;
  S(S_S, 1) = 1.0 - fSI;
  S(S_NH4, 1) = nuNhyd;
  S(X_S, 1) = -1.0;
  S(X_SS, 1) = -P(43);
  // 2 aerobic storage
  S(S_O2, 2) = P(33) - 1.0;
  S(S_S, 2) = -1.0;
  S(S_NH4, 2) = P(38);
  S(X_STO, 2) = P(33);
  S(X_SS, 2) = 0.6 * P(33);
  // 3 anoxic storage
  S(S_S, 3) = -1.0;
  S(S_NH4, 3) = P(38);
  S(S_N2, 3) = (1.0 - P(34)) * kOneOver286;
  S(S_NOX, 3) = -(1.0 - P(34)) * kOneOver286;
  S(X_STO, 3) = P(34);
  S(X_SS, 3) = 0.6 * P(34);
  // 4 aerobic growth of heterotrophs
  S(S_O2, 4) = 1.0 - 1.0 / P(31);
  S(S_NH4, 4) = -P(41);
  S(X_H, 4) = 1.0;
  S(X_STO, 4) = -1.0 / P(31);
  S(X_SS, 4) = P(44) - 0.6 / P(31);
  // 5 anoxic growth of heterotrophs
  S(S_NH4, 5) = -P(41);
  S(S_N2, 5) = (1.0 / P(32) - 1.0) * kOneOver286;
  S(S_NOX, 5) = -(1.0 / P(32) - 1.0) * kOneOver286;
  S(X_H, 5) = 1.0;
  S(X_STO, 5) = -1.0 / P(32);
  S(X_SS, 5) = P(44) - 0.6 / P(32);
  // 6 aerobic endogenous respiration of heterotrophs
  S(S_O2, 6) = fXI - 1.0;
  S(S_NH4, 6) = nuNdec;
  S(X_I, 6) = fXI;
  S(X_H, 6) = -1.0;
  S(X_SS, 6) = nuSSdec;
  // 7 anoxic endogenous respiration of heterotrophs
  S(S_NH4, 7) = nuNdec;
  S(S_N2, 7) = (1.0 - fXI) * kOneOver286;
  S(S_NOX, 7) = -(1.0 - fXI) * kOneOver286;
  S(X_I, 7) = fXI;
  S(X_H, 7) = -1.0;
  S(X_SS, 7) = nuSSdec;
  // 8 aerobic respiration of storage products
  S(S_O2, 8) = -1.0;
  S(X_STO, 8) = -1.0;
  S(X_SS, 8) = -0.6;
  // 9 anoxic respiration of storage products
  S(S_N2, 9) = kOneOver286;
  S(S_NOX, 9) = -kOneOver286;
  S(X_STO, 9) = -1.0;
  S(X_SS, 9) = -0.6;
  // 10 nitrification
  S(S_O2, 10) = -(4.57 - P(35)) / P(35);
  S(S_NH4, 10) = -1.0 / P(35) - P(41);
  S(S_NOX, 10) = 1.0 / P(35);
  S(X_A, 10) = 1.0;
  S(X_SS, 10) = P(44);
  // 11 aerobic endogenous respiration of autotrophs
  S(S_O2, 11) = fXI - 1.0;
  S(S_NH4, 11) = nuNdec;
  S(X_I, 11) = fXI;
  S(X_A, 11) = -1.0;
  S(X_SS, 11) = nuSSdec;
  // 12 anoxic endogenous respiration of autotrophs
  S(S_NH4, 12) = nuNdec;
  S(S_N2, 12) = (1.0 - fXI) * kOneOver286;
  S(S_NOX, 12) = -(1.0 - fXI) * kOneOver286;
  S(X_I, 12) = fXI;
  S(X_A, 12) = -1.0;
  S(X_SS, 12) = nuSSdec;
  // Alkalinity follows the charge of ammonium and nitrate in every process.
  for (int p = 1; p <= kAsm3Processes; ++p) S(S_ALK, p) = (S(S_NH4, p) - S(S_NOX, p)) * kOneOver14;
  return S;
}

void asm3_rates(const double* C, double T, const double* P, double rho[kAsm3Processes]) {
  rates(one_based(C), asm3_constants(P, T), rho);
}

// Mole fraction of nitrogen in dry air.
constexpr double kNitrogenInDryAir = 0.7808;

double SATURATIONN2(double T) {
  static constexpr double Tn[15] = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90};
  static constexpr double Hn[15] = {5.29, 5.97, 6.68, 7.38, 8.04, 8.65, 9.24, 9.85,
                                    10.4, 10.9, 11.3, 12.0, 12.5, 12.6, 12.6};
  const auto Tt = one_based(Tn);
  const auto H = one_based(Hn);
  int I = 14;  // at or above 90 degrees, or not a number: the flat last segment
  if (T < 0.0) I = 1;
  else if (T < 50.0) I = static_cast<int>(T / 5.0) + 1;
  else if (T < 90.0) I = static_cast<int>((T - 50.0) / 10.0) + 11;
  const double He = (H(I) + (H(I + 1) - H(I)) * (T - Tt(I)) / (Tt(I + 1) - Tt(I))) * 1e4;
  // Dissolved nitrogen is in equilibrium with nitrogen's share of the dry air above the
  // liquor, not with the whole dry-gas pressure.
  const double x = kNitrogenInDryAir * (1.0 - WATER::VapourPressure(T) / kStandardAtmosphere) / He;
  return x * 28.0 / 18.0 * 1000.0 * 1000.0;
}

double ENHANCEMENTN2(double T) { return std::sqrt(DIFF_N2(T) / DIFF_O2(T)); }

void IAWQ3(int N, const double* Y, double* DY, double T, double* X, const double* KLA, double DOSAT,
           const double* P, double V, const double* FV, int NC) {
  asm3_kinetics(N, Y, DY, T, X, KLA, DOSAT, P, V, FV, NC, nullptr);
}

void asm3_kinetics(int N, const double* Y, double* DY, double T, double* Xp, const double* KLAp,
                   double DOSAT, const double* P, double V, const double* FVp, int NC,
                   double* nitrogenGas) {
  // A saturation not above 0 asks for the value computed from T, as in the ASM1 kinetics.
  const double Cs = DOSAT > 0.0 ? DOSAT : computed_oxygen_saturation(T);
  const double satN2 = SATURATIONN2(T);
  const double E = ENHANCEMENTN2(T);
  const Asm3Constants k = asm3_constants(P, T);
  const Asm3Matrix S = asm3_stoichiometry(P);
  const auto X = one_based(Xp);
  const auto KLA = one_based(KLAp);
  const auto FV = one_based(FVp);
  for (int j = 1; j <= N; ++j) {
    const auto C = one_based(Y + int64_t{NC} * (j - 1));
    const auto D = one_based(DY + int64_t{NC} * (j - 1));
    double rho[kAsm3Processes];
    rates(C, k, rho);
    double uptake = 0.0;
    for (int p = 1; p <= kAsm3Processes; ++p) {
      for (int c = S_O2; c <= X_SS; ++c) {
        if (S(c, p) != 0.0) D(c) += S(c, p) * rho[p - 1];
      }
      uptake -= rho[p - 1] * S(S_O2, p);
    }
    X(N + j) = uptake;
    if (nitrogenGas) nitrogenGas[j - 1] = nitrate_reduced(S, S_NOX, rho);
    const double transfer = KLA(j) * (Cs - C(S_O2));
    D(S_O2) += transfer;
    D(S_N2) += KLA(j) * (satN2 - C(S_N2)) * E;
    X(j) = transfer * V * FV(j) * 0.001;
  }
}

}  // namespace velda::engine
