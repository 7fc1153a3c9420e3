/*
 * Checks the band LU factorizations DECB and DECBC and their solves SOLB and SOLBC, real and
 * complex, against hand-worked factors, the dense routines and a reference elimination. Matrices
 * are mostly packed by testing::to_band, factored in place, then solved with the same band, ML, MU
 * and pivot array, so a factorization has to precede its solve. Element (i, j) sits in row i - j +
 * ML + MU + 1 of band column j, below the ML rows reserved for fill-in. The last pivot entry
 * carries the sign of the row permutation, or 0 for a singular matrix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "linalg/banded_lu.h"
#include "linalg/dense_lu.h"
#include "linalg_fixtures.h"

namespace velda::engine {
namespace {

using testing::cplx;
using testing::Mat;

// Marks slots that must be cleared or left alone: reading one by mistake spoils a factor, and
// writing one loses the marker.
constexpr double kJunk = -999.0;

TEST(BandedLu, FillInGoesIntoTheReservedRow) {
  // Rows (1, 0, 0), (2, 1, 0), (0, 2, 1) with ML = 1, MU = 0: both stages exchange rows
  // and the super-diagonal of U lands in the fill row.
  const Mat a = Mat::from_rows({{1, 0, 0}, {2, 1, 0}, {0, 2, 1}});
  // The diagonal is band row 2, multipliers go in row 3 and fill in row 1. Stage 1 picks 2 over 1,
  // stores -1/2 and turns column 2 into 1 above -0.5; stage 2 picks 2 over -0.5 and stores 0.5/2 =
  // 0.25.
  Mat band = testing::to_band(a, 1, 0, 3, kJunk);
  int32_t ip[3], ier;
  DECB(3, 3, band.data(), 1, 0, ip, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(ip[0], 2);
  EXPECT_EQ(ip[1], 3);
  EXPECT_EQ(ip[2], 1);
  // Column 1 has nothing above its diagonal and slot (3, 3) would be row 4 of the matrix, so both
  // keep the junk.
  EXPECT_EQ(band(1, 1), kJunk);
  EXPECT_EQ(band(1, 2), 1.0);
  EXPECT_EQ(band(1, 3), 1.0);
  EXPECT_EQ(band(2, 1), 2.0);
  EXPECT_EQ(band(2, 2), 2.0);
  EXPECT_EQ(band(2, 3), 0.25);
  EXPECT_EQ(band(3, 1), -0.5);
  EXPECT_EQ(band(3, 2), 0.25);
  EXPECT_EQ(band(3, 3), kJunk);
  // The right-hand side holds the row sums, so the solution is all ones. Every intermediate value
  // is exact in binary, which permits EXPECT_EQ.
  std::vector<double> b = {1, 3, 3};
  SOLB(3, 3, band.data(), 1, 0, b.data(), ip);
  EXPECT_EQ(b, (std::vector<double>{1, 1, 1}));
}

TEST(BandedLu, TwoByTwoTridiagonal) {
  const Mat a = Mat::from_rows({{1, 2}, {4, 4}});
  Mat band = testing::to_band(a, 1, 1, 4, kJunk);
  int32_t ip[2], ier;
  DECB(2, 4, band.data(), 1, 1, ip, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(ip[0], 2);
  // One exchange gives the sign -1, and the determinant is -1 * 4 * 1 = -4.
  EXPECT_EQ(ip[1], -1);
  EXPECT_EQ(band(3, 1), 4.0);
  EXPECT_EQ(band(4, 1), -0.25);
  EXPECT_EQ(band(2, 2), 4.0);
  // After the exchange column 2 holds 4 above 2, and 2 - 0.25 * 4 = 1.
  EXPECT_EQ(band(3, 2), 1.0);
  EXPECT_EQ(band(1, 1), kJunk);
  EXPECT_EQ(band(2, 1), kJunk);
  EXPECT_EQ(band(4, 2), kJunk);
  std::vector<double> b = {3, 8};
  SOLB(2, 4, band.data(), 1, 1, b.data(), ip);
  EXPECT_DOUBLE_EQ(b[0], 1.0);
  EXPECT_DOUBLE_EQ(b[1], 1.0);
}

TEST(BandedLu, OrderOne) {
  for (int ml : {0, 2}) {
    Mat band(2 * ml + 2, 1, 0, kJunk);
    const int idiag = ml + 1 + 1;
    band(idiag, 1) = 4.0;
    const Mat before = band;
    int32_t ip, ier;
    DECB(1, band.ld(), band.data(), ml, 1, &ip, ier);
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(ip, 1);
    EXPECT_EQ(band.values(), before.values());
    double b = 2.0;
    SOLB(1, band.ld(), band.data(), ml, 1, &b, &ip);
    EXPECT_EQ(b, 0.5);
    // The first factorization left the band as it was, so zeroing the diagonal slot is enough to
    // set up the singular case.
    band(idiag, 1) = 0.0;
    DECB(1, band.ld(), band.data(), ml, 1, &ip, ier);
    EXPECT_EQ(ier, 1);
    EXPECT_EQ(ip, 0);
  }
}

TEST(BandedLu, NoSubdiagonalsTestsEveryDiagonalElement) {
  // Upper triangular band: no stage is run and IP(1..N-1) is not written, but a zero
  // diagonal element anywhere is a singular matrix (a solve would divide by it).
  const Mat a = Mat::from_rows({{2, 1, 0}, {0, 4, 1}, {0, 0, 5}});
  Mat band = testing::to_band(a, 0, 1);
  const Mat before = band;
  int32_t ip[3] = {9, 9, 9}, ier;
  DECB(3, band.ld(), band.data(), 0, 1, ip, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(ip[0], 9);
  EXPECT_EQ(ip[1], 9);
  EXPECT_EQ(ip[2], 1);
  EXPECT_EQ(band.values(), before.values());
  std::vector<double> x = {3, 5, 5};
  SOLB(3, band.ld(), band.data(), 0, 1, x.data(), nullptr);  // reads no pivot
  EXPECT_DOUBLE_EQ(x[0], 1.0);
  EXPECT_DOUBLE_EQ(x[1], 1.0);
  EXPECT_DOUBLE_EQ(x[2], 1.0);

  for (int zero_at : {1, 2, 3}) {
    Mat z = testing::to_band(a, 0, 1);
    // Band row 2 is the diagonal, as ML + MU + 1 = 2. IER has to name the column of the zero,
    // including the last one.
    z(2, zero_at) = 0.0;
    DECB(3, z.ld(), z.data(), 0, 1, ip, ier);
    EXPECT_EQ(ier, zero_at);
    EXPECT_EQ(ip[2], 0);

    Mat zr = testing::to_band(a, 0, 1), zi(zr.rows(), 3);
    zr(2, zero_at) = 0.0;
    DECBC(3, zr.ld(), zr.data(), zi.data(), 0, 1, ip, ier);
    EXPECT_EQ(ier, zero_at);
    EXPECT_EQ(ip[2], 0);
  }
}

TEST(BandedLu, ZeroFirstColumnOnlyClearsTheFillRow) {
  const Mat a = Mat::from_rows({{0, 1, 0}, {0, 2, 1}, {0, 3, 4}});
  Mat band = testing::to_band(a, 1, 1, 0, kJunk);
  Mat expected = band;
  expected(1, 3) = 0.0;  // fill rows of columns MU + 2 .. N are cleared first
  int32_t ip[3] = {9, 9, 9}, ier;
  DECB(3, band.ld(), band.data(), 1, 1, ip, ier);
  EXPECT_EQ(ier, 1);
  // Stage 1 still records its own row as pivot, stage 2 does not run and leaves the 9, and the
  // last entry becomes the singular mark.
  EXPECT_EQ(ip[0], 1);
  EXPECT_EQ(ip[1], 9);
  EXPECT_EQ(ip[2], 0);
  EXPECT_EQ(band.values(), expected.values());
}

TEST(BandedLu, PivotTiesAndTheComplexMeasure) {
  {
    // A lower row must be strictly larger to win, so |-2| against |2| keeps row 1.
    const Mat a = Mat::from_rows({{2, 1}, {-2, 1}});
    Mat band = testing::to_band(a, 1, 0);
    int32_t ip[2], ier;
    DECB(2, band.ld(), band.data(), 1, 0, ip, ier);
    EXPECT_EQ(ip[0], 1);
  }
  {
    // Rows 2 and 3 both beat the diagonal and tie at 3; the upper of the two is taken.
    const Mat a = Mat::from_rows({{1, 1, 0}, {-3, 1, 1}, {3, 0, 1}});
    Mat band = testing::to_band(a, 2, 0);
    int32_t ip[3], ier;
    DECB(3, band.ld(), band.data(), 2, 0, ip, ier);
    EXPECT_EQ(ip[0], 2);
  }
  {
    // The measure is |re| + |im|: 3 + 4i counts as 7 and beats 5, though both have modulus 5.
    const Mat ar = Mat::from_rows({{5, 1}, {3, 1}});
    const Mat ai = Mat::from_rows({{0, 0}, {4, 0}});
    Mat br = testing::to_band(ar, 1, 0), bi = testing::to_band(ai, 1, 0);
    int32_t ip[2], ier;
    DECBC(2, br.ld(), br.data(), bi.data(), 1, 0, ip, ier);
    EXPECT_EQ(ip[0], 2);
    EXPECT_EQ(ier, 0);
  }
}

TEST(BandedLu, WithoutExchangesNoColumnRightOfTheStageIsTouched) {
  // MU = 0, diagonally dominant: no exchange, so JFILL never passes the stage and the
  // fill row stays at the zero it was cleared to.
  const Mat a = Mat::from_rows({{4, 0, 0}, {1, 4, 0}, {0, 1, 4}});
  Mat band = testing::to_band(a, 1, 0, 0, kJunk);
  int32_t ip[3], ier;
  DECB(3, band.ld(), band.data(), 1, 0, ip, ier);
  // A pivot entry equal to its stage number means that no rows were exchanged.
  EXPECT_EQ(ip[0], 1);
  EXPECT_EQ(ip[1], 2);
  EXPECT_EQ(band(2, 2), 4.0);
  EXPECT_EQ(band(2, 3), 4.0);
  EXPECT_EQ(band(1, 2), 0.0);
  EXPECT_EQ(band(1, 3), 0.0);
  EXPECT_EQ(band(3, 1), -0.25);
}

// A table of band shapes, with junk in the fill rows, outside the matrix and in extra
// rows beyond 2*ML + MU + 1: the band solution equals the dense one, real and complex,
// the extra rows keep their contents, and the determinants agree.
TEST(BandedLu, SolvesMatchTheDenseRoutines) {
  struct Case {
    int n, ml, mu, extra;
    unsigned seed;
  };
  // The shapes include MU = 0 and, with n = 4 and ML = MU = 5, bandwidths wider than the matrix
  // itself.
  for (const Case& c : {Case{5, 1, 1, 0, 1}, Case{6, 2, 0, 2, 2}, Case{7, 1, 3, 1, 3},
                        Case{4, 5, 5, 0, 4}, Case{8, 3, 2, 3, 5}, Case{3, 2, 1, 0, 6}}) {
    const int n = c.n;
    const int minld = 2 * c.ml + c.mu + 1;
    const Mat a = testing::random_matrix(n, c.seed, 0.0, c.ml, c.mu);
    const Mat ai = testing::random_matrix(n, c.seed + 10, 0.0, c.ml, c.mu);
    const auto b = testing::random_vector(n, c.seed + 20);
    const auto bi = testing::random_vector(n, c.seed + 30);

    Mat band = testing::to_band(a, c.ml, c.mu, minld + c.extra, kJunk);
    std::vector<int32_t> ipb(n), ipd(n);
    int32_t ierb, ierd;
    DECB(n, band.ld(), band.data(), c.ml, c.mu, ipb.data(), ierb);
    // DEC overwrites its argument, so it gets a copy; the original is needed again for the complex
    // band and the reference.
    Mat dense = a;
    DEC(n, n, dense.data(), ipd.data(), ierd);
    ASSERT_EQ(ierd, 0);
    ASSERT_EQ(ierb, 0);
    const int idiag = c.ml + c.mu + 1;
    // The determinant is the permutation sign times the diagonal of U, which lies in band row ML +
    // MU + 1. Comparing it catches a wrong sign that the solves would not show.
    double detb = ipb[n - 1], detd = ipd[n - 1];
    for (int k = 1; k <= n; ++k) {
      detb *= band(idiag, k);
      detd *= dense(k, k);
      for (int r = minld + 1; r <= band.ld(); ++r) EXPECT_EQ(band(r, k), kJunk);
    }
    EXPECT_NEAR(detb, detd, 1e-12 * std::abs(detd));
    std::vector<double> xb = b, xd = b;
    SOLB(n, band.ld(), band.data(), c.ml, c.mu, xb.data(), ipb.data());
    SOL(n, n, dense.data(), xd.data(), ipd.data());
    EXPECT_LT(testing::max_abs_diff(xb, xd), 1e-10) << n << " " << c.ml << " " << c.mu;

    Mat br = testing::to_band(a, c.ml, c.mu, minld + c.extra, kJunk);
    Mat bim = testing::to_band(ai, c.ml, c.mu, minld + c.extra, kJunk);
    // The pivot array is reused here, so the real solve has to be finished before this call.
    DECBC(n, br.ld(), br.data(), bim.data(), c.ml, c.mu, ipb.data(), ierb);
    ASSERT_EQ(ierb, 0);
    std::vector<double> xr = b, xi = bi;
    SOLBC(n, br.ld(), br.data(), bim.data(), c.ml, c.mu, xr.data(), xi.data(), ipb.data());
    std::vector<std::vector<cplx>> A(n, std::vector<cplx>(n));
    std::vector<cplx> rhs(n);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) A[i][j] = cplx(a(i + 1, j + 1), ai(i + 1, j + 1));
      rhs[i] = cplx(b[i], bi[i]);
    }
    const auto ref = testing::reference_solve(A, rhs);
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(xr[i], ref[i].real(), 1e-10);
      EXPECT_NEAR(xi[i], ref[i].imag(), 1e-10);
    }
    // Solving again gives the same result.
    std::vector<double> xr2 = b, xi2 = bi;
    SOLBC(n, br.ld(), br.data(), bim.data(), c.ml, c.mu, xr2.data(), xi2.data(), ipb.data());
    // Exact equality is meant: the same factors and right-hand side must repeat the same
    // arithmetic, so a solve that altered the factors would show.
    EXPECT_EQ(xr2, xr);
    EXPECT_EQ(xi2, xi);
  }
}

TEST(BandedLu, SingularBandIsReportedAtItsStage) {
  // Tridiagonal, zero pivot at stage 2.
  const Mat a = Mat::from_rows({{1, 1, 0, 0}, {1, 1, 1, 0}, {0, 0, 1, 1}, {0, 0, 1, 3}});
  Mat band = testing::to_band(a, 1, 1);
  int32_t ip[4], ier;
  DECB(4, band.ld(), band.data(), 1, 1, ip, ier);
  EXPECT_EQ(ier, 2);
  EXPECT_EQ(ip[1], 2);
  EXPECT_EQ(ip[3], 0);

  Mat br = testing::to_band(a, 1, 1), bi(br.rows(), 4);
  DECBC(4, br.ld(), br.data(), bi.data(), 1, 1, ip, ier);
  EXPECT_EQ(ier, 2);
  EXPECT_EQ(ip[3], 0);
}

}  // namespace
}  // namespace velda::engine
