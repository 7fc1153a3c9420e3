/*
 * Extends the ASM2d kinetics by an alkalinity balance. The base matrix is copied and given one
 * more row, derived from the charges of what each process converts; the base rates are computed
 * first and then scaled down where alkalinity runs short. A stage loop applies both and adds the
 * aeration, with a flag choosing between the two substrate variants.
 */
#include "models/asm_variants/asm2d_alk_kinetics.h"

#include <cstdint>
#include <initializer_list>

#include "common/one_based.h"
#include "models/asm2/asm2_components.h"
#include "models/asm2/asm2d_kinetics.h"

namespace velda::engine {
namespace {

using namespace asm2;
constexpr int S_ALK = kAsm2dAlkalinity;
// Copying the base matrix and letting asm2d_rates fill this model's rate array both depend on
// these sizes agreeing.
static_assert(kAsm2dComponents + 1 == kAsm2dAlkComponents && kAsm2dProcesses == kAsm2dAlkProcesses);

// The charge that poly-phosphate binds, per g P.
constexpr double kPolyPCharge = 0.016;

void kinetics(bool competing, int N, const double* Y, double* DY, double T, const double* KLAp,
              double* Xp, double DOSAT, const double* P, double V, const double* FVp, int NS) {
  // A DOSAT that is not a number fails this test too and gets the computed saturation.
  const double Cs = DOSAT > 0.0 ? DOSAT : computed_oxygen_saturation(T);
  const Asm2dAlkMatrix S = asm2d_alk_stoichiometry(P);
  const auto X = one_based(Xp);
  const auto KLA = one_based(KLAp);
  const auto FV = one_based(FVp);
  for (int i = 1; i <= N; ++i) {
    const double* C = Y + int64_t{NS} * (i - 1);
    const auto D = one_based(DY + int64_t{NS} * (i - 1));
    // C is a plain pointer counted from 0, while the component numbers start at 1.
    const double SO2 = C[S_O2 - 1];
    double rho[kAsm2dAlkProcesses];
    asm2d_alk_rates(C, T, P, competing, rho);
    double uptake = 0.0;
    for (int j = 1; j <= kAsm2dAlkProcesses; ++j) {
      for (int c = 1; c <= kAsm2dAlkComponents; ++c)
        if (S(c, j) != 0.0) D(c) += S(c, j) * rho[j - 1];
      uptake -= rho[j - 1] * S(S_O2, j);
    }
    X(N + i) = uptake;
    D(S_O2) += KLA(i) * (Cs - SO2);
    X(i) = KLA(i) * (Cs - SO2) * V * FV(i) * 0.001;
  }
}

}  // namespace

Asm2dAlkMatrix asm2d_alk_stoichiometry(const double* Pp) {
  const auto P = one_based(Pp);
  // The 17 columns are those of ASM2d, whose parameters 1 to 80 these share.
  const Asm2dMatrix base = asm2d_stoichiometry(Pp);
  Asm2dAlkMatrix S;
  for (int j = 1; j <= kAsm2dProcesses; ++j)
    for (int c = 1; c <= kAsm2dComponents; ++c) S(c, j) = base(c, j);
  // Must run after the copy, since it reads the finished nitrogen and acetate entries. Process 10
  // takes up one unit of acetate and so starts at +0.015625.
  for (int j = 1; j <= kAsm2dAlkProcesses; ++j)
    S(S_ALK, j) = (S(S_NH4, j) - S(S_NO3, j)) / 14.0 - S(S_A, j) * 0.015625;
  // The storage and poly-phosphate processes 10, 11, 12 and 16 are left out because their
  // phosphate is accounted for by the poly-phosphate charge below.
  for (int j : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 15, 18, 19, 20, 21})
    S(S_ALK, j) -= 1.5 * S(S_PO4, j) / 31.0;
  // Subtracting keeps the acetate term: with P(65) = 0.4 the entry becomes 0.015625 - 0.0064 =
  // 0.009225. Process 12 likewise keeps its nitrate term.
  S(S_ALK, 10) -= kPolyPCharge * P(65);
  S(S_ALK, 11) = kPolyPCharge;
  S(S_ALK, 12) += kPolyPCharge;
  S(S_ALK, 16) = -kPolyPCharge;
  S(S_ALK, 17) = -kPolyPCharge;
  return S;
}

void asm2d_alk_rates(const double* C, double T, const double* Pp, bool competing,
                     double rho[kAsm2dAlkProcesses]) {
  const auto P = one_based(Pp);
  // The ASM2d rates, each growth, storage, nitrification and redissolution rate then
  // limited by the alkalinity left.
  asm2d_rates(C, T, Pp, competing, rho);
  const double SALK = C[S_ALK - 1];
  const double heterotrophs = ON(SALK, P(81)), pao = ON(SALK, P(82)), autotrophs = ON(SALK, P(83)),
               redissolution = ON(SALK, P(84));
  const auto R = one_based(rho);
  // Hydrolysis, lysis and precipitation stay unlimited. The check is repeated because the
  // alkalinity factor can itself make a rate that is not a number.
  for (int j = 4; j <= 8; ++j) R(j) = rate_or_zero(R(j) * heterotrophs);
  for (int j = 10; j <= 14; ++j) R(j) = rate_or_zero(R(j) * pao);
  R(18) = rate_or_zero(R(18) * autotrophs);
  R(21) = rate_or_zero(R(21) * redissolution);
}

void IAWQ2D_ALK(int N, const double* Y, double* DY, double T, const double* KLA, double* X,
                double DOSAT, const double* P, double V, const double* FV, int NS) {
  kinetics(false, N, Y, DY, T, KLA, X, DOSAT, P, V, FV, NS);
}

void IAWQ2W_ALK(int N, const double* Y, double* DY, double T, const double* KLA, double* X,
                double DOSAT, const double* P, double V, const double* FV, int NS) {
  kinetics(true, N, Y, DY, T, KLA, X, DOSAT, P, V, FV, NS);
}

}  // namespace velda::engine
