#include "models/sludge_energy/gas_enthalpy.h"

#include <array>
#include <cstddef>

namespace velda::engine {
namespace {

// Ideal-gas heat capacity cp = a + b·T + c·T² + d·T³ in J/(mol·K), T in K, per
// component in the order N2, O2, CO2, SO2, H2O, CH4.
struct HeatCapacity {
  double a, b, c, d;
};
constexpr std::array<HeatCapacity, 6> kCP = {{
    {31.14, -0.01356, 2.679e-5, -1.168e-8},   // N2
    {28.106, -3.68e-6, 1.745e-5, -1.065e-8},  // O2
    {19.795, 0.07343, -5.601e-5, 1.715e-8},   // CO2
    {23.852, 0.06698, -4.961e-5, 1.328e-8},   // SO2
    {32.243, 0.001923, 1.055e-5, -3.596e-9},  // H2O
    {19.251, 0.05212, 1.197e-5, -1.131e-8},   // CH4
}};

constexpr double kZeroCelsius = 273.15;
constexpr double kZeroCelsiusCubed = 20379973.480874997;  // 273.15³
constexpr double kZeroCelsiusSquared = 74610.9225;        // 273.15²

}  // namespace

double GASMW(double xN2, double xO2, double xCO2, double xSO2, double xH2O, double xCH4) {
  return 28.0 * xN2 + 32.0 * xO2 + 44.0 * xCO2 + 64.0 * xSO2 + 18.0 * xH2O + 16.0 * xCH4;
}

double GASENTHALPY(double T, double xN2, double xO2, double xCO2, double xSO2, double xH2O,
                   double xCH4) {
  // The integral of cp from 273.15 K to T + 273.15 K, with the powers taken as
  // differences to the reference so that nothing cancels near 0 °C.
  const double TK = T + kZeroCelsius;
  const double D1 = T;
  const double D2 = (TK + kZeroCelsius) * T;               // TK² − 273.15²
  const double D3 = TK * TK * TK - kZeroCelsiusCubed;      // TK³ − 273.15³
  const double D4 = (TK * TK + kZeroCelsiusSquared) * D2;  // TK⁴ − 273.15⁴
  const std::array<double, 6> x = {xN2, xO2, xCO2, xSO2, xH2O, xCH4};
  double sum = 0.0;
  for (std::size_t i = 0; i < kCP.size(); ++i) {
    const HeatCapacity& g = kCP[i];
    const double h = g.a * D1 + g.b * D2 * 0.5 + g.c * D3 / 3.0 + g.d * D4 * 0.25;  // J/mol
    sum += x[i] * h;
  }
  const double M = GASMW(xN2, xO2, xCO2, xSO2, xH2O, xCH4);
  return M > 0.0 ? sum * 0.001 / M : 0.0;
}

double GASCP(double T, double xN2, double xO2, double xCO2, double xSO2, double xH2O, double xCH4) {
  const double TK = T + kZeroCelsius;
  const std::array<double, 6> x = {xN2, xO2, xCO2, xSO2, xH2O, xCH4};
  double sum = 0.0;
  for (std::size_t i = 0; i < kCP.size(); ++i) {
    const HeatCapacity& g = kCP[i];
    sum += x[i] * (g.a + TK * (g.b + TK * (g.c + g.d * TK)));  // J/(mol·K)
  }
  const double M = GASMW(xN2, xO2, xCO2, xSO2, xH2O, xCH4);
  return M > 0.0 ? sum * 0.001 / M : 0.0;
}

}  // namespace velda::engine
