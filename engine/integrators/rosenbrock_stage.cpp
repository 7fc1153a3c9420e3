#include "integrators/rosenbrock_stage.h"

#include <algorithm>
#include <cstddef>

#include "linalg/bandshape.h"
#include "linalg/extrapolation_solves.h"
#include "linalg/iteration_matrix.h"

namespace velda::engine {
namespace {

// Element (r, c) of a column-major matrix with leading dimension ld, 1-based.
double at(const double* A, int32_t ld, int32_t r, int32_t c) {
  return A[static_cast<std::ptrdiff_t>(r - 1) + static_cast<std::ptrdiff_t>(c - 1) * ld];
}

// AK(off + i) += row i of the banded mass matrix times YNEW(off + 1 .. off + n).
void add_banded_product(int32_t n, int32_t off, const double* FMAS, int32_t LDFMAS, int32_t MLFMAS,
                        int32_t MUFMAS, const double* YNEW, double* AK) {
  const int32_t mdiag = BANDSHAPE().IMDIAG;
  for (int32_t i = 1; i <= n; ++i) {
    double sum = 0.0;
    for (int32_t j = std::max(1, i - MLFMAS); j <= std::min(n, i + MUFMAS); ++j) {
      sum += at(FMAS, LDFMAS, i - j + mdiag, j) * YNEW[off + j - 1];
    }
    AK[off + i - 1] += sum;
  }
}

// AK(off + i) += row i of the full mass matrix times YNEW(off + 1 .. off + n).
void add_full_product(int32_t n, int32_t off, const double* FMAS, int32_t LDFMAS,
                      const double* YNEW, double* AK) {
  for (int32_t i = 1; i <= n; ++i) {
    double sum = 0.0;
    for (int32_t j = 1; j <= n; ++j) sum += at(FMAS, LDFMAS, i, j) * YNEW[off + j - 1];
    AK[off + i - 1] += sum;
  }
}

}  // namespace

void SLVROD(int32_t NEQ, const double* FJAC, int32_t LDFJAC, int32_t MLFJAC, int32_t MUFJAC,
            const double* FMAS, int32_t LDFMAS, int32_t MLFMAS, int32_t MUFMAS, int32_t NTRIV,
            int32_t MBLOCK, int32_t NREST, double SHIFTR, const double* E1, int32_t LDITER,
            const int32_t* IP, const double* DY, double* AK, const double* FX, const double* YNEW,
            double HSHIFT, int32_t LINCASE, bool FIRSTSTAGE) {
  const int32_t c = structure_case(LINCASE);
  if (HSHIFT == 0.0) {
    std::copy(DY, DY + NEQ, AK);
  } else {
    for (int32_t i = 0; i < NEQ; ++i) AK[i] = DY[i] + HSHIFT * FX[i];
  }
  if (FIRSTSTAGE) {
    switch (c) {
    case 1:
    case 2:
    case 11:
    case 12:
      for (int32_t i = 0; i < NEQ; ++i) AK[i] += YNEW[i];
      break;
    case 3:
    case 4: add_banded_product(NEQ, 0, FMAS, LDFMAS, MLFMAS, MUFMAS, YNEW, AK); break;
    case 5: add_full_product(NEQ, 0, FMAS, LDFMAS, YNEW, AK); break;
    case 13:
    case 14:
    case 15:
      for (int32_t i = 0; i < NTRIV; ++i) AK[i] += YNEW[i];
      if (c == 15) {
        add_full_product(NREST, NTRIV, FMAS, LDFMAS, YNEW, AK);
      } else {
        add_banded_product(NREST, NTRIV, FMAS, LDFMAS, MLFMAS, MUFMAS, YNEW, AK);
      }
      break;
    default:
      // Case 6 (a banded Jacobian with a full mass matrix) has no factors to solve with,
      // and the cases without a Rosenbrock stage solve take no product either.
      break;
    }
  }
  // The Hessenberg form has no Rosenbrock variant, and cases 6, 8, 9, 10 no factors.
  if (c >= 6 && c <= 10) return;
  SLVSEU(NEQ, FJAC, LDFJAC, MLFJAC, MUFJAC, FMAS, LDFMAS, MLFMAS, MUFMAS, NTRIV, MBLOCK, NREST,
         SHIFTR, E1, LDITER, IP, nullptr, AK, c);
}

}  // namespace velda::engine
