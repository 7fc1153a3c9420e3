#pragma once
// The linear solve of one stage of a linearly implicit (Rosenbrock-type) method with the
// factors of E1 = SHIFTR*M - J that DECOMR left in E1 and IP (structure case LINCASE,
// see linalg/iteration_matrix.h):
//   AK := E1^-1 (DY + HSHIFT*FX [+ M*YNEW on the first stage]).
// FX is not read when HSHIFT is 0, YNEW and FMAS only on the first stage. The solve is
// the extrapolation sub-step's (SLVSEU) for the same case; the Hessenberg case 7 and the
// cases without factors (6, 8, 9, 10) leave AK as the assembled right-hand side. Band
// widths and the mass matrix's diagonal row come from BANDSHAPE().

#include <cstdint>

namespace velda::engine {

void SLVROD(int32_t NEQ, const double* FJAC, int32_t LDFJAC, int32_t MLFJAC, int32_t MUFJAC,
            const double* FMAS, int32_t LDFMAS, int32_t MLFMAS, int32_t MUFMAS, int32_t NTRIV,
            int32_t MBLOCK, int32_t NREST, double SHIFTR, const double* E1, int32_t LDITER,
            const int32_t* IP, const double* DY, double* AK, const double* FX, const double* YNEW,
            double HSHIFT, int32_t LINCASE, bool FIRSTSTAGE);

}  // namespace velda::engine
