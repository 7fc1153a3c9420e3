#include "models/metals/metal_kinetics.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "common/one_based.h"
#include "models/asm2/asm2_components.h"
#include "models/asm2/asm2d_kinetics.h"

namespace velda::engine {
namespace {

using namespace asm2;

// Sorption is computed at a neutral pH.
constexpr double kSorptionPH = 7.0;

constexpr int dissolved(int m) { return 3 * m + 15; }
constexpr int sorbed(int m) { return 3 * m + 16; }

double inhibition(const double* Cp, const double* K) {
  const auto C = one_based(Cp);
  const double tss = C(X_TSS);
  if (!(tss > 0.0)) return 1.0;
  double sum = 0.0;
  for (int m = 1; m <= kMetals; ++m) sum += (C(dissolved(m)) + C(sorbed(m))) / tss / K[m - 1];
  return 1.0 / (1.0 + sum);
}

}  // namespace

const MetalCoefficients& METALCOEFFICIENTS() {
  static const MetalCoefficients c{
      {0.0675, 0.019, 0.0675, 0.045},     {0.02, 0.019, 0.0016, 0.033},
      {112.4, 58.93, 58.71, 65.38},       {3.9, 4.3, 4.1, 5.0},
      {191.08, 100.181, 99.807, 111.146}, {269.76, 141.432, 140.904, 156.912}};
  return c;
}

double KA(double T, double pH, double logK1, double MW) {
  const double lg = 7.2775 + 0.21 * pH + 0.1285 * logK1 - 1848.2 / (T + 273.15);
  return std::pow(10.0, lg) * 60.0 / (MW * 1000.0);
}

double KD(double T, double pH, double logK1, double MW) {
  const double lg = 1.0635 - 0.0892 * pH + 0.0632 * logK1 - 343.76 / (T + 273.15);
  return std::pow(10.0, lg) * 60.0 / (MW * 1000.0);
}

double RATE(double T, int m, const double* Cp) {
  const auto C = one_based(Cp);
  const MetalCoefficients& mc = METALCOEFFICIENTS();
  const double tss = C(X_TSS);
  if (!(tss > 0.0)) return 0.0;
  const double ka = KA(T, kSorptionPH, mc.LOGK1[m - 1], mc.MW[m - 1]);
  const double kd = KD(T, kSorptionPH, mc.LOGK1[m - 1], mc.MW[m - 1]);
  const double gamma = C(sorbed(m)) / tss;
  return (ka * C(dissolved(m)) * (mc.SGAMMA[m - 1] - gamma) - kd * gamma) * tss;
}

double INHIBHET(const double* C) { return inhibition(C, METALCOEFFICIENTS().KIHET); }
double INHIBAUT(const double* C) { return inhibition(C, METALCOEFFICIENTS().KIAUT); }

void MET_IAWQ2W(int N, const double* Y, double* DY, double T, const double* KLAp, double* Xp,
                double DOSAT, const double* P, double V, const double* FVp, int NC) {
  if (N < 1) return;
  const double Cs = DOSAT > 0.0 ? DOSAT : computed_oxygen_saturation(T);
  // The 21 processes of the ASM2d kinetics, variant W; the sorption rows follow.
  const Asm2dMatrix S = asm2d_stoichiometry(P);
  const auto X = one_based(Xp);
  const auto KLA = one_based(KLAp);
  const auto FV = one_based(FVp);
  for (int i = 1; i <= N; ++i) {
    const double* c = Y + int64_t{NC} * (i - 1);
    const auto C = one_based(c);
    const auto D = one_based(DY + int64_t{NC} * (i - 1));
    double rho[kAsm2dProcesses];
    asm2d_rates(c, T, P, true, rho);
    const double het = INHIBHET(c), aut = INHIBAUT(c);
    for (int j : {4, 5, 6, 7, 8, 10, 11, 12, 13, 14}) rho[j - 1] *= het;
    for (int j : {18, 19}) rho[j - 1] *= aut;
    double uptake = 0.0;
    for (int j = 1; j <= kAsm2dProcesses; ++j) {
      for (int k = 1; k <= kAsm2dComponents; ++k)
        if (S(k, j) != 0.0) D(k) += S(k, j) * rho[j - 1];
      uptake -= rho[j - 1] * S(S_O2, j);
    }
    for (int m = 1; m <= kMetals; ++m) {
      const double r = RATE(T, m, c);
      D(dissolved(m)) -= r;
      D(sorbed(m)) += r;
    }
    const double SO2 = C(S_O2);
    X(N + i) = uptake;
    D(S_O2) += KLA(i) * (Cs - SO2);
    X(i) = KLA(i) * (Cs - SO2) * V * FV(i) * 0.001;
  }
}

}  // namespace velda::engine
