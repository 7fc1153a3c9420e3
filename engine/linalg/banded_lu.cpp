/*
 * Factorises banded matrices by Gaussian elimination with partial pivoting and solves linear
 * systems from the stored factors, once in real arithmetic and once in complex arithmetic with
 * real and imaginary parts in separate arrays. A factorisation overwrites the matrix with its
 * factors and records the row interchanges in IP; the matching solve reads both and overwrites the
 * right-hand side with the solution. One factorisation serves many solves, provided N, LDA, ML and
 * MU stay the same and IER came back 0.
 */
#include "linalg/banded_lu.h"

#include <algorithm>
#include <cmath>

#include "common/one_based.h"
#include "linalg/column_major.h"
#include "linalg/complex_steps.h"

namespace velda::engine {

namespace cs = complex_steps;

// Element (i, j) sits in band row i - j + IDIAG of column j; with ML = MU = 1, IDIAG is 3 and
// element (3, 2) is A(4, 2). The matrix fills band rows ML + 1 to 2 ML + MU + 1, and the first ML
// rows are room for fill-in, so LDA must be at least 2 ML + MU + 1. On success IP(N) is 1 or -1,
// the parity of the interchanges, so IP(N) times the diagonal's product is the determinant; on a
// zero pivot it is 0 and IER names the stage.
void DECB(int32_t N, int32_t LDA, double* A_, int32_t ML, int32_t MU, int32_t* IP_, int32_t& IER) {
  const ColumnMajor<double> A(A_, LDA);
  const OneBased<int32_t> IP(IP_);
  IER = 0;
  IP(N) = 1;
  const int32_t IDIAG = ML + MU + 1;
  int32_t JFILL = 0;  // last column that the pivot rows chosen so far reach
  int32_t k = N;

  if (ML == 0) {
    // Upper triangular: no stage to run, but a zero diagonal element anywhere makes the
    // matrix singular, and a solve would divide by it.
    for (k = 1; k <= N; ++k)
      if (A(IDIAG, k) == 0.0) {
        IER = k;
        IP(N) = 0;
        return;
      }
    return;
  }

  if (N > 1) {
    // Interchanges bring elements into these rows, so they must start at zero. Up to column MU + 1
    // they lie above matrix row 1 and are not used.
    for (int32_t j = MU + 2; j <= N; ++j)
      for (int32_t r = 1; r <= ML; ++r) A(r, j) = 0.0;

    for (k = 1; k <= N - 1; ++k) {
      const int32_t q = std::min(ML, N - k);
      int32_t m = IDIAG;
      for (int32_t r = IDIAG + 1; r <= IDIAG + q; ++r)
        if (std::abs(A(r, k)) > std::abs(A(m, k))) m = r;
      // Turns the band row into a matrix row: with IDIAG = 3, m = 4 at stage 2 gives row 3.
      IP(k) = m + k - IDIAG;
      double t = A(m, k);
      if (m != IDIAG) {
        IP(N) = -IP(N);
        A(m, k) = A(IDIAG, k);
        A(IDIAG, k) = t;
      }
      if (t == 0.0) {
        IER = k;
        IP(N) = 0;
        return;
      }
      t = 1.0 / t;
      // Multipliers are stored negated, so elimination and solve only add: a column (2, 4) pivots
      // on 4 and keeps -0.5.
      for (int32_t r = IDIAG + 1; r <= IDIAG + q; ++r) A(r, k) = -(A(r, k) * t);
      // Row IP(k) reaches column MU + IP(k). The maximum is kept because an earlier pivot row may
      // have spread fill further: with MU = 1, pivot row 3 at stage 1 gives 4, and pivot row 2 at
      // stage 2 must not shrink it to 3.
      JFILL = std::min(std::max(JFILL, MU + IP(k)), N);
      for (int32_t j = k + 1; j <= JFILL; ++j) {
        const int32_t s = j - k;  // row k lies in band row IDIAG - s of column j
        t = A(m - s, j);
        if (m != IDIAG) {
          A(m - s, j) = A(IDIAG - s, j);
          A(IDIAG - s, j) = t;
        }
        if (t != 0.0)
          for (int32_t r = IDIAG + 1; r <= IDIAG + q; ++r) A(r - s, j) = A(r - s, j) + A(r, k) * t;
      }
    }
  }
  // The last pivot has no elimination stage, so it is tested here; this also covers N = 1.
  k = N;
  if (A(IDIAG, N) != 0.0) return;
  IER = k;
  IP(N) = 0;
}

void SOLB(int32_t N, int32_t LDA, const double* A_, int32_t ML, int32_t MU, double* B_,
          const int32_t* IP_) {
  const ColumnMajor<const double> A(A_, LDA);
  const OneBased<double> B(B_);
  const OneBased<const int32_t> IP(IP_);
  const int32_t IDIAG = ML + MU + 1;
  if (N > 1) {
    // With ML = 0 the factorisation sets only IP(N), so the other entries must not be read.
    if (ML != 0) {
      for (int32_t k = 1; k <= N - 1; ++k) {
        const int32_t m = IP(k);
        const double t = B(m);
        // Interchange and elimination alternate because the factorisation leaves the multipliers
        // of earlier columns unswapped; applying all interchanges first would pair them with the
        // wrong rows.
        B(m) = B(k);
        B(k) = t;
        const int32_t last = k + std::min(ML, N - k);
        for (int32_t i = k + 1; i <= last; ++i) B(i) = B(i) + A(i - k + IDIAG, k) * t;
      }
    }
    for (int32_t k = N; k >= 2; --k) {
      B(k) = B(k) / A(IDIAG, k);
      const double t = -B(k);
      // Fill-in widens the upper triangle from MU to ML + MU superdiagonals, hence the reach of
      // this loop.
      for (int32_t i = std::max(1, k - ML - MU); i <= k - 1; ++i)
        B(i) = B(i) + A(i - k + IDIAG, k) * t;
    }
  }
  B(1) = B(1) / A(IDIAG, 1);
}

// Same layout, pivot record and error codes as DECB, with AR and AI sharing one set of
// interchanges.
void DECBC(int32_t N, int32_t LDA, double* AR_, double* AI_, int32_t ML, int32_t MU, int32_t* IP_,
           int32_t& IER) {
  const ColumnMajor<double> AR(AR_, LDA);
  const ColumnMajor<double> AI(AI_, LDA);
  const OneBased<int32_t> IP(IP_);
  IER = 0;
  IP(N) = 1;
  const int32_t IDIAG = ML + MU + 1;
  int32_t JFILL = 0;
  int32_t k = N;

  if (ML == 0) {
    for (k = 1; k <= N; ++k)
      if (cs::magnitude(AR(IDIAG, k), AI(IDIAG, k)) == 0.0) {
        IER = k;
        IP(N) = 0;
        return;
      }
    return;
  }

  if (N > 1) {
    for (int32_t j = MU + 2; j <= N; ++j)
      for (int32_t r = 1; r <= ML; ++r) {
        AR(r, j) = 0.0;
        AI(r, j) = 0.0;
      }

    for (k = 1; k <= N - 1; ++k) {
      const int32_t q = std::min(ML, N - k);
      int32_t m = IDIAG;
      for (int32_t r = IDIAG + 1; r <= IDIAG + q; ++r)
        if (cs::magnitude(AR(r, k), AI(r, k)) > cs::magnitude(AR(m, k), AI(m, k))) m = r;
      IP(k) = m + k - IDIAG;
      double tr = AR(m, k);
      double ti = AI(m, k);
      if (m != IDIAG) {
        IP(N) = -IP(N);
        AR(m, k) = AR(IDIAG, k);
        AI(m, k) = AI(IDIAG, k);
        AR(IDIAG, k) = tr;
        AI(IDIAG, k) = ti;
      }
      if (cs::magnitude(tr, ti) == 0.0) {
        IER = k;
        IP(N) = 0;
        return;
      }
      // From here tr and ti hold the inverted pivot, needed only for the multipliers; the column
      // loop then reuses them for the pivot row's element.
      cs::reciprocal(tr, ti);
      for (int32_t r = IDIAG + 1; r <= IDIAG + q; ++r)
        cs::negated_multiplier(AR(r, k), AI(r, k), tr, ti);
      JFILL = std::min(std::max(JFILL, MU + IP(k)), N);
      for (int32_t j = k + 1; j <= JFILL; ++j) {
        const int32_t s = j - k;
        tr = AR(m - s, j);
        ti = AI(m - s, j);
        if (m != IDIAG) {
          AR(m - s, j) = AR(IDIAG - s, j);
          AI(m - s, j) = AI(IDIAG - s, j);
          AR(IDIAG - s, j) = tr;
          AI(IDIAG - s, j) = ti;
        }
        if (cs::magnitude(tr, ti) == 0.0) continue;
        for (int32_t r = IDIAG + 1; r <= IDIAG + q; ++r)
          cs::update_element(AR(r - s, j), AI(r - s, j), AR(r, k), AI(r, k), tr, ti);
      }
    }
  }
  k = N;
  if (cs::magnitude(AR(IDIAG, N), AI(IDIAG, N)) != 0.0) return;
  IER = k;
  IP(N) = 0;
}

// Follows SOLB step by step, moving both parts of an element together; BR and BI return the
// solution.
void SOLBC(int32_t N, int32_t LDA, const double* AR_, const double* AI_, int32_t ML, int32_t MU,
           double* BR_, double* BI_, const int32_t* IP_) {
  const ColumnMajor<const double> AR(AR_, LDA);
  const ColumnMajor<const double> AI(AI_, LDA);
  const OneBased<double> BR(BR_);
  const OneBased<double> BI(BI_);
  const OneBased<const int32_t> IP(IP_);
  const int32_t IDIAG = ML + MU + 1;
  if (N > 1) {
    if (ML != 0) {
      for (int32_t k = 1; k <= N - 1; ++k) {
        const int32_t m = IP(k);
        const double tr = BR(m);
        const double ti = BI(m);
        BR(m) = BR(k);
        BI(m) = BI(k);
        BR(k) = tr;
        BI(k) = ti;
        const int32_t last = k + std::min(ML, N - k);
        for (int32_t i = k + 1; i <= last; ++i)
          cs::add_product(BR(i), BI(i), AR(i - k + IDIAG, k), AI(i - k + IDIAG, k), tr, ti);
      }
    }
    for (int32_t k = N; k >= 2; --k) {
      cs::divide(BR(k), BI(k), AR(IDIAG, k), AI(IDIAG, k));
      const double tr = -BR(k);
      const double ti = -BI(k);
      for (int32_t i = std::max(1, k - ML - MU); i <= k - 1; ++i)
        cs::add_product(BR(i), BI(i), AR(i - k + IDIAG, k), AI(i - k + IDIAG, k), tr, ti);
    }
  }
  cs::divide(BR(1), BI(1), AR(IDIAG, 1), AI(IDIAG, 1));
}

}  // namespace velda::engine
