#pragma once
// The step-doubling integrator: integrates the whole stretch from T to TOUT with a
// sub-step scale N, again with 2N from the same start, and keeps doubling until two
// successive passes agree within the tolerances. Each pass is made of midpoint steps
// whose length follows from how fast the components change (about 1/N hour). The
// scale is kept from call to call of a run, a quarter of the one that agreed.

#include <cstdint>

#include "integrators/ode_system.h"

namespace velda::engine {

// What RV keeps from call to call of a run.
struct RvMemory {
  int32_t N = 10;        // sub-step scale, from the start of the run on
  double TSTART = 0.0;   // start of the stretch
  int RETRIES = 0;       // trials of the current step
  double HMIN = 0.0;     // the run's smallest step: no step but the last is shorter
  double LONGEST = 0.0;  // the longest step of the current pass (0: as its targets give)
};

struct RvVectors {
  double* start;   // state at the start of the stretch
  double* coarse;  // result of the previous, coarser pass
  double* y0;      // state at the start of the current step
  double* f;       // derivative at the step's start, then at its midpoint
  double* tau;     // per-component step times
  double* d;       // per-component target changes
  double* XS;      // OutputArray at the start of the stretch
  double* XS2;     // OutputArray at the start of the current step
};

// Reads RTOL and ATOL, writes HUSED and IFLAG (-2; 4 when the passes cannot be made to
// agree or the sub-step is negligible against TOUT; 5 when a step no longer changes T
// or would leave a state that is not a number). No step but the one cut at TOUT is
// shorter than HMIN, and the scale doubles only while its sub-step is not; H and HMAX
// are not used. FACTORS (null: none) scale each state's tolerance, for the states a unit
// holds finer than the run's tolerances.
void RV(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG,
        const double& RTOL, const double& ATOL, double& H, const double& HMIN, const double& HMAX,
        double& HUSED, const RvVectors& w, RvMemory& s, const double* factors = nullptr);

}  // namespace velda::engine
