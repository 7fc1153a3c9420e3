#pragma once
// Runge-Kutta-Fehlberg 4(5) in blocks of two half-steps: the first half is one
// Fehlberg step, the second reuses its stages and adds three more, and a block is
// accepted only when both halves pass their error test. Values at the output time come
// from a quintic Hermite interpolant over the last block. The flag is 1 to start and 2
// to continue on entry, 2 on success, 3 to 7 on failure.

#include <cstdint>

#include "integrators/ode_system.h"

namespace velda::engine {

// The evaluations of one call, after which it ends with flag 4.
inline constexpr int32_t kBrkf45MostEvaluations = 18000;

// YP (N) receives the derivative at the returned time; WORK has 9 N + 6 elements and
// ISTATE five integers, both kept from call to call of a run. RTOL is raised in place
// when it is below the method's floor; HMIN receives the smallest step of every block.
// Every evaluation writes the system's outputs.
// weightFactors (null: none) multiply the error scales of the components whose errors
// count more finely than the tolerances say.
void BRKF45(int32_t N, double* Y, double& T, const double& TOUT, const double& TSTOP, double* YP,
            double& RTOL, const double& ATOL, int32_t& IFLAG, double* WORK, int32_t* ISTATE,
            OdeSystem& sys, double& HMIN, const double* weightFactors = nullptr);

// The quintic through the last block's start (Y2, F2), midpoint (Y1, F1) and end (W, WP)
// at TOUT: the state into YEX and its time derivative into YPEX.
void BRKF45_EXTRA(int32_t N, const double* W, const double* WP, double tInt, double h,
                  const double* Y1, const double* Y2, const double* F1, const double* F2,
                  double TOUT, double* YEX, double* YPEX);

}  // namespace velda::engine
