#pragma once
// The outlets of the biological contactors: the inlet's flow and pH, the temperature of
// the last stage and the determinands of its trough liquid, the last 12 (own kinetics)
// or 13 (ASM1) values of the state slice. Whatever the contactor does not carry leaves
// as 0, and an inlet without a positive flow gives an outlet of zeros. RBCZEMS serves
// 3101 to 3103 and SBCZEMS 3201 to 3203; RBCIA1S 3110 to 3112 and SBCIA1S 3210 to 3212,
// each reading the biomass nitrogen content at P1(iXB).

#include "common/engine_arrays.h"

namespace velda::engine {

void RBCZEMS(double* S, ProcessRecord pr, const double* P1, const double* Y,
             double bodVolatileSolids, double bodBiomass);
void SBCZEMS(double* S, ProcessRecord pr, const double* P1, const double* Y,
             double bodVolatileSolids, double bodBiomass);
// iXB is 33 for the first and second forms, 35 for the scheduled ones, whose kinetics
// start two places later.
void RBCIA1S(double* S, ProcessRecord pr, const double* P1, const double* Y,
             double bodVolatileSolids, double bodBiomass, int iXB);
void SBCIA1S(double* S, ProcessRecord pr, const double* P1, const double* Y,
             double bodVolatileSolids, double bodBiomass, int iXB);

}  // namespace velda::engine
