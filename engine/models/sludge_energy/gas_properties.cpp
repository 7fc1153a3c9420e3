#include "models/sludge_energy/gas_properties.h"

#include <array>
#include <cmath>

namespace velda::engine {
namespace {

// cp = A + B·T + C·T² + D·T³ in J/(mol·K), T in K, and the molar mass in kg/mol.
struct Component {
  double A, B, C, D, M;
};
constexpr std::array<Component, 6> kComponents = {{
    {32.243, 1.9238e-3, 1.0555e-5, -3.596e-9, 0.018},  // H2O
    {31.15, -1.356e-2, 2.679e-5, -1.168e-8, 0.028},    // N2
    {19.795, 7.343e-2, -5.601e-5, 1.715e-8, 0.044},    // CO2
    {28.1, -3.68e-6, 1.745e-5, -1.065e-8, 0.032},      // O2
    {19.251, 5.2126e-2, 1.1974e-5, -1.132e-8, 0.016},  // CH4
    {27.143, 9.2738e-3, -1.381e-5, 7.6451e-9, 0.002},  // H2
}};

constexpr double kZeroCelsius = 273.15;
constexpr double kZeroCelsiusSquared = 74610.9225;  // 273.15²

// Water's vapour pressure in the Wagner form, mmHg.
constexpr double kCriticalTemperature = 647.35;  // K
constexpr double kCriticalPressure = 165971.8;   // mmHg
constexpr double kMmHgPerBar = 760.0 / 1.013;
constexpr double kMolarMassWater = 18.0;
constexpr double kBoilingDenominator = 0.1;  // mmHg, when the gas cannot hold the vapour

}  // namespace

double VENTH(double T, int I) {
  if (I < 1 || I > 6) return 0.0;
  const Component& c = kComponents[static_cast<size_t>(I - 1)];
  const double TK = T + kZeroCelsius;
  // Each power difference carries the factor TK - 273.15, so 0 °C gives exactly 0.
  const double d = TK - kZeroCelsius;
  const double TK2 = TK * TK;
  const double squares = d * (TK + kZeroCelsius);
  const double cubes = d * (TK2 + TK * kZeroCelsius + kZeroCelsiusSquared);
  const double dH = c.A * d + c.B / 2.0 * squares + c.C / 3.0 * cubes +
                    c.D / 4.0 * (TK2 + kZeroCelsiusSquared) * squares;
  return dH / c.M;
}

double HUMID(double T, double MW, double P) {
  if (T <= 0.0 || !(MW > 0.0)) return 0.0;
  const double Tr = (T + kZeroCelsius) / kCriticalTemperature;
  const double tau = 1.0 - Tr;
  if (!(tau >= 0.0)) return 0.0;
  const double tau3 = tau * tau * tau;
  const double pv = kCriticalPressure * std::exp((-7.76451 * tau + 1.45838 * std::pow(tau, 1.5) -
                                                  2.7758 * tau3 - 1.23303 * tau3 * tau3) /
                                                 Tr);
  const double Pt = P * kMmHgPerBar;
  if (Pt > pv) return pv / (Pt - pv) * kMolarMassWater / MW;
  return pv / kBoilingDenominator * kMolarMassWater / MW;
}

}  // namespace velda::engine
