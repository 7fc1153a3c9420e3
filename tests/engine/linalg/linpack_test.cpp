#include <gtest/gtest.h>

#include <vector>

#include "linalg/blas.h"
#include "linalg/dense_lu.h"
#include "linalg/linpack.h"
#include "linalg_fixtures.h"

namespace velda::engine {
namespace {

using testing::Mat;

TEST(Linpack, OrderOne) {
  double a = 4.0;
  int32_t ipvt = 0, ier = 7;
  DGEFA(&a, 1, 1, &ipvt, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(ipvt, 1);
  for (int32_t itrans : {0, 1}) {
    double b = 6.0;
    DGESL(&a, 1, 1, &ipvt, &b, itrans);
    EXPECT_EQ(b, 1.5);
  }
  a = 0.0;
  DGEFA(&a, 1, 1, &ipvt, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(ipvt, 1);
}

TEST(Linpack, ZeroPivotsAreRecordedAndTheStagesGoOn) {
  // First column zero: IER = 1, yet stage 2 still eliminates below (2, 2).
  Mat a = Mat::from_rows({{0, 1, 2}, {0, 2, 1}, {0, 4, 3}});
  int32_t ipvt[3], ier;
  DGEFA(a.data(), 3, 3, ipvt, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(ipvt[0], 1);
  EXPECT_EQ(ipvt[1], 3);
  EXPECT_EQ(a(2, 2), 4.0);
  EXPECT_EQ(a(3, 2), -0.5);
  EXPECT_EQ(ipvt[2], 3);

  // Zero pivots at stages 2 and 4: the last one is reported.
  Mat b = Mat::from_rows(
      {{1, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 1, 1, 0}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}});
  int32_t ip5[5];
  DGEFA(b.data(), 5, 5, ip5, ier);
  EXPECT_EQ(ier, 4);
  EXPECT_EQ(ip5[4], 5);
}

TEST(Linpack, TiesKeepTheDiagonal) {
  Mat a = Mat::from_rows({{2, 1}, {-2, 3}});
  int32_t ipvt[2], ier;
  DGEFA(a.data(), 2, 2, ipvt, ier);
  EXPECT_EQ(ipvt[0], 1);
  EXPECT_EQ(ier, 0);
}

// A table of matrices and band shapes: the band factorisation gives the pivots and the
// singularity indicator of the dense one and the same solution, and both agree with the
// dense pair DEC/SOL; the transposed solves agree with solving the transposed matrix.
TEST(Linpack, BandDenseAndTransposedSolvesAgree) {
  struct Case {
    int n, ml, mu;
    unsigned seed;
  };
  for (const Case& c : {Case{1, 0, 0, 1}, Case{4, 0, 2, 2}, Case{6, 1, 1, 3}, Case{7, 2, 1, 4},
                        Case{5, 3, 0, 5}, Case{3, 4, 4, 6}, Case{9, 2, 3, 7}}) {
    const int n = c.n;
    const Mat a = testing::random_matrix(n, c.seed, 0.3, c.ml, c.mu);
    const auto b = testing::random_vector(n, c.seed + 50);

    Mat dense = a;
    std::vector<int32_t> ipd(n), ipb(n), ipr(n);
    int32_t ierd, ierb, ierr;
    DGEFA(dense.data(), n, n, ipd.data(), ierd);
    // Junk in the fill rows and outside the matrix must not matter.
    Mat band = testing::to_band(a, c.ml, c.mu, 0, 777.0);
    DGBFA(band.data(), band.ld(), n, c.ml, c.mu, ipb.data(), ierb);
    ASSERT_EQ(ierd, 0);
    EXPECT_EQ(ierb, ierd);
    EXPECT_EQ(ipb, ipd) << n << " " << c.ml << " " << c.mu;
    EXPECT_EQ(ipd[n - 1], n);

    std::vector<double> xd = b, xb = b, xr = b;
    DGESL(dense.data(), n, n, ipd.data(), xd.data(), 0);
    DGBSL(band.data(), band.ld(), n, c.ml, c.mu, ipb.data(), xb.data(), 0);
    Mat ref = a;
    DEC(n, n, ref.data(), ipr.data(), ierr);
    SOL(n, n, ref.data(), xr.data(), ipr.data());
    EXPECT_LT(testing::max_abs_diff(xd, xr), 1e-12);
    EXPECT_LT(testing::max_abs_diff(xb, xr), 1e-12);

    Mat at(n, n);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) at(i, j) = a(j, i);
    std::vector<double> xt = b, xtd = b, xtb = b;
    DEC(n, n, at.data(), ipr.data(), ierr);
    SOL(n, n, at.data(), xt.data(), ipr.data());
    DGESL(dense.data(), n, n, ipd.data(), xtd.data(), 1);
    DGBSL(band.data(), band.ld(), n, c.ml, c.mu, ipb.data(), xtb.data(), 1);
    EXPECT_LT(testing::max_abs_diff(xtd, xt), 1e-12);
    EXPECT_LT(testing::max_abs_diff(xtb, xt), 1e-12);
  }
}

TEST(Linpack, BandWithoutSubdiagonalsNeedsNoPivoting) {
  const Mat a = Mat::from_rows({{2, 1, 0}, {0, 4, 1}, {0, 0, 5}});
  Mat band = testing::to_band(a, 0, 1);
  int32_t ipvt[3] = {9, 9, 9}, ier;
  DGBFA(band.data(), band.ld(), 3, 0, 1, ipvt, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(ipvt[0], 1);
  EXPECT_EQ(ipvt[1], 2);
  EXPECT_EQ(ipvt[2], 3);
  std::vector<double> x = {3, 5, 5};
  DGBSL(band.data(), band.ld(), 3, 0, 1, ipvt, x.data(), 0);
  EXPECT_DOUBLE_EQ(x[0], 1.0);
  EXPECT_DOUBLE_EQ(x[1], 1.0);
  EXPECT_DOUBLE_EQ(x[2], 1.0);
}

TEST(Linpack, SingularBandMatchesTheDenseIndicator) {
  // Zero pivot at stage 2 of a tridiagonal matrix, last pivot regular.
  const Mat a = Mat::from_rows({{1, 1, 0, 0}, {1, 1, 1, 0}, {0, 0, 1, 1}, {0, 0, 1, 3}});
  Mat dense = a;
  Mat band = testing::to_band(a, 1, 1);
  int32_t ipd[4], ipb[4], ierd, ierb;
  DGEFA(dense.data(), 4, 4, ipd, ierd);
  DGBFA(band.data(), band.ld(), 4, 1, 1, ipb, ierb);
  EXPECT_EQ(ierd, 2);
  EXPECT_EQ(ierb, ierd);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(ipb[k], ipd[k]);
}

}  // namespace
}  // namespace velda::engine

namespace velda::engine {
namespace {

// The declarations of the Fortran kernels that other routines may call: a wrong
// prototype (a missing hidden length, a wrong argument order) shows here.
TEST(BlasDeclarations, KernelsComputeWhatTheirArgumentsSay) {
  const Mat a = Mat::from_rows({{2, 1, 0}, {0, 3, 1}, {1, 0, 4}}, 4);
  const double x[3] = {1, 2, 3};
  double y[3] = {1, 1, 1};
  const int m = 3, n = 3, lda = 4, one = 1;
  const double alpha = 2.0, beta = -1.0;
  dgemv_("T", &m, &n, &alpha, a.data(), &lda, x, &one, &beta, y, &one, 1);
  // 2 * A' * x - 1
  EXPECT_EQ(y[0], 2 * (2 * 1 + 0 * 2 + 1 * 3) - 1);
  EXPECT_EQ(y[1], 2 * (1 * 1 + 3 * 2 + 0 * 3) - 1);
  EXPECT_EQ(y[2], 2 * (0 * 1 + 1 * 2 + 4 * 3) - 1);

  double b[3] = {4, 7, 12};  // U x = b with U the upper triangle of A
  dtrsv_("U", "N", "N", &n, a.data(), &lda, b, &one, 1, 1, 1);
  EXPECT_DOUBLE_EQ(b[2], 3.0);
  EXPECT_DOUBLE_EQ(b[1], (7.0 - 3.0) / 3.0);
  EXPECT_DOUBLE_EQ(b[0], (4.0 - b[1]) / 2.0);

  Mat c(3, 3, 3, 0.0);
  const int ldc = 3;
  const double zero = 0.0, unit = 1.0;
  dgemm_("N", "N", &m, &n, &m, &unit, a.data(), &lda, a.data(), &lda, &zero, c.data(), &ldc, 1, 1);
  EXPECT_EQ(c(1, 1), 4.0);   // (2, 1, 0) . (2, 0, 1)
  EXPECT_EQ(c(3, 3), 16.0);  // (1, 0, 4) . (0, 1, 4)
  EXPECT_EQ(c(2, 3), 7.0);   // (0, 3, 1) . (0, 1, 4)

  Mat rhs = Mat::from_rows({{2}, {3}, {4}});
  const int ldb = 3, nrhs = 1;
  dtrsm_("L", "U", "N", "N", &m, &nrhs, &unit, a.data(), &lda, rhs.data(), &ldb, 1, 1, 1, 1);
  EXPECT_DOUBLE_EQ(rhs(3, 1), 1.0);
  EXPECT_DOUBLE_EQ(rhs(2, 1), 2.0 / 3.0);

  double u[3] = {3, 4, 0}, w[3] = {0, 0, 0};
  EXPECT_DOUBLE_EQ(dnrm2_(&m, u, &one), 5.0);
  dcopy_(&m, u, &one, w, &one);
  EXPECT_EQ(w[1], 4.0);
  const double minus = -1.0;
  dger_(&m, &n, &minus, u, &one, x, &one, c.data(), &ldc);  // c -= u x'
  EXPECT_EQ(c(2, 3), 7.0 - 4.0 * 3.0);
  w[0] = 9.0;
  dswap_(&m, u, &one, w, &one);
  EXPECT_EQ(u[0], 9.0);
  EXPECT_EQ(w[0], 3.0);
}

}  // namespace
}  // namespace velda::engine
