#pragma once
// SEULEX, integration method 33: the linearly implicit Euler method with polynomial
// extrapolation (Aitken-Neville), of variable order and step size, for stiff systems.
// One call integrates one segment from X to XEND. A step computes columns of the
// extrapolation table, column J from NJ(J) linearly implicit Euler sub-steps with one
// factorisation of 1/hj - J; the number of columns and the next step follow from the work
// per unit step of each column. The Jacobian (finite differences) is kept while the first
// sub-steps contract well.
//
// IFCN 0: the derivatives do not depend on time, else they do (the engine passes 1).
// Option slots (0 selects the default):
//   IWORK(1) non-zero: the Jacobian in upper Hessenberg form (full Jacobian, N > 2)
//   IWORK(2) maximal number of steps (100000)      IWORK(3) columns of the table (12)
//   IWORK(4) step-number sequence 1 to 4 (2)        IWORK(5), IWORK(6) dense output (0)
//   IWORK(9) NTRIV, IWORK(10) MBLOCK: the second-order structure (0, N)
//   WORK(1) rounding unit (1e-16)                   WORK(2) maximal step (XEND - X)
//   WORK(3) contraction above which a new Jacobian is formed (min(RTOL, 1e-4))
//   WORK(4), WORK(5) bounds of the step factor (0.1, 4)
//   WORK(6), WORK(7) order decrease and increase factors (0.7, 0.9)
//   WORK(8), WORK(9) safety factors (0.6, 0.93)
//   WORK(10..13) work of an evaluation, a Jacobian, a factorisation, a solve (1, 5, 1, 1)
// IWORK(14..20) receive the counters of the call (IntegratorStatistics, in order). The
// Jacobian is full: MLFJAC below the order of the linear systems is refused.
//
// RESULTCODE: 1 XEND reached; -1 invalid options, tolerances or work lengths (nothing
// integrated); -2 the step limit; -3 a step that the time no longer resolves.

#include <cstdint>

#include "integrators/implicit_frame.h"

namespace velda::engine {

void SEULEX(int32_t N, int32_t IFCN, double& X, double* Y, double XEND, double& H,
            const double* RTOL, const double* ATOL, int32_t TOLKIND, int32_t& MLFJAC,
            int32_t& MUFJAC, double* WORK, int32_t LWORK, int32_t* IWORK, int32_t LIWORK,
            int32_t& RESULTCODE, ImplicitFrame& frame);

// The step-number sequence of a sequence switch (1 to 4) for kmax columns.
void seulex_sequence(int32_t sequence, int32_t kmax, int32_t* NJ);

}  // namespace velda::engine
