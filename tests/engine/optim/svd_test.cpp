// The minimiser's singular value decomposition against LAPACK's, and its ordering.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "optim/svd.h"

extern "C" void dgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, double* a,
                        const int* lda, double* s, double* u, const int* ldu, double* vt,
                        const int* ldvt, double* work, const int* lwork, int* info,
                        std::size_t jobu_len, std::size_t jobvt_len);

namespace {

using velda::engine::optim::MINFIT;
using velda::engine::optim::SORT;

constexpr double kEps = 2.220446E-16;
constexpr double kTol = kEps * kEps * kEps * kEps;

struct Decomposition {
  std::vector<double> values;   // descending
  std::vector<double> vectors;  // right singular vectors, by columns, in the same order
};

// Matrices are written by rows here and stored by columns.
std::vector<double> by_columns(int n, const std::vector<double>& rows) {
  std::vector<double> a(n * n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) a[j * n + i] = rows[i * n + j];
  return a;
}

Decomposition minfit(int n, std::vector<double> a) {
  std::vector<double> q(n), e(n);
  MINFIT(n, kEps, kTol, a.data(), q.data(), e.data());
  SORT(q.data(), a.data(), n);
  return {q, a};
}

Decomposition lapack(int n, std::vector<double> a) {
  std::vector<double> s(n), vt(n * n), u(1);
  int lwork = -1, info = 0, one = 1;
  double query = 0.0;
  dgesvd_("N", "A", &n, &n, a.data(), &n, s.data(), u.data(), &one, vt.data(), &n, &query, &lwork,
          &info, 1, 1);
  lwork = static_cast<int>(query);
  std::vector<double> work(lwork);
  dgesvd_("N", "A", &n, &n, a.data(), &n, s.data(), u.data(), &one, vt.data(), &n, work.data(),
          &lwork, &info, 1, 1);
  EXPECT_EQ(info, 0);
  std::vector<double> v(n * n);  // row k of VT is vector k
  for (int k = 0; k < n; ++k)
    for (int i = 0; i < n; ++i) v[k * n + i] = vt[i * n + k];
  return {s, v};
}

TEST(Minfit, MatchesLapackOnSmallMatrices) {
  struct Case {
    int n;
    std::vector<double> rows;
  };
  const std::vector<Case> cases = {
      {2, {3, 1, 1, 2}},
      {2, {0, 1, 0, 2}},  // a zero column: its Householder step is skipped; one value is 0
      {3, {4, -2, 1, 3, 6, -4, 2, 1, 8}},
      {3, {1, 2, 3, 4, 5, 6, 7, 8, 10}},
      {4, {2, -1, 0, 0, -1, 2, -1, 0, 0, -1, 2, -1, 0, 0, -1, 2}},
      {4, {1e-3, 2, 0.5, -7, 3, 1e2, 4, 1, -2, 0.25, 9, 3, 5, 6, -1, 0.1}},
      {5, {5, 1, 0, 2, 1, 1, 4, 1, 0, 3, 0, 1, 3, 1, 0, 2, 0, 1, 6, 1, 1, 3, 0, 1, 7}},
  };
  for (const Case& c : cases) {
    const auto a = by_columns(c.n, c.rows);
    const Decomposition ours = minfit(c.n, a);
    const Decomposition ref = lapack(c.n, a);
    const double scale = ref.values[0];
    for (int k = 0; k < c.n; ++k) {
      EXPECT_NEAR(ours.values[k], ref.values[k], 1e-12 * scale) << "n " << c.n << " value " << k;
      EXPECT_GE(ours.values[k], 0.0);
      // Vectors agree up to sign (the singular values of the table are distinct).
      double dot = 0.0;
      for (int i = 0; i < c.n; ++i) dot += ours.vectors[k * c.n + i] * ref.vectors[k * c.n + i];
      const double sign = dot < 0 ? -1.0 : 1.0;
      for (int i = 0; i < c.n; ++i)
        EXPECT_NEAR(ours.vectors[k * c.n + i], sign * ref.vectors[k * c.n + i], 1e-11)
            << "n " << c.n << " vector " << k;
    }
  }
}

TEST(Minfit, OrderOneGivesTheElementAndOne) {
  for (double element : {3.5, -2.0, 0.0}) {
    std::vector<double> a = {element}, q(1), e(1);
    MINFIT(1, kEps, kTol, a.data(), q.data(), e.data());
    EXPECT_EQ(q[0], element);
    EXPECT_EQ(a[0], 1.0);
  }
}

TEST(Minfit, DiagonalMatrixGivesTheAbsoluteValuesOfItsDiagonal) {
  const int n = 3;
  std::vector<double> a = by_columns(n, {-3, 0, 0, 0, 0.5, 0, 0, 0, -7});
  std::vector<double> q(n), e(n);
  MINFIT(n, kEps, kTol, a.data(), q.data(), e.data());
  EXPECT_EQ(q, (std::vector<double>{3.0, 0.5, 7.0}));
  // The vectors are the unit vectors (their signs follow the reflections taken).
  for (double& v : a) v = std::fabs(v);
  EXPECT_EQ(a, by_columns(n, {1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST(Sort, OrdersDescendingWithTheColumnsAndLeavesASortedSetAlone) {
  std::vector<double> d = {3, 2, 2, 1};
  std::vector<double> v(16);
  for (int i = 0; i < 16; ++i) v[i] = i;
  const auto d0 = d;
  const auto v0 = v;
  SORT(d.data(), v.data(), 4);
  EXPECT_EQ(d, d0);
  EXPECT_EQ(v, v0);

  d = {1, 4, 2, 4};  // of the two 4s the first comes first
  SORT(d.data(), v.data(), 4);
  EXPECT_EQ(d, (std::vector<double>{4, 4, 2, 1}));
  // columns: 1 <-> 2 swapped, then 2 (old 1) <-> 4
  const std::vector<double> expected = {4, 5, 6, 7, 12, 13, 14, 15, 8, 9, 10, 11, 0, 1, 2, 3};
  EXPECT_EQ(v, expected);
}

}  // namespace
