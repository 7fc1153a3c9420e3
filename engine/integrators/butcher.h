#pragma once
// Butcher's fifth-order Runge-Kutta integrator. Each step of length 2H is one step of
// Butcher's six-stage method; the same attempt integrates both halves with a
// four-stage scheme, and the two results at the end of the step are compared. The
// step value H is halved on failure and doubled or quadrupled when the error is
// small; the status word keeps its sign on success. FACTORS (null: none) scale each
// state's error weight, for the states a unit holds finer than the run's tolerances.

#include <cstdint>

#include "integrators/ode_system.h"

namespace velda::engine {

struct ButcherVectors {
  double* D1;  // derivative at (T, Y) on entry and after every accepted step
  double* D2;  // stage derivatives
  double* D3;
  double* D4;
  double* D5;
  double* YSAVE;  // states at the start of the step
  double* YOLD;   // base of the attempt; after it, the comparison result
  double* XS;     // outputs at the start of the step
  double* XS2;    // outputs of the comparison evaluations
};

void BUTCHER(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG,
             const double& RTOL, const double& ATOL, double& H, const double& HMIN,
             const double& HMAX, double& HUSED, const ButcherVectors& w,
             const double* factors = nullptr);

// One attempt from (T, YOLD) with derivative D1 over 2H: the fifth-order result into
// Y, the comparison result into YOLD.
void BSTEP(const double& T, const double& H, OdeSystem& sys, const ButcherVectors& w, double* Y);

}  // namespace velda::engine
