#pragma once
// The second-order Runge-Kutta-Chebyshev integrator with a variable number of stages:
// each step takes the fewest stages M >= 2 with 1.54 h rho < M^2 - 1, rho being the
// spectral radius of the Jacobian, estimated by a nonlinear power method on differences
// of the right-hand side. No Jacobian is formed and no linear system solved.
//
// The work array holds a header of seven values (last step, time reached, N, rounding
// unit, its square root, the largest step, the index of the first vector) and five
// vectors: YN, FN, two temporaries (after an accepted step the previous solution and
// right-hand side), and the direction of the last power iteration. What the step loop
// keeps from call to call lives in Rkc1996Memory, which the run owns.

#include <cstdint>

#include "integrators/ode_system.h"

namespace velda::engine {

struct Rkc1996Memory {
  int32_t stepCount = 0;    // steps attempted since the start
  int32_t acceptCount = 0;  // steps accepted since the start
  int32_t stageLimit = 2;
  double dir = 1.0;
  double hUpper = 0.0;
  double hLower = 0.0;
  double absStep = 0.0;
  double stepSize = 0.0;
  double specRad = 0.0;
  double prevErr = 0.0;
  double prevStep = 0.0;
  bool reestimate = true;
  bool estimated = false;
  int32_t estCount = 0;
};

// The STATUS codes: in 0 start, 2 continue; out 1 TSTOP reached, 2 one step accepted
// (OPTFLAGS(1) = 0), 3 a zero error weight (no longer given: every weight has the floor of
// integrators/step_budget.h), 4 the step fell below its lower bound or the call spent its
// step budget (the states are then those of the last accepted step), 5 input refused, 6
// the power method did not settle.
constexpr int32_t kRkc1996Start = 0, kRkc1996Continue = 2, kRkc1996Reached = 1, kRkc1996OneStep = 2,
                  kRkc1996ZeroWeight = 3, kRkc1996StepTooSmall = 4, kRkc1996Refused = 5,
                  kRkc1996NoSpectralRadius = 6;

// The length of the work array for N equations (one more than the layout uses).
constexpr int64_t rkc1996_work_length(int64_t n) { return 8 + 5 * n; }

// OPTFLAGS (1-based): 1 = 0 return after each accepted step; 2 = 1 refresh rho after each
// accepted step; 3 = 1 constant Jacobian; 4 = 1 ATOL holds N values. FACTORS (null:
// none) scale each state's error weight, for the states a unit holds finer than the run's
// tolerances. Below a RELTOL of 1e-3 each step is held to a tighter tolerance, so that the
// error at the end keeps in proportion to the one asked (proportional_tolerance in
// integrators/error_norms.h).
void RKC1996(int32_t N, double* Y, double& TNOW, const double& TSTOP, const double& RELTOL,
             const double* ATOL, const int32_t* OPTFLAGS, double* WORK, int32_t& STATUS,
             OdeSystem& sys, Rkc1996Memory& m, const double* factors = nullptr);

// One step of NSTAGE >= 2 stages from (TNOW, YN) with right-hand side FN: the solution at
// TNOW + STEPSIZE into Y; YJM1 and YJM2 are overwritten.
void RKC_STEP(int32_t N, double TNOW, const double* YN, const double* FN, double STEPSIZE,
              int32_t NSTAGE, double* Y, double* YJM1, double* YJM2, OdeSystem& sys);

// The spectral-radius estimate into SPECRAD; STATUS 6 when it does not settle.
void RKCRHO(int32_t N, double TNOW, const double* YN, const double* FN, double* V, double* FV,
            double* WORK, double& SPECRAD, int32_t& STATUS, int32_t stepCount, OdeSystem& sys);

// Dense output over the last accepted step (Hermite cubic on the two ends).
void RKCINT(const double* WORK, double TARG, double* YARG);

// The real stability boundary of M stages: the largest -z with |R_M(z)| <= 1 on [z, 0],
// where R_M is the step's stability polynomial.
double rkc1996_stability_boundary(int32_t M);

}  // namespace velda::engine
