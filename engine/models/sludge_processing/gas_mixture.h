#pragma once
// Density, viscosity and thermal conductivity of a gas mixture of up to six components,
// beside its molar mass, heat capacity and enthalpy (models/sludge_energy/gas_enthalpy.h).
// The composition is six amounts in the order N2, O2, CO2, SO2, H2O, CH4; callers pass
// mole fractions that sum to 1.

#include <array>

namespace velda::engine {

using GasAmounts = std::array<double, 6>;

// Density (kg/m3) of a gas of mean molar mass M (kg/kmol) at T °C and P atm; 0 when M
// is not positive.
double GASDENS(double T, double P, double M);
// Mixture viscosity in millipoise (Thodos for each gas, Wilke's rule for the mixture).
// P is not read.
double GASVISC(double T, double P, double xN2, double xO2, double xCO2, double xSO2, double xH2O,
               double xCH4);
// The Eucken product of GASVISC and GASCP; 0 when the mean molar mass is not positive.
double GASTHERMALCOND(double T, double P, double xN2, double xO2, double xCO2, double xSO2,
                      double xH2O, double xCH4);

// The same functions on an array of amounts.
double GASMW(const GasAmounts& x);
double GASCP(double T, const GasAmounts& x);
double GASENTHALPY(double T, const GasAmounts& x);
double GASVISC(double T, double P, const GasAmounts& x);
double GASTHERMALCOND(double T, double P, const GasAmounts& x);

}  // namespace velda::engine
