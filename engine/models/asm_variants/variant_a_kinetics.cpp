#include "models/asm_variants/variant_a_kinetics.h"

#include <cstdint>

#include "common/one_based.h"
#include "models/asm/asm1_kinetics.h"
#include "models/asm_variants/benchmark_kinetics.h"

namespace velda::engine {
namespace {

enum Component { S_I = 1, S_S, X_I, X_S, X_BH, X_BA, S_O, S_NO, S_NH, S_ND, X_ND, S_NI, X_NI };

}  // namespace

VariantAMatrix variant_a_stoichiometry(const double* Pp) {
  // ASM1's matrix, and the nitrogen of the inert decay products into X_NI.
  const Asm1Matrix asm1 = asm1_stoichiometry(Pp);
  VariantAMatrix S;
  for (int p = 1; p <= kVariantAProcesses; ++p)
    for (int c = S_S; c <= X_ND; ++c) S(c, p) = asm1(c, p);
  const auto P = one_based(Pp);
  const double iXP = P(25), fP = P(26);
  S(X_NI, 4) = fP * iXP;
  S(X_NI, 5) = fP * iXP;
  return S;
}

void IAWQ1A(int N, const double* Y, double* DY, double T, double* Xp, const double* KLAp, double CS,
            const double* P, double V, const double* FVp, int stride) {
  // A saturation that is not a number is used as given.
  const double Cs = CS > 0.0 || CS != CS ? CS : computed_oxygen_saturation(T);
  const VariantAMatrix S = variant_a_stoichiometry(P);
  const auto X = one_based(Xp);
  const auto KLA = one_based(KLAp);
  const auto FV = one_based(FVp);
  for (int s = 1; s <= N; ++s) {
    const auto C = one_based(Y + int64_t{stride} * (s - 1));
    const auto D = one_based(DY + int64_t{stride} * (s - 1));
    // The rate expressions and guards are the benchmark's: the same ASM1 processes.
    double rho[kVariantAProcesses];
    benchmark_rates(C.data(), T, P, rho);
    double uptake = 0.0;
    for (int p = 1; p <= kVariantAProcesses; ++p) {
      for (int c = S_I; c <= X_NI; ++c) {
        if (S(c, p) != 0.0) D(c) += rho[p - 1] * S(c, p);
      }
      uptake -= rho[p - 1] * S(S_O, p);
    }
    X(N + s) = uptake;
    D(S_O) += KLA(s) * (Cs - C(S_O));
    X(s) = KLA(s) * (Cs - C(S_O)) * V * FV(s) * 0.001;
  }
}

}  // namespace velda::engine
