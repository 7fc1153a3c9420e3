/*
 * Closed-form correlations that share no state; the rise velocity blends two flow regimes, one
 * governed by the water's viscosity and the other by its surface tension, both taken at T.
 */
#include "models/sludge_processing/bubble_floc.h"

#include <cmath>

#include "numeric/water_properties.h"

namespace velda::engine {
namespace {

constexpr double kCreepingLimit = 0.0007;  // m
constexpr double kWaveLimit = 0.0014;      // m
constexpr double kSecondsPerHour = 3600.0;
constexpr double kMolarVolume = 22.414;  // litres per mole at 273.15 K and 1 atm

double creeping(double g, double d2, double gas, double liquid, double T) {
  return g * (liquid - gas) * d2 / (18.0 * WATER::Viscosity(T));
}
double wave(double halfGD, double d, double liquid, double T) {
  return std::sqrt(halfGD + 2.0 * WATER::SurfaceTension(T) / (liquid * d));
}

}  // namespace

double LAGVANKAR(double y, double s) {
  const double mm = 0.001 * s;
  // The two laws almost meet at 1.4 mm, each adding about 3.10 to y; a zero diameter gives
  // infinity.
  return mm >= 1.4 ? y + 3.33 * std::pow(mm, -0.216) : y + 3.92 * std::pow(mm, -0.698);
}

double RISERATES(double g, double d, double gasDensity, double liquidDensity, double T) {
  double v;
  if (d <= kCreepingLimit) {
    v = creeping(g, d * d, gasDensity, liquidDensity, T);
  } else if (d >= kWaveLimit) {
    v = wave(0.5 * g * d, d, liquidDensity, T);
  } else {
    const double vs = creeping(g, kCreepingLimit * kCreepingLimit, gasDensity, liquidDensity, T);
    // Half of g times 1.4 mm equals g times 0.7 mm, so the creeping limit serves here as halfGD.
    const double vw = wave(g * kCreepingLimit, kWaveLimit, liquidDensity, T);
    // At 1.05 mm the weight is 0.35 / 0.7 = 0.5, midway between both end velocities.
    v = vs + (1000.0 * d - 0.7) * (vw - vs) / 0.7;
  }
  return v * kSecondsPerHour;
}

double IDEALGASDENSITY(double M, double TK, double P) {
  return M / (kMolarVolume * (TK / 273.15) / P);
}

double NRICHMENT(double T) { return ((8e-9 * T - 3e-5) * T + 0.000635) * T + 0.88904; }

}  // namespace velda::engine
