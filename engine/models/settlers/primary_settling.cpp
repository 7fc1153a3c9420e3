/*
 * Turns a tank's parameters and a stage's solids into the shares, stage sizes, settling rate and
 * sludge flow used for both derivatives and outlets, each result depending on the arguments alone.
 */
#include "models/settlers/primary_settling.h"

#include <cmath>

#include "models/asm/whole_number.h"

namespace velda::engine {
namespace {

constexpr int kVolSState = 6, kNonVolSState = 7;

}  // namespace

PrimaryLayout primary_layout(const OneBased<const double> P) {
  PrimaryLayout L;
  int next = kStandardDeterminands + 1;
  for (int j = 1; j <= kStandardDeterminands; ++j) {
    if (!ISSOL(j)) continue;
    double share = P(8);                 // VolS and the volatile particulate fractions
    if (j == 4 || j == 5) share = P(7);  // PartBOD, PartInertCOD
    else if (j == 7) share = P(9);       // NonVolS
    else if (j == 11 || (j >= 40 && j <= 42)) share = P(10);  // PartOrgN, xndon, xpo4, xndpo4
    L.share[j] = share;
    L.nonSettleable[j] = next++;
  }
  return L;
}

PrimaryGeometry primary_geometry(const OneBased<const double> P) {
  const int32_t N = whole_number(P(1));
  return {N, P(2) / N, P(3) / N};
}

double stage_settling_rate(const OneBased<const double> C, const OneBased<const double> P,
                           double A) {
  const double X = C(kVolSState) + C(kNonVolSState);
  // The negated test also stops a NaN, and a negative sum does not reach pow. At X = 1000 g/m3 the
  // power is 1, so the rate is A P4 (1 - P6).
  if (!(X > 0.0)) return 0.0;
  return A * P(4) * std::pow(0.001 * X, P(5)) * (1.0 - P(6));
}

double primary_sludge_flow(double settledSolids, double sludgeSolids, double feedSolids,
                           double Qin) {
  const double denominator = sludgeSolids - feedSolids;
  double Qs = settledSolids == 0.0 && denominator == 0.0 ? 0.0 : settledSolids / denominator;
  // Settled solids over a zero denominator give infinity, which the upper limit turns into Qin.
  if (Qs < 0.0) Qs = Qin;
  else if (Qs > Qin) Qs = Qin;
  return Qs;
}

}  // namespace velda::engine
