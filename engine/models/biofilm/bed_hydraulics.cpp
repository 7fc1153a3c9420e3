#include "models/biofilm/bed_hydraulics.h"

#include <algorithm>
#include <cmath>

#include "models/biofilm/settling_velocity.h"
#include "numeric/water_properties.h"

namespace velda::engine {

double head_loss_exponent(double Re) { return Re > 9.97 ? 0.7 * std::log10(Re) + 0.301 : 1.0; }

double bed_head_loss(double v, double dp, double Depth, double eps0, double a, double LF) {
  const double Re = dp * v / 1e-6;
  const double CD = Re > 0.0 ? 400.0 / Re : 400.0;
  const double n = head_loss_exponent(Re);
  double eps = eps0 - a * LF;
  if (eps > 1.0) return 0.0;
  // A film that fills the pores still leaves a trickle of porosity, not a division by 0.
  eps = std::max(eps, kLeastBedPorosity);
  return (v * v / 19.62) * (Depth / dp) * CD * std::pow(1.0 - eps, 3.0 - n) /
         (std::pow(0.7, 3.0 - n) * eps * eps * eps);
}

BedExpansion bed_expansion(double v, double dp, double rhoP, double eps0, double PackedDepth,
                           double Depth, double Diameter, double T) {
  const BedExpansion settled{Depth, Depth * eps0 / PackedDepth};
  if (rhoP - 1000.0 <= 0.0 || v <= 0.0) return settled;
  const double mu = WATER::Viscosity(std::clamp(T, 1.0, 99.0));
  const double vt = STOKES(dp, rhoP, 1000.0, mu);
  const double n = 4.7;
  // As the bed has always expanded: the particle's own velocity to the power -dp/Diameter.
  const double vi = std::pow(vt, -dp / Diameter);
  const double X = std::pow(v / vi, 1.0 / n);
  const double m = 2.2 * n + 8.0 * dp / Diameter;
  const double eps = eps0 + (1.0 - eps0) * std::pow(X, m) * std::exp(2.1 * n * (1.0 - X));
  const double H = PackedDepth * (1.0 - eps0) / (1.0 - eps);
  if (H > Depth) return settled;
  return {H, eps};
}

}  // namespace velda::engine
