#pragma once
// Runge-Kutta-Fehlberg 4(5): Fehlberg's six-stage step and its step-size control,
// bounded by the minimum and maximum step and landing on the stop time. Success is
// reported as -2 whatever the sign of the status word on entry.

#include <cstdint>

#include "integrators/ode_system.h"

namespace velda::engine {

struct Rkf45Vectors {
  double* YP;  // derivative at (T, Y); must hold it on entry
  double* F1;  // stage derivative; after FEHL the candidate solution
  double* F2;
  double* F3;
  double* F4;
  double* F5;   // stage derivative; also the trial states
  double* XS;   // outputs of the first four trial evaluations
  double* XS2;  // outputs of the fifth trial evaluation
};

// The system's outputs are written only at accepted points. FACTORS (null: none) scale
// each state's error weight, for the states a unit holds finer than the run's tolerances.
void RKF45(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG,
           const double& RTOL, const double& ATOL, double& H, const double& HMIN,
           const double& HMAX, const Rkf45Vectors& w, const double* factors = nullptr);

// One Fehlberg step from (T, Y, YP) of length H; the fifth-order solution into F1.
// The trial evaluations write XS and XS2, never the system's outputs.
void FEHL(int32_t n, const double* Y, const double& T, const double& H, OdeSystem& sys,
          const Rkf45Vectors& w);

}  // namespace velda::engine
