#pragma once
// The ASM1 lane (model code 510) and the ASM3 lane (530): N completely mixed stages in
// series with feed and return sludge split over the stages, internal recirculations,
// staged aeration control and a wastage controller. Inlet 1 feed, inlet 2 return
// sludge, outlet 1 the treated flow from the last stage, outlet 2 the waste sludge from
// the wastage stage. Slices as in lane_layout.h; stage blocks of 14 (ASM1) or 15 (ASM3).
//
// The output routines also serve the oxidation ditches on the same models (610, 630),
// which have no recirculation lists: lane false.

#include "common/engine_arrays.h"

namespace velda::engine {

// Derivative routines: hydraulics, aeration control, kinetics, wastage integral, in
// that order; they write the unit's derivatives and its 3N outputs. The waste flow is
// the one the output routine left in outlet 2.
void ASIAWQ1(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double bodVolatileSolids, double bodBiomass);
void ASIAWQ3(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double bodVolatileSolids, double bodBiomass);

// Output routines: the waste flow (under wastage methods above 0; method 4 may also set
// the flow of inlet 2) and the two outlet records. Values of an outlet that the model
// does not produce keep what the record held; an outlet without flow is cleared.
void ASIAWQ1S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double bodVolatileSolids, double bodBiomass, bool lane);
void ASIAWQ3S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double bodVolatileSolids, double bodBiomass, bool lane);

// The ASM1 lane with two feeds (4510): feed 1 on inlet 1, feed 2 on inlet 2 (0 when
// not connected), the return sludge on inlet 3; the second feed's split follows the
// first's in P1, which moves the later lists on by N. Otherwise the ASM1 lane.
void ASIAWQ21(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double bodVolatileSolids, double bodBiomass);
void ASIAWQ21S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
               const double* Y, double bodVolatileSolids, double bodBiomass);

// The solids of stage `stage` that the wastage control measures: the volatile solids
// from the organic particulates plus X_II (ASM1), or X_SS (ASM3).
double asm1_stage_solids(const double* Y, int32_t stage, double bodVolatileSolids,
                         double bodBiomass);
double asm3_stage_solids(const double* Y, int32_t stage);

}  // namespace velda::engine
