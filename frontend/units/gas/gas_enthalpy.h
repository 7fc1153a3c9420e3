#pragma once
// The specific enthalpy of a biogas of carbon dioxide, methane, hydrogen,
// water vapour, nitrogen and oxygen, relative to the same gas at 0 degrees C
// with the water counted as vapour carrying its latent heat. The engine's gas
// holder integrates the same quantity with the same heat capacities, so the
// value the front end hands it as a start state and the engine's agree.

namespace velda::frontend {

// Component numbers of VaporEnthalpy.
namespace gas_component {
inline constexpr int Water = 1;
inline constexpr int Nitrogen = 2;
inline constexpr int CarbonDioxide = 3;
inline constexpr int Oxygen = 4;
inline constexpr int Methane = 5;
inline constexpr int Hydrogen = 6;
}  // namespace gas_component

// The enthalpy (J/kg) of component 1 to 6 at t degrees C relative to 0 degrees C,
// from its ideal-gas molar heat capacity cp = A + B T + C T^2 + D T^3. Raises
// std::out_of_range for another component number.
double VaporEnthalpy(float t, int component);

// The mass-weighted enthalpy (J/kg) of a mixture of the mole fractions given, at
// a temperature in degrees C. Fractions that do not add to 1 are taken as
// proportions; a mixture with no gas at all has no enthalpy: 0.
float GasEnthalpy(float temperature, float CO2, float CH4, float H2, float H2O, float N2, float O2);

}  // namespace velda::frontend
