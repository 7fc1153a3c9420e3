#pragma once
// Fluidised beds on the own kinetics: 3001 first generation, 3002 with a periodic
// schedule, 3003 second generation; one stage of one film over the carrier and a mixed
// bulk liquid that also reacts. States: the bed temperature, 9 NL film values, the
// thickness (micrometres), 12 bulk values as in the own-kinetics trickling filters.
// Outputs: head loss (cm), expanded height (m) and porosity.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kOwnBedParameters = 39;          // 3001, 3003
inline constexpr int kPeriodicOwnBedParameters = 41;  // 3002
inline constexpr int kOwnBedOperations = 24;
inline constexpr int kBedOutputs = 3;

constexpr int own_bed_block(int NL) { return 9 * NL + 1 + 12; }

void BFBZEM(const double* S, ProcessRecord pr, const double* P1, const double* P2, const double* Y,
            double* DY, double* OA, double bodVolatileSolids, double bodBiomass);
void BFBZEMEG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* DY, double* OA, double bodVolatileSolids,
               double bodBiomass);
void BFBZEMX(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
             const double* Y, double* DY, double* OA, double bodVolatileSolids, double bodBiomass);
void BFBZEMS(double* S, ProcessRecord pr, const double* P1, const double* Y,
             double bodVolatileSolids, double bodBiomass);

}  // namespace velda::engine
