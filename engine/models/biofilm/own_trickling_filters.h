#pragma once
// Trickling filters on the own kinetics: 302 first generation, 304 second generation,
// 307 first generation with a periodic wetting schedule; one outlet routine for all.
// A stage block is 9 NL film values, the thickness (micrometres) and 12 bulk values:
// BOD, ammonia, nitrate, oxygen, phosphate, the four biomass fractions, organic and
// other volatile solids, non-volatile solids.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kOwnFilterBulk = 12;
inline constexpr int kOwnFilterParameters = 37;          // 302, 304
inline constexpr int kPeriodicOwnFilterParameters = 42;  // 307
inline constexpr int kOwnFilterOperations = 20;

constexpr int own_filter_block(int NL) { return 9 * NL + 1 + kOwnFilterBulk; }

void BFILZEM(const double* S, ProcessRecord pr, const double* P1, const double* P2, const double* Y,
             double* DY, double bodVolatileSolids, double bodBiomass);
void BFILZEMEG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
                const double* Y, double* DY, double bodVolatileSolids, double bodBiomass);
void BFILZEMX(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double bodVolatileSolids, double bodBiomass);
void BFILZEMS(double* S, ProcessRecord pr, const double* P1, const double* Y,
              double bodVolatileSolids, double bodBiomass);

// The 12 bulk values that the inlet stream brings into stage 1.
void own_filter_inlet(const double* inlet, double bodVolatileSolids, double bodBiomass, double* C);

}  // namespace velda::engine
