#include "models/asm_variants/benchmark_kinetics.h"

#include <cmath>
#include <cstdint>

#include "common/one_based.h"
#include "common/smooth_switch.h"
#include "models/asm/asm1_kinetics.h"
#include "models/asm/switching.h"

namespace velda::engine {
namespace {

enum BenchmarkComponent { S_I = 1, S_S, X_I, X_S, X_BH, X_BA, S_O, S_NO, S_NH, S_ND, X_ND };

double at_temperature(double k15, double theta, double T) {
  return k15 * std::exp(theta * (T - 15.0));
}

struct BenchmarkConstants {
  double muH, muA, bH, bA, ka, kh, KX;
  double KS, KOH, KNO, KNH, KOA, YH, YA, etaG, etaH;
};

BenchmarkConstants constants(const double* Pp, double T) {
  const auto P = one_based(Pp);
  BenchmarkConstants c{};
  c.muH = at_temperature(P(1), P(2), T);
  c.muA = at_temperature(P(3), P(4), T);
  c.bH = at_temperature(P(5), P(6), T);
  c.bA = at_temperature(P(7), P(8), T);
  c.ka = at_temperature(P(9), P(10), T);
  c.kh = at_temperature(P(11), P(12), T);
  c.KX = at_temperature(P(18), P(19), T);
  c.KS = P(13);
  c.KOH = P(14);
  c.KNO = P(15);
  c.KNH = P(16);
  c.KOA = P(17);
  c.YH = P(20);
  c.YA = P(21);
  c.etaG = P(22);
  c.etaH = P(23);
  return c;
}

// The benchmark tests only for absent biomass (XBH not above 0), and its organic nitrogen
// goes with the substrate as the substrate runs out (carried_rate); negative
// concentrations inside the switches count as 0 (ON and OFF do that).
// Its heterotrophs build their cells' nitrogen from ammonia with no term for it: a tank
// whose substrate outlasts its ammonia took the ammonia below 0 (-4.6 g/m3 in a new
// works' lane fed the dry-weather profile from the benchmark's start). Their growths
// take the ammonia's share (uptake_share), which is 1 from a hundredth of KNH on, so the
// benchmark's own runs, whose ammonia never comes near that, are the same to the bit.
void rates(const OneBased<const double> C, const BenchmarkConstants& k,
           double rho[kBenchmarkProcesses]) {
  const double XBH = C(X_BH);
  const double MS = ON(C(S_S), k.KS);
  const double MOH = ON(C(S_O), k.KOH);
  const double IOH = OFF(C(S_O), k.KOH);
  const double MNO = ON(C(S_NO), k.KNO);
  const double MX = XBH > 0.0 ? ON(C(X_S) / XBH, k.KX) : 0.0;
  const double nutrient = uptake_share(C(S_NH), k.KNH);
  rho[0] = k.muH * MS * MOH * XBH * nutrient;
  rho[1] = k.muH * MS * IOH * MNO * k.etaG * XBH * nutrient;
  rho[2] = k.muA * ON(C(S_NH), k.KNH) * ON(C(S_O), k.KOA) * C(X_BA);
  rho[3] = k.bH * XBH;
  rho[4] = k.bA * C(X_BA);
  rho[5] = k.ka * C(S_ND) * XBH;
  rho[6] = k.kh * MX * (MOH + k.etaH * IOH * MNO) * XBH;
  rho[7] = carried_rate(rho[6], C(X_ND), C(X_S));
}

}  // namespace

void benchmark_rates(const double* C, double T, const double* P, double rho[kBenchmarkProcesses]) {
  rates(one_based(C), constants(P, T), rho);
}

void BIAWQ1(int N, const double* Y, double* DY, double T, double* Xp, const double* Ap, double CSAT,
            const double* P, double V, const double* FVp, int stride) {
  const double Cs = CSAT > 0.0 ? CSAT : computed_oxygen_saturation(T);
  const BenchmarkConstants k = constants(P, T);
  // The benchmark's matrix is the plant ASM1 matrix: same processes, same entries.
  const Asm1Matrix S = asm1_stoichiometry(P);
  const auto X = one_based(Xp);
  const auto A = one_based(Ap);
  const auto FV = one_based(FVp);
  for (int s = 1; s <= N; ++s) {
    const auto C = one_based(Y + int64_t{stride} * (s - 1));
    const auto D = one_based(DY + int64_t{stride} * (s - 1));
    double rho[kBenchmarkProcesses];
    rates(C, k, rho);
    double uptake = 0.0;
    for (int p = 1; p <= kBenchmarkProcesses; ++p) {
      for (int c = S_S; c <= X_ND; ++c) {
        if (S(c, p) != 0.0) D(c) += S(c, p) * rho[p - 1];
      }
      uptake -= S(S_O, p) * rho[p - 1];
    }
    X(N + s) = uptake;
    X(2 * N + s) = (1.0 - k.YH) / (2.86 * k.YH) * rho[1];
    X(3 * N + s) = (1.0 - k.YH) / k.YH * rho[0];
    X(4 * N + s) = (4.57 - k.YA) / k.YA * rho[2] / 4.57;
    D(S_O) += A(s) * (Cs - C(S_O));
    X(s) = FV(s) * V * (Cs - C(S_O)) * A(s) * 0.001;
  }
}

}  // namespace velda::engine
