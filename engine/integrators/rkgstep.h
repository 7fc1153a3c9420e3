#pragma once
// One step of Gill's fourth-order Runge-Kutta method with its running correction of
// rounding errors, shared by the step-doubling Gill integrator and the fixed-step one.

#include "common/engine_arrays.h"

namespace velda::engine {

// Advances Y (fb.nStates values) in place by one step of length H from T: four
// derivative evaluations at T, T + H/2, T + H/2 and T + H into DY, with fb.outputs as
// the output vector. WORK is the correction vector, cleared on entry. T and H are not
// changed.
void RKGSTEP(const double& T, const FlowsheetBlock& fb, double* Y, double* DY, double* WORK,
             const double& H);

} // namespace velda::engine
