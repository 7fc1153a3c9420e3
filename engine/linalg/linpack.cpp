#include "linalg/linpack.h"

#include <algorithm>
#include <utility>

#include "common/one_based.h"
#include "linalg/blas.h"
#include "linalg/column_major.h"
#include "linalg/multiply_adds.h"

namespace velda::engine {

using blas::DAXPY;
using blas::DDOT;
using blas::DSCAL;
using blas::IDAMAX;

void DGEFA(double* A_, int32_t LDA, int32_t N, int32_t* IPVT_, int32_t& IER) {
  const ColumnMajor<double> A(A_, LDA);
  const OneBased<int32_t> IPVT(IPVT_);
  IER = 0;
  for (int32_t k = 1; k <= N - 1; ++k) {
    const int32_t l = IDAMAX(N - k + 1, A.at(k, k)) + k - 1;
    IPVT(k) = l;
    if (A(l, k) == 0.0) {
      IER = k;
      continue;
    }
    if (l != k) std::swap(A(l, k), A(k, k));
    double t = -(1.0 / A(k, k));
    DSCAL(N - k, t, A.at(k + 1, k));
    // The scaling, the pass over the columns, and each column's update (none where its
    // multiplier is 0: the update adds nothing, and DAXPY returns at once).
    int64_t done = (1 + kColumnVisit) * int64_t{N - k};
    for (int32_t j = k + 1; j <= N; ++j) {
      t = A(l, j);
      if (l != k) {
        A(l, j) = A(k, j);
        A(k, j) = t;
      }
      if (t != 0.0) {
        done += N - k;
        DAXPY(N - k, t, A.at(k + 1, k), A.at(k + 1, j));
      }
    }
    count_multiply_adds(done);
  }
  IPVT(N) = N;
  if (A(N, N) == 0.0) IER = N;
}

void DGESL(const double* A_, int32_t LDA, int32_t N, const int32_t* IPVT_, double* B_,
           int32_t ITRANS) {
  const ColumnMajor<const double> A(A_, LDA);
  const OneBased<const int32_t> IPVT(IPVT_);
  const OneBased<double> B(B_);
  if (ITRANS == 0) {
    for (int32_t k = 1; k <= N - 1; ++k) {
      const int32_t l = IPVT(k);
      const double t = B(l);
      if (l != k) {
        B(l) = B(k);
        B(k) = t;
      }
      DAXPY(N - k, t, A.at(k + 1, k), B.at(k + 1));
    }
    for (int32_t k = N; k >= 1; --k) {
      B(k) = B(k) / A(k, k);
      const double t = -B(k);
      DAXPY(k - 1, t, A.at(1, k), B.at(1));
    }
    return;
  }
  for (int32_t k = 1; k <= N; ++k) {
    const double t = DDOT(k - 1, A.at(1, k), B.at(1));
    B(k) = (B(k) - t) / A(k, k);
  }
  for (int32_t k = N - 1; k >= 1; --k) {
    B(k) = B(k) + DDOT(N - k, A.at(k + 1, k), B.at(k + 1));
    const int32_t l = IPVT(k);
    if (l != k) std::swap(B(l), B(k));
  }
}

void DGBFA(double* ABD_, int32_t LDA, int32_t N, int32_t ML, int32_t MU, int32_t* IPVT_,
           int32_t& IER) {
  const ColumnMajor<double> ABD(ABD_, LDA);
  const OneBased<int32_t> IPVT(IPVT_);
  const int32_t M = ML + MU + 1;
  IER = 0;

  // Zero the fill-in rows of the first columns that the elimination can reach.
  for (int32_t jz = MU + 2; jz <= std::min(N, M) - 1; ++jz)
    for (int32_t i = M + 1 - jz; i <= ML; ++i) ABD(i, jz) = 0.0;

  int32_t jz = std::min(N, M) - 1;
  int32_t ju = 0;  // last column reached by any pivot row so far
  for (int32_t k = 1; k <= N - 1; ++k) {
    ++jz;
    if (jz <= N && ML >= 1)
      for (int32_t i = 1; i <= ML; ++i) ABD(i, jz) = 0.0;

    const int32_t lm = std::min(ML, N - k);
    int32_t l = IDAMAX(lm + 1, ABD.at(M, k)) + M - 1;  // band row of the pivot
    IPVT(k) = l + k - M;
    if (ABD(l, k) == 0.0) {
      IER = k;
      continue;
    }
    if (l != M) std::swap(ABD(l, k), ABD(M, k));
    double t = -(1.0 / ABD(M, k));
    DSCAL(lm, t, ABD.at(M + 1, k));

    ju = std::min(std::max(ju, MU + IPVT(k)), N);
    int32_t mm = M;
    for (int32_t j = k + 1; j <= ju; ++j) {
      --l;
      --mm;
      t = ABD(l, j);
      if (l != mm) {
        ABD(l, j) = ABD(mm, j);
        ABD(mm, j) = t;
      }
      DAXPY(lm, t, ABD.at(M + 1, k), ABD.at(mm + 1, j));
    }
  }
  IPVT(N) = N;
  if (ABD(M, N) == 0.0) IER = N;
}

void DGBSL(const double* ABD_, int32_t LDA, int32_t N, int32_t ML, int32_t MU, const int32_t* IPVT_,
           double* B_, int32_t ITRANS) {
  const ColumnMajor<const double> ABD(ABD_, LDA);
  const OneBased<const int32_t> IPVT(IPVT_);
  const OneBased<double> B(B_);
  const int32_t M = ML + MU + 1;
  if (ITRANS == 0) {
    if (ML != 0) {
      for (int32_t k = 1; k <= N - 1; ++k) {
        const int32_t lm = std::min(ML, N - k);
        const int32_t l = IPVT(k);
        const double t = B(l);
        if (l != k) {
          B(l) = B(k);
          B(k) = t;
        }
        DAXPY(lm, t, ABD.at(M + 1, k), B.at(k + 1));
      }
    }
    for (int32_t k = N; k >= 1; --k) {
      B(k) = B(k) / ABD(M, k);
      const int32_t lm = std::min(k, M) - 1;
      const int32_t la = M - lm;
      const int32_t lb = k - lm;
      const double t = -B(k);
      DAXPY(lm, t, ABD.at(la, k), B.at(lb));
    }
    return;
  }
  for (int32_t k = 1; k <= N; ++k) {
    const int32_t lm = std::min(k, M) - 1;
    const int32_t la = M - lm;
    const int32_t lb = k - lm;
    const double t = DDOT(lm, ABD.at(la, k), B.at(lb));
    B(k) = (B(k) - t) / ABD(M, k);
  }
  if (ML != 0) {
    for (int32_t k = N - 1; k >= 1; --k) {
      const int32_t lm = std::min(ML, N - k);
      B(k) = B(k) + DDOT(lm, ABD.at(M + 1, k), B.at(k + 1));
      const int32_t l = IPVT(k);
      if (l != k) std::swap(B(l), B(k));
    }
  }
}

}  // namespace velda::engine
