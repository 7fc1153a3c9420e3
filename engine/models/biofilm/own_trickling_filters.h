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

// The BOD per volatile solid of the inlet's degradable particulates (bulk value 10): the
// run's BOD of volatile solids, or the inlet's own where its particulate BOD beside its
// biomass rides on fewer volatile solids than that measure gives it (a feed counted in
// COD on a run that counts BOD, say), up to twice that measure and the inlet's own
// particulate BOD per volatile solid together. At the run's measure
// such a feed's degradable solids would come to more than all its volatile solids, and
// the film reactor would make volatile solids. The liquid turns these solids into soluble
// BOD, and the outlet writes their particulate BOD, at this measure, so that neither
// makes BOD nor solids.
double own_feed_bod_per_vs(const double* inlet, double bodVolatileSolids, double bodBiomass);

// The 12 bulk values that the inlet stream brings into stage 1, the degradable
// particulates at own_feed_bod_per_vs. The biomass is what the inlet names of it as far
// as its particulate BOD and volatile solids hold it; the particulate BOD beyond what
// its degradable solids carry at the most comes in as soluble BOD. The volatile solids
// and the BOD come in as the record gives them.
void own_filter_inlet(const double* inlet, double bodVolatileSolids, double bodBiomass, double* C);

}  // namespace velda::engine
