#include "linalg/hessenberg.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/one_based.h"
#include "linalg/column_major.h"

namespace velda::engine {

void ELMHES(int32_t LDA, int32_t N, int32_t IFIRST, int32_t ILAST, double* A_, int32_t* INT_) {
  const ColumnMajor<double> A(A_, LDA);
  const OneBased<int32_t> INT(INT_);
  if (ILAST - 1 < IFIRST + 1) return;
  for (int32_t m = IFIRST + 1; m <= ILAST - 1; ++m) {
    // Pivot search in column m - 1. Written as "not (|x| >= candidate)" so that a
    // later row wins only when strictly larger, and a NaN candidate is taken.
    double x = 0.0;
    int32_t i = m;
    for (int32_t j = m; j <= ILAST; ++j)
      if (!(std::abs(x) >= std::abs(A(j, m - 1)))) {
        x = A(j, m - 1);
        i = j;
      }
    INT(m) = i;
    if (i != m) {
      for (int32_t j = m - 1; j <= N; ++j) std::swap(A(i, j), A(m, j));
      for (int32_t j = 1; j <= ILAST; ++j) std::swap(A(j, i), A(j, m));
    }
    if (x == 0.0) continue;
    for (int32_t r = m + 1; r <= ILAST; ++r) {
      double y = A(r, m - 1);
      if (y == 0.0) continue;
      y = y / x;
      A(r, m - 1) = y;
      for (int32_t j = m; j <= N; ++j) A(r, j) = A(r, j) - y * A(m, j);
      for (int32_t j = 1; j <= ILAST; ++j) A(j, m) = A(j, m) + y * A(j, r);
    }
  }
}

void hessenberg_forward(int32_t LDA, int32_t IFIRST, int32_t ILAST, const double* A_,
                        const int32_t* INT_, double* z_) {
  const ColumnMajor<const double> A(A_, LDA);
  const OneBased<const int32_t> INT(INT_);
  const OneBased<double> z(z_);
  for (int32_t m = IFIRST + 1; m <= ILAST - 1; ++m) {
    if (INT(m) != m) std::swap(z(m), z(INT(m)));
    for (int32_t r = m + 1; r <= ILAST; ++r) z(r) = z(r) - A(r, m - 1) * z(m);
  }
}

void hessenberg_backward(int32_t LDA, int32_t IFIRST, int32_t ILAST, const double* A_,
                         const int32_t* INT_, double* z_) {
  const ColumnMajor<const double> A(A_, LDA);
  const OneBased<const int32_t> INT(INT_);
  const OneBased<double> z(z_);
  for (int32_t m = ILAST - 1; m >= IFIRST + 1; --m) {
    for (int32_t r = m + 1; r <= ILAST; ++r) z(r) = z(r) + A(r, m - 1) * z(m);
    if (INT(m) != m) std::swap(z(m), z(INT(m)));
  }
}

}  // namespace velda::engine
