#pragma once
// The metals activated-sludge lane (model code 528): the ASM2-family lane on the
// metal-fate kinetics, N stages of 38 values (the 37 components and the aeration
// controller's state), the four metals entering with the feed and the return sludge as
// Ind1 .. Ind20 and leaving with both outlets. Slices as the ASM2d lanes
// (models/asm2/asm2_layout.h) with the 80-value kinetic block.

#include "common/engine_arrays.h"

namespace velda::engine {

void MET_ASIAWQ2W(double t, const double* S, ProcessRecord PR, const double* P, const double* OP,
                  const double* Y, double* DY, double* X, double bodBiomass);
void MET_ASIAWQ2DS(double t, double* S, ProcessRecord PR, const double* P, const double* OP,
                   const double* Y, double bodBiomass, bool lane);

// The checks of every ASM2-family lane, and a dosing stage that is 0 (none) or a stage.
bool metals_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
