#pragma once
// Physical properties of water and the diffusivities of dissolved gases, each a
// closed-form correlation of temperature (°C). Pure functions: nothing is kept
// between calls, and no argument is tested; outside the liquid range (above the
// critical point for VapourPressure, p <= 0 for SaturationTemperature) the
// formulas run on and the result means nothing.

namespace velda::engine {

namespace WATER {

// Dynamic viscosity, Pa s.
double Viscosity(double T);
// Density, kg/m3.
double Density(double T);
// Kinematic viscosity, m2/s: Viscosity / Density.
double KinematicViscosity(double T);
// Saturation vapour pressure, Pa.
double VapourPressure(double T);
// Surface tension, N/m.
double SurfaceTension(double T);
// Boiling temperature (°C) at pressure p; p = 1 gives 99.7 °C, so p is in bar for
// the dryers that pass their steam pressure.
double SaturationTemperature(double p);
// Latent heat of vaporisation, kJ/kg.
double LatentHeat(double T);

}  // namespace WATER

// Diffusivity (m2/s) in water of a compound of molar mass M (g/mol, the compound's
// own) and molar volume V (m3/kmol, must be positive), at T °C (Wilke-Chang, with
// the association factor 2.6 of water).
double DIFF(double T, double M, double V);

// DIFF with the molar mass and volume of fixed gases.
double DIFF_O2(double T);    // oxygen, 32 g/mol, 0.0256 m3/kmol
double DIFF_NH3(double T);   // ammonia, 17 g/mol, 0.0258 m3/kmol
double DIFF_M63(double T);   // 63 g/mol, 0.0448 m3/kmol
double DIFF_M174(double T);  // 174 g/mol, 0.021 m3/kmol
double DIFF_N2(double T);    // nitrogen, 28 g/mol, 0.0312 m3/kmol

}  // namespace velda::engine
