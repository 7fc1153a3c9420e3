#pragma once
// The explicit embedded Runge-Kutta pair of Dormand and Prince of orders 5 and 4:
// seven stages of which the last is the first of the next step, the step advanced with
// the fifth-order solution, a stabilised step-size controller and a stiffness test.
// The argument list, settings and result codes are those of the published code of this
// name; the right-hand side is the system's.

#include <cstdint>

#include "integrators/ode_system.h"

namespace velda::engine {

// Result codes of DOPRI5.
inline constexpr int32_t kDopri5Reached = 1;      // XEND reached
inline constexpr int32_t kDopri5InputError = -1;  // a setting out of range, or too little storage
inline constexpr int32_t kDopri5TooManyAttempts = -2;  // more than IWORK(1) step attempts
inline constexpr int32_t kDopri5StepTooSmall = -3;     // 0.1 |h| <= u |x|
inline constexpr int32_t kDopri5Stiff = -4;            // stiffness, when IWORK(3) asks to stop
inline constexpr int32_t kDopri5BudgetSpent = -5;      // the call's work budget spent

// N equations from X to XEND. RTOL and ATOL are single values (ITOL = 0) or arrays of
// N. WORK (LWORK reals) and IWORK (LIWORK integers) hold the settings in their first
// elements (0 selects the default), the step to try first and then proposed in
// WORK(7), the counts of the call in IWORK(17) to IWORK(20), and the stage vectors.
// The maximum step the call uses is written into HMAX; HMIN, H and the output copy
// are not used. The system's size is N. NONSTI, the count of non-stiff tests, is kept
// from call to call of a run.
void DOPRI5(const int32_t& N, double& X, double* Y, const double& XEND, const double* RTOL,
            const double* ATOL, const int32_t& ITOL, double* WORK, const int32_t& LWORK,
            int32_t* IWORK, const int32_t& LIWORK, int32_t& IDID, OdeSystem& sys,
            const double& HMIN, double& HMAX, const double& H, double* outputCopy, int32_t& NONSTI);

}  // namespace velda::engine
