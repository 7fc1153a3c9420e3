#pragma once
// The degritter (code 4801): takes up to G mg/l of grit, counted in the nonvolatile
// solids, out of the flow that passes it, and reports the grit produced.
//
// Slices: O(1) grit removed G (mg/l); output 1 grit produced (kg/h). Inlet 1, outlet 1.

#include "common/engine_arrays.h"

namespace velda::engine {

void DEGRITTER(double* S, ProcessRecord PR, const double* operations, double* outputs);

}  // namespace velda::engine
