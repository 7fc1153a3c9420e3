/*
 * Solves in place for one right-hand side with a real iteration matrix factored beforehand, taking
 * the sparse, dense, banded or general stage solve by the structure case. The banded cases read
 * their bandwidths from this thread's band record, which must still match the factors in E1.
 */
#include "linalg/extrapolation_solves.h"

#include <cstddef>
#include <vector>

#include "linalg/banded_lu.h"
#include "linalg/bandshape.h"
#include "linalg/dense_lu.h"
#include "linalg/iteration_matrix.h"
#include "linalg/stage_solves.h"

namespace velda::engine {

void SLVSEU(int32_t N, const double* FJAC, int32_t LDFJAC, int32_t MLFJAC, int32_t MUFJAC,
            const double* FMAS, int32_t LDFMAS, int32_t MLFMAS, int32_t MUFMAS, int32_t NLEAD,
            int32_t NSTRIDE, int32_t NRED, double SHIFTR, const double* E1, int32_t LDEMAT,
            const int32_t* IP, const int32_t* IPHES, double* DEL, int32_t MATCASE,
            SparseNewton* E1S) {
  const int32_t c = structure_case(MATCASE);
  // A case that is not provided returns silently with DEL still holding the right-hand side.
  if (!structure_case_provided(c)) return;
  // Active sparse factors replace E1 and IP in case 1 only; a null or inactive E1S falls through
  // to the dense solve.
  if (c == 1 && E1S && E1S->active()) {
    E1S->solve(DEL);
    return;
  }
  switch (c) {
  case 1:
  case 3:
  case 5: SOL(N, LDEMAT, E1, DEL, IP); return;
  case 2:
  case 4: SOLB(N, LDEMAT, E1, BANDSHAPE().MLBAND, BANDSHAPE().MUBAND, DEL, IP); return;
  default: {
    // The Hessenberg basis and the folded second-order system: the real stage solve of
    // the Radau methods with nothing to subtract is this solve.
    const std::vector<double> zero(static_cast<std::size_t>(N), 0.0);
    int32_t unused = 0;
    SLVRAR(N, FJAC, LDFJAC, MLFJAC, MUFJAC, FMAS, LDFMAS, MLFMAS, MUFMAS, NLEAD, NSTRIDE, NRED,
           SHIFTR, E1, LDEMAT, DEL, zero.data(), IP, IPHES, unused, MATCASE);
    return;
  }
  }
}

}  // namespace velda::engine
