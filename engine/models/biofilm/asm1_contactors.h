#pragma once
// Biological contactors on ASM1: the rotating contactor 3110 (first form), 3111
// (scheduled), 3112 (second generation) and the submerged contactor 3210 to 3212, which
// adds the trough's scheduled aeration. A sector block is 13 NL film values, the
// thickness (micrometres) and 13 liquid values in stream units: SI, SS, SO, SNO, SNH,
// SND, phosphate, XS, XND, XI, XBA, XBH (biomass as COD) and the non-volatile solids.
// The 26 kinetic values start at P1(10), or at P1(12) in the scheduled forms, after the
// period and the on-time; the biomass nitrogen content is the 24th of them.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kAsm1ContactorLiquid = 13;
inline constexpr int kAsm1ContactorParameters = 35;           // 3110, 3112, 3210, 3212
inline constexpr int kScheduledAsm1ContactorParameters = 37;  // 3111, 3211
inline constexpr int kAsm1RotatingOperations = 27;
inline constexpr int kAsm1SubmergedOperations = 28;  // and the trough's KLa

constexpr int asm1_contactor_block(int NL) { return 13 * NL + 1 + kAsm1ContactorLiquid; }

void RBCIA1(const double* S, ProcessRecord pr, const double* P1, const double* P2, const double* Y,
            double* DY, double bodVolatileSolids, double bodBiomass);
void RBCIA1X(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
             const double* Y, double* DY, double bodVolatileSolids, double bodBiomass);
void RBCIA1EG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* DY, double bodVolatileSolids, double bodBiomass);
void SBCIA1(const double* S, ProcessRecord pr, const double* P1, const double* P2, const double* Y,
            double* DY, double bodVolatileSolids, double bodBiomass);
void SBCIA1X(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
             const double* Y, double* DY, double bodVolatileSolids, double bodBiomass);
void SBCIA1EG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* DY, double bodVolatileSolids, double bodBiomass);

}  // namespace velda::engine
