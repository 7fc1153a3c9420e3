#include "models/aox/aox_kinetics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "common/one_based.h"
#include "models/aox/aox_properties.h"
#include "models/asm/asm1_kinetics.h"
#include "numeric/water_properties.h"

namespace velda::engine {
namespace {

enum { kPhosphate = 12, kDegradableHalogen = 14, kFirstChlorinated = 16 };

// The block in the ASM1 kinetics' order, whose heterotrophic decay and autotrophic
// growth change places.
std::array<double, kAsm1Parameters> asm1_order(const double* Pp) {
  const auto P = one_based(Pp);
  std::array<double, kAsm1Parameters> K{};
  for (int k = 1; k <= kAsm1Parameters; ++k) K[k - 1] = P(k);
  K[2] = P(5), K[3] = P(6);  // muA and its theta
  K[4] = P(3), K[5] = P(4);  // bH and its theta
  return K;
}

// Phosphate released (positive) or taken up by each process: 0.05 per unit of biomass,
// 0.005 per unit of XS and 0.00035 per unit of SS.
std::array<double, kAsm1Processes> phosphate_column(const double* Pp) {
  const auto P = one_based(Pp);
  const double YH = P(20), fP = P(26);
  const double growth = 0.00035 / YH - 0.05, decay = 0.05 - 0.005 * (1.0 - fP);
  return {growth, growth, -0.05, decay, decay, 0.0, 0.00465, 0.0};
}

}  // namespace

void AOX_IAWQ1(int N, const double* Y, double* DY, double T, double* Xp, const double* KLAp,
               double CS, const double* P, double VT, const double* FV, int NS) {
  const std::array<double, kAsm1Parameters> K = asm1_order(P);
  IAWQ1(N, Y, DY, T, Xp, KLAp, CS, K.data(), VT, FV, NS);

  const std::array<double, kAsm1Processes> phosphate = phosphate_column(P);
  const auto KLA = one_based(KLAp);
  const double oxygenDiffusivity = DIFF_O2(15.0);
  for (int J = 1; J <= N; ++J) {
    const double* block = Y + int64_t{NS} * (J - 1);
    const auto C = one_based(block);
    const auto D = one_based(DY + int64_t{NS} * (J - 1));
    double rho[kAsm1Processes];
    asm1_rates(block, T, K.data(), rho);
    // A depleted phosphate only gains from the processes that release it.
    double dP = 0.0;
    for (int p = 0; p < kAsm1Processes; ++p)
      dP += (C(kPhosphate) > 0.0 ? phosphate[p] : std::max(phosphate[p], 0.0)) * rho[p];
    D(kPhosphate) += dP;

    D(kDegradableHalogen) -= kAoxDecay * C(kDegradableHalogen);
    if (!(C(kDegradableHalogen) > 0.0)) continue;
    for (int i = kFirstChlorinated; i <= NS - 1; ++i) D(i) -= kAoxDecay * C(i);
    // The transfer coefficient of every compound at this stage's aeration; the lane
    // strips nothing with it.
    for (int k = 1; k <= kAoxCompounds; ++k) {
      set_aox_transfer_coefficient(k, KLA(J) * std::sqrt(aox_compound(k).D / oxygenDiffusivity));
    }
  }
}

}  // namespace velda::engine
