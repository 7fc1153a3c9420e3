#pragma once
// SDIRK4, integration method 27: a five-stage singly diagonally implicit Runge-Kutta
// method of order 4 with an embedded solution for the step-size control, for stiff
// systems. One call integrates one segment from TNOW to TEND. Every stage is solved by a
// simplified Newton iteration with the one matrix 1/(h*GAMMA) - J per step size; the
// Jacobian (finite differences) is kept while the iterations contract fast.
//
// Option slots (0 selects the default):
//   IWORK(1) non-zero: the Jacobian in upper Hessenberg form (NEQ > 2)
//   IWORK(2) maximal number of completed step passes (100000)
//   IWORK(3) maximal number of Newton iterations of a stage (7)
//   IWORK(4) coefficient set, 1 or 2 (2)
//   WORK(1)  rounding unit (1e-16)      WORK(2) safety factor (0.9)
//   WORK(3)  contraction rate up to which the Jacobian is kept (0.001)
//   WORK(4)  stopping tolerance of the Newton iteration (0.03)
//   WORK(5-6) window of step ratios in which step and factors are kept (1.0, 1.2)
//   WORK(7)  maximal step (TEND - TNOW)
// WORK needs 2 NEQ^2 + 12 NEQ + 7 elements, IWORK 2 NEQ + 4. The tolerances are read,
// never changed. The Jacobian is always full: MLFJAC other than NEQ is refused.
//
// RESULTCODE: 1 TEND reached; -1 invalid options, tolerances or work lengths (nothing
// integrated); -2 more step passes than allowed; -3 a step size that the time no longer
// resolves; -4 a singular iteration matrix. TNOW, Y and HSTEP hold what was reached.

#include <cstdint>
#include <vector>

#include "integrators/implicit_frame.h"

namespace velda::engine {

// What the method keeps from one call of a run to the next.
struct Sdirk4Memory {
  std::vector<double> CONT;  // scratch and the continuation polynomial, 5 NEQ
  double HRETURN = 0.0;      // the last step proposal (0: none yet in this run)
};

void SDIRK4(int32_t NEQ, double& TNOW, double* Y, double TEND, double& HSTEP, const double* RTOL,
            const double* ATOL, int32_t TOLKIND, int32_t& MLFJAC, int32_t& MUFJAC, double* WORK,
            int32_t LENWORK, int32_t* IWORK, int32_t LENIWORK, int32_t& RESULTCODE,
            Sdirk4Memory& memory, ImplicitFrame& frame);

}  // namespace velda::engine
