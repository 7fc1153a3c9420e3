#pragma once
// The Cash-Karp embedded Runge-Kutta pair (six stages, orders 5 and 4) with the step
// control of the Fehlberg 4(5) code: the fifth-order solution is propagated, the
// difference to the fourth-order one is the error estimate, and every call ends
// exactly at TOUT.

#include <cstdint>

#include "integrators/ode_system.h"

namespace velda::engine {

struct RkckVectors {
  double* YP;   // derivative at (T, Y): on entry and after every accepted step
  double* F1;   // k2, then the trial's fifth-order solution
  double* F2;   // k3
  double* F3;   // k4
  double* F4;   // k5
  double* F5;   // the stage states, then k6
  double* XS;   // OutputArray at the start of the step; the stage evaluations write it
  double* XS2;  // OutputArray for the last stage
};

// IFLAG: -2 on reaching TOUT, 4 when a trial at or below HMIN failed (it is taken, and
// the call returns), 5 when a step no longer changes T. A call entered with 4 returns
// after its first accepted step, still reporting 4. Writes H, not HUSED.
// weightFactors (null: none) multiply the error scales of the components whose errors
// count more finely than the tolerances say.
void RKCK(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG,
          const double& RTOL, const double& ATOL, double& H, const double& HMIN, const double& HMAX,
          const RkckVectors& w, const double* weightFactors = nullptr);

// One trial step of length H from (T, Y) with derivative YP: the stages into F1 to F5,
// the fifth-order solution into F1. Y, YP, T and H are not changed.
void CASH(OdeSystem& sys, const double* Y, const double& T, const double& H, const RkckVectors& w);

}  // namespace velda::engine
