/*
 * Checks the dense LU factorizations DEC and DECC and their solves SOL and SOLC on small matrices
 * worked by hand and on random ones compared with a reference elimination. A factorization
 * overwrites the matrix with U and the negated multipliers and fills the pivot array; the solve
 * then reads both. Pivot entries are 1-based row numbers, except the last, which is the
 * permutation sign or 0 when singular. IER is 0 on success, otherwise the stage at which a zero
 * pivot was met.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "linalg/dense_lu.h"
#include "linalg_fixtures.h"

namespace velda::engine {
namespace {

using testing::cplx;
using testing::Mat;

TEST(DenseLu, OrderOneDividesOrReportsZero) {
  double a = 4.0;
  // The 99s are not possible results here, so a value that was never written would fail the
  // checks.
  int32_t ip = 99, ier = 99;
  DEC(1, 1, &a, &ip, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(ip, 1);
  double b = 10.0;
  SOL(1, 1, &a, &b, &ip);
  EXPECT_EQ(b, 2.5);

  a = 0.0;
  DEC(1, 1, &a, &ip, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(ip, 0);
}

TEST(DenseLu, SingularTwoByTwoStopsAtTheLastStage) {
  // Row 2 is the pivot row, the multiplier is -1/2 and the last element becomes 2 - 0.5 * 4 = 0.
  // The factors up to that point stay in the matrix, and the zero is found only after the
  // elimination.
  Mat a = Mat::from_rows({{1, 2}, {2, 4}});
  int32_t ip[2], ier;
  DEC(2, 2, a.data(), ip, ier);
  EXPECT_EQ(a(1, 1), 2.0);
  EXPECT_EQ(a(1, 2), 4.0);
  EXPECT_EQ(a(2, 1), -0.5);
  EXPECT_EQ(a(2, 2), 0.0);
  EXPECT_EQ(ip[0], 2);
  EXPECT_EQ(ip[1], 0);
  EXPECT_EQ(ier, 2);
}

TEST(DenseLu, ZeroFirstColumnLeavesTheMatrixAlone) {
  Mat a = Mat::from_rows({{0, 1, 2}, {0, 3, 4}, {0, 5, 7}});
  const Mat before = a;
  int32_t ip[3] = {7, 7, 7}, ier;
  DEC(3, 3, a.data(), ip, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(ip[0], 1);
  EXPECT_EQ(ip[1], 7);  // later stages never ran
  EXPECT_EQ(ip[2], 0);
  EXPECT_EQ(a.values(), before.values());
}

TEST(DenseLu, NegativeZeroPivotIsSingular) {
  // Both candidates are zeros of opposite sign. The test for a zero pivot has to go by value, as a
  // check of the bits would let -0.0 through as a divisor.
  Mat a = Mat::from_rows({{-0.0, 1}, {0.0, 1}});
  int32_t ip[2], ier;
  DEC(2, 2, a.data(), ip, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(ip[1], 0);
}

TEST(DenseLu, PivotTiesKeepTheUpperRow) {
  struct Case {
    double diag, below1, below2;
    int32_t pivot;
  };
  // The cases are a tie with the diagonal, a tie between two rows below it, and a three-way tie
  // with a negative diagonal.
  for (const Case& c : {Case{2, -2, 0, 1}, Case{1, -3, 3, 2}, Case{-5, 5, 5, 1}}) {
    Mat a = Mat::from_rows({{c.diag, 1, 0}, {c.below1, 1, 1}, {c.below2, 0, 1}});
    int32_t ip[3], ier;
    DEC(3, 3, a.data(), ip, ier);
    EXPECT_EQ(ip[0], c.pivot) << c.diag << " " << c.below1 << " " << c.below2;
  }
}

TEST(DenseLu, ComplexPivotMeasureIsTheSumOfTheParts) {
  // Both candidates have modulus 5, but |3| + |4| = 7 > 5.
  Mat ar = Mat::from_rows({{5, 1}, {3, 1}});
  Mat ai = Mat::from_rows({{0, 0}, {4, 0}});
  int32_t ip[2], ier;
  DECC(2, 2, ar.data(), ai.data(), ip, ier);
  EXPECT_EQ(ip[0], 2);
  // The single exchange also turns the permutation sign to -1.
  EXPECT_EQ(ip[1], -1);
  EXPECT_EQ(ier, 0);
}

TEST(DenseLu, PermutationSignAndDeterminant) {
  // One exchange: rows (0 1; 1 0) has determinant -1.
  Mat a = Mat::from_rows({{0, 1}, {1, 0}});
  // The array has room for order 3; for order 2 the sign is in ip[1] and ip[2] is not used.
  int32_t ip[3], ier;
  DEC(2, 2, a.data(), ip, ier);
  EXPECT_EQ(ip[1], -1);
  EXPECT_EQ(ip[1] * a(1, 1) * a(2, 2), -1.0);

  // Two exchanges (a cyclic permutation) give +1.
  Mat p = Mat::from_rows({{0, 0, 1}, {1, 0, 0}, {0, 1, 0}});
  DEC(3, 3, p.data(), ip, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(ip[2], 1);
  EXPECT_EQ(ip[2] * p(1, 1) * p(2, 2) * p(3, 3), 1.0);

  // The determinant of a general matrix.
  Mat g = Mat::from_rows({{2, -1, 3}, {4, 1, 0}, {-2, 5, 1}});  // det = 72
  // The pivots are 4, 5.5 and 36/11 after two exchanges, so the product is +72. The division by
  // 5.5 rounds, hence the tolerance.
  DEC(3, 3, g.data(), ip, ier);
  EXPECT_NEAR(ip[2] * g(1, 1) * g(2, 2) * g(3, 3), 72.0, 1e-12);
}

TEST(DenseLu, LeadingDimensionRowsAreNeverTouched) {
  const int n = 4;
  const Mat dense = testing::random_matrix(n, 11, 0.5);
  // Each column has three padding rows below the matrix, filled with 1234.5. A routine that
  // stepped by N instead of the leading dimension would read or overwrite them.
  Mat wide(n, n, n + 3, 1234.5);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) wide(i, j) = dense(i, j);
  Mat tight = dense;
  int32_t ipw[n], ipt[n], ierw, iert;
  DEC(n, n + 3, wide.data(), ipw, ierw);
  DEC(n, n, tight.data(), ipt, iert);
  EXPECT_EQ(ierw, iert);
  for (int j = 1; j <= n; ++j) {
    EXPECT_EQ(ipw[j - 1], ipt[j - 1]);
    // Both runs do the same arithmetic on the same values, so the factors must agree exactly.
    for (int i = 1; i <= n; ++i) EXPECT_EQ(wide(i, j), tight(i, j));
    for (int i = n + 1; i <= n + 3; ++i) EXPECT_EQ(wide(i, j), 1234.5);
  }
}

// Real and complex solves against an independent elimination, on a table of matrices
// from well conditioned to nearly singular; the factors serve repeated solves unchanged.
TEST(DenseLu, SolvesMatchTheReference) {
  struct Case {
    int n;
    unsigned seed;
    double diag;
    double tol;
  };
  // The tolerance is set for each case, and is looser for the larger matrices with little or no
  // diagonal shift.
  for (const Case& c : {Case{2, 1, 0.0, 1e-12}, Case{5, 2, 3.0, 1e-12}, Case{8, 3, 0.0, 1e-9},
                        Case{12, 4, 0.1, 1e-8}}) {
    const int n = c.n;
    const Mat a = testing::random_matrix(n, c.seed, c.diag);
    const Mat ai = testing::random_matrix(n, c.seed + 100);
    const auto b = testing::random_vector(n, c.seed + 200);
    const auto bi = testing::random_vector(n, c.seed + 300);

    Mat lu = a;
    std::vector<int32_t> ip(n);
    int32_t ier;
    DEC(n, n, lu.data(), ip.data(), ier);
    ASSERT_EQ(ier, 0);
    // Copies of the factors and pivots, taken before the first solve, show whether SOL writes to
    // either.
    const Mat factors = lu;
    const auto ipcopy = ip;
    std::vector<double> x = b;
    SOL(n, n, lu.data(), x.data(), ip.data());
    EXPECT_LT(testing::max_abs_diff(x, testing::reference_solve_real(a, b)), c.tol) << n;
    std::vector<double> again = b;
    SOL(n, n, lu.data(), again.data(), ip.data());
    EXPECT_EQ(again, x);
    EXPECT_EQ(lu.values(), factors.values());
    EXPECT_EQ(ip, ipcopy);

    Mat lur = a, lui = ai;
    // This overwrites the real pivots in ip, so the comparison with ipcopy has to come first.
    DECC(n, n, lur.data(), lui.data(), ip.data(), ier);
    ASSERT_EQ(ier, 0);
    std::vector<double> xr = b, xi = bi;
    SOLC(n, n, lur.data(), lui.data(), xr.data(), xi.data(), ip.data());
    std::vector<std::vector<cplx>> A(n, std::vector<cplx>(n));
    std::vector<cplx> rhs(n);
    for (int i = 0; i < n; ++i) {
      // Mat is indexed from 1 and the vectors from 0, hence the shift by one.
      for (int j = 0; j < n; ++j) A[i][j] = cplx(a(i + 1, j + 1), ai(i + 1, j + 1));
      rhs[i] = cplx(b[i], bi[i]);
    }
    const auto ref = testing::reference_solve(A, rhs);
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(xr[i], ref[i].real(), c.tol) << n;
      EXPECT_NEAR(xi[i], ref[i].imag(), c.tol) << n;
    }
  }
}

TEST(DenseLu, ComplexMatrixWithRealPartsOnlyMatchesTheRealFactors) {
  // Same pivots; the factors agree up to the rounding of the complex reciprocal.
  const int n = 6;
  const Mat a = testing::random_matrix(n, 21, 0.2);
  Mat lu = a, lur = a, lui(n, n);
  std::vector<int32_t> ip(n), ipc(n);
  int32_t ier, ierc;
  DEC(n, n, lu.data(), ip.data(), ier);
  DECC(n, n, lur.data(), lui.data(), ipc.data(), ierc);
  EXPECT_EQ(ip, ipc);
  EXPECT_EQ(ier, ierc);
  for (std::size_t k = 0; k < lu.values().size(); ++k)
    EXPECT_NEAR(lur.values()[k], lu.values()[k], 1e-13);
  // With zero imaginary input no imaginary part may appear, not even by rounding; EXPECT_EQ
  // accepts a zero of either sign.
  for (double x : lui.values()) EXPECT_EQ(x, 0.0);
}

TEST(DenseLu, ComplexSingularAtAMiddleStage) {
  // Second column equals i times the first: singular at stage 2.
  Mat ar = Mat::from_rows({{1, 0, 1}, {2, 0, 0}, {0, 0, 1}});
  Mat ai = Mat::from_rows({{0, 1, 0}, {0, 2, 0}, {0, 0, 0}});
  int32_t ip[3], ier;
  DECC(3, 3, ar.data(), ai.data(), ip, ier);
  EXPECT_EQ(ier, 2);
  EXPECT_EQ(ip[1], 2);
  EXPECT_EQ(ip[2], 0);
}

}  // namespace
}  // namespace velda::engine
