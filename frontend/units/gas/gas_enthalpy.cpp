#include "units/gas/gas_enthalpy.h"

#include <array>
#include <stdexcept>

namespace velda::frontend {

namespace {

struct HeatCapacity {
    double A, B, C, D;
    double molarMass;  // kg/mol
};

// Published ideal-gas heat-capacity polynomials (J/(mol K), T in kelvin), by component number.
constexpr std::array<HeatCapacity, 6> Components = {{
    {32.243, 0.0019238, 1.0555E-05, -3.596E-09, 0.018},  // water vapour
    {31.15, -0.01356, 2.679E-05, -1.168E-08, 0.028},     // nitrogen
    {19.795, 0.07343, -5.601E-05, 1.715E-08, 0.044},     // carbon dioxide
    {28.1, -3.68E-06, 1.745E-05, -1.065E-08, 0.032},     // oxygen
    {19.251, 0.052126, 1.1974E-05, -1.132E-08, 0.016},   // methane
    {27.143, 0.0092738, -1.381E-05, 7.6451E-09, 0.002},  // hydrogen
}};

constexpr double ZeroCelsius = 273.15;
constexpr double LatentHeatOfWater = 2513000;  // J/kg of vapour

}  // namespace

double VaporEnthalpy(float t, int component)
{
    if (component < 1 || component > static_cast<int>(Components.size()))
        throw std::out_of_range("gas component " + std::to_string(component) + " is outside 1 to 6");
    const HeatCapacity& c = Components[static_cast<std::size_t>(component - 1)];
    const double T = static_cast<double>(t) + ZeroCelsius;
    const double T0 = ZeroCelsius;
    const double h = c.A * (T - T0) + 0.5 * c.B * (T - T0) * (T + T0) + c.C / 3 * (T * T * T - T0 * T0 * T0) +
                     0.25 * c.D * (T * T + T0 * T0) * (T - T0) * (T + T0);
    return h / c.molarMass;
}

float GasEnthalpy(float temperature, float CO2, float CH4, float H2, float H2O, float N2, float O2)
{
    using namespace gas_component;
    const double numerator =
        44.0 * CO2 * VaporEnthalpy(temperature, CarbonDioxide) + 16.0 * CH4 * VaporEnthalpy(temperature, Methane) +
        2.0 * H2 * VaporEnthalpy(temperature, Hydrogen) +
        18.0 * H2O * (VaporEnthalpy(temperature, Water) + LatentHeatOfWater) +
        28.0 * N2 * VaporEnthalpy(temperature, Nitrogen) + 32.0 * O2 * VaporEnthalpy(temperature, Oxygen);
    const float denominator =
        static_cast<float>(44.0 * CO2 + 16.0 * CH4 + 2.0 * H2 + 18.0 * H2O + 28.0 * N2 + 32.0 * O2);
    if (denominator == 0)
        return 0;
    return static_cast<float>(numerator / denominator);
}

}  // namespace velda::frontend
