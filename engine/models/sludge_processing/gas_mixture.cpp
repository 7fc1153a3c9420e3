/*
 * Estimates transport properties of a six-component gas from critical constants and composition.
 * The viscosity is found for each pure gas first and then blended pair by pair; the conductivity
 * builds on that viscosity together with the molar mass and heat capacity from gas_enthalpy.h. The
 * array forms hold the work for viscosity and conductivity, and the six-number forms pack their
 * arguments and call them.
 */
#include "models/sludge_processing/gas_mixture.h"

#include <cmath>

#include "models/sludge_energy/gas_enthalpy.h"

namespace velda::engine {
namespace {

constexpr double kZeroCelsius = 273.15;
constexpr double kMolarVolume = 22.414;  // m3/kmol at 273.15 K and 1 atm
constexpr double kBarPerAtmosphere = 1.013;
constexpr double kEucken = 10.4;

// Critical temperature (K), critical pressure (bar) and molar mass of each component.
struct Critical {
  double TC, PC, MW;
};
// The rows must keep the order of GasAmounts, because one index reads both.
constexpr std::array<Critical, 6> kCritical = {{
    {126.2, 33.9, 28.0},   // N2
    {154.6, 50.5, 32.0},   // O2
    {304.2, 73.8, 44.0},   // CO2
    {430.8, 78.8, 64.0},   // SO2
    {647.3, 220.5, 18.0},  // H2O
    {190.6, 46.0, 16.0},   // CH4
}};

}  // namespace

double GASDENS(double T, double P, double M) {
  // Volume of one kmol at T and P. At 0 °C and 1 atm it is 22.414 m3, so M = 28 gives 1.249 kg/m3.
  const double V = kMolarVolume * (T + kZeroCelsius) / kZeroCelsius / P;
  return M > 0.0 ? M / V : 0.0;
}

double GASVISC(double T, double, const GasAmounts& x) {
  const double TK = T + kZeroCelsius;
  std::array<double, 6> eta{};
  for (size_t i = 0; i < kCritical.size(); ++i) {
    const Critical& c = kCritical[i];
    const double Tr = TK / c.TC;
    const double f = 4.61 * std::pow(Tr, 0.618) - 2.04 * std::exp(-0.449 * Tr) +
                     1.94 * std::exp(-4.058 * Tr) + 0.1;
    // The correlation wants the critical pressure in atmospheres, hence the division of the
    // tabulated bar.
    const double xi =
        std::pow(c.TC / (std::pow(c.MW, 3) * std::pow(c.PC / kBarPerAtmosphere, 4)), 1.0 / 6.0);
    eta[i] = f / xi;  // micropoise
  }
  double mixture = 0.0;
  for (size_t i = 0; i < kCritical.size(); ++i) {
    // The skip also keeps an all-zero composition from dividing 0 by 0; the result is then 0.
    if (x[i] == 0.0) continue;  // a component that is absent adds nothing
    const double Mi = kCritical[i].MW;
    double S = 0.0;
    for (size_t j = 0; j < kCritical.size(); ++j) {
      const double Mj = kCritical[j].MW;
      const double root = 1.0 + std::sqrt(eta[i] / eta[j] * std::sqrt(Mj / Mi));
      // For j = i the weight is 2 * 2 / sqrt(16) = 1, so a pure gas keeps its own viscosity.
      S += x[j] * root * root / std::sqrt(8.0 * (1.0 + Mi / Mj));
    }
    mixture += x[i] * eta[i] / S;
  }
  return 0.001 * mixture;
}

double GASMW(const GasAmounts& x) { return GASMW(x[0], x[1], x[2], x[3], x[4], x[5]); }
double GASCP(double T, const GasAmounts& x) { return GASCP(T, x[0], x[1], x[2], x[3], x[4], x[5]); }
double GASENTHALPY(double T, const GasAmounts& x) {
  return GASENTHALPY(T, x[0], x[1], x[2], x[3], x[4], x[5]);
}

double GASTHERMALCOND(double T, double P, const GasAmounts& x) {
  const double M = GASMW(x);
  // The test on M comes before the division by it, so an empty gas answers 0.
  return M > 0.0 ? GASVISC(T, P, x) * (kEucken / M + GASCP(T, x)) : 0.0;
}

double GASVISC(double T, double P, double xN2, double xO2, double xCO2, double xSO2, double xH2O,
               double xCH4) {
  return GASVISC(T, P, GasAmounts{xN2, xO2, xCO2, xSO2, xH2O, xCH4});
}
double GASTHERMALCOND(double T, double P, double xN2, double xO2, double xCO2, double xSO2,
                      double xH2O, double xCH4) {
  return GASTHERMALCOND(T, P, GasAmounts{xN2, xO2, xCO2, xSO2, xH2O, xCH4});
}

}  // namespace velda::engine
