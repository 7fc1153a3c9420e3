#pragma once
// Oxidation ditches on the IWA models: N completely mixed stages in a closed channel
// whose last stage returns the circulation flow P1(6) to the first. Each derivative
// routine is a lane on the same model with that one recirculation and no recirculation
// lists (ASM1 610, ASM2 620, variants A to C 621 to 623, ASM2d 624, ASM3 630); the
// outlets are filled by the lane output routines of the same kinetics.

#include "common/engine_arrays.h"

namespace velda::engine {

void OXIAWQ1(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double bodVolatileSolids, double bodBiomass);
void OXIAWQ3(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double bodVolatileSolids, double bodBiomass);
void OXIAWQ2(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double bodBiomass);
void OXIAWQ2A(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double bodBiomass);
void OXIAWQ2B(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double bodBiomass);
void OXIAWQ2C(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double bodBiomass);
void OXIAWQ2D(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double bodBiomass);

}  // namespace velda::engine
