// The sparse factorisation of the Newton matrices on the pattern of the column
// groups, against the dense elimination of the same matrices.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "linalg/column_groups.h"
#include "linalg/dense_lu.h"
#include "linalg/held_jacobian.h"
#include "linalg/sparse_newton.h"

namespace velda::engine {
namespace {

// Blocks of `size` states in a chain, each reaching the next; the last reaches
// the first (a recycle) when asked.
ColumnGroups chain(int32_t blocks, int32_t size, bool recycle) {
  std::vector<int32_t> starts;
  for (int32_t b = 0; b <= blocks; ++b) starts.push_back(b * size);
  std::vector<std::vector<int32_t>> reach(static_cast<size_t>(blocks));
  for (int32_t b = 0; b < blocks; ++b) {
    reach[b].push_back(b);
    if (b + 1 < blocks) reach[b].push_back(b + 1);
  }
  if (recycle) reach[blocks - 1].insert(reach[blocks - 1].begin(), 0);
  return group_columns(std::move(starts), std::move(reach));
}

// A Jacobian that is random on the pattern of g and zero elsewhere, leading
// dimension ld.
std::vector<double> jacobian_on(const ColumnGroups& g, int64_t ld, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> J(static_cast<size_t>(ld * g.n), 0.0);
  for (int32_t j = 0; j < g.n; ++j)
    for_reached_rows(g, j, 0, [&](int32_t r) { J[ld * j + r] = u(gen); });
  return J;
}

std::vector<double> right_side(int32_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> b(static_cast<size_t>(n));
  for (double& x : b) x = u(gen);
  return b;
}

double largest_difference(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0.0;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::fabs(a[i] - b[i]));
  return d;
}

TEST(SparseNewton, SolvesAsTheDenseEliminationDoesRealAndComplex) {
  for (const bool recycle : {false, true}) {
    SCOPED_TRACE(recycle ? "with a recycle" : "a plain chain");
    const ColumnGroups g = chain(30, 4, recycle);
    const int32_t n = g.n;
    const int64_t ld = n + 3;
    const std::vector<double> J = jacobian_on(g, ld, 7);
    SparseNewton s;
    ASSERT_TRUE(s.prepare(&g, n));

    // Real: A = -2.5 J + 4 I, as the Radau methods' real matrix is formed.
    const double scale = -2.5, shift = 4.0;
    std::vector<double> A(static_cast<size_t>(n) * n);
    for (int32_t j = 0; j < n; ++j)
      for (int32_t i = 0; i < n; ++i) A[n * j + i] = scale * J[ld * j + i] + (i == j ? shift : 0.0);
    std::vector<int32_t> ip(static_cast<size_t>(n));
    int32_t ier = -1;
    DEC(n, n, A.data(), ip.data(), ier);
    ASSERT_EQ(ier, 0);
    std::vector<double> dense = right_side(n, 11), sparse = dense;
    SOL(n, n, A.data(), dense.data(), ip.data());
    ASSERT_EQ(s.factor(J.data(), ld, scale, shift), 0);
    EXPECT_EQ(s.nonzeros(),
              (recycle ? 30 * 2 : 30 * 2 - 1) * 16);  // the whole reach
    s.solve(sparse.data());
    EXPECT_LT(largest_difference(dense, sparse), 1e-11);

    // Complex: A = -J + (1.5 + 0.75 i) I.
    SparseNewton c;
    ASSERT_TRUE(c.prepare(&g, n));
    std::vector<double> AR(static_cast<size_t>(n) * n), AI(AR.size(), 0.0);
    for (int32_t j = 0; j < n; ++j) {
      for (int32_t i = 0; i < n; ++i) AR[n * j + i] = -J[ld * j + i] + (i == j ? 1.5 : 0.0);
      AI[n * j + j] = 0.75;
    }
    DECC(n, n, AR.data(), AI.data(), ip.data(), ier);
    ASSERT_EQ(ier, 0);
    std::vector<double> dr = right_side(n, 12), di = right_side(n, 13), sr = dr, si = di;
    SOLC(n, n, AR.data(), AI.data(), dr.data(), di.data(), ip.data());
    ASSERT_EQ(c.factor_complex(J.data(), ld, -1.0, 1.5, 0.75), 0);
    c.solve_complex(sr.data(), si.data());
    EXPECT_LT(largest_difference(dr, sr), 1e-11);
    EXPECT_LT(largest_difference(di, si), 1e-11);
  }
}

// (J + 3 I) x = b within rounding.
void expect_solved(const std::vector<double>& J, int32_t n, double shift,
                   const std::vector<double>& x, const std::vector<double>& b) {
  for (int32_t i = 0; i < n; ++i) {
    double r = shift * x[i];
    for (int32_t j = 0; j < n; ++j) r += J[int64_t{n} * j + i] * x[j];
    EXPECT_NEAR(r, b[i], 1e-12) << "row " << i;
  }
}

TEST(SparseNewton, AnEntryThatTurnsNonZeroWidensThePattern) {
  const ColumnGroups g = chain(20, 4, true);
  const int32_t n = g.n;
  // Only the diagonal and the first subdiagonal of the reach at first.
  const std::vector<double> full = jacobian_on(g, n, 21);
  std::vector<double> J(full.size(), 0.0);
  for (int32_t j = 0; j < n; ++j) {
    J[int64_t{n} * j + j] = full[int64_t{n} * j + j];
    if (j + 1 < n) J[int64_t{n} * j + j + 1] = 0.5;
  }
  SparseNewton s;
  ASSERT_TRUE(s.prepare(&g, n));
  ASSERT_EQ(s.factor(J.data(), n, 1.0, 3.0), 0);
  EXPECT_EQ(s.nonzeros(), 2 * n - 1);
  std::vector<double> b = right_side(n, 2), x = b;
  s.solve(x.data());
  expect_solved(J, n, 3.0, x, b);
  // The recycle's entries appear (row 0 of the last block's columns), then the
  // whole reach.
  for (int32_t j = n - 4; j < n; ++j) J[int64_t{n} * j] = 0.25;
  ASSERT_EQ(s.factor(J.data(), n, 1.0, 3.0), 0);
  EXPECT_EQ(s.nonzeros(), 2 * n - 1 + 4);
  x = b;
  s.solve(x.data());
  expect_solved(J, n, 3.0, x, b);
  ASSERT_EQ(s.factor(full.data(), n, 1.0, 3.0), 0);
  EXPECT_EQ(s.nonzeros(), 20 * 2 * 16);
  x = b;
  s.solve(x.data());
  expect_solved(full, n, 3.0, x, b);
  // An entry that falls back to zero stays: the pattern never narrows.
  ASSERT_EQ(s.factor(J.data(), n, 1.0, 3.0), 0);
  EXPECT_EQ(s.nonzeros(), 20 * 2 * 16);
}

// A method that says when its Jacobian is new has it looked through once:
// another shift of the same Jacobian looks no further, a new Jacobian's
// non-zeros are taken in, and prepare forgets what was said (every
// factorisation looks again).
TEST(SparseNewton, AnAnnouncedJacobianIsLookedThroughOncePerJacobian) {
  const ColumnGroups g = chain(20, 4, true);
  const int32_t n = g.n;
  std::vector<double> J(static_cast<size_t>(n) * n, 0.0);
  for (int32_t j = 0; j < n; ++j) J[int64_t{n} * j + j] = 2.0;
  SparseNewton s;
  ASSERT_TRUE(s.prepare(&g, n));
  s.new_jacobian();
  ASSERT_EQ(s.factor(J.data(), n, 1.0, 3.0), 0);
  EXPECT_EQ(s.nonzeros(), n);
  // Written behind the object's back: the next shift of "the same" Jacobian
  // does not look.
  J[int64_t{n} * 0 + 1] = 0.5;
  ASSERT_EQ(s.factor(J.data(), n, 1.0, 5.0), 0);
  EXPECT_EQ(s.nonzeros(), n);
  // Said to be new: the entry is taken in, and the solution is the matrix's.
  s.new_jacobian();
  ASSERT_EQ(s.factor(J.data(), n, 1.0, 5.0), 0);
  EXPECT_EQ(s.nonzeros(), n + 1);
  std::vector<double> b = right_side(n, 3), x = b;
  s.solve(x.data());
  expect_solved(J, n, 5.0, x, b);
  // After prepare nothing is announced: each factorisation looks again.
  ASSERT_TRUE(s.prepare(&g, n));
  J[int64_t{n} * 1 + 2] = 0.5;
  ASSERT_EQ(s.factor(J.data(), n, 1.0, 5.0), 0);
  EXPECT_EQ(s.nonzeros(), n + 2);
  J[int64_t{n} * 2 + 3] = 0.5;
  ASSERT_EQ(s.factor(J.data(), n, 1.0, 5.0), 0);
  EXPECT_EQ(s.nonzeros(), n + 3);
}

// Later factorisations of a pattern take the pivots of the last one while they
// stay stable:
// [[s, 1], [1, s]] pivots on its second row at s = 1e-8, and those pivots at s
// = 1e8 would let the elements grow by 1e8 (the solution losing eight digits);
// the rows are then pivoted afresh. The solution is checked against the exact
// one each time.
TEST(SparseNewton, LaterFactorisationsKeepThePivotsOnlyWhileTheyStayStable) {
  const ColumnGroups g = group_columns({0, 2}, {{0}});
  SparseNewton s;
  ASSERT_TRUE(s.prepare_held(&g, 2));
  double* J = s.held();  // column-major within the reach: J00, J10, J01, J11
  J[0] = 0.0, J[1] = 1.0, J[2] = 1.0, J[3] = 0.0;
  s.read_held(J);
  const double b[2] = {1.0, 3.0};
  for (const double shift : {1e-8, 2e-8, 1e8, 1e-8}) {
    SCOPED_TRACE(shift);
    ASSERT_EQ(s.factor(nullptr, 2, 1.0, shift), 0);
    double x[2] = {b[0], b[1]};
    s.solve(x);
    // s x0 + x1 = b0, x0 + s x1 = b1.
    const double d = shift * shift - 1.0;
    const double x0 = (shift * b[0] - b[1]) / d, x1 = (shift * b[1] - b[0]) / d;
    EXPECT_NEAR(x[0], x0, 1e-15 * std::fabs(x0));
    EXPECT_NEAR(x[1], x1, 1e-15 * std::fabs(x1) + 1e-30);
  }
  EXPECT_EQ(s.nonzeros(), 4);

  // Held values written anew after the object is prepared again are looked
  // through for entries outside the pattern: a zero that turns non-zero is
  // taken in.
  SparseNewton t;
  ASSERT_TRUE(t.prepare_held(&g, 2));
  double* K = t.held();
  K[0] = 2.0, K[1] = 0.0, K[2] = 0.0, K[3] = 2.0;
  t.read_held(K);
  ASSERT_EQ(t.factor(nullptr, 2, 1.0, 1.0), 0);
  EXPECT_EQ(t.nonzeros(), 2);
  ASSERT_TRUE(t.prepare_held(&g, 2));
  K = t.held();
  K[0] = 2.0, K[1] = 0.5, K[2] = 0.0, K[3] = 2.0;
  t.read_held(K);
  ASSERT_EQ(t.factor(nullptr, 2, 1.0, 1.0), 0);
  EXPECT_EQ(t.nonzeros(), 3);
  double y[2] = {3.0, 3.5};  // [[3, 0], [0.5, 3]] (1, 1)
  t.solve(y);
  EXPECT_NEAR(y[0], 1.0, 1e-15);
  EXPECT_NEAR(y[1], 1.0, 1e-15);
}

// A Jacobian formed by differences into the held columns, with a second object
// (the complex matrix) factorising from them: while no entry outside the
// pattern turns non-zero, neither looks the values through; one that does is
// taken in by both, also by one that missed the Jacobian where it first
// appeared. Every solution is the matrix's.
TEST(SparseNewton, AHeldDifferenceJacobianWidensEveryObjectThatReadsIt) {
  const ColumnGroups g = chain(20, 4, true);
  const int32_t n = g.n;
  // f(y) = A y: its differences are A's columns within rounding.
  std::vector<double> A(static_cast<size_t>(n) * n, 0.0);
  const auto set_diagonals = [&](double sub) {
    for (int32_t j = 0; j < n; ++j) {
      A[int64_t{n} * j + j] = -2.0 - 0.01 * j;
      if (j + 1 < n) A[int64_t{n} * j + j + 1] = sub;
    }
  };
  const auto f = [&](const double* y, double* out) {
    for (int32_t i = 0; i < n; ++i) {
      double v = 0.0;
      for (int32_t j = 0; j < n; ++j) v += A[int64_t{n} * j + i] * y[j];
      out[i] = v;
    }
  };
  std::vector<double> y = right_side(n, 5), f0(n), f1(n), saved(n), deltas(n);
  SparseNewton real, complex;
  const auto form = [&](bool complexToo) {
    f(y.data(), f0.data());
    ASSERT_TRUE(held_difference_jacobian(
        real, g, y.data(), f0.data(), f1.data(), saved.data(), deltas.data(),
        [](double v) { return 1e-7 * std::max(1.0, std::fabs(v)); },
        [&](const double* at, double* out) { f(at, out); }));
    ASSERT_TRUE(complex.prepare_held(&g, n, false));
    complex.read_held(real);
    ASSERT_EQ(real.factor(nullptr, n, -1.0, 3.0), 0);
    if (complexToo) {
      ASSERT_EQ(complex.factor_complex(nullptr, n, -1.0, 3.0, 1.5), 0);
    }
  };
  // (-A + 3 I) x = b and (-A + (3 + 1.5 i) I) (xr + i xi) = b within the
  // differences' error.
  const auto expect_solutions = [&] {
    const std::vector<double> b = right_side(n, 9);
    std::vector<double> x = b, xr = b, xi(n, 0.0);
    real.solve(x.data());
    complex.solve_complex(xr.data(), xi.data());
    for (int32_t i = 0; i < n; ++i) {
      double r = 3.0 * x[i], rr = 3.0 * xr[i] - 1.5 * xi[i], ri = 3.0 * xi[i] + 1.5 * xr[i];
      for (int32_t j = 0; j < n; ++j) {
        const double a = A[int64_t{n} * j + i];
        r -= a * x[j];
        rr -= a * xr[j];
        ri -= a * xi[j];
      }
      EXPECT_NEAR(r, b[i], 1e-6) << "row " << i;
      EXPECT_NEAR(rr, b[i], 1e-6) << "row " << i;
      EXPECT_NEAR(ri, 0.0, 1e-6) << "row " << i;
    }
  };
  set_diagonals(0.5);
  form(true);
  EXPECT_EQ(real.nonzeros(), 2 * n - 1);
  EXPECT_EQ(complex.nonzeros(), 2 * n - 1);
  expect_solutions();
  // New values on the same pattern.
  set_diagonals(-0.75);
  form(true);
  EXPECT_EQ(complex.nonzeros(), 2 * n - 1);
  expect_solutions();
  // The recycle's entries appear (row 0 of the last block's columns) in a
  // Jacobian that the complex matrix is not factorised from; the next one, on
  // the pattern the real matrix then has, still brings them to the complex one.
  for (int32_t j = n - 4; j < n; ++j) A[int64_t{n} * j] = 0.25;
  form(false);
  EXPECT_EQ(real.nonzeros(), 2 * n - 1 + 4);
  set_diagonals(0.5);
  form(true);
  EXPECT_EQ(real.nonzeros(), 2 * n - 1 + 4);
  EXPECT_EQ(complex.nonzeros(), 2 * n - 1 + 4);
  expect_solutions();
}

// Once a pattern is in force a held column is written in two passes (a look for
// differences outside the pattern, then the pattern's quotients): every value
// stays that of the one-pass rule, a zero difference of the pattern keeping its
// sign through the division, and a value outside the pattern, by either way of
// writing columns, still widens the pattern.
TEST(SparseNewton, HeldColumnsKeepTheOnePassValuesAndStillWiden) {
  const ColumnGroups g = chain(20, 4, false);
  const int32_t n = g.n;
  // The pattern of the first Jacobian: the diagonal and the first subdiagonal.
  const auto in_pattern = [](int32_t r, int32_t j) { return r == j || r == j + 1; };
  SparseNewton s;
  std::vector<double> f0(n, 0.0), f(n, 0.0);
  const auto hold_all = [&](const auto& diff, double delta) {
    ASSERT_TRUE(s.prepare_held(&g, n));
    s.read_held(s.held());
    for (int32_t j = 0; j < n; ++j) {
      for_reached_rows(g, j, 0, [&](int32_t r) {
        f0[r] = 0.0;
        f[r] = diff(r, j);
      });
      s.hold_column(g, j, delta, f.data(), f0.data());
    }
    s.finish_held();
  };
  hold_all([&](int32_t r, int32_t j) { return in_pattern(r, j) ? 1.0 + r : 0.0; }, 0.5);
  ASSERT_EQ(s.factor(nullptr, n, -1.0, 0.5), 0);
  ASSERT_EQ(s.nonzeros(), 2 * n - 1);
  // Pattern entries with zero differences of both signs, a negative step: each
  // value is the difference divided by it (-0 / -0.25 is +0, +0 / -0.25 is -0);
  // the others zero.
  const auto diff = [&](int32_t r, int32_t j) {
    if (!in_pattern(r, j)) return 0.0;
    return r % 3 == 0 ? -0.0 : (r % 3 == 1 ? 0.0 : 0.1 * r - j);
  };
  hold_all(diff, -0.25);
  for (int32_t j = 0; j < n; ++j) {
    int64_t k = s.reach_start(j);
    for_reached_rows(g, j, 0, [&](int32_t r) {
      const double d = diff(r, j) - 0.0;
      const double want = in_pattern(r, j) ? d / -0.25 : 0.0;
      EXPECT_EQ(std::signbit(s.held()[k]), std::signbit(want)) << r << ", " << j;
      EXPECT_EQ(s.held()[k], want) << r << ", " << j;
      ++k;
    });
  }
  ASSERT_EQ(s.factor(nullptr, n, -1.0, 0.5), 0);
  EXPECT_EQ(s.nonzeros(), 2 * n - 1);
  // One difference outside the pattern: its column takes the one-pass rule and
  // the factorisation widens to it.
  hold_all([&](int32_t r, int32_t j) { return in_pattern(r, j) || (r == 2 && j == 0) ? 1.0 : 0.0; },
           0.5);
  EXPECT_EQ(s.held()[s.reach_start(0) + 2], 2.0);
  ASSERT_EQ(s.factor(nullptr, n, -1.0, 0.5), 0);
  EXPECT_EQ(s.nonzeros(), 2 * n);
  // Columns of scaled differences (written in lanes): one value outside the
  // pattern widens it, none leaves it as it is; every value is the difference
  // times the scale.
  for (const bool outside : {false, true}) {
    ASSERT_TRUE(s.prepare_held(&g, n));
    s.read_held(s.held());
    for (int32_t j = 0; j < n; ++j) {
      for_reached_rows(g, j, 0, [&](int32_t r) {
        f0[r] = 0.5 * r;
        f[r] = f0[r] + (in_pattern(r, j) || (r == 2 && j == 0) || (outside && r == 3 && j == 0)
                            ? 1.0 + r
                            : 0.0);
      });
      s.hold_scaled_column(g, j, -0.75, f.data(), f0.data());
      int64_t k = s.reach_start(j);
      for_reached_rows(g, j, 0, [&](int32_t r) {
        const double want = (f[r] - f0[r]) * -0.75;
        EXPECT_EQ(std::signbit(s.held()[k]), std::signbit(want)) << r << ", " << j;
        EXPECT_EQ(s.held()[k], want) << r << ", " << j;
        ++k;
      });
    }
    s.finish_held();
    ASSERT_EQ(s.factor(nullptr, n, -1.0, 0.5), 0);
    EXPECT_EQ(s.nonzeros(), 2 * n + (outside ? 1 : 0)) << outside;
  }
}

TEST(SparseNewton, ASingularMatrixIsReportedAndTheNextFactorisationServes) {
  const ColumnGroups g = chain(20, 4, true);
  const int32_t n = g.n;
  std::vector<double> J = jacobian_on(g, n, 3);
  SparseNewton s;
  ASSERT_TRUE(s.prepare(&g, n));
  // Column 5 of J - I made zero: A = J - I is singular.
  for (int32_t i = 0; i < n; ++i) J[n * 5 + i] = (i == 5) ? 1.0 : 0.0;
  EXPECT_EQ(s.factor(J.data(), n, 1.0, -1.0), 1);
  // The same pattern with a shift that makes it regular.
  ASSERT_EQ(s.factor(J.data(), n, 1.0, 3.0), 0);
  std::vector<double> b = right_side(n, 5), x = b;
  s.solve(x.data());
  expect_solved(J, n, 3.0, x, b);
}

TEST(SparseNewton, SmallDenseOrForeignPatternsAreLeftToTheDenseFactorisation) {
  SparseNewton s;
  EXPECT_FALSE(s.prepare(nullptr, 100));
  const ColumnGroups small = chain(10, 4, false);  // 40 states
  EXPECT_FALSE(s.prepare(&small, small.n));
  const ColumnGroups g = chain(30, 4, false);
  EXPECT_FALSE(s.prepare(&g, g.n + 1));
  // Every block reaching every other: the whole matrix.
  std::vector<int32_t> starts;
  std::vector<std::vector<int32_t>> all(20);
  for (int32_t b = 0; b <= 20; ++b) starts.push_back(b * 5);
  for (auto& r : all)
    for (int32_t b = 0; b < 20; ++b) r.push_back(b);
  const ColumnGroups full = group_columns(starts, all);
  EXPECT_FALSE(s.prepare(&full, full.n));
  EXPECT_FALSE(s.active());
  // A pattern taken after another: factorised on the new one.
  ASSERT_TRUE(s.prepare(&g, g.n));
  const ColumnGroups h = chain(30, 4, true);
  ASSERT_TRUE(s.prepare(&h, h.n));
  const std::vector<double> J = jacobian_on(h, h.n, 9);
  ASSERT_EQ(s.factor(J.data(), h.n, 1.0, 2.0), 0);
  std::vector<double> b = right_side(h.n, 4), x = b;
  s.solve(x.data());
  expect_solved(J, h.n, 2.0, x, b);
}

// A Jacobian held in the reach's compressed columns factorises exactly as the
// same Jacobian read from a whole matrix (real, and complex from the values of
// another object of the same reach); it is held for its own pattern only, and a
// small or nearly full matrix that prepare leaves to the dense factorisation is
// still taken when held.
TEST(SparseNewton, AHeldJacobianFactorisesAsTheWholeOneDoes) {
  const ColumnGroups g = chain(30, 4, true);
  const int32_t n = g.n;
  const std::vector<double> J = jacobian_on(g, n, 5);
  SparseNewton whole, held, complexWhole, complexHeld;
  ASSERT_TRUE(whole.prepare(&g, n));
  ASSERT_TRUE(complexWhole.prepare(&g, n));
  ASSERT_TRUE(held.prepare_held(&g, n));
  ASSERT_TRUE(complexHeld.prepare_held(&g, n, false));
  EXPECT_EQ(SparseNewton::reach_entries_served(g), held.reach_entries());
  for (int32_t j = 0; j < n; ++j) {
    int64_t k = held.reach_start(j);
    for_reached_rows(g, j, 0, [&](int32_t r) { held.held()[k++] = J[int64_t{n} * j + r]; });
  }
  held.read_held(held.held());
  complexHeld.read_held(held.held());
  ASSERT_EQ(whole.factor(J.data(), n, -2.5, 4.0), 0);
  ASSERT_EQ(held.factor(nullptr, n, -2.5, 4.0), 0);
  std::vector<double> a = right_side(n, 3), b = a;
  whole.solve(a.data());
  held.solve(b.data());
  EXPECT_EQ(a, b);
  ASSERT_EQ(complexWhole.factor_complex(J.data(), n, -1.0, 3.0, 2.0), 0);
  ASSERT_EQ(complexHeld.factor_complex(nullptr, n, -1.0, 3.0, 2.0), 0);
  std::vector<double> ar = right_side(n, 4), ai = right_side(n, 6), br = ar, bi = ai;
  complexWhole.solve_complex(ar.data(), ai.data());
  complexHeld.solve_complex(br.data(), bi.data());
  EXPECT_EQ(ar, br);
  EXPECT_EQ(ai, bi);

  EXPECT_TRUE(held.holds(g));
  EXPECT_FALSE(whole.holds(g));        // factorises from a whole matrix
  EXPECT_FALSE(complexHeld.holds(g));  // reads another's values
  EXPECT_FALSE(held.holds(chain(30, 4, false)));

  // Eight states in one block: dense for prepare, held all the same.
  const ColumnGroups small = chain(1, 8, false);
  SparseNewton s;
  EXPECT_FALSE(s.prepare(&small, 8));
  EXPECT_EQ(SparseNewton::reach_entries_served(small), -1);
  EXPECT_TRUE(s.prepare_held(&small, 8));
  EXPECT_EQ(s.reach_entries(), 64);
}

}  // namespace
}  // namespace velda::engine
