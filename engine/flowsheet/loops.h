#pragma once
// The output pass: every stream of the flowsheet at one time point, from the feeds of
// the current engine call and the units' output routines in calculation order,
// repeated while recycle flows have not converged.

#include "common/engine_arrays.h"

namespace velda::engine {

// y is the state vector the output routines read (the integrator's trial state or the
// StateVector); fb.outputs receives what the output routines compute.
void LOOPS(double t, const FlowsheetBlock& fb, const double* y);

}  // namespace velda::engine
