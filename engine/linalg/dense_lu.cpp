/*
 * Factors dense and Hessenberg matrices, real or split complex, column by column with row
 * exchanges, and solves in place with the factors. The dense entry points forward to the
 * Hessenberg ones, so one elimination serves both shapes. An exchange is not carried back into the
 * multipliers of earlier columns, so a solve has to swap and eliminate stage by stage in the
 * factorization's order, with the same N, LDA and LB.
 */
#include "linalg/dense_lu.h"

#include <algorithm>
#include <cmath>

#include "common/one_based.h"
#include "linalg/column_major.h"
#include "linalg/complex_steps.h"
#include "linalg/multiply_adds.h"

namespace velda::engine {

namespace cs = complex_steps;

void DECH(int32_t N, int32_t LDA, double* A_, int32_t LB, int32_t* IP_, int32_t& IER) {
  const ColumnMajor<double> A(A_, LDA);
  const OneBased<int32_t> IP(IP_);
  IER = 0;
  IP(N) = 1;
  int32_t k = 1;
  if (N > 1) {
    for (k = 1; k <= N - 1; ++k) {
      const int32_t na = std::min(N, k + LB);  // last row of the band in column k
      int32_t m = k;
      // The strict comparison keeps the uppermost of equal candidates, so a tie with the diagonal
      // causes no exchange.
      for (int32_t i = k + 1; i <= na; ++i)
        if (std::abs(A(i, k)) > std::abs(A(m, k))) m = i;
      IP(k) = m;
      double t = A(m, k);
      if (m != k) {
        IP(N) = -IP(N);
        A(m, k) = A(k, k);
        A(k, k) = t;
      }
      // The largest candidate is zero, so the column has no usable pivot; stopping here avoids the
      // division and leaves the later columns without this stage's exchange.
      if (t == 0.0) {
        IER = k;
        IP(N) = 0;
        return;
      }
      // One division serves the whole column; the pivot itself stays in A(k, k), because the solve
      // divides by it.
      t = 1.0 / t;
      // Stored negated so that updates and solves add: for rows (2, 1) and (4, 3) the pivot is 4,
      // the multiplier -(2 * 0.25) = -0.5, and the second column becomes 3 and 1 - 0.5 * 3 = -0.5.
      for (int32_t i = k + 1; i <= na; ++i) A(i, k) = -(A(i, k) * t);
      // The scaling, the pass over the columns, and the updates of the columns whose
      // multiplier is not 0.
      int64_t done = int64_t{na - k} + kColumnVisit * (N - k);
      for (int32_t j = k + 1; j <= N; ++j) {
        // The rest of the row exchange happens here, column by column; with m equal to k the three
        // assignments change nothing.
        t = A(m, j);
        A(m, j) = A(k, j);
        A(k, j) = t;
        if (t != 0.0) {
          done += na - k;
          for (int32_t i = k + 1; i <= na; ++i) A(i, j) = A(i, j) + A(i, k) * t;
        }
      }
      count_multiply_adds(done);
    }
  }
  k = N;
  // The last pivot has no elimination stage, so it is tested apart; for N = 1 this is the only
  // test.
  if (A(N, N) != 0.0) return;
  IER = k;
  IP(N) = 0;
}

void SOLH(int32_t N, int32_t LDA, const double* A_, int32_t LB, double* B_, const int32_t* IP_) {
  const ColumnMajor<const double> A(A_, LDA);
  const OneBased<double> B(B_);
  const OneBased<const int32_t> IP(IP_);
  if (N > 1) {
    for (int32_t k = 1; k <= N - 1; ++k) {
      // Forward pass: the exchange of stage k must precede its elimination. With the factors of
      // rows (2, 1) and (4, 3), B = (3, 7) becomes (7, 3) and then (7, -0.5).
      const int32_t m = IP(k);
      const double t = B(m);
      B(m) = B(k);
      B(k) = t;
      const int32_t na = std::min(N, k + LB);
      for (int32_t i = k + 1; i <= na; ++i) B(i) = B(i) + A(i, k) * t;
    }
    for (int32_t k = N; k >= 2; --k) {
      B(k) = B(k) / A(k, k);
      // Back substitution by columns: the unknown just found is taken out of the rows above. From
      // (7, -0.5), B(2) = -0.5 / -0.5 = 1, then B(1) = 7 - 3 = 4, and the final division by 4
      // gives 1.
      const double t = -B(k);
      for (int32_t i = 1; i <= k - 1; ++i) B(i) = B(i) + A(i, k) * t;
    }
  }
  B(1) = B(1) / A(1, 1);
}

void DECHC(int32_t N, int32_t LDA, double* AR_, double* AI_, int32_t LB, int32_t* IP_,
           int32_t& IER) {
  const ColumnMajor<double> AR(AR_, LDA);
  const ColumnMajor<double> AI(AI_, LDA);
  const OneBased<int32_t> IP(IP_);
  IER = 0;
  IP(N) = 1;
  int32_t k = 1;
  if (LB == 0) {
    // Upper triangular: nothing to eliminate, but every diagonal element is a pivot,
    // and a zero one would make a solve divide by zero.
    for (k = 1; k <= N; ++k)
      if (cs::magnitude(AR(k, k), AI(k, k)) == 0.0) {
        IER = k;
        IP(N) = 0;
        return;
      }
    return;
  }
  if (N > 1) {
    for (k = 1; k <= N - 1; ++k) {
      const int32_t na = std::min(N, k + LB);
      int32_t m = k;
      for (int32_t i = k + 1; i <= na; ++i)
        if (cs::magnitude(AR(i, k), AI(i, k)) > cs::magnitude(AR(m, k), AI(m, k))) m = i;
      IP(k) = m;
      double tr = AR(m, k);
      double ti = AI(m, k);
      if (m != k) {
        IP(N) = -IP(N);
        AR(m, k) = AR(k, k);
        AI(m, k) = AI(k, k);
        AR(k, k) = tr;
        AI(k, k) = ti;
      }
      if (cs::magnitude(tr, ti) == 0.0) {
        IER = k;
        IP(N) = 0;
        return;
      }
      // Overwrites only the local copy; the pivot stays in AR(k, k) and AI(k, k) for the solve's
      // division.
      cs::reciprocal(tr, ti);
      for (int32_t i = k + 1; i <= na; ++i) cs::negated_multiplier(AR(i, k), AI(i, k), tr, ti);
      // As the real form, a complex multiply-add four real ones.
      int64_t done = 4 * int64_t{na - k} + 2 * kColumnVisit * (N - k);
      for (int32_t j = k + 1; j <= N; ++j) {
        tr = AR(m, j);
        ti = AI(m, j);
        AR(m, j) = AR(k, j);
        AI(m, j) = AI(k, j);
        AR(k, j) = tr;
        AI(k, j) = ti;
        // Skips the update only after the exchange is stored, since the exchange must stand even
        // when the pivot-row element is zero.
        if (cs::magnitude(tr, ti) == 0.0) continue;
        done += 4 * int64_t{na - k};
        for (int32_t i = k + 1; i <= na; ++i)
          cs::update_element(AR(i, j), AI(i, j), AR(i, k), AI(i, k), tr, ti);
      }
      count_multiply_adds(done);
    }
  }
  k = N;
  if (cs::magnitude(AR(N, N), AI(N, N)) != 0.0) return;
  IER = k;
  IP(N) = 0;
}

void SOLHC(int32_t N, int32_t LDA, const double* AR_, const double* AI_, int32_t LB, double* BR_,
           double* BI_, const int32_t* IP_) {
  const ColumnMajor<const double> AR(AR_, LDA);
  const ColumnMajor<const double> AI(AI_, LDA);
  const OneBased<double> BR(BR_);
  const OneBased<double> BI(BI_);
  const OneBased<const int32_t> IP(IP_);
  if (N > 1) {
    // With LB = 0 the decomposition returns without setting IP(1) to IP(N - 1), so they must not
    // be read here.
    if (LB != 0) {
      for (int32_t k = 1; k <= N - 1; ++k) {
        const int32_t m = IP(k);
        const double tr = BR(m);
        const double ti = BI(m);
        BR(m) = BR(k);
        BI(m) = BI(k);
        BR(k) = tr;
        BI(k) = ti;
        const int32_t na = std::min(N, k + LB);
        for (int32_t i = k + 1; i <= na; ++i)
          cs::add_product(BR(i), BI(i), AR(i, k), AI(i, k), tr, ti);
      }
    }
    for (int32_t k = N; k >= 2; --k) {
      cs::divide(BR(k), BI(k), AR(k, k), AI(k, k));
      const double tr = -BR(k);
      const double ti = -BI(k);
      for (int32_t i = 1; i <= k - 1; ++i)
        cs::add_product(BR(i), BI(i), AR(i, k), AI(i, k), tr, ti);
    }
  }
  cs::divide(BR(1), BI(1), AR(1, 1), AI(1, 1));
}

// The dense forms are the Hessenberg forms whose lower bandwidth reaches the last row.

void DEC(int32_t N, int32_t LDA, double* A, int32_t* IP, int32_t& IER) {
  DECH(N, LDA, A, N - 1, IP, IER);
}

void SOL(int32_t N, int32_t LDA, const double* A, double* B, const int32_t* IP) {
  SOLH(N, LDA, A, N - 1, B, IP);
}

void DECC(int32_t N, int32_t LDA, double* AR, double* AI, int32_t* IP, int32_t& IER) {
  // For N = 1 the bandwidth is 0 and the triangular branch tests the single element, with the same
  // outcome as the general path.
  DECHC(N, LDA, AR, AI, N - 1, IP, IER);
}

void SOLC(int32_t N, int32_t LDA, const double* AR, const double* AI, double* BR, double* BI,
          const int32_t* IP) {
  SOLHC(N, LDA, AR, AI, N - 1, BR, BI, IP);
}

}  // namespace velda::engine
