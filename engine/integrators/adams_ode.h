#pragma once
// The variable-order, variable-step Adams predictor-corrector integrator (Shampine and
// Gordon): orders 1 to 12 in divided-difference form with local error control, every
// step between the minimum and the maximum step, and never past the stop. A negative
// status word starts it afresh at every call (the call ends with -2); a positive one
// continues from its internal state of the previous call (the call ends with 2). 4: the tolerance or the step fell below what the arithmetic allows
// (the tolerances are then loosened in place); 5: 5000 steps without reaching the stop.

#include <cstdint>

#include "integrators/ode_system.h"

namespace velda::engine {

// The method's integer state, kept from call to call of a run.
struct OdeMemory {
  int32_t ns = 0;      // steps taken with the current step length
  int32_t nornd = 0;   // rounding-error control: +1 off, -1 on
  int32_t k = 0;       // order of the next step
  int32_t kold = 0;    // order of the last accepted step
  int32_t isnold = 0;  // mode sign of the last return; 1 after a failure
};

// WORK has 100 + 21 n elements, XS sys.output_count(); both are kept from call to call
// of a run. FACTORS (null: none) scale each state's error weight, for the states a unit
// holds finer than the run's tolerances.
void ODE(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG, double& RTOL,
         double& ATOL, double& H, const double& HMIN, const double& HMAX, double& HUSED,
         double* WORK, double* XS, OdeMemory& s, const double* factors = nullptr);

// The interpolating polynomial of the last step at XOUT: the state into YOUT and its
// derivative into YPOUT. PHI has NEQN rows and 16 columns, stored by columns.
void INTRP(double X, const double* Y, double XOUT, double* YOUT, double* YPOUT, int32_t NEQN,
           int32_t KOLD, const double* PHI, const double* PSI);

// Makes the next call start afresh from the state it is given.
void ode_restart(OdeMemory& s);

}  // namespace velda::engine
