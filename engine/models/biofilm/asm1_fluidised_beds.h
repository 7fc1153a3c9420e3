#pragma once
// Fluidised beds on ASM1: 3010 first generation, 3011 with a periodic schedule, 3012
// second generation. The bed frame of the own-kinetics beds with the ASM1 film and bulk:
// states are the bed temperature, 13 NL film values, the thickness (micrometres) and 13
// bulk values as in the ASM1 trickling filters; outputs the three operating figures.
// Parameters: 1 Area, 2 PackedDepth, 3 Depth, 4 Diameter, 5 stages (1), 6 layers, then the
// 26 kinetic values (3011: the schedule's period and active time before them).

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kAsm1BedParameters = 32;          // 3010, 3012
inline constexpr int kPeriodicAsm1BedParameters = 34;  // 3011
inline constexpr int kAsm1BedOperations = 26;

constexpr int asm1_bed_block(int NL) { return 13 * NL + 1 + 13; }

void BFBIA1(const double* S, ProcessRecord pr, const double* P1, const double* P2, const double* Y,
            double* DY, double* OA, double bodVolatileSolids, double bodBiomass);
void BFBIA1EG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* DY, double* OA, double bodVolatileSolids,
               double bodBiomass);
void BFBIA1X(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
             const double* Y, double* DY, double* OA, double bodVolatileSolids, double bodBiomass);
// The outlets of 3010 and 3012; BFBIA1XS that of 3011, whose iXB lies two places further on.
void BFBIA1S(double* S, ProcessRecord pr, const double* P1, const double* Y,
             double bodVolatileSolids, double bodBiomass);
void BFBIA1XS(double* S, ProcessRecord pr, const double* P1, const double* Y,
              double bodVolatileSolids, double bodBiomass);

}  // namespace velda::engine
