#pragma once
// One step of Gill's fourth-order Runge-Kutta method with its running correction of
// rounding errors, shared by the step-doubling Gill integrator and the fixed-step one.

#include "integrators/ode_system.h"

namespace velda::engine {

// Advances Y (sys.size() values) in place by one step of length H from T: four
// derivative evaluations at T, T + H/2, T + H/2 and T + H into DY. WORK is the
// correction vector, cleared on entry. T and H are not changed.
void RKGSTEP(const double& T, OdeSystem& sys, double* Y, double* DY, double* WORK, const double& H);

}  // namespace velda::engine
