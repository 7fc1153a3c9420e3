#pragma once
// The default integrator: Kutta's explicit third-order Runge-Kutta step, its error
// estimated by a second-order state beside it, with a maximum-norm error test and step
// control between HMIN and HMAX. The estimate's last stage is the derivative at the new
// state, the next step's first, so that a step costs three evaluations.
// A negative status word selects the exact-stop mode (the last step lands on TOUT); a
// zero or positive one the interpolating mode, which resumes from the internal state
// of the previous call, may step past TOUT and interpolates back to it. FACTORS (null:
// none) scale each state's error weight, for the states a unit holds finer than the
// run's tolerances.

#include <cstdint>
#include <limits>

#include "integrators/ode_system.h"

namespace velda::engine {

// What RK23 keeps from call to call of a run.
struct Rk23Memory {
  double HSAVE = 0.0;  // the step proposal before any shortening to reach TOUT
  double TOLD = 0.0;   // start of the last accepted step; kept from call to call
  double ERR = 0.0;    // error ratio of the last trial
  // Where an interpolating call's steps got to past the stop it handed back (not a
  // number when the time handed back is the steps' own); the next call goes on from it.
  double TPAST = std::numeric_limits<double>::quiet_NaN();
};

struct Rk23Vectors {
  double* K1;  // derivative at (T, YS)
  double* K2;  // derivative at the start of the last step (scratch during a trial)
  double* K3;  // state at the start of the last step (scratch during a trial)
  double* YS;  // state at T
  double* XS;  // OutputArray as it stood at T
};

void RK23(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG,
          const double& RTOL, const double& ATOL, double& H, const double& HMIN, const double& HMAX,
          double& HUSED, const Rk23Vectors& w, Rk23Memory& s, const double* factors = nullptr);

// One trial step of length H from T: the new state into Y, the error into K2 and the
// derivative at the new state into K3.
void RK23STEP(const double& T, const double& H, OdeSystem& sys, const Rk23Vectors& w, double* Y);

// Cubic Hermite interpolation of the last step (from TOLD, of length HUSED) at TOUT.
void HERMITE(int32_t n, double TOUT, double TOLD, double HUSED, const double* K1, const double* K2,
             double* Y, const double* YS, const double* K3);

// Makes the vectors describe the start of a run at (T, Y) with derivative dY, so that a
// run opened with a positive status word starts from the caller's states and keeps
// the unit outputs, as one opened with a negative status word does.
void rk23_prepare_start(double T, OdeSystem& sys, const double* Y, const double* dY,
                        const Rk23Vectors& w, Rk23Memory& s);

}  // namespace velda::engine
