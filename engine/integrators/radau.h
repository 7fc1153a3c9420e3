#pragma once
// RADAU, integration method 20: the implicit Runge-Kutta methods of Radau IIA type with
// 3, 5 or 7 stages (orders 5, 9 and 13), the stage count chosen as the integration goes:
// raised while the Newton iteration contracts very fast at a steady step, lowered when
// it contracts slowly or fails. One call integrates one segment from TNOW to TEND; the
// stage count it ends with is kept in IWORK(13) for the next call of the run. The stage
// equations are solved by a simplified Newton iteration on one real and (s - 1)/2
// complex systems; the Jacobian (finite differences) and the factorisations are kept
// while the iteration contracts fast and the step stays nearly constant.
//
// Option slots (0 selects the default):
//   IWORK(1)  non-zero: the Jacobian in upper Hessenberg form (NEQ > 2)
//   IWORK(2)  maximal number of step attempts (100000)
//   IWORK(3)  Newton iterations of a step, base value (7; +5 for 5 stages, +10 for 7)
//   IWORK(4)  non-zero: every Newton iteration starts from zero stage values
//   IWORK(8)  2 or more: the classical step-size strategy, else the predictive one
//   IWORK(9)  NTRIV, IWORK(10) MBLOCK: the second-order structure (0, NEQ)
//   IWORK(11), IWORK(12) smallest and largest stage count (3, 7), rounded to 3, 5, 7
//   IWORK(13) stage count of the first step (the smallest); the count in use on return
//   WORK(1) rounding unit (1e-16)      WORK(2) safety factor (0.9)
//   WORK(3) contraction rate up to which the Jacobian is kept (0.001)
//   WORK(5-6) window of step ratios in which step and factors are kept (1.0, 1.2)
//   WORK(7) maximal step (TEND - TNOW)
//   WORK(8-9) smallest and largest step ratio (0.2, 8)
//   WORK(10-11) smoothed contraction rates for raising and lowering the stages (0.002, 0.8)
//   WORK(12-13) window of step ratios in which the stages may rise (1.2, 0.8)
// IWORK(14..20) receive the counters of the call (IntegratorStatistics, in order).
// Provided are the full Jacobian, no groups of higher-index components and the stage
// counts 3, 5 and 7: a banded Jacobian (MLFJAC below the order of the systems), IWORK(6)
// or IWORK(7) non-zero, and a stage count of 1 are refused.
//
// RESULTCODE: 1 TEND reached; -1 invalid input (nothing integrated); -2 more step attempts
// than allowed; -3 a step too small for the time; -4 the iteration matrix singular five
// times.

#include <cstdint>

#include "integrators/implicit_frame.h"

namespace velda::engine {

void RADAU(int32_t NEQ, double& TNOW, double* Y, double TEND, double& HSTEP, const double* RTOL,
           const double* ATOL, int32_t TOLKIND, int32_t& MLFJAC, int32_t& MUFJAC, double* WORK,
           int32_t LENWORK, int32_t* IWORK, int32_t LENIWORK, int32_t& RESULTCODE,
           ImplicitFrame& frame);

// The stage count of an option value: MINSTAGES from IWORK(11), MAXSTAGES from IWORK(12).
int32_t radau_min_stages(int32_t v);
int32_t radau_max_stages(int32_t v);

}  // namespace velda::engine
