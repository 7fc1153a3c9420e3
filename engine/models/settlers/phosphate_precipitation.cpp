#include "models/settlers/phosphate_precipitation.h"

#include <cmath>

#include "common/one_based.h"

namespace velda::engine {

void ASM2PREM(double F, double C, double D, double V, const double* Kp, const double* Xp,
              double* DXp) {
  const OneBased<const double> K(Kp), X(Xp);
  const auto DX = one_based(DXp);
  const double dose = D > 0.0 ? D * C / V : -D * F / V;
  // The metal dosed is hydroxide, solids gram for gram; K5 weighs the hydroxide that a
  // gram of phosphate binds, not the dose.
  DX(3) += dose;
  DX(1) += dose;
  const double T = X(6);
  const double r1 = K(1) * std::exp(K(2) * (T - 20.0)) * X(2) * X(3);
  const double r2 = K(3) * std::exp(K(4) * (T - 20.0)) * X(4);
  DX(2) += r2 - r1;
  DX(3) -= K(5) * (r1 - r2);
  DX(4) += K(6) * (r1 - r2);
  DX(5) += K(7) * r1 + K(8) * r2;
  DX(1) += (K(6) - K(5)) * (r1 - r2);
}

}  // namespace velda::engine
