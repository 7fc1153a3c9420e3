#pragma once
// Forming and decomposing the iteration matrices of the implicit Runge-Kutta and
// extrapolation integrators: the real E1 = GAMMA*M - J (DECOMR) and the complex
// E2 = (ALPHA + i*BETA)*M - J, held as E2R and E2I (DECOMC).
//
// MATCASE, the structure case, says how J (FJAC) and the mass matrix M (FMAS) are held
// and which decomposition factors the matrix:
//    1  full J, identity M               DEC / DECC
//    2  banded J, identity M             DECB / DECBC
//    3  full J, banded M                 DEC / DECC
//    4  banded J, banded M               DECB / DECBC
//    5  full J, full M                   DEC / DECC
//    7  full J in upper Hessenberg form  ELMHES (DECOMR, when NEWHESS) then DECH / DECHC
//   11-15  cases 1-5 in the reduced second-order form: the first NLEAD equations are
//      y'(i) = y(i + NSTRIDE) and are folded out, leaving a matrix of order NRED
//    6, 8, 9, 10  not provided: nothing is formed, and IER = -1 says that no
//      decomposition was made
//   any other value: as case 1
// Band layouts and bandwidths come from BANDSHAPE() (linalg/bandshape.h), which the
// integrator fills before the first call. IER is otherwise that of the decomposition:
// 0, or the stage at which a zero pivot was met.
//
// SPARSE, where given and active, takes the place of E1 (or E2R and E2I) in case 1: the
// matrix is factorised on the pattern it was prepared with and E1 is left as it was; IER
// is then 0 or 1 (singular).

#include <cstdint>

#include "linalg/sparse_newton.h"

namespace velda::engine {

void DECOMR(int32_t N, double* FJAC, int32_t LDFJAC, const double* FMAS, int32_t LDFMAS,
            int32_t MLFMAS, int32_t MUFMAS, int32_t NLEAD, int32_t NSTRIDE, int32_t NRED,
            double GAMMA, double* E1, int32_t LDEMAT, int32_t* IPE1, int32_t& IER, int32_t MATCASE,
            bool& NEWHESS, int32_t* IPHES, SparseNewton* SPARSE = nullptr);

void DECOMC(int32_t N, const double* FJAC, int32_t LDFJAC, const double* FMAS, int32_t LDFMAS,
            int32_t MLFMAS, int32_t MUFMAS, int32_t NLEAD, int32_t NSTRIDE, int32_t NRED,
            double ALPHA, double BETA, double* E2R, double* E2I, int32_t LDEMAT, int32_t* IPE2,
            int32_t& IER, int32_t MATCASE, SparseNewton* SPARSE = nullptr);

// The case that a MATCASE code selects: codes outside 1 to 15 behave as code 1.
constexpr int32_t structure_case(int32_t MATCASE) {
  return (MATCASE >= 1 && MATCASE <= 15) ? MATCASE : 1;
}
// Codes 6, 8, 9 and 10 name combinations for which there is no matrix.
constexpr bool structure_case_provided(int32_t MATCASE) {
  const int32_t c = structure_case(MATCASE);
  return !(c == 6 || (c >= 8 && c <= 10));
}

}  // namespace velda::engine
