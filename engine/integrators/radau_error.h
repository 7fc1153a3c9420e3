#pragma once
// The local error estimate of one converged step of the Radau IIA methods with 5 or 7
// stages (and the one-stage method): the weighted sum DD(k) Z_k of the stage increments
// over the step, plus the derivatives at its start, solved with the real iteration
// matrix the step has factorised; refined once on the first step of a call or after a
// rejection, as for three stages (integrators/radau5_error.h, whose estimate this is
// with the weighted sum in place of the three-stage one). FF needs 4 NEQ elements:
// blocks 1 and 2 are work as in the three-stage estimate, blocks 3 and 4 hold the
// weighted sum and zeros.

#include <cstdint>

#include "integrators/implicit_frame.h"
#include "linalg/sparse_newton.h"

namespace velda::engine {

void ESTRAV(int32_t NEQ, const double* FJAC, int32_t LDFJAC, int32_t MLFJAC, int32_t MUFJAC,
            const double* FMAS, int32_t LDFMAS, int32_t MLFMAS, int32_t MUFMAS, double HSTEP,
            const double* DD, const RightHandSide& FCN, int32_t& NRHS, const double* Y0,
            const double* Y, int32_t LINCASE, double TSTART, int32_t NTRIV, int32_t MBLOCK,
            int32_t NREST, int32_t NSTAGE, const double* E1, int32_t LDITER, const double* ZZ,
            double* CONT, double* FF, const int32_t* IPE1, const int32_t* IPHES, const double* SCAL,
            double& ERRNRM, bool FIRSTSTEP, bool REJECTED, double SHIFTR,
            SparseNewton* E1S = nullptr);

}  // namespace velda::engine
