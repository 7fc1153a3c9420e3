#include "linalg/iteration_matrix.h"

#include <algorithm>

#include "linalg/banded_lu.h"
#include "linalg/bandshape.h"
#include "linalg/column_major.h"
#include "linalg/dense_lu.h"
#include "linalg/hessenberg.h"

namespace velda::engine {

namespace {

// The plain structure case behind a code (11-15 fold onto 1-5) and where its matrix
// lives: order n, and the column of FJAC that column 1 of the matrix comes from, less 1.
struct Layout {
  int32_t base;
  bool reduced;
  int32_t n;
  int32_t offset;
};

Layout layout_of(int32_t c, int32_t N, int32_t NLEAD, int32_t NRED) {
  if (c > 10) return {c - 10, true, NRED, NLEAD};
  return {c, false, N, 0};
}

bool banded_jacobian(int32_t base) { return base == 2 || base == 4; }

}  // namespace

void DECOMR(int32_t N, double* FJAC_, int32_t LDFJAC, const double* FMAS_, int32_t LDFMAS,
            int32_t MLFMAS, int32_t MUFMAS, int32_t NLEAD, int32_t NSTRIDE, int32_t NRED,
            double GAMMA, double* E1_, int32_t LDEMAT, int32_t* IPE1, int32_t& IER, int32_t MATCASE,
            bool& NEWHESS, int32_t* IPHES, SparseNewton* SPARSE) {
  const int32_t c = structure_case(MATCASE);
  if (!structure_case_provided(c)) {
    IER = -1;
    return;
  }
  if (c == 1 && SPARSE && SPARSE->active()) {
    IER = SPARSE->factor(FJAC_, LDFJAC, -1.0, GAMMA);
    return;
  }
  const BandShape& b = BANDSHAPE();
  const ColumnMajor<double> FJAC(FJAC_, LDFJAC);
  const ColumnMajor<const double> FMAS(FMAS_, LDFMAS);
  const ColumnMajor<double> E1(E1_, LDEMAT);

  if (c == 7) {
    // The reduction is made once per Jacobian; every shift then costs only a
    // Hessenberg decomposition.
    if (NEWHESS) ELMHES(LDFJAC, N, 1, N, FJAC_, IPHES);
    NEWHESS = false;
    for (int32_t j = 1; j <= N - 1; ++j) E1(j + 1, j) = -FJAC(j + 1, j);
    for (int32_t j = 1; j <= N; ++j) {
      for (int32_t i = 1; i <= j; ++i) E1(i, j) = -FJAC(i, j);
      E1(j, j) = E1(j, j) + GAMMA;
    }
    DECH(N, LDEMAT, E1_, 1, IPE1, IER);
    return;
  }

  const Layout L = layout_of(c, N, NLEAD, NRED);
  const int32_t n = L.n;
  const int32_t off = L.offset;
  switch (L.base) {
  case 1:
    for (int32_t j = 1; j <= n; ++j) {
      for (int32_t i = 1; i <= n; ++i) E1(i, j) = -FJAC(i, j + off);
      E1(j, j) = E1(j, j) + GAMMA;
    }
    break;
  case 2:
    for (int32_t j = 1; j <= n; ++j) {
      for (int32_t I = 1; I <= b.NJROWS; ++I) E1(I + b.MLBAND, j) = -FJAC(I, j + off);
      E1(b.IEDIAG, j) = E1(b.IEDIAG, j) + GAMMA;
    }
    break;
  case 3:
    for (int32_t j = 1; j <= n; ++j) {
      for (int32_t i = 1; i <= n; ++i) E1(i, j) = -FJAC(i, j + off);
      for (int32_t i = std::max(1, j - MUFMAS); i <= std::min(n, j + MLFMAS); ++i)
        E1(i, j) = E1(i, j) + GAMMA * FMAS(i - j + b.IMDIAG, j);
    }
    break;
  case 4:
    for (int32_t j = 1; j <= n; ++j) {
      for (int32_t I = 1; I <= b.NJROWS; ++I) E1(I + b.MLBAND, j) = -FJAC(I, j + off);
      for (int32_t I = 1; I <= b.NMROWS; ++I)
        E1(I + b.IMSHIFT, j) = E1(I + b.IMSHIFT, j) + GAMMA * FMAS(I, j);
    }
    break;
  case 5:
    for (int32_t j = 1; j <= n; ++j)
      for (int32_t i = 1; i <= n; ++i) E1(i, j) = FMAS(i, j) * GAMMA - FJAC(i, j + off);
    break;
  }

  if (L.reduced) {
    // Fold the trivial equations in: column j loses, row by row, the sum over its
    // chain of FJAC(r, j + k*NSTRIDE) / GAMMA^(MM - k), built by repeated division.
    const int32_t MM = NLEAD / NSTRIDE;
    const bool banded = banded_jacobian(L.base);
    const int32_t rows = banded ? b.NJROWS : NRED;
    const int32_t shift = banded ? b.MLBAND : 0;
    for (int32_t j = 1; j <= NSTRIDE; ++j)
      for (int32_t r = 1; r <= rows; ++r) {
        double S = 0.0;
        for (int32_t k = 0; k <= MM - 1; ++k) S = (S + FJAC(r, j + k * NSTRIDE)) / GAMMA;
        E1(r + shift, j) = E1(r + shift, j) - S;
      }
  }

  if (banded_jacobian(L.base)) DECB(n, LDEMAT, E1_, b.MLBAND, b.MUBAND, IPE1, IER);
  else DEC(n, LDEMAT, E1_, IPE1, IER);
}

void DECOMC(int32_t N, const double* FJAC_, int32_t LDFJAC, const double* FMAS_, int32_t LDFMAS,
            int32_t MLFMAS, int32_t MUFMAS, int32_t NLEAD, int32_t NSTRIDE, int32_t NRED,
            double ALPHA, double BETA, double* E2R_, double* E2I_, int32_t LDEMAT, int32_t* IPE2,
            int32_t& IER, int32_t MATCASE, SparseNewton* SPARSE) {
  const int32_t c = structure_case(MATCASE);
  if (!structure_case_provided(c)) {
    IER = -1;
    return;
  }
  if (c == 1 && SPARSE && SPARSE->active()) {
    IER = SPARSE->factor_complex(FJAC_, LDFJAC, -1.0, ALPHA, BETA);
    return;
  }
  const BandShape& b = BANDSHAPE();
  const ColumnMajor<const double> FJAC(FJAC_, LDFJAC);
  const ColumnMajor<const double> FMAS(FMAS_, LDFMAS);
  const ColumnMajor<double> E2R(E2R_, LDEMAT);
  const ColumnMajor<double> E2I(E2I_, LDEMAT);

  if (c == 7) {
    // FJAC is already in the Hessenberg form that DECOMR made of it.
    for (int32_t j = 1; j <= N - 1; ++j) {
      E2R(j + 1, j) = -FJAC(j + 1, j);
      E2I(j + 1, j) = 0.0;
    }
    for (int32_t j = 1; j <= N; ++j) {
      for (int32_t i = 1; i <= j; ++i) {
        E2I(i, j) = 0.0;
        E2R(i, j) = -FJAC(i, j);
      }
      E2R(j, j) = E2R(j, j) + ALPHA;
      E2I(j, j) = BETA;
    }
    DECHC(N, LDEMAT, E2R_, E2I_, 1, IPE2, IER);
    return;
  }

  const Layout L = layout_of(c, N, NLEAD, NRED);
  const int32_t n = L.n;
  const int32_t off = L.offset;
  switch (L.base) {
  case 1:
    for (int32_t j = 1; j <= n; ++j) {
      for (int32_t i = 1; i <= n; ++i) {
        E2R(i, j) = -FJAC(i, j + off);
        E2I(i, j) = 0.0;
      }
      E2R(j, j) = E2R(j, j) + ALPHA;
      E2I(j, j) = BETA;
    }
    break;
  case 2:
    for (int32_t j = 1; j <= n; ++j) {
      for (int32_t I = 1; I <= b.NJROWS; ++I) {
        E2R(I + b.MLBAND, j) = -FJAC(I, j + off);
        E2I(I + b.MLBAND, j) = 0.0;
      }
      E2R(b.IEDIAG, j) = E2R(b.IEDIAG, j) + ALPHA;
      E2I(b.IEDIAG, j) = BETA;
    }
    break;
  case 3:
    for (int32_t j = 1; j <= n; ++j) {
      for (int32_t i = 1; i <= n; ++i) {
        E2R(i, j) = -FJAC(i, j + off);
        E2I(i, j) = 0.0;
      }
      for (int32_t i = std::max(1, j - MUFMAS); i <= std::min(n, j + MLFMAS); ++i) {
        const double m = FMAS(i - j + b.IMDIAG, j);
        E2R(i, j) = E2R(i, j) + ALPHA * m;
        E2I(i, j) = BETA * m;
      }
    }
    break;
  case 4:
    for (int32_t j = 1; j <= n; ++j) {
      for (int32_t I = 1; I <= b.NJROWS; ++I) {
        E2R(I + b.MLBAND, j) = -FJAC(I, j + off);
        E2I(I + b.MLBAND, j) = 0.0;
      }
      // In the plain case only the mass rows that lie inside the matrix; the reduced
      // case adds every stored mass band row.
      const int32_t first = L.reduced ? 1 : std::max(1, MUFMAS + 2 - j);
      const int32_t last = L.reduced ? b.NMROWS : std::min(b.NMROWS, MUFMAS + 1 - j + N);
      for (int32_t I = first; I <= last; ++I) {
        const double m = FMAS(I, j);
        E2R(I + b.IMSHIFT, j) = E2R(I + b.IMSHIFT, j) + ALPHA * m;
        E2I(I + b.IMSHIFT, j) = BETA * m;
      }
    }
    break;
  case 5:
    for (int32_t j = 1; j <= n; ++j)
      for (int32_t i = 1; i <= n; ++i) {
        E2R(i, j) = FMAS(i, j) * ALPHA - FJAC(i, j + off);
        E2I(i, j) = FMAS(i, j) * BETA;
      }
    break;
  }

  if (L.reduced) {
    // As in DECOMR, dividing by the complex shift: each division is a multiplication
    // by its reciprocal AP - i*BP, computed once.
    const int32_t MM = NLEAD / NSTRIDE;
    const double D = ALPHA * ALPHA + BETA * BETA;
    const double AP = ALPHA / D;
    const double BP = BETA / D;
    const bool banded = banded_jacobian(L.base);
    const int32_t rows = banded ? b.NJROWS : NRED;
    const int32_t shift = banded ? b.MLBAND : 0;
    for (int32_t j = 1; j <= NSTRIDE; ++j)
      for (int32_t r = 1; r <= rows; ++r) {
        double SR = 0.0;
        double SI = 0.0;
        for (int32_t k = 0; k <= MM - 1; ++k) {
          const double T = SR + FJAC(r, j + k * NSTRIDE);
          SR = T * AP + SI * BP;
          SI = SI * AP - T * BP;
        }
        E2R(r + shift, j) = E2R(r + shift, j) - SR;
        E2I(r + shift, j) = E2I(r + shift, j) - SI;
      }
  }

  if (banded_jacobian(L.base)) DECBC(n, LDEMAT, E2R_, E2I_, b.MLBAND, b.MUBAND, IPE2, IER);
  else DECC(n, LDEMAT, E2R_, E2I_, IPE2, IER);
}

}  // namespace velda::engine
