/*
 * Solves small linear systems, dense ones through triangular factors and tridiagonal ones by
 * direct elimination. INVR has LUDECOMP factor a copy of its block once, then calls LUSOLVE on
 * each unit vector to get the inverse column by column. THOMAS works alone and overwrites B, so
 * another solve needs the diagonal set again.
 */
#include "numeric/collocation_solvers.h"

#include <array>

#include "common/one_based.h"
#include "linalg/column_major.h"

namespace velda::engine {

void LUDECOMP(double* matrix, const int32_t& NORD) {
  if (NORD < 1) return;
  const ColumnMajor<double> A(matrix, NORD);
  // Column 1 of L is the matrix's own, so only row 1 of U is computed: rows (4, 2) and (2, 3) give
  // U(1, 2) = 0.5, then L(2, 2) = 3 - 2 * 0.5 = 2.
  for (int32_t j = 2; j <= NORD; ++j) A(1, j) = A(1, j) / A(1, 1);
  for (int32_t j = 2; j <= NORD; ++j) {
    for (int32_t i = j; i <= NORD; ++i) {
      double sum = A(i, j);
      for (int32_t k = 1; k <= j - 1; ++k) sum = sum - A(i, k) * A(k, j);
      A(i, j) = sum;
    }
    // Row j of U must follow column j of L, since it divides by the finished L(j, j).
    for (int32_t i = j + 1; i <= NORD; ++i) {
      double sum = A(j, i);
      for (int32_t k = 1; k <= j - 1; ++k) sum = sum - A(j, k) * A(k, i);
      A(j, i) = sum / A(j, j);
    }
  }
}

void LUSOLVE(const double* factors, double* x, const double* b, const int32_t& NORD) {
  if (NORD < 1) return;
  const ColumnMajor<const double> A(factors, NORD);
  const auto X = one_based(x);
  const auto B = one_based(b);
  // B(i) is read before X(i) is written and never after, so X may be B.
  X(1) = B(1) / A(1, 1);
  for (int32_t i = 2; i <= NORD; ++i) {
    double sum = B(i);
    for (int32_t k = 1; k <= i - 1; ++k) sum = sum - A(i, k) * X(k);
    X(i) = sum / A(i, i);
  }
  // U has a unit diagonal, so X(NORD) is already final and no division is needed.
  for (int32_t i = NORD - 1; i >= 1; --i) {
    double sum = X(i);
    for (int32_t k = NORD; k >= i + 1; --k) sum = sum - A(i, k) * X(k);
    X(i) = sum;
  }
}

void INVR(double* matrix, const int32_t& NORD, const int32_t& NDIM) {
  if (NORD < 1 || NORD > kMaxInvertOrder || NDIM < NORD) return;
  std::array<double, kMaxInvertOrder * kMaxInvertOrder> work{};
  std::array<double, kMaxInvertOrder> column{};
  const ColumnMajor<double> A(matrix, NDIM);
  // Packed to leading dimension NORD, which LUDECOMP and LUSOLVE assume.
  const ColumnMajor<double> W(work.data(), NORD);
  const auto unit = one_based(column.data());

  for (int32_t j = 1; j <= NORD; ++j)
    for (int32_t i = 1; i <= NORD; ++i) W(i, j) = A(i, j);
  LUDECOMP(work.data(), NORD);
  for (int32_t j = 1; j <= NORD; ++j) {
    column.fill(0.0);
    unit(j) = 1.0;
    LUSOLVE(work.data(), column.data(), column.data(), NORD);
    for (int32_t i = 1; i <= NORD; ++i) A(i, j) = unit(i);
  }
}

void THOMAS(const double* a, double* b, const double* c, double* d, const int32_t& NORD) {
  if (NORD < 1) return;
  const auto A = one_based(a), C = one_based(c);
  const auto B = one_based(b), D = one_based(d);
  // A(1) and C(NORD) are never read.
  for (int32_t i = 2; i <= NORD; ++i) {
    const double m = A(i) / B(i - 1);
    B(i) = B(i) - m * C(i - 1);
    D(i) = D(i) - m * D(i - 1);
  }
  D(NORD) = D(NORD) / B(NORD);
  for (int32_t i = NORD - 1; i >= 1; --i) D(i) = (D(i) - C(i) * D(i + 1)) / B(i);
}

}  // namespace velda::engine
