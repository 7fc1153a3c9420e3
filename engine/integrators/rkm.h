#pragma once
// Merson's five-stage Runge-Kutta scheme of order 4 with its built-in error estimate
// and a step rule on the largest scaled error. The step after the last accepted one is
// kept from call to call of a run: only its first call starts with the H it is given.

#include <cstdint>

#include "integrators/ode_system.h"

namespace velda::engine {

// Six vectors of nStates for one call: the derivative at the step's start, the stage
// increments r1 to r4 (r5 in the place of r2, which is no longer needed by then), and
// the stage argument.
// What RKM keeps from call to call of a run.
struct RkmMemory {
  bool started = false;  // set after the first accepted step of the run
  double saved = 0.0;    // the step after the last accepted one
};

struct RkmVectors {
  double* F0;  // f(x, y), shared by every attempt of a step
  double* R1;
  double* R2;  // r2, then r5
  double* R3;
  double* R4;
  double* YY;  // the current stage's argument
};

// IFLAG: -2 on reaching TOUT; 4 when an attempt that can be made no shorter (at HMIN,
// or the last one of the call) fails its error test: it is taken and the call returns;
// 5 when the step no longer changes T. H is the step during the call.
// weightFactors (null: none) multiply the error scales of the components whose errors
// count more finely than the tolerances say.
void RKM(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG,
         const double& RTOL, const double& ATOL, double& H, const double& HMIN, const double& HMAX,
         const RkmVectors& w, RkmMemory& s, const double* weightFactors = nullptr);

}  // namespace velda::engine
