#pragma once
// Trickling filters on ASM1: 303 first generation (a negative wetted area follows the
// hydraulic loading), 305 second generation, 308 first generation with a wetting schedule. A stage block is
// 13 NL film values, the thickness (micrometres) and 13 bulk values in stream units:
// SI, SS, SO, SNO, SNH, SND, phosphate, XS, XND, XI, XBA, XBH (biomass as COD), and the
// non-volatile solids. Parameters: 1 Area, 2 Depth, 3 stages, 4 layers, then the 26
// kinetic values (308: the wetting period and wetted time before them).

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kAsm1FilterBulk = 13;
inline constexpr int kAsm1FilterParameters = 30;          // 303, 305
inline constexpr int kPeriodicAsm1FilterParameters = 32;  // 308
inline constexpr int kAsm1FilterOperations = 23;

constexpr int asm1_filter_block(int NL) { return 13 * NL + 1 + kAsm1FilterBulk; }

void BFILIA1(const double* S, ProcessRecord pr, const double* P1, const double* P2, const double* Y,
             double* DY, double bodVolatileSolids, double bodBiomass);
// 305: the second generation, its solutes as film means with a parabolic profile.
void BFILIA1EG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
                const double* Y, double* DY, double bodVolatileSolids, double bodBiomass);
void BFILIA1X(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double bodVolatileSolids, double bodBiomass);
// The outlet of 303 and 305; BFILIA1XS that of 308, whose biomass nitrogen content lies two
// places further on.
void BFILIA1S(double* S, ProcessRecord pr, const double* P1, const double* Y,
              double bodVolatileSolids, double bodBiomass);
void BFILIA1XS(double* S, ProcessRecord pr, const double* P1, const double* Y,
               double bodVolatileSolids, double bodBiomass);

// The 13 bulk values that the inlet brings into stage 1, biomass as COD: what the inlet
// names of it as far as its particulate BOD holds it and its nitrogen the particulate
// organic nitrogen and the ammonia, which gives what the first falls short of.
void asm1_filter_inlet(const double* inlet, double iXB, double bodBiomass, double* C);

}  // namespace velda::engine
