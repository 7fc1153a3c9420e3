#pragma once
// Biological contactors on the own kinetics: the rotating contactor 3101 (first form),
// 3102 (scheduled), 3103 (second generation) and the submerged contactor 3201 to 3203,
// which adds the trough's scheduled aeration. A sector block is 9 NL film values (five
// solutes, four biomass fractions), the thickness (micrometres) and 12 liquid values:
// BOD, ammonia, nitrate, oxygen, phosphate, the four biomass fractions, organic and
// inert volatile solids, non-volatile solids. The kinetics start at P1(10) (P1(12) in the
// scheduled forms, after the period and the on-time); their first three values are the
// hydrolysis factor, rate and exponent.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kOwnContactorLiquid = 12;
inline constexpr int kOwnContactorParameters = 42;           // 3101, 3103, 3201, 3203
inline constexpr int kScheduledOwnContactorParameters = 44;  // 3102, 3202
inline constexpr int kOwnRotatingOperations = 25;            // the last value read
inline constexpr int kOwnSubmergedOperations = 26;           // and the trough's KLa

constexpr int own_contactor_block(int NL) { return 9 * NL + 1 + kOwnContactorLiquid; }

void RBCZEM(const double* S, ProcessRecord pr, const double* P1, const double* P2, const double* Y,
            double* DY, double bodVolatileSolids, double bodBiomass);
void RBCZEMX(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
             const double* Y, double* DY, double bodVolatileSolids, double bodBiomass);
void RBCZEMEG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* DY, double bodVolatileSolids, double bodBiomass);
void SBCZEM(const double* S, ProcessRecord pr, const double* P1, const double* P2, const double* Y,
            double* DY, double bodVolatileSolids, double bodBiomass);
void SBCZEMX(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
             const double* Y, double* DY, double bodVolatileSolids, double bodBiomass);
void SBCZEMEG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* DY, double bodVolatileSolids, double bodBiomass);

}  // namespace velda::engine
