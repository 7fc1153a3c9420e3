#pragma once
// Bubble and floc correlations of the flotation units: floc density from floc size,
// bubble rise velocity, ideal-gas density and the saturator's air enrichment.

namespace velda::engine {

// Floc density (kg/m3) from the water density y (kg/m3) and the floc diameter s
// (micrometres); the law changes at 1400 micrometres, the larger law from there up.
double LAGVANKAR(double y, double s);
// Rise velocity (m/h) of a bubble of diameter d (m) in a liquid at T degrees C:
// creeping flow up to 0.7 mm, the wave analogy from 1.4 mm, linear in d between.
double RISERATES(double g, double d, double gasDensity, double liquidDensity, double T);
// Density (kg/m3) of an ideal gas of molar mass M (g/mol) at TK kelvin and P atm.
double IDEALGASDENSITY(double M, double TK, double P);
// Enrichment factor of the air that the saturator releases, at T degrees C.
double NRICHMENT(double T);

}  // namespace velda::engine
