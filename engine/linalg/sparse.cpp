#include "linalg/sparse.h"

#include <cmath>
#include <cstddef>
#include <new>
#include <vector>

#include "common/one_based.h"

namespace velda::engine {

namespace {

using Pos = std::ptrdiff_t;

// Room for the entries and fill-in of a matrix of order N with NNZ non-zeros.
Pos capacity(Pos N, Pos NNZ) { return (N * N - 2 * N - 2 - 2 * NNZ) / 2; }

// An index held in the real storage.
int32_t index_at(double value) { return static_cast<int32_t>(value); }

}  // namespace

void COPYMARK(double* DEST_, const int32_t* ISRC_, int32_t NCOPY) {
  const OneBased<double> DEST(DEST_);
  const OneBased<const int32_t> ISRC(ISRC_);
  for (int32_t k = 1; k <= NCOPY; ++k) DEST(k) = static_cast<double>(ISRC(k));
}

void MAKESPARSE(double* AMAT_, int32_t N, int32_t& IER) {
  const OneBased<double> AMAT(AMAT_);
  const Pos NN = static_cast<Pos>(N) * N;
  const auto dense = [&](Pos i, Pos j) { return AMAT((j - 1) * N + i); };

  std::vector<int32_t> ROWS;
  std::vector<int32_t> COLS;
  std::vector<double> values;
  try {
    ROWS.resize(static_cast<std::size_t>(N) + 1);
    COLS.resize(static_cast<std::size_t>(NN));
  } catch (const std::bad_alloc&) {
    IER = -1;
    return;
  }
  const OneBased<int32_t> rows(ROWS.data());
  const OneBased<int32_t> cols(COLS.data());

  // Scan row by row, without writing: the packed values may only be placed once every
  // dense value has been read, and only if the matrix is sparse enough.
  int32_t k = 0;
  for (int32_t i = 1; i <= N; ++i) {
    rows(i) = k + 1;
    for (int32_t j = 1; j <= N; ++j)
      if (dense(i, j) != 0.0) cols(++k) = j;
  }
  const int32_t NNZ = k;
  rows(N + 1) = NNZ + 1;

  const Pos CAP = capacity(N, NNZ);
  if (NNZ > CAP) {
    IER = -1;
    return;
  }
  try {
    values.resize(static_cast<std::size_t>(NNZ));
  } catch (const std::bad_alloc&) {
    IER = -1;
    return;
  }
  const OneBased<double> value(values.data());
  for (int32_t i = 1; i <= N; ++i)
    for (int32_t p = rows(i); p <= rows(i + 1) - 1; ++p) value(p) = dense(i, cols(p));

  for (int32_t p = 1; p <= NNZ; ++p) AMAT(p) = value(p);
  COPYMARK(AMAT.at(NN - N), ROWS.data(), N + 1);
  COPYMARK(AMAT.at(NN - N - CAP), COLS.data(), NNZ);
  IER = 0;
}

int32_t SPARSE1(double* AMAT_, int32_t N, double* RSIDE) {
  const OneBased<double> AMAT(AMAT_);
  const Pos NN = static_cast<Pos>(N) * N;
  const double TOL = 0.0;  // drop only the entries that become exactly zero
  const int32_t NNZ = static_cast<int32_t>(AMAT(NN) - 1.0);
  const Pos CAP = capacity(N, NNZ);
  const Pos P = NN - N - CAP;  // start of COLS

  // The elimination works in the whole array; keep the packed form beside it.
  for (Pos k = 1; k <= NNZ; ++k) {
    AMAT(CAP + k) = AMAT(k);
    AMAT(CAP + NNZ + k) = AMAT(P + k - 1);
  }
  for (Pos i = 1; i <= N + 1; ++i) AMAT(CAP + 2 * NNZ + i) = AMAT(NN - N + i - 1);

  int32_t SFLAG = 0;
  SPARSE(N, NNZ, static_cast<int32_t>(CAP), AMAT.at(NN - N), AMAT.at(P), AMAT.at(1), RSIDE, TOL,
         SFLAG);

  for (Pos k = 1; k <= NNZ; ++k) {
    AMAT(k) = AMAT(CAP + k);
    AMAT(P + k - 1) = AMAT(CAP + NNZ + k);
  }
  for (Pos i = 1; i <= N + 1; ++i) AMAT(NN - N + i - 1) = AMAT(CAP + 2 * NNZ + i);
  return SFLAG;
}

void INSERT(double* ROW_, double* COL_, double* ELEM_, int32_t POS, int32_t IROW, int32_t N,
            int32_t& GAP, int32_t& LAST) {
  const OneBased<double> ROW(ROW_);
  const OneBased<double> COL(COL_);
  const OneBased<double> ELEM(ELEM_);
  for (int32_t p = LAST; p >= POS; --p) {
    COL(p + 1) = COL(p);
    ELEM(p + 1) = ELEM(p);
  }
  for (int32_t i = IROW + 1; i <= N + 1; ++i) ROW(i) = ROW(i) + 1.0;
  --GAP;
  ++LAST;
}

void REMOVE(double* ROW_, double* COL_, double* ELEM_, int32_t POS, int32_t IROW, int32_t N,
            int32_t& GAP, int32_t& LAST) {
  const OneBased<double> ROW(ROW_);
  const OneBased<double> COL(COL_);
  const OneBased<double> ELEM(ELEM_);
  for (int32_t p = POS + 1; p <= LAST; ++p) {
    COL(p - 1) = COL(p);
    ELEM(p - 1) = ELEM(p);
  }
  for (int32_t i = IROW + 1; i <= N + 1; ++i) ROW(i) = ROW(i) - 1.0;
  ++GAP;
  --LAST;
}

void MOVE(double* ROW_, double* COL_, double* ELEM_, int32_t IROW, int32_t GAP) {
  const OneBased<double> ROW(ROW_);
  const OneBased<double> COL(COL_);
  const OneBased<double> ELEM(ELEM_);
  const int32_t first = index_at(ROW(IROW + 1));
  const int32_t last = index_at(ROW(IROW + 2)) - 1;
  for (int32_t p = first; p <= last; ++p) {
    COL(p) = COL(p + GAP);
    ELEM(p) = ELEM(p + GAP);
  }
}

void SPARSE(int32_t N, int32_t NNZ, int32_t CAP, double* ROW_, double* COL_, double* ELEM_,
            double* RSIDE_, double TOL, int32_t& SFLAG) {
  const OneBased<double> ROW(ROW_);
  const OneBased<double> COL(COL_);
  const OneBased<double> ELEM(ELEM_);
  const OneBased<double> RSIDE(RSIDE_);
  const auto row_start = [&](int32_t i) { return index_at(ROW(i)); };
  const auto col = [&](int32_t p) { return index_at(COL(p)); };

  SFLAG = 0;
  // Row 1 is never eliminated: its first entry must be its diagonal, and not zero.
  if (row_start(1) > row_start(2) - 1 || col(row_start(1)) != 1 || ELEM(row_start(1)) == 0.0) {
    SFLAG = 1;
    return;
  }

  // Rows 3 .. N to the back, so that row 2 has all the free room behind it. The ranges
  // may overlap: copy from the last entry down.
  int32_t GAP = CAP - NNZ;
  if (N >= 3)
    for (int32_t p = NNZ; p >= row_start(3); --p) {
      COL(p + GAP) = COL(p);
      ELEM(p + GAP) = ELEM(p);
    }

  for (int32_t I = 2; I <= N; ++I) {
    for (;;) {
      const int32_t f = row_start(I);
      int32_t LAST = row_start(I + 1) - 1;
      if (f > LAST) {
        SFLAG = 1;
        return;
      }
      if (col(f) >= I) break;

      // Eliminate the entry left of the diagonal with row k, whose first entry is its
      // diagonal.
      const int32_t k = col(f);
      const double m = ELEM(f) / ELEM(row_start(k));
      RSIDE(I) = RSIDE(I) - RSIDE(k) * m;
      REMOVE(ROW_, COL_, ELEM_, f, I, N, GAP, LAST);

      int32_t s = f;  // where the search of row I goes on
      for (int32_t q = row_start(k) + 1; q <= row_start(k + 1) - 1; ++q) {
        const int32_t cq = col(q);
        int32_t p = s;
        while (p <= LAST && col(p) < cq) ++p;
        if (p <= LAST && col(p) == cq) {
          ELEM(p) = ELEM(p) - ELEM(q) * m;
          s = p + 1;
          continue;
        }
        // Fill-in, before the first entry of a larger column or behind the last.
        if (GAP == 0) {
          SFLAG = 2;
          return;
        }
        const bool behind_last = p > LAST;
        INSERT(ROW_, COL_, ELEM_, p, I, N, GAP, LAST);
        COL(p) = cq;
        ELEM(p) = -(ELEM(q) * m);
        s = behind_last ? p + 1 : p;
      }

      // Drop what cancelled. An entry that moves into a freed position is not looked
      // at in this pass.
      for (int32_t p = f; p <= LAST; ++p)
        if (std::abs(ELEM(p)) <= TOL) REMOVE(ROW_, COL_, ELEM_, p, I, N, GAP, LAST);
    }

    // The diagonal must now lead the row; a zero one (which the drop pass may have
    // skipped) would be divided by.
    const int32_t d = row_start(I);
    if (col(d) != I || ELEM(d) == 0.0) {
      SFLAG = 1;
      return;
    }
    if (I < N) MOVE(ROW_, COL_, ELEM_, I, GAP);
  }

  RSIDE(N) = RSIDE(N) / ELEM(row_start(N + 1) - 1);
  for (int32_t I = N - 1; I >= 1; --I) {
    double sum = 0.0;
    for (int32_t p = row_start(I) + 1; p <= row_start(I + 1) - 1; ++p)
      sum = sum + ELEM(p) * RSIDE(col(p));
    RSIDE(I) = (RSIDE(I) - sum) / ELEM(row_start(I));
  }
}

}  // namespace velda::engine
