#pragma once
// M3RK: a two-step Runge-Kutta-Chebyshev method of variable degree m (2 to 12) in two
// modes (mode 2: second order, stable for h rho up to 2.29 m²; mode 1: first order, up to
// 5.15 m²), on the published polynomial coefficients, with the spectral radius from a
// nonlinear power method. Two start-up steps of a one-step family without an error test
// build its history (the states one and two steps back, and the derivative one step
// back), which it keeps from call to call of a run.
//
// Every segment ends at its stop with the states of that time: the last step is cut to
// land on it, and the history is then rebuilt at the step length it had, from the
// quadratic through the points before the cut, so that the next segment goes on as if
// nothing had happened. The right-hand side is never evaluated past the stop.
//
// The six vectors of N: Y1, Y2 (the history), YXE (the new point), DY (f at Y), DY1 (f at
// Y1) and a scratch vector for the arguments of the evaluations. `save` holds the outputs
// of the last accepted point: trial evaluations that do not end at one are undone with it.

#include <cstdint>
#include <random>
#include <vector>

#include "integrators/ode_system.h"

namespace velda::engine {

struct M3rkVectors {
  double *Y1, *Y2, *YXE, *DY, *DY1, *scratch;
  double* save = nullptr;
  // Per state, the factor its weight in the error estimate takes (a unit's states held
  // finer); null: 1 for every state.
  const double* weightFactors = nullptr;
};

// What M3RK keeps in the run, besides the history in its vectors.
struct M3rkMemory {
  // INFO (1-based; element 0 unused): 1 started, 2 source of rho (2: estimated at the
  // start, after failed steps and every 25 steps), 3 evaluation limit per call, 4 steps,
  // 5 rejected, 6 restarts, 7 evaluations, 8 evaluations of the power method, 9 degree
  // (0: to be chosen), 10 and 11 the largest degrees of modes 1 and 2, 12 mode, 13 steps
  // since the last (re)start, 14 since the last change of step, 15 since the last estimate.
  int32_t INFO[17] = {};
  double rho[2] = {};     // in use (0: to be estimated), third iterate of the last estimate
  double HMAX[2] = {};    // step ceilings of modes 1 and 2
  double H = 0.0;         // the step
  double HOLD = 0.0;      // the step the history is spaced at
  double HMINUSED = 0.0;  // the smallest step used (the caller's MinStepLength is not touched)
  // TOL is a pure absolute tolerance (the run's relative one is 0): accepted above the
  // rounding floor of every method, at the lowest degrees where the round-off test passes
  // at none.
  bool pureAbsolute = false;
  int32_t failures = 0;     // failed steps in a row
  int32_t evaluations = 0;  // in this call
  std::mt19937_64 random{kSeed};
  std::vector<double> q0, q1, q2, tmp;  // the history before a cut step; scratch
  std::vector<double> powerOffset;      // the power method's previous direction
  static constexpr uint64_t kSeed = 19800101;
};

// IERR: 0 TEND reached; 1 the call's evaluation limit INFO(3); 2 a tolerance below the
// round-off level of every degree (a pure absolute one: at or below the rounding floor of
// every method; or not positive); 3 the power method did not converge; 4 a state or derivative that is not a number; 5 the call's step budget
// (integrators/step_budget.h) spent. On every failure T and Y are the last accepted point.
constexpr int32_t kM3rkReached = 0, kM3rkEvaluations = 1, kM3rkTolerance = 2, kM3rkPowerMethod = 3,
                  kM3rkNotANumber = 4, kM3rkBudget = 5;

// The largest degrees of modes 1 and 2 for TOL; false when no degree passes. A pure
// absolute tolerance takes the lowest degree (2) of a mode that passes at none, and is
// false only at or below the rounding floor of every method (tolerance_pair.h).
bool m3rk_max_degrees(double TOL, int32_t& L1, int32_t& L2, bool pureAbsolute = false);

// The step factor of NEWH for a ratio TOLY / ERR in a mode, before the ceilings: 1 for a
// factor strictly between 0.9 and 1.1, else held to [0.1, 3].
double m3rk_step_factor(double ratio, int32_t mode);

// The coefficients of degree m in a mode (1, 2) or of the start-up family: P1(j), P2(j)
// (the start-up family in P1), j = 1 .. m + 1, from the published index rule.
double m3rk_p1(int32_t mode, int32_t m, int32_t j);
double m3rk_p2(int32_t mode, int32_t m, int32_t j);
double m3rk_startup(int32_t m, int32_t j);

// The largest h rho of a start-up step of degree m: m² (0.44 + 0.03 m), and 96 for m = 12,
// whose published start-up polynomial is bounded only that far.
double m3rk_startup_bound(int32_t m);

// One call from T to TEND (> T). The caller sets INFO(1) = 0 to start afresh.
void M3RK(double& T, double TEND, int32_t N, double TOL, double* Y, const M3rkVectors& w,
          int32_t& IERR, M3rkMemory& m, OdeSystem& sys);

// The method at a fixed step and degree on y' = -lambda y with h lambda = z: `steps` steps
// of degree m in a mode (0: start-up steps) from y = 1, with the exact solution as its
// history (exactHistory) or a constant one; the value reached.
double m3rk_fixed_steps(int32_t mode, int32_t m, double z, int steps, bool exactHistory);

}  // namespace velda::engine
