#pragma once
// Molar mass and specific enthalpy of a gas mixture of up to six components, from
// ideal-gas heat-capacity polynomials. Every function takes the composition as six
// amounts in the fixed order N2, O2, CO2, SO2, H2O, CH4 (which is not the element
// order of a gas stream record); callers pass mole fractions.

namespace velda::engine {

// Mean molar mass, kg/kmol when the fractions sum to 1.
double GASMW(double xN2, double xO2, double xCO2, double xSO2, double xH2O, double xCH4);

// Specific enthalpy of the mixture at T °C relative to 0 °C, MJ/kg; 0 when the mean
// molar mass is not positive. Scaling all six amounts by one factor changes nothing.
double GASENTHALPY(double T, double xN2, double xO2, double xCO2, double xSO2, double xH2O,
                   double xCH4);

// Specific heat capacity of the mixture at T °C, MJ/(kg·K); 0 when the mean molar mass
// is not positive. Scaling all six amounts by one factor changes nothing.
double GASCP(double T, double xN2, double xO2, double xCO2, double xSO2, double xH2O, double xCH4);

}  // namespace velda::engine
