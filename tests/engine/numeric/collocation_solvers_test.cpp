/*
 * Checks the dense and tridiagonal solvers on small systems with known answers. LUDECOMP
 * overwrites a matrix with its factors, which LUSOLVE then needs; INVR inverts a leading block in
 * place, and THOMAS solves a tridiagonal system in its own arrays. Matrices lie by columns, and -9
 * in the padding rows shows whether a routine strays outside its block.
 */
#include <gtest/gtest.h>

#include <vector>

#include "numeric/collocation_solvers.h"

namespace velda::engine {
namespace {

// Matrices below are written row by row for reading and stored by columns.
std::vector<double> byColumns(const std::vector<std::vector<double>>& rows, int ld) {
  const int n = static_cast<int>(rows.size());
  // ld must be at least the number of rows; rows beyond them keep -9. With two rows and ld 3 these
  // are elements 2 and 5.
  std::vector<double> a(static_cast<size_t>(ld) * n, -9.0);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) a[i + j * ld] = rows[i][j];
  return a;
}

TEST(Lu, FactorsAndSolvesTwoByTwo) {
  std::vector<double> a = byColumns({{4.0, 2.0}, {2.0, 3.0}}, 2);
  LUDECOMP(a.data(), 2);
  // L has rows (4, 0) and (2, 2); U(1, 2) = 0.5.
  EXPECT_EQ(a, byColumns({{4.0, 0.5}, {2.0, 2.0}}, 2));

  std::vector<double> b{8.0, 7.0}, x(2, 0.0);
  LUSOLVE(a.data(), x.data(), b.data(), 2);
  // Forward: 8 / 4 = 2, then (7 - 2 * 2) / 2 = 1.5. Back: 2 - 0.5 * 1.5 = 1.25.
  EXPECT_DOUBLE_EQ(x[0], 1.25);
  EXPECT_DOUBLE_EQ(x[1], 1.5);
  LUSOLVE(a.data(), b.data(), b.data(), 2);  // one vector as both
  EXPECT_EQ(b, x);
}

TEST(Lu, OrderOne) {
  std::vector<double> a{4.0}, b{2.0};
  LUDECOMP(a.data(), 1);
  EXPECT_EQ(a[0], 4.0);
  LUSOLVE(a.data(), b.data(), b.data(), 1);
  EXPECT_EQ(b[0], 0.5);
}

TEST(Invr, InvertsTheLeadingBlockOnly) {
  std::vector<double> a = byColumns({{4.0, 2.0}, {2.0, 3.0}}, 3);
  INVR(a.data(), 2, 3);
  const std::vector<double> expected = byColumns({{0.375, -0.25}, {-0.25, 0.5}}, 3);
  for (size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(a[k], expected[k], 1e-15) << k;
  EXPECT_EQ(a[2], -9.0);  // row 3 is outside the matrix
  EXPECT_EQ(a[5], -9.0);
}

TEST(Invr, InverseTimesMatrixIsTheIdentity) {
  const std::vector<std::vector<double>> rows{{10.0, 1.0, 2.0, 0.5, 1.0},
                                              {1.0, 8.0, -1.0, 2.0, 0.0},
                                              {3.0, -2.0, 9.0, 1.0, 1.5},
                                              {0.0, 1.0, 2.0, 7.0, -1.0},
                                              {1.0, 0.5, 0.0, -2.0, 6.0}};
  const int n = 5, ld = 6;
  const std::vector<double> original = byColumns(rows, ld);
  // INVR works in place, so the original is kept for the product.
  std::vector<double> inverse = original;
  INVR(inverse.data(), n, ld);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      double sum = 0.0;
      for (int k = 0; k < n; ++k) sum += original[i + k * ld] * inverse[k + j * ld];
      EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-14) << i << ", " << j;
    }
}

TEST(Invr, OrdersBeyondItsWorkStorageLeaveTheMatrixAlone) {
  std::vector<double> a(21 * 21, 1.0);
  // This matrix is invertible, so being left unchanged comes from its order of 21 and not from a
  // zero pivot.
  for (int i = 0; i < 21; ++i) a[i + i * 21] = 5.0;
  const std::vector<double> before = a;
  INVR(a.data(), 21, 21);
  EXPECT_EQ(a, before);
  INVR(a.data(), 3, 2);  // leading dimension below the order
  EXPECT_EQ(a, before);
}

TEST(Thomas, SolvesATridiagonalSystem) {
  // A is the subdiagonal, B the diagonal, C the superdiagonal and D the right side. The 99s lie
  // outside the matrix and would spoil the solution 1, 2, 3 if they were used.
  std::vector<double> A{99.0, 1.0, 1.0}, B{2.0, 2.0, 2.0}, C{1.0, 1.0, 99.0}, D{4.0, 8.0, 8.0};
  THOMAS(A.data(), B.data(), C.data(), D.data(), 3);
  EXPECT_NEAR(D[0], 1.0, 1e-15);
  EXPECT_NEAR(D[1], 2.0, 1e-15);
  EXPECT_NEAR(D[2], 3.0, 1e-15);
  EXPECT_EQ(B[0], 2.0);
  // The diagonal is overwritten by the elimination, 2 - 1 * 1 / 2 = 1.5, so B must be refilled
  // before another solve.
  EXPECT_DOUBLE_EQ(B[1], 1.5);
  EXPECT_DOUBLE_EQ(B[2], 2.0 - 1.0 / 1.5);

  std::vector<double> one{3.0}, rhs{6.0};
  THOMAS(A.data(), one.data(), C.data(), rhs.data(), 1);
  EXPECT_EQ(rhs[0], 2.0);
}

}  // namespace
}  // namespace velda::engine
