#pragma once
// Explicit Runge-Kutta of order 8 by Dormand and Prince with error estimators of orders
// 5 and 3, step-size control with an optional stabilisation, and a stiffness test. Its
// settings are read from the first elements of the two work arrays at every call (zero
// selects a default); its result code is 1 on success and negative on failure.

#include <cstdint>

#include "integrators/ode_system.h"

namespace velda::engine {

// WORK has LWORK and IWORK LIWORK elements; both are kept from call to call of a run.
// HMAX receives the maximum step in force. Every evaluation writes the system's
// outputs. ITOL 0: RTOL and ATOL are single values.
void DOP853(int32_t N, double& X, double* Y, const double& XEND, const double* RTOL,
            const double* ATOL, int32_t ITOL, double* WORK, int32_t LWORK, int32_t* IWORK,
            int32_t LIWORK, int32_t& IDID, OdeSystem& sys, double& HMAX);

// The first step: an explicit Euler probe from (X, Y) with derivative F0, using F1 and
// Y1 as scratch; signed by POSNEG.
double dop853_hinit(int32_t N, double X, const double* Y, double POSNEG, const double* F0,
                    double* F1, double* Y1, int IORD, double HMAX, const double* ATOL,
                    const double* RTOL, int32_t ITOL, OdeSystem& sys);

}  // namespace velda::engine
