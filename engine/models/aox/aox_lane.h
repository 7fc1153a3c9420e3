#pragma once
// The activated-sludge lane that carries the adsorbable organic halogens and the
// chlorinated compounds beside the ASM1 determinands (model code 540): N stages in
// series fed by inlet 1 (feed) and inlet 2 (return sludge), outlet 1 the effluent from
// the last stage, outlet 2 the waste drawn from the wastage stage.
//
// Slices as the ASM1 lane's (models/asm/lane_layout.h) with stages of 27 values: the 26
// components of the halogen kinetics (models/aox/aox_kinetics.h) and the stage's
// aeration integral; the kinetic block in the halogen kinetics' own order.

#include "common/engine_arrays.h"
#include "velda32v5.h"

namespace velda::engine {

inline constexpr int kAoxLaneStride = 27;
inline constexpr int kAoxLaneComponents = 26;

// Transport of the 26 components of every stage and of the lane temperature. Given the
// `kinetics` (the kinetic block from its first value), the inlets' nitrogen and phosphorus
// that the components do not carry go to ammonia and phosphate, and what they carry
// beyond the feed's comes from there (models/asm/given_organics.h); without, the inlets as
// mapped.
void AOX_IAHYD1(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
                const double* Y, double* DY, int32_t m, const double* FROM, const double* TO,
                const double* QR, double V, const double* FV, const double* FF, const double* FR,
                int32_t wasteMethod, int32_t wasteStage, double bodBiomass, double iXB,
                const double* kinetics = nullptr);

void AOX_ASIAWQ1(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
                 const double* Y, double* DY, double* X, double bodVolatileSolids,
                 double bodBiomass);
void AOX_ASIAWQ1S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
                  const double* Y, double bodVolatileSolids, double bodBiomass);

// The mixed-liquor solids of stage n of the lane.
double aox_stage_solids(const double* Y, int32_t n, double bodVolatileSolids, double bodBiomass);

bool aox_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
