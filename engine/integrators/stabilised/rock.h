#pragma once
// The orthogonal Runge-Kutta-Chebyshev integrators ROCK2 (order 2) and ROCK4 (order 4):
// each step is a three-term recurrence of s stages, its degree chosen from h rho among
// the published degrees, followed by a finishing procedure (two stages for ROCK2, four
// with an embedded third-order solution for ROCK4) that also gives the error estimate.
// rho, the spectral radius of the Jacobian, comes from a nonlinear power iteration on
// differences of the right-hand side, repeated on a schedule of accepted steps.
//
// WORK holds 5 N (ROCK2) or 8 N (ROCK4) values: YN, f(YN), the recurrence vectors (ROCK4:
// f at the new point and four finishing vectors) and the direction of the last power
// iteration. `save` holds the system's outputs at the start of the step; they are put
// back before every attempt, so that a rejected attempt leaves no trace in them.
// Every call starts afresh; the tolerances are the caller's values, replaced for the
// call only when they are unusable: a relative tolerance alone is kept (the error
// weights have a floor), and only neither tolerance usable gives 0.001 absolute.

#include <cstdint>

#include "integrators/ode_system.h"

namespace velda::engine {

// IWORK (1-based, 12 values): 5 evaluations, 6 attempts, 7 accepted, 8 rejected, 9
// evaluations of the spectral-radius estimates, 10 largest stage count, 11 and 12 the
// largest and smallest estimate of rho; all counted within the call.
//
// IDID: 1 TEND reached; -2 an attempt with a step below 10 u (ROCK4); -3 a power
// iteration that did not settle (ROCK4, the integration still reaches TEND); 4 a step at
// its floor whose error is still too large; 5 a derivative, step or error that is not a
// number; 6 the call's step budget (integrators/step_budget.h) spent. On every failure T
// and Y are the last accepted point.
constexpr int32_t kRockReached = 1, kRockStepTooSmall = -2, kRockRhoUnsettled = -3,
                  kRockAccuracy = 4, kRockNotANumber = 5, kRockBudget = 6;

struct RockCall {
  double hmin = 0.0;       // MinStepLength: the reset after ten rejections at one time
  double* save = nullptr;  // the output copy
  // Factors of the error weights per component (null: none): a component whose errors
  // count more finely than the tolerances say.
  const double* weightFactors = nullptr;
};

void ROCK2(int32_t N, double& T, double TEND, double& H, double* Y, double ATOL, double RTOL,
           double* WORK, int32_t* IWORK, int32_t& IDID, const RockCall& call, OdeSystem& sys);
void ROCK4(int32_t N, double& T, double TEND, double& H, double* Y, double ATOL, double RTOL,
           double* WORK, int32_t* IWORK, int32_t& IDID, const RockCall& call, OdeSystem& sys);

// The degree index i (1-based) of the first published degree MS(i) >= s, and the start
// (1-based) of its block of recurrence coefficients; for ROCK2 (order 2) or ROCK4.
struct RockDegree {
  int32_t degree, index, block;
};
RockDegree rock_degree(int order, int32_t s);

// One step of degree deg from (T, YN) with G = f(T, YN), YN and G the first two slices of
// WORK: the new solution into Y, the error estimate (in units of the tolerance) returned.
double rock_step(int order, int32_t N, double T, double h, const RockDegree& deg, double* WORK,
                 double* Y, double ATOL, double RTOL, OdeSystem& sys,
                 const double* weightFactors = nullptr);

// The stage count s (recurrence plus finishing) for a step H on a spectral radius rho,
// with the step cut to the largest stage count when it asks for more (`capped`).
struct RockStages {
  int32_t s;
  double H;
  bool capped;
};
RockStages rock_stages(int order, double H, double rho, double T);

// The gap between T and the next double of its magnitude, 2^-1022 near 0.
double spacing(double T);

}  // namespace velda::engine
