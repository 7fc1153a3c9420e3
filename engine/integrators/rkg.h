#pragma once
// Runge-Kutta-Gill with accuracy control by step doubling over the whole segment: n
// equal Gill steps, then 2n of half the size, and so on until two successive passes
// agree within the tolerance. The finest pass is the result; success is reported as -2.

#include <cstdint>

#include "common/engine_arrays.h"

namespace velda::engine {

struct RkgVectors {
  double* DY;    // derivative vector of the Gill step
  double* WORK;  // its correction vector
  double* YS1;   // the coarser solution at the stop
  double* YS2;   // the states at the start of the segment
  double* XS;    // the outputs at the start of the segment
};

// fb.outputs is the real OutputArray; every evaluation writes it.
void RKG(double& T, const double& TOUT, const FlowsheetBlock& fb, double* Y, int32_t& IFLAG,
         const double& RTOL, const double& ATOL, double& H, const double& HMIN,
         const double& HMAX, const RkgVectors& w);

// Forgets a failure at the minimum step left by an earlier run.
void rkg_reset();

} // namespace velda::engine
