#pragma once
// SODEX, integration method 32: the linearly implicit mid-point rule with a smoothing
// step, extrapolated in the square of the sub-step size, of variable order and step
// size, for stiff systems. One call integrates one segment from X to XEND. Row J of the
// tableau takes NJ(J) sub-steps of h/NJ(J) with one factorisation of NJ(J)/h - J; the
// order and the next step follow from the work per unit step of each row. The Jacobian
// (finite differences) is kept while the first sub-steps contract well; with IFCN non-zero
// a difference time derivative enters the first sub-step.
//
// Option slots (0 selects the default):
//   IWORK(1) non-zero: the Jacobian in upper Hessenberg form (N > 2)
//   IWORK(2) maximal number of steps (100000)   IWORK(3) rows of the tableau (6)
//   IWORK(4) step-number sequence, only 1 (1)
//   WORK(1) rounding unit (1e-16)                WORK(2) maximal step (XEND - X)
//   WORK(3) contraction above which a new Jacobian is formed (RTOL)
//   WORK(4), WORK(5) bounds of the step factor (0.1, 4)
//   WORK(6), WORK(7) order decrease and increase factors (0.9, 0.9)
//   WORK(8), WORK(9) safety factors (0.8, 0.93)
//   WORK(10..13) work of an evaluation, a Jacobian, a factorisation, a solve (1, 5, 1, 1)
// WORK needs 13 + 9N + 3KM + 2N^2 + KM N elements, IWORK 4 + 2N + KM.
//
// RESULTCODE: 1 XEND reached; -1 invalid options, tolerances or work lengths (nothing
// integrated); -2 the step limit; -3 a step that the time no longer resolves.

#include <cstdint>

#include "integrators/implicit_frame.h"

namespace velda::engine {

void SODEX(int32_t N, int32_t IFCN, double& X, double* Y, double XEND, double& H,
           const double* RTOL, const double* ATOL, int32_t TOLKIND, int32_t& MLFJAC,
           int32_t& MUFJAC, double* WORK, int32_t LWORK, int32_t* IWORK, int32_t LIWORK,
           int32_t& RESULTCODE, ImplicitFrame& frame);

// The step-number sequence for km rows: 2, 6, 10, 14, 22, 34, 50, then 2 NJ(I-2) + NJ(1).
void sodex_sequence(int32_t km, int32_t* NJ);

}  // namespace velda::engine
