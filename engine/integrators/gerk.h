#pragma once
// Runge-Kutta-Fehlberg 4(5) with a global error estimate: the states are integrated
// with local error control on a parallel full-step solution and, over the same steps,
// with two Fehlberg steps of half the size; the half-step solution is the result and
// the difference of the two, divided by 31, estimates its global error. The flag is
// 1 to start and 2 to continue on entry, 2 on success, 3 to 7 on failure.

#include <cstdint>

#include "integrators/ode_system.h"

namespace velda::engine {

// The evaluations of one call, after which it ends with flag 3.
inline constexpr int32_t kGerkMostEvaluations = 9000;

// WORK has 8 NEQ + 3 elements and IWORK 5; both are kept from call to call of a run.
// Every evaluation writes the system's outputs. HMIN receives the smallest step allowed
// before each step. FACTORS (null: none) scale each state's error weight, for the states a
// unit holds finer than the run's tolerances.
void GERK(int32_t NEQ, double* Y, double& T, const double& TOUT, const double& RELERR,
          const double& ABSERR, int32_t& IFLAG, double* GERROR, double* WORK, int32_t* IWORK,
          OdeSystem& sys, double& HMIN, const double* factors = nullptr);

// The Fehlberg step from (T, Y, YP) of length H; the fifth-order solution into S,
// which may be Y itself.
void GERK_FEHL(int32_t NEQ, const double* Y, const double& T, const double& H, const double* YP,
               double* F1, double* F2, double* F3, double* F4, double* F5, double* S,
               OdeSystem& sys);

}  // namespace velda::engine
