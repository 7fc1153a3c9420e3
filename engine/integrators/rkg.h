#pragma once
// Runge-Kutta-Gill with accuracy control by step doubling over the whole segment: n
// equal Gill steps, then 2n of half the size, and so on until two successive passes
// agree within the tolerance. The finest pass is the result; success is reported as -2.

#include <cstdint>

#include "integrators/ode_system.h"

namespace velda::engine {

// What RKG keeps from call to call of a run: a pass started at or below the minimum
// step, kept after a call that ended with 4, so that the next call of the run reports
// 4 at its first failing comparison.
struct RkgMemory {
  bool atMinimum = false;
};

struct RkgVectors {
  double* DY;    // derivative vector of the Gill step
  double* WORK;  // its correction vector
  double* YS1;   // the coarser solution at the stop
  double* YS2;   // the states at the start of the segment
  double* XS;    // the outputs at the start of the segment
};

// Every evaluation writes the system's outputs. FACTORS (null: none) scale each state's
// error weight, for the states a unit holds finer than the run's tolerances.
void RKG(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG,
         const double& RTOL, const double& ATOL, double& H, const double& HMIN, const double& HMAX,
         const RkgVectors& w, RkgMemory& s, const double* factors = nullptr);

}  // namespace velda::engine
