#pragma once
// The local error estimate of one converged step of the three-stage Radau IIA method:
// the step-scaled weighted sum of the stage increments, plus the derivatives at the
// start of the step, solved with the real iteration matrix that the step already has
// factorised. A first estimate of 1 or more on the first step of a call, or right after
// a rejected attempt, is replaced by a refined one that evaluates the derivatives once
// more at the start time (at the state plus the first error vector) and solves again.
//
// LINCASE selects how the Jacobian, the mass matrix and the factors are held, as for
// DECOMR (linalg/iteration_matrix.h): 1 full, 2 banded, 3-5 with a banded or full mass
// matrix, 7 upper Hessenberg form, 11-15 as 1-5 with the second-order reduction of the
// first NTRIV equations; 6 and 8-10 return at once and leave every output untouched;
// other values act as 1. Bandwidths and band rows come from BANDSHAPE().
//
// On return CONT holds the (unscaled) error vector of the estimate returned, F2 the
// weighted combination (times the mass matrix in the mass cases), F1 the derivatives
// at the perturbed state when the refined estimate was made; Z1..Z3, Y and Y0 are read
// only. ERRNRM is the root-mean-square of CONT/SCAL, never below 1.0e-10.
// E1S, where given and active, holds case 1's factors in place of E1 (see DECOMR).

#include <cstdint>

#include "integrators/implicit_frame.h"
#include "linalg/sparse_newton.h"

namespace velda::engine {

void ESTRAD(int32_t NEQ, const double* FJAC, int32_t LDFJAC, int32_t MLFJAC, int32_t MUFJAC,
            const double* FMAS, int32_t LDFMAS, int32_t MLFMAS, int32_t MUFMAS, double HSTEP,
            double EW1, double EW2, double EW3, const RightHandSide& FCN, int32_t& NRHS,
            const double* Y0, const double* Y, int32_t LINCASE, double TSTART, int32_t NTRIV,
            int32_t MBLOCK, int32_t NREST, const double* E1, int32_t LDITER, const double* Z1,
            const double* Z2, const double* Z3, double* CONT, double* F1, double* F2,
            const int32_t* IPE1, const int32_t* IPHES, const double* SCAL, double& ERRNRM,
            bool FIRSTSTEP, bool REJECTED, double SHIFTR, SparseNewton* E1S = nullptr);

}  // namespace velda::engine
