#pragma once
// What the flowsheet prepares before it calls a final settler's routine: the mixed-
// liquor suspended solids of the stage of the activated-sludge unit that the settler
// controls, named by the settler's parameters 12 (the unit's position in the
// ProcessTable) and 13 (its stage).

#include "common/engine_arrays.h"

namespace velda::engine {

// The settlers that test the unit number first (710, 711, 712, 721, 730 to 732) take
// 0 when it is below 1. y is the whole state vector of the pass; r1 and r2 the BOD of
// volatile solids and of biomass.
double guarded_upstream_mlss(const FlowsheetBlock& fb, const double* y, ProcessRecord settler,
                             double r1, double r2);

}  // namespace velda::engine
