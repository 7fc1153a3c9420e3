/*
 * Checks LU factorisation and solution of matrices with a limited lower bandwidth, real and
 * complex, and the reduction of a full matrix to upper Hessenberg form by elimination with
 * exchanges. A factorisation overwrites its matrix with the factors and fills a pivot array, and
 * the solve that follows needs both, with the same bandwidth. The reduction likewise leaves its
 * multipliers below the subdiagonal and its exchanges in an integer array, which the forward and
 * backward vector transformations read. Later tests chain the two: reduce once, shift, factor,
 * transform the right side, solve, transform back. Expected values come from hand elimination, the
 * dense routines or an independent reference solver.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "linalg/dense_lu.h"
#include "linalg/hessenberg.h"
#include "linalg_fixtures.h"

namespace velda::engine {
namespace {

using testing::Mat;

TEST(HessenbergLu, OrderOne) {
  double a = 5.0;
  // The 9s are sentinels: they show that both outputs are written even though order one has no
  // elimination stage.
  int32_t ip = 9, ier = 9;
  DECH(1, 1, &a, 1, &ip, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(ip, 1);
  double b = 10.0;
  SOLH(1, 1, &a, 1, &b, &ip);
  EXPECT_EQ(b, 2.0);
  a = 0.0;
  DECH(1, 1, &a, 1, &ip, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(ip, 0);
}

TEST(HessenbergLu, UpperHessenbergExampleIgnoresWhatLiesBelowTheBand) {
  for (double below : {0.0, 99.0}) {
    // Stage 1 picks 4 over 1, so the rows swap and the stored multiplier is -1/4. The old first
    // row becomes (2 - 5/4, 3 - 6/4) = (0.75, 1.5). Stage 2 picks 7 over 0.75, with multiplier
    // -0.75/7 = -3/28, and leaves 1.5 - 8 * 3/28 = 9/14.
    Mat a = Mat::from_rows({{1, 2, 3}, {4, 5, 6}, {below, 7, 8}});
    int32_t ip[3], ier;
    DECH(3, 3, a.data(), 1, ip, ier);
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(ip[0], 2);
    EXPECT_EQ(ip[1], 3);
    // The last entry holds no row number but the sign of the permutation: two exchanges give +1.
    EXPECT_EQ(ip[2], 1);
    EXPECT_EQ(a(1, 1), 4.0);
    EXPECT_EQ(a(1, 2), 5.0);
    EXPECT_EQ(a(1, 3), 6.0);
    EXPECT_EQ(a(2, 1), -0.25);
    EXPECT_EQ(a(2, 2), 7.0);
    EXPECT_EQ(a(2, 3), 8.0);
    EXPECT_EQ(a(3, 1), below);
    EXPECT_NEAR(a(3, 2), -3.0 / 28.0, 1e-16);
    EXPECT_NEAR(a(3, 3), 9.0 / 14.0, 1e-15);
    // Sign times the product of the pivots is the determinant: 4 * 7 * 9/14 = 18.
    EXPECT_NEAR(ip[2] * a(1, 1) * a(2, 2) * a(3, 3), 18.0, 1e-13);
    std::vector<double> b = {1, 2, 3};
    SOLH(3, 3, a.data(), 1, b.data(), ip);
    EXPECT_NEAR(b[0], -1.0 / 18.0, 1e-15);
    EXPECT_NEAR(b[1], 1.0 / 9.0, 1e-15);
    EXPECT_NEAR(b[2], 5.0 / 18.0, 1e-15);
  }
}

TEST(HessenbergLu, CandidatesBelowTheBandAreNeverChosen) {
  // With one subdiagonal, stage 1 compares only 1 and 0.5. The 100 in row 3 would win a search of
  // the full column, but it must be neither chosen nor altered.
  Mat a = Mat::from_rows({{1, 1, 1}, {0.5, 1, 1}, {100, 1, 2}});
  int32_t ip[3], ier;
  DECH(3, 3, a.data(), 1, ip, ier);
  EXPECT_EQ(ip[0], 1);
  EXPECT_EQ(a(3, 1), 100.0);
}

TEST(HessenbergLu, TieKeepsRowOneAndLeavesAZeroPivot) {
  // Eliminating with the kept row gives 1 - 1 = 0 at (2, 2). The zero is met at the last stage, so
  // the indicator is 2, and the last pivot entry becomes 0 instead of a sign.
  Mat a = Mat::from_rows({{1, 1}, {1, 1}});
  int32_t ip[2], ier;
  DECH(2, 2, a.data(), 1, ip, ier);
  EXPECT_EQ(ip[0], 1);
  EXPECT_EQ(a(2, 1), -1.0);
  EXPECT_EQ(a(2, 2), 0.0);
  EXPECT_EQ(ier, 2);
  EXPECT_EQ(ip[1], 0);
}

TEST(HessenbergLu, LowerBandwidthZeroTestsEveryDiagonalElement) {
  // Without subdiagonals the matrix is already its own upper factor, so the 7s must survive
  // unread. For the right side (6, 5, 5) back substitution gives 5/5 = 1, (5 - 1)/4 = 1 and (6 - 1
  // - 3)/2 = 1.
  const Mat u = Mat::from_rows({{2, 1, 3}, {7, 4, 1}, {7, 7, 5}});  // below: junk
  {
    Mat a = u;
    int32_t ip[3] = {9, 9, 9}, ier;
    DECH(3, 3, a.data(), 0, ip, ier);
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(ip[0], 1);
    EXPECT_EQ(ip[1], 2);
    EXPECT_EQ(ip[2], 1);
    EXPECT_EQ(a.values(), u.values());
    std::vector<double> b = {6, 5, 5};
    SOLH(3, 3, a.data(), 0, b.data(), ip);
    EXPECT_DOUBLE_EQ(b[2], 1.0);
    EXPECT_DOUBLE_EQ(b[1], 1.0);
    EXPECT_DOUBLE_EQ(b[0], 1.0);

    Mat ar = u, ai(3, 3);
    int32_t ipc[3] = {9, 9, 9};
    DECHC(3, 3, ar.data(), ai.data(), 0, ipc, ier);
    EXPECT_EQ(ier, 0);
    // Unlike the real routine, which fills in 1 and 2, the complex one leaves the earlier entries
    // at their sentinel and sets just the last.
    EXPECT_EQ(ipc[0], 9);
    EXPECT_EQ(ipc[1], 9);
    EXPECT_EQ(ipc[2], 1);
    EXPECT_EQ(ar.values(), u.values());
    std::vector<double> br = {6, 5, 5}, bi = {0, 0, 0};
    SOLHC(3, 3, ar.data(), ai.data(), 0, br.data(), bi.data(), nullptr);  // reads no pivot
    EXPECT_DOUBLE_EQ(br[0], 1.0);
    EXPECT_DOUBLE_EQ(br[1], 1.0);
    EXPECT_DOUBLE_EQ(br[2], 1.0);
  }
  // A zero diagonal element anywhere makes both report the first one: the complex
  // decomposition, too, since a solve would divide by it.
  for (int zero_at : {1, 2, 3}) {
    Mat a = u;
    a(zero_at, zero_at) = 0.0;
    int32_t ip[3], ier;
    DECH(3, 3, a.data(), 0, ip, ier);
    EXPECT_EQ(ier, zero_at);
    EXPECT_EQ(ip[2], 0);
    Mat ar = u, ai(3, 3);
    ar(zero_at, zero_at) = 0.0;
    DECHC(3, 3, ar.data(), ai.data(), 0, ip, ier);
    EXPECT_EQ(ier, zero_at);
    EXPECT_EQ(ip[2], 0);
  }
}

TEST(HessenbergLu, ComplexPivotMeasure) {
  // The candidates are 5 and 3 + 4i. Both have modulus 5, and a tie would keep row 1; choosing row
  // 2 shows that the measure is |re| + |im|, here 7 against 5.
  Mat ar = Mat::from_rows({{5, 1}, {3, 1}});
  Mat ai = Mat::from_rows({{0, 0}, {4, 0}});
  int32_t ip[2], ier;
  DECHC(2, 2, ar.data(), ai.data(), 1, ip, ier);
  EXPECT_EQ(ip[0], 2);
  EXPECT_EQ(ier, 0);
}

// With LB >= N - 1 the Hessenberg routines are the dense ones, step for step.
TEST(HessenbergLu, FullBandwidthEqualsTheDenseRoutinesExactly) {
  for (unsigned seed : {1u, 2u, 3u}) {
    const int n = 6;
    const Mat a = testing::random_matrix(n, seed);
    const Mat ai = testing::random_matrix(n, seed + 7);
    const auto b = testing::random_vector(n, seed + 9);
    // The second bandwidth reaches past the last row, so the routines have to clip it to the
    // matrix.
    for (int lb : {n - 1, n + 3}) {
      Mat h = a, d = a;
      std::vector<int32_t> iph(n), ipd(n);
      int32_t ierh, ierd;
      DECH(n, n, h.data(), lb, iph.data(), ierh);
      DEC(n, n, d.data(), ipd.data(), ierd);
      // Exact comparison is intended: the same operations in the same order round identically, so
      // a reordered loop could fail here while still being accurate.
      EXPECT_EQ(h.values(), d.values());
      EXPECT_EQ(iph, ipd);
      EXPECT_EQ(ierh, ierd);
      std::vector<double> xh = b, xd = b;
      SOLH(n, n, h.data(), lb, xh.data(), iph.data());
      SOL(n, n, d.data(), xd.data(), ipd.data());
      EXPECT_EQ(xh, xd);

      Mat hr = a, hi = ai, dr = a, di = ai;
      DECHC(n, n, hr.data(), hi.data(), lb, iph.data(), ierh);
      DECC(n, n, dr.data(), di.data(), ipd.data(), ierd);
      EXPECT_EQ(hr.values(), dr.values());
      EXPECT_EQ(hi.values(), di.values());
      EXPECT_EQ(iph, ipd);
      std::vector<double> xhr = b, xhi = b, xdr = b, xdi = b;
      SOLHC(n, n, hr.data(), hi.data(), lb, xhr.data(), xhi.data(), iph.data());
      SOLC(n, n, dr.data(), di.data(), xdr.data(), xdi.data(), ipd.data());
      EXPECT_EQ(xhr, xdr);
      EXPECT_EQ(xhi, xdi);
    }
  }
}

TEST(Elmhes, ReducesTheExampleAndCarriesVectors) {
  // Column 1 offers 1 and 2 below the diagonal, so rows 2 and 3 swap, then columns 2 and 3.
  // Subtracting 0.5 * row 2 from row 3 is matched by adding 0.5 * column 3 to column 2, which
  // keeps the similarity: (2, 2) becomes 7 + 0.5 * 6 = 10. The multiplier 0.5 stays at (3, 1).
  Mat a = Mat::from_rows({{1, 2, 3}, {1, 4, 5}, {2, 6, 7}});
  int32_t ints[3] = {-5, -5, -5};
  ELMHES(3, 3, 1, 3, a.data(), ints);
  // For a block from 1 to 3 only the middle entry is an exchange; the outer ones stay unwritten.
  EXPECT_EQ(ints[0], -5);
  EXPECT_EQ(ints[1], 3);
  EXPECT_EQ(ints[2], -5);
  const Mat expected = Mat::from_rows({{1, 4, 2}, {2, 10, 6}, {0.5, 2, 1}});
  EXPECT_EQ(a.values(), expected.values());

  std::vector<double> z = {1, 2, 3};
  // Forward applies the exchange and then the elimination: (1, 3, 2), then 2 - 0.5 * 3 = 0.5.
  // Backward undoes them in reverse order.
  hessenberg_forward(3, 1, 3, a.data(), ints, z.data());
  EXPECT_EQ(z, (std::vector<double>{1, 3, 0.5}));
  hessenberg_backward(3, 1, 3, a.data(), ints, z.data());
  EXPECT_EQ(z, (std::vector<double>{1, 2, 3}));
}

TEST(Elmhes, SmallBlocksAndReducedMatricesAreLeftAlone) {
  // Fewer than three rows in the block: nothing changes and INT is not written.
  Mat two = Mat::from_rows({{1, 2}, {3, 4}});
  const Mat two0 = two;
  int32_t ints[4] = {-5, -5, -5, -5};
  ELMHES(2, 2, 1, 2, two.data(), ints);
  EXPECT_EQ(two.values(), two0.values());
  EXPECT_EQ(ints[0], -5);
  EXPECT_EQ(ints[1], -5);

  // Already upper Hessenberg: nothing changes, INT(m) = m.
  Mat h = Mat::from_rows({{1, 2, 3, 4}, {5, 6, 7, 8}, {0, 9, 1, 2}, {0, 0, 3, 4}});
  const Mat h0 = h;
  ELMHES(4, 4, 1, 4, h.data(), ints);
  EXPECT_EQ(h.values(), h0.values());
  EXPECT_EQ(ints[1], 2);
  EXPECT_EQ(ints[2], 3);

  // Candidates 2 and -2: the tie keeps the row, and the multiplier is -1.
  Mat t = Mat::from_rows({{1, 1, 1}, {2, 1, 0}, {-2, 0, 1}});
  ELMHES(3, 3, 1, 3, t.data(), ints);
  EXPECT_EQ(ints[1], 2);
  EXPECT_EQ(t(3, 1), -1.0);
}

// Trace and determinant are kept by the similarity, and a vector carried forward and
// back returns.
TEST(Elmhes, IsASimilarityTransformation) {
  const int n = 7;
  const Mat a = testing::random_matrix(n, 42);
  Mat h = a;
  std::vector<int32_t> ints(n);
  ELMHES(n, n, 1, n, h.data(), ints.data());
  double trace_a = 0, trace_h = 0;
  for (int i = 1; i <= n; ++i) {
    trace_a += a(i, i);
    trace_h += h(i, i);
  }
  EXPECT_NEAR(trace_h, trace_a, 1e-12);
  // Determinants through the dense decomposition, H from its Hessenberg part.
  Mat hd(n, n), ad = a;
  // Only rows up to j + 1 are copied, because what lies lower in h is multipliers, not elements of
  // the reduced matrix.
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= std::min(n, j + 1); ++i) hd(i, j) = h(i, j);
  std::vector<int32_t> ip(n);
  int32_t ier;
  DEC(n, n, ad.data(), ip.data(), ier);
  // Start from the exchange sign, then multiply in the pivots.
  double det_a = ip[n - 1];
  for (int i = 1; i <= n; ++i) det_a *= ad(i, i);
  DEC(n, n, hd.data(), ip.data(), ier);
  double det_h = ip[n - 1];
  for (int i = 1; i <= n; ++i) det_h *= hd(i, i);
  // The tolerance is relative for a large determinant and absolute for one below 1.
  EXPECT_NEAR(det_h, det_a, 1e-12 * std::max(1.0, std::abs(det_a)));

  const auto z0 = testing::random_vector(n, 43);
  auto z = z0;
  hessenberg_forward(n, 1, n, h.data(), ints.data(), z.data());
  hessenberg_backward(n, 1, n, h.data(), ints.data(), z.data());
  EXPECT_LT(testing::max_abs_diff(z, z0), 1e-14);
}

// (gamma*I - J) x = b solved through the reduction, the forward transformation, DECH and
// SOLH with LB = 1 and the back transformation, whatever lies below the subdiagonal of
// the shifted matrix, equals the dense solution; and the same for a complex shift.
TEST(Elmhes, ShiftedSolvesThroughTheReductionEqualTheDenseOnes) {
  const int n = 6;
  for (unsigned seed : {5u, 6u}) {
    const Mat j = testing::random_matrix(n, seed);
    const auto b = testing::random_vector(n, seed + 1);
    Mat h = j;
    std::vector<int32_t> ints(n), ip(n);
    // One reduction serves both real shifts and the complex one, since a similarity leaves a
    // multiple of the identity unchanged. h must therefore stay intact, and the shifted matrices
    // are built in separate storage.
    ELMHES(n, n, 1, n, h.data(), ints.data());
    for (double gamma : {0.7, 3.0}) {
      Mat e(n, n, 0, 12345.0);  // junk below the subdiagonal
      for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= std::min(n, c + 1); ++r) e(r, c) = -h(r, c) + (r == c ? gamma : 0.0);
      int32_t ier;
      DECH(n, n, e.data(), 1, ip.data(), ier);
      ASSERT_EQ(ier, 0);
      auto x = b;
      // The right side must enter the reduced coordinates before the solve, and the result must
      // leave them afterwards. Both transformations take the multipliers from h, not from the
      // factored e, and the exchanges from ints, not ip.
      hessenberg_forward(n, 1, n, h.data(), ints.data(), x.data());
      SOLH(n, n, e.data(), 1, x.data(), ip.data());
      hessenberg_backward(n, 1, n, h.data(), ints.data(), x.data());

      Mat d(n, n);
      for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r) d(r, c) = -j(r, c) + (r == c ? gamma : 0.0);
      EXPECT_LT(testing::max_abs_diff(x, testing::reference_solve_real(d, b)), 1e-10);
    }

    // Complex shift alpha + i*beta: the real multipliers act on both parts.
    const double alpha = 1.5, beta = 2.0;
    Mat er(n, n, 0, 12345.0), ei(n, n, 0, -12345.0);
    for (int c = 1; c <= n; ++c)
      for (int r = 1; r <= std::min(n, c + 1); ++r) {
        er(r, c) = -h(r, c) + (r == c ? alpha : 0.0);
        // Reduction touches only the real Jacobian, so the imaginary part is beta on the diagonal
        // and zero elsewhere in the band.
        ei(r, c) = (r == c ? beta : 0.0);
      }
    int32_t ier;
    DECHC(n, n, er.data(), ei.data(), 1, ip.data(), ier);
    ASSERT_EQ(ier, 0);
    const auto bi = testing::random_vector(n, seed + 2);
    auto xr = b, xi = bi;
    hessenberg_forward(n, 1, n, h.data(), ints.data(), xr.data());
    hessenberg_forward(n, 1, n, h.data(), ints.data(), xi.data());
    SOLHC(n, n, er.data(), ei.data(), 1, xr.data(), xi.data(), ip.data());
    hessenberg_backward(n, 1, n, h.data(), ints.data(), xr.data());
    hessenberg_backward(n, 1, n, h.data(), ints.data(), xi.data());
    std::vector<std::vector<testing::cplx>> A(n, std::vector<testing::cplx>(n));
    std::vector<testing::cplx> rhs(n);
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < n; ++c)
        A[r][c] = testing::cplx(-j(r + 1, c + 1) + (r == c ? alpha : 0.0), r == c ? beta : 0.0);
      rhs[r] = testing::cplx(b[r], bi[r]);
    }
    const auto ref = testing::reference_solve(A, rhs);
    for (int r = 0; r < n; ++r) {
      EXPECT_NEAR(xr[r], ref[r].real(), 1e-10);
      EXPECT_NEAR(xi[r], ref[r].imag(), 1e-10);
    }
  }
}

}  // namespace
}  // namespace velda::engine
