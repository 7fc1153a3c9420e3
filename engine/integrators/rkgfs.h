#pragma once
// Gill's fourth-order Runge-Kutta method with a fixed step of HMAX and no error
// control: whole steps of HMAX and one shorter last step that ends exactly on TOUT.

#include <cstdint>

#include "integrators/ode_system.h"

namespace velda::engine {

struct RkgfsVectors {
  double* DY;    // derivative, scratch of the Gill step
  double* WORK;  // Gill's accumulator of rounding errors
};

// H := HMAX and steps from T to TOUT; on return T = TOUT, H the last step taken and
// IFLAG -2 (5 when HMAX is too small to change the time, or the call's step budget is
// spent, or when HMAX times the spectral radius of the rates at T lies outside the
// method's stability interval: then nothing is stepped and the engine's messages say
// why). A step that leaves a state not finite or past kLargestUsableState ends the
// call there with IFLAG 4: T is the end of that step and Y what it left.
void RKGFS(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG, double& H,
           const double& HMAX, const RkgfsVectors& w);

}  // namespace velda::engine
