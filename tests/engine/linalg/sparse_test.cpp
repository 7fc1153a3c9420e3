#include <gtest/gtest.h>

#include <vector>

#include "linalg/dense_lu.h"
#include "linalg/sparse.h"
#include "linalg_fixtures.h"

namespace velda::engine {
namespace {

using testing::Mat;

// The positions of the packed form: values, COLS and ROWS.
struct Packed {
  std::vector<double> values, cols, rows;
};
Packed packed_part(const Mat& a, int n) {
  const int nn = n * n;
  const int nnz = static_cast<int>(a.values()[nn - 1]) - 1;
  const int cap = (nn - 2 * n - 2 - 2 * nnz) / 2;
  const auto& v = a.values();
  Packed p;
  p.values.assign(v.begin(), v.begin() + nnz);
  p.cols.assign(v.begin() + (nn - n - cap - 1), v.begin() + (nn - n - cap - 1 + nnz));
  p.rows.assign(v.begin() + (nn - n - 1), v.end());
  return p;
}

// Packs and solves; checks the result against DEC and SOL and that the packed form
// survives the solve.
void expect_solves_like_dec(const Mat& a, const std::vector<double>& b) {
  const int n = a.cols();
  Mat packed = a;
  int32_t ier;
  MAKESPARSE(packed.data(), n, ier);
  ASSERT_EQ(ier, 0);
  const Packed before = packed_part(packed, n);
  auto x = b;
  EXPECT_EQ(SPARSE1(packed.data(), n, x.data()), 0);
  const Packed after = packed_part(packed, n);
  EXPECT_EQ(after.values, before.values);
  EXPECT_EQ(after.cols, before.cols);
  EXPECT_EQ(after.rows, before.rows);

  Mat lu = a;
  std::vector<int32_t> ip(n);
  DEC(n, n, lu.data(), ip.data(), ier);
  ASSERT_EQ(ier, 0);
  auto xd = b;
  SOL(n, n, lu.data(), xd.data(), ip.data());
  EXPECT_LT(testing::max_abs_diff(x, xd), 1e-12);

  // A second solve with the same packing gives the same answer.
  auto x2 = b;
  EXPECT_EQ(SPARSE1(packed.data(), n, x2.data()), 0);
  EXPECT_EQ(x2, x);
}

TEST(Sparse, DiagonalMatrixPacksAndDivides) {
  const int n = 20;
  Mat a(n, n);
  for (int i = 1; i <= n; ++i) a(i, i) = i + 1.0;
  Mat packed = a;
  int32_t ier;
  MAKESPARSE(packed.data(), n, ier);
  ASSERT_EQ(ier, 0);
  const int nn = n * n, cap = 159;
  EXPECT_EQ(packed(nn, 1), 21.0);  // ROWS(N+1) = NNZ + 1
  EXPECT_EQ(packed(nn - n, 1), 1.0);
  for (int k = 1; k <= n; ++k) {
    EXPECT_EQ(packed(k, 1), k + 1.0);
    EXPECT_EQ(packed(nn - n - cap + k - 1, 1), static_cast<double>(k));  // COLS
  }
  std::vector<double> x(n);
  for (int i = 0; i < n; ++i) x[i] = 3.0 * (i + 2);
  EXPECT_EQ(SPARSE1(packed.data(), n, x.data()), 0);
  for (int i = 0; i < n; ++i) EXPECT_EQ(x[i], 3.0);
}

TEST(Sparse, OnlySparseEnoughMatricesArePacked) {
  // N = 7 with 7 non-zeros packs (CAP = 9); with 10 it is left dense, untouched.
  Mat seven(7, 7);
  for (int i = 1; i <= 7; ++i) seven(i, i) = 2.0;
  int32_t ier;
  MAKESPARSE(seven.data(), 7, ier);
  EXPECT_EQ(ier, 0);

  Mat ten(7, 7);
  for (int i = 1; i <= 7; ++i) ten(i, i) = 2.0;
  ten(1, 7) = ten(7, 1) = ten(3, 4) = 1.0;
  const Mat ten0 = ten;
  MAKESPARSE(ten.data(), 7, ier);
  EXPECT_EQ(ier, -1);
  EXPECT_EQ(ten.values(), ten0.values());

  // Small matrices with a full diagonal never pack.
  for (int n = 1; n <= 6; ++n) {
    Mat d(n, n);
    for (int i = 1; i <= n; ++i) d(i, i) = 1.0;
    MAKESPARSE(d.data(), n, ier);
    EXPECT_EQ(ier, -1) << n;
  }
}

TEST(Sparse, PackingReadsEveryValueBeforeOverwritingIt) {
  // Row 1 has five entries, so packed values 2 to 5 land on the dense positions of
  // A(2, 1) to A(5, 1), which the row-wise scan reaches only later.
  const int n = 12;
  Mat a(n, n);
  for (int i = 1; i <= n; ++i) a(i, i) = 10.0 + i;
  for (int j = 2; j <= 5; ++j) {
    a(1, j) = 1.0 + j;
    a(j, 1) = -1.0 - j;
  }
  Mat packed = a;
  int32_t ier;
  MAKESPARSE(packed.data(), n, ier);
  ASSERT_EQ(ier, 0);
  const std::vector<double> first = {11, 3, 4, 5, 6, -3, 12, -4, 13, -5, 14, -6, 15};
  for (std::size_t k = 0; k < first.size(); ++k) EXPECT_EQ(packed.values()[k], first[k]) << k;
  expect_solves_like_dec(a, testing::random_vector(n, 3));
}

TEST(Sparse, SolvesAgreeWithTheDenseRoutines) {
  const int n = 15;
  // Tridiagonal: no fill-in.
  Mat tri(n, n);
  for (int i = 1; i <= n; ++i) {
    tri(i, i) = 4.0;
    if (i > 1) tri(i, i - 1) = -1.0 + 0.1 * i;
    if (i < n) tri(i, i + 1) = -1.0;
  }
  expect_solves_like_dec(tri, testing::random_vector(n, 1));

  // Row 1 reaches column N: every later row with an entry in column 1 gets fill-in
  // appended behind its last entry.
  Mat arrow(n, n);
  for (int i = 1; i <= n; ++i) arrow(i, i) = 5.0 + i;
  arrow(1, n) = 2.0;
  for (int i = 2; i <= n; i += 2) arrow(i, 1) = 1.0;
  expect_solves_like_dec(arrow, testing::random_vector(n, 2));

  // Scattered entries with fill-in inside rows.
  Mat s = testing::random_matrix(n, 9, 6.0, 0, 0);
  s(1, 5) = 0.5;
  s(1, 9) = -0.7;
  s(5, 1) = 0.3;
  s(9, 2) = 0.4;
  s(2, 12) = 0.2;
  s(12, 5) = -0.6;
  s(7, 3) = 0.8;
  s(3, 14) = 0.1;
  expect_solves_like_dec(s, testing::random_vector(n, 3));
}

TEST(Sparse, FailuresAreReportedAndThePackingSurvives) {
  int32_t ier;
  const int n = 10;
  auto diag = [&] {
    Mat d(n, n);
    for (int i = 1; i <= n; ++i) d(i, i) = 2.0;
    return d;
  };
  std::vector<double> b(n, 1.0);
  {
    Mat a = diag();  // an empty row other than row 1
    a(4, 4) = 0.0;
    a(2, 7) = 1.0;
    MAKESPARSE(a.data(), n, ier);
    ASSERT_EQ(ier, 0);
    const Packed p0 = packed_part(a, n);
    auto x = b;
    EXPECT_EQ(SPARSE1(a.data(), n, x.data()), 1);
    const Packed p1 = packed_part(a, n);
    EXPECT_EQ(p1.values, p0.values);
    EXPECT_EQ(p1.cols, p0.cols);
    EXPECT_EQ(p1.rows, p0.rows);
  }
  {
    Mat a = diag();  // row 3 loses its diagonal: the row starts right of it
    a(3, 3) = 0.0;
    a(3, 5) = 1.0;
    MAKESPARSE(a.data(), n, ier);
    ASSERT_EQ(ier, 0);
    auto x = b;
    EXPECT_EQ(SPARSE1(a.data(), n, x.data()), 1);
  }
  {
    Mat a = diag();  // row 1 has no diagonal: its first entry cannot serve as pivot
    a(1, 1) = 0.0;
    a(1, 2) = 1.0;
    MAKESPARSE(a.data(), n, ier);
    ASSERT_EQ(ier, 0);
    auto x = b;
    EXPECT_EQ(SPARSE1(a.data(), n, x.data()), 1);
  }
  {
    // Row 2 equals row 1: eliminating column 1 cancels the whole row.
    Mat a = diag();
    a(1, 2) = 1.0;
    a(2, 1) = 2.0;
    a(2, 2) = 1.0;
    MAKESPARSE(a.data(), n, ier);
    ASSERT_EQ(ier, 0);
    auto x = b;
    EXPECT_EQ(SPARSE1(a.data(), n, x.data()), 1);
  }
  {
    // Two columns cancel at once, the diagonal behind the first: the drop pass removes
    // one and passes over the other, which must still be refused as a zero pivot.
    Mat a = diag();
    a(1, 3) = 1.0;
    a(1, 4) = 1.0;
    a(4, 1) = 2.0;
    a(4, 3) = 1.0;
    a(4, 4) = 1.0;
    MAKESPARSE(a.data(), n, ier);
    ASSERT_EQ(ier, 0);
    auto x = b;
    EXPECT_EQ(SPARSE1(a.data(), n, x.data()), 1);
  }
}

TEST(Sparse, StorageForTheFillInRunsOut) {
  // N = 10 with 17 non-zeros: CAP = 22 leaves 5 free slots; each of rows 2 to 4 takes
  // four entries of fill from row 1 and frees one.
  const int n = 10;
  Mat a(n, n);
  for (int i = 1; i <= n; ++i) a(i, i) = 4.0;
  for (int j = 7; j <= 10; ++j) a(1, j) = 1.0;
  for (int i = 2; i <= 4; ++i) a(i, 1) = 1.0;
  int32_t ier;
  MAKESPARSE(a.data(), n, ier);
  ASSERT_EQ(ier, 0);
  std::vector<double> x(n, 1.0);
  EXPECT_EQ(SPARSE1(a.data(), n, x.data()), 2);
}

TEST(Sparse, CopymarkWritesWholeReals) {
  const int32_t src[3] = {7, -2, 0};
  double dest[4] = {1.5, 1.5, 1.5, 1.5};
  COPYMARK(dest, src, 3);
  EXPECT_EQ(dest[0], 7.0);
  EXPECT_EQ(dest[1], -2.0);
  EXPECT_EQ(dest[2], 0.0);
  EXPECT_EQ(dest[3], 1.5);
}

}  // namespace
}  // namespace velda::engine
