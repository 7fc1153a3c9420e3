#pragma once
// A three-stage Runge-Kutta-Chebyshev integrator: the damped second-order Chebyshev
// stage recurrence (damping 2/13) for mildly stiff flowsheets, an error estimate of its
// own from the stage values, and a step control that fits a whole number of equal
// steps into the distance left to TOUT.

#include <cstdint>

#include "integrators/ode_system.h"

namespace velda::engine {

struct RkcVectors {
  double* y0;    // state at the start of the step
  double* f0;    // derivative at (T, y0)
  double* yjm1;  // the previous stage (after the step: the last stage but one)
  double* yjm2;  // the stage before it
  double* XS;    // OutputArray at the start of the step
  // Per state, the factor its error weight takes on what the run's tolerances give (the
  // units' finer states below 1); null where every state takes the run's own.
  const double* factors = nullptr;
};

// Raises RTOL and ATOL to at least 5e-13 (they are the run's copies). Below a relative
// tolerance of 1e-3 a step is held to RTOL sqrt(RTOL / 1e-3), so that the error at the
// end stays in proportion to RTOL; a step at the smallest step to the tolerances given.
// IFLAG: -2 on reaching TOUT; 4 when a trial at the smallest step, max(1e-13, HMIN),
// fails its error test (the step is taken and the call returns); 5 when the step no
// longer changes T. The incoming status is not read. Writes H (the next proposal) and
// HUSED. A step taken (flags -2 and 4) ends on an output pass at the states returned; on
// 5 the outputs are those of the last point accepted.
void RKC(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG, double& RTOL,
         double& ATOL, double& H, const double& HMIN, const double& HMAX, double& HUSED,
         const RkcVectors& w);

// The distance left cut into N equal steps close to the proposal H (a remainder of up
// to 5 % of a step is spread over the others); LAST when N is 1. A step longer than
// HMAX is cut to HMAX and is not the last.
void FIT(const double& T, const double& TOUT, double& H, bool& LAST, const double& HMAX);

// T_s'(w0) / T_s''(w0) for the Chebyshev polynomial of the first kind T_s, w0 > 1.
double CHEB(int s, double w0);

// One step of s stages of length H from (T, y0) with derivative f0: y_s into Y, y_{s-1}
// into w.yjm1; c_{s-1}, m_s and m_{s-1} for the error estimate.
void RKCSTEP(OdeSystem& sys, const double& T, const double& H, double* Y, const RkcVectors& w,
             int s, double& c, double& ms, double& msm1);

// The error estimate of a step: the root mean square of the scaled stage combination,
// each state's scale times its factor where `factors` is given, or where the largest
// state's, times `largestScale`, is beyond kLargestStateWeights of the mean's units, that
// state's share of them (integrators/error_norms.h); a largestScale of 0 takes the mean
// alone.
double LTE(int32_t n, const double* ys, const double* y0, const double* f0, const double* ysm1,
           const double& H, double c, double ms, double msm1, const double& ATOL,
           const double* factors = nullptr, double largestScale = 1.0);

}  // namespace velda::engine
