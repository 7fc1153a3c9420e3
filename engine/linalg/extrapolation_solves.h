#pragma once
// The linear solve of one sub-step of the linearly implicit Euler extrapolation method:
// DEL := (SHIFTR*M - J)^-1 DEL with the factors that DECOMR left in E1 and IP for the
// same structure case (MATCASE, see linalg/iteration_matrix.h). The mass matrix, where
// there is one, is already inside the factors. Cases 6, 8, 9 and 10 leave DEL as it is.
// E1S, where given and active, holds case 1's factors in place of E1 (see DECOMR).

#include <cstdint>

#include "linalg/sparse_newton.h"

namespace velda::engine {

void SLVSEU(int32_t N, const double* FJAC, int32_t LDFJAC, int32_t MLFJAC, int32_t MUFJAC,
            const double* FMAS, int32_t LDFMAS, int32_t MLFMAS, int32_t MUFMAS, int32_t NLEAD,
            int32_t NSTRIDE, int32_t NRED, double SHIFTR, const double* E1, int32_t LDEMAT,
            const int32_t* IP, const int32_t* IPHES, double* DEL, int32_t MATCASE,
            SparseNewton* E1S = nullptr);

}  // namespace velda::engine
