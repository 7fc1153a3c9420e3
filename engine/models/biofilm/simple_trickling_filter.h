#pragma once
// The simple trickling filter (301): stages of trickling liquid over a deep film whose
// heterotroph and autotroph contents are fixed per stage (the output slice, two per
// stage); the fluxes of BOD, ammonia and oxygen into the film follow from linearised
// diffusion and reaction. A stage holds 7 values: BOD, oxygen, held-up feed solids,
// suspended biomass, inert solids, ammonia, nitrate. No operation slice. The held-up feed
// solids are the feed's biodegradable volatile solids, turned into soluble BOD at the feed's
// own COD per volatile solid, so the filter makes no COD: what leaves is what entered less
// what the film took and oxidised.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kSimpleFilterParameters = 29;
inline constexpr int kSimpleFilterStage = 7;
inline constexpr int kSimpleFilterOutputsPerStage = 2;

// The still-liquid transfer coefficient (m/h) that a filter without flow takes up oxygen by.
double still_liquid_transfer(double mediaSize);

void BFIL1(const double* S, ProcessRecord pr, const double* P1, const double* Y, double* DY,
           const double* X, double bodBiomass, double ambientTemperature);
void BFIL1S(double* S, ProcessRecord pr, const double* P1, const double* Y,
            double bodVolatileSolids, double bodBiomass);

}  // namespace velda::engine
