/*
 * Turns the state of each stage into reaction and oxygen transfer terms. FORMATE_IAWQ1 builds the
 * stoichiometric matrix once per call, since it depends on the parameters alone, then gets the
 * eight rates stage by stage and adds their products to DY, so transport must not assign DY
 * afterwards. The formate switch lives in X(1..N), which has to survive from call to call.
 */
#include "models/asm_variants/formate_kinetics.h"

#include <cmath>
#include <cstdint>

#include "common/one_based.h"
#include "models/asm/switching.h"

namespace velda::engine {
namespace {

enum FormateComponent { S_I = 1, S_S, X_I, X_S, X_BH, X_BA, S_O, S_FOR, S_NH, S_ND, A_FOR };

// With k15 = 2, theta = 0.07 and T = 25 the result is 2 * exp(0.7), about 4.03.
double at_temperature(double k15, double theta, double T) {
  return k15 * std::exp(theta * (T - 15.0));
}

// The formate switch with hysteresis: on at `upper`, off at `lower`, kept in between.
double ONCHOOH(double c, double upper, double lower, double& state) {
  if (c >= upper) {
    state = 1.0;
    return 1.0;
  }
  if (c <= lower) {
    state = 0.0;
    return 0.0;
  }
  return state;
}

using Matrix = double[kFormateComponents][kFormateProcesses];

}  // namespace

void formate_stoichiometry(const double* Pp, Matrix S) {
  const auto P = one_based(Pp);
  const double YH = P(20), YA = P(21), iXB = P(24), fP = P(26);
  for (int i = 0; i < kFormateComponents; ++i)
    for (int j = 0; j < kFormateProcesses; ++j) S[i][j] = 0.0;
  auto s = [&](int i, int j) -> double& { return S[i - 1][j - 1]; };
  // Growth is per unit of biomass formed: YH = 0.67 takes 1.49 of S_S and 0.49 of oxygen.
  s(S_S, 1) = -1.0 / YH;
  s(X_BH, 1) = 1.0;
  s(S_O, 1) = -(1.0 - YH) / YH;
  s(S_NH, 1) = -iXB;
  s(S_NH, 2) = -iXB;  // anoxic growth is switched off: its rate is 0
  s(X_BA, 3) = 1.0;
  s(S_O, 3) = -(4.57 - YA) / YA;
  s(S_NH, 3) = -iXB - 1.0 / YA;
  s(X_I, 4) = fP;
  s(X_S, 4) = 1.0 - fP;
  s(X_BH, 4) = -1.0;
  s(X_I, 5) = fP;
  s(X_S, 5) = 1.0 - fP;
  s(X_BA, 5) = -1.0;
  s(S_FOR, 6) = -1.0;
  s(S_S, 7) = 1.0;
  s(X_S, 7) = -1.0;
  s(A_FOR, 8) = 1.0;
}

void formate_rates(const double* Cp, double T, const double* Pp, double& sw,
                   double rho[kFormateProcesses]) {
  const auto C = one_based(Cp);
  const auto P = one_based(Pp);
  const double muH = at_temperature(P(1), P(2), T);
  const double muA = at_temperature(P(3), P(4), T);
  const double bH = at_temperature(P(5), P(6), T);
  const double bA = at_temperature(P(7), P(8), T);
  const double kh = at_temperature(P(11), P(12), T);
  const double KX = at_temperature(P(18), P(19), T);
  const double KS = P(13), KOH = P(14), KNO = P(15), KNH = P(16), KOA = P(17), etaH = P(23);
  const double XBH = C(X_BH), XBA = C(X_BA), SS = C(S_S), SO = C(S_O), SFOR = C(S_FOR);
  const double MOH = ON(SO, KOH);
  const double MFOR = ON(SFOR, KNO);
  // Without biomass the quotient could be 0/0, and the NaN would outlast the later product with
  // XBH = 0.
  const double H = XBH > 0.0 ? ON(C(X_S) / XBH, KX) : 0.0;
  rho[0] = muH * ON(SS, KS) * MOH * XBH;
  rho[1] = 0.0;
  rho[2] = muA * ON(C(S_NH), KNH) * ON(SO, KOA) * XBA;
  rho[3] = bH * XBH;
  rho[4] = bA * XBA;
  // The 0.001 lets uptake start while A_FOR is still 0.
  rho[5] = (C(A_FOR) + 0.001) * MFOR * XBH * MOH;
  rho[6] = kh * H * (etaH * OFF(SO, KOH) * MFOR + MOH) * XBH;
  // With S_S = 20 the switch turns on at 420 and off at 21.
  const double SW = ONCHOOH(SFOR, SS + 400.0, SS + 1.0, sw);
  // While the switch is on at MOH = 1, build-up and decay balance at A_FOR = 0.02 / 0.00001 =
  // 2000.
  rho[7] = SW * 0.02 * MOH - 0.00001 * C(A_FOR);
}

void FORMATE_IAWQ1(int N, const double* Y, double* DY, double T, double* Xp, const double* KLAp,
                   double CS, const double* P, double /*V*/, const double* /*FV*/, int NS) {
  const double Cs = CS > 0.0 ? CS : computed_oxygen_saturation(T);
  Matrix S;
  formate_stoichiometry(P, S);
  const auto X = one_based(Xp);
  const auto KLA = one_based(KLAp);
  for (int k = 1; k <= N; ++k) {
    const double* C = Y + int64_t{NS} * (k - 1);
    const auto D = one_based(DY + int64_t{NS} * (k - 1));
    double rho[kFormateProcesses];
    formate_rates(C, T, P, X(k), rho);
    X(N + k) = 0.0;
    for (int j = 0; j < kFormateProcesses; ++j) {
      // Stops at A_FOR, position 11, so positions 12 and 13 get no reaction term.
      for (int i = 1; i <= A_FOR; ++i)
        if (S[i - 1][j] != 0.0) D(i) += rho[j] * S[i - 1][j];
      // The oxygen coefficients are negative or 0, so subtracting makes the uptake a positive
      // number.
      X(N + k) -= rho[j] * S[S_O - 1][j];
    }
    D(S_O) += KLA(k) * (Cs - C[S_O - 1]);
  }
}

}  // namespace velda::engine
