#pragma once
// The right-hand side of the flowsheet's equations: clears the derivatives, runs the
// output pass so that every stream is current for (t, y), then calls each unit's rate
// routine in ProcessTable order by its model code.

#include "common/engine_arrays.h"

namespace velda::engine {

// y and dy have fb.nStates elements; fb.outputs is the OutputArray (or an integrator's
// copy of it) that the output and rate routines write.
void EQN(double t, const FlowsheetBlock& fb, const double* y, double* dy);

}  // namespace velda::engine
