#pragma once
// Two property functions of the gases that the energy units handle: the sensible
// enthalpy per unit mass of one gas component from 0 °C, and the water that a gas
// saturated with vapour carries. Pure functions of their arguments.

namespace velda::engine {

// Component indices of VENTH (its own order, not the order of a gas stream record).
inline constexpr int kVenthWater = 1, kVenthNitrogen = 2, kVenthCarbonDioxide = 3, kVenthOxygen = 4,
                     kVenthMethane = 5, kVenthHydrogen = 6;

// Enthalpy of component I (1 to 6) at T °C relative to 0 °C, J/kg; 0 for an index
// outside 1 to 6.
double VENTH(double T, int I);

// Water vapour per mass of dry gas at saturation, kg/kg, for a gas of molar mass MW
// (kg/kmol) at T °C and P bar; 0 at or below 0 °C, and 0 for a molar mass that is not
// positive or a temperature at or above the critical point of water.
double HUMID(double T, double MW, double P);

}  // namespace velda::engine
