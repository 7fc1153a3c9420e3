#pragma once
// The combustion shared by the boiler and the combined heat and power unit: the flue
// gas that a fuel flow F of biogas and m_p of purchased methane make with the air of
// an air-fuel ratio, and its temperature by an energy balance.

#include "common/one_based.h"

namespace velda::engine {

inline constexpr double kStoichiometricAir = 17.2;  // kg of air per kg of methane
inline constexpr double kFlueGasPressure = 1.013;   // bar

// The fuel as the unit reads it from its gas link (with a link without methane taken
// as pure methane).
struct Fuel {
  double xCH4 = 0.0, xCO2 = 0.0, xH2O = 0.0, xH2 = 0.0, T = 0.0;
};
Fuel fuel_of(OneBased<const double> link);

// Completeness of the combustion, at most 1.
double completeness(double afr, double xCH4);

// Writes flow, pressure, methane, nitrogen, oxygen, carbon dioxide and water vapour of
// the flue gas onto `flue`; F is the biogas burnt (kg/h) and mp the purchased methane.
void write_flue_gas(OneBased<double> flue, const Fuel& fuel, double F, double mp, double afr);

// The flue gas temperature at which the heat of fuel and air, less heatOut (kJ/h, what
// the unit gives to water and power, the flue gas's latent heat added here), is what the
// flue gas carries; T_air and RH (percent) of the site's ambient air.
double flue_gas_temperature(OneBased<const double> flue, const Fuel& fuel, double F, double mp,
                            double afr, double heatOut, double Tair, double RH);

}  // namespace velda::engine
