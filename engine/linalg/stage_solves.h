#pragma once
// The linear solves of one simplified Newton iteration of the implicit Radau methods,
// with the factors that DECOMR and DECOMC left for the same structure case (MATCASE,
// see linalg/iteration_matrix.h):
//   SLVRAR  (GAMMA*M - J) x = z - GAMMA*M*f, z in Z1 and f in F1;
//   SLVRAI  (sigma*M - J) x = z - sigma*M*f with sigma = ALPHA + i*BETA, the complex
//           vectors as real and imaginary parts (Z2, Z3) and (F2, F3);
//   SLVRAD  both at once, for the three-stage method.
// Each subtracts the shifted mass-matrix product, carries the right-hand side into the
// form that the decomposition was made in (the Hessenberg basis of case 7, the folded
// reduced system of cases 11-15), solves, carries the solution back and leaves it in
// place of z. Only Z1, Z2 and Z3 are written; IER and WORKV keep their positions in the
// argument lists but are never touched. Cases 6, 8, 9 and 10 leave the vectors as they
// are: no factors exist for them. The band fields come from BANDSHAPE().
// E1S and E2S, where given and active, hold the factors of case 1 in place of E1 and of
// E2R and E2I (those that DECOMR and DECOMC made when handed them).

#include <cstdint>

#include "linalg/sparse_newton.h"

namespace velda::engine {

void SLVRAR(int32_t N, const double* FJAC, int32_t LDFJAC, int32_t MLFJAC, int32_t MUFJAC,
            const double* FMAS, int32_t LDFMAS, int32_t MLFMAS, int32_t MUFMAS, int32_t NLEAD,
            int32_t NSTRIDE, int32_t NRED, double GAMMA, const double* E1, int32_t LDEMAT,
            double* Z1, const double* F1, const int32_t* IPE1, const int32_t* IPHES, int32_t& IER,
            int32_t MATCASE, SparseNewton* E1S = nullptr);

void SLVRAI(int32_t N, const double* FJAC, int32_t LDFJAC, int32_t MLFJAC, int32_t MUFJAC,
            const double* FMAS, int32_t LDFMAS, int32_t MLFMAS, int32_t MUFMAS, int32_t NLEAD,
            int32_t NSTRIDE, int32_t NRED, double ALPHA, double BETA, const double* E2R,
            const double* E2I, int32_t LDEMAT, double* Z2, double* Z3, const double* F2,
            const double* F3, double* WORKV, const int32_t* IPE2, const int32_t* IPHES,
            int32_t& IER, int32_t MATCASE, SparseNewton* E2S = nullptr);

void SLVRAD(int32_t N, const double* FJAC, int32_t LDFJAC, int32_t MLFJAC, int32_t MUFJAC,
            const double* FMAS, int32_t LDFMAS, int32_t MLFMAS, int32_t MUFMAS, int32_t NLEAD,
            int32_t NSTRIDE, int32_t NRED, double GAMMA, double ALPHA, double BETA,
            const double* E1, const double* E2R, const double* E2I, int32_t LDEMAT, double* Z1,
            double* Z2, double* Z3, const double* F1, const double* F2, const double* F3,
            double* WORKV, const int32_t* IPE1, const int32_t* IPE2, const int32_t* IPHES,
            int32_t& IER, int32_t MATCASE, SparseNewton* E1S = nullptr,
            SparseNewton* E2S = nullptr);

}  // namespace velda::engine
