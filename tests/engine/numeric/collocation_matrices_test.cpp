/*
 * Runs PLANAR and SYMCOLL1 into arrays filled beforehand with -9 and checks the operators they
 * write: first derivative A, second derivative or Laplacian B, basis coefficients Q, points X and
 * weights W. The helpers size the arrays, put in a caller's points, make the call and return the
 * lot, which the tests then read through one-based accessors. Small cases are compared with values
 * that can be worked by hand, larger ones with powers of x that the operators must treat exactly.
 * An entry still at -9 shows that a call with a refused count wrote nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numeric/collocation_matrices.h"

namespace velda::engine {
namespace {

// The matrices are stored by columns with stride ndim, not n: with ndim 10, element (2, 3) sits at
// 1 + 2 * 10 = 21. The accessors check no bounds, and n is the count asked for, even when the
// routine refused it.
struct Operators {
  int32_t ndim = 0, n = 0;
  std::vector<double> A, B, Q, X, W;
  double a(int i, int j) const { return A[(i - 1) + (j - 1) * ndim]; }
  double b(int i, int j) const { return B[(i - 1) + (j - 1) * ndim]; }
  double q(int i, int j) const { return Q[(i - 1) + (j - 1) * ndim]; }
  double x(int i) const { return X[i - 1]; }
  double w(int i) const { return W[i - 1]; }
};

// No entry expected below is -9, so this fill tells an unwritten element from a computed zero.
Operators blank(int32_t ndim) {
  Operators o;
  o.ndim = ndim;
  o.A.assign(ndim * ndim, -9.0);
  o.B.assign(ndim * ndim, -9.0);
  o.Q.assign(ndim * ndim, -9.0);
  o.X.assign(ndim, -9.0);
  o.W.assign(ndim, -9.0);
  return o;
}

// The points go into X before the call because X is input as well as output: seven points are
// generated over whatever it held, while eight are taken from the caller. There may be no more of
// them than ndim.
Operators planar(int32_t npts, int32_t ndim = 10, const std::vector<double>& points = {}) {
  Operators o = blank(ndim);
  o.n = npts;
  for (size_t i = 0; i < points.size(); ++i) o.X[i] = points[i];
  PLANAR(o.A.data(), o.B.data(), o.Q.data(), o.X.data(), o.W.data(), ndim, npts);
  return o;
}

// The point at x = 1 is added to the NROOT interior ones, hence n = nroot + 1. A dimension of 8
// holds the largest set used, 7 points at NROOT 6.
Operators symcoll(int32_t nroot, double geom, const std::vector<double>& points = {}) {
  Operators o = blank(8);
  o.n = nroot + 1;
  for (size_t i = 0; i < points.size(); ++i) o.X[i] = points[i];
  SYMCOLL1(o.A.data(), o.B.data(), o.Q.data(), o.X.data(), o.W.data(), o.ndim, nroot, geom);
  return o;
}

using Rows = std::vector<std::vector<double>>;

// The member pointer picks a, b or q. Only the entries listed in rows are compared, so the padding
// up to ndim goes unchecked.
void expectMatrix(const Operators& o, double (Operators::*element)(int, int) const,
                  const Rows& rows, double tol) {
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = 0; j < rows[i].size(); ++j)
      EXPECT_NEAR((o.*element)(i + 1, j + 1), rows[i][j], tol)
          << "(" << i + 1 << ", " << j + 1 << ")";
}

// A tolerance of 0 demands equality, used where points must come back exactly as tabulated or as
// given.
void expectVector(const Operators& o, double (Operators::*element)(int) const,
                  const std::vector<double>& v, double tol) {
  for (size_t i = 0; i < v.size(); ++i) EXPECT_NEAR((o.*element)(i + 1), v[i], tol) << i + 1;
}

TEST(Planar, TwoPoints) {
  const Operators o = planar(2);
  expectVector(o, &Operators::x, {0.0, 1.0}, 0.0);
  // The line through two points has slope y2 - y1 everywhere, so both rows are (-1, 1) and its
  // second derivative vanishes.
  expectMatrix(o, &Operators::a, {{-1.0, 1.0}, {-1.0, 1.0}}, 1e-15);
  expectMatrix(o, &Operators::b, {{0.0, 0.0}, {0.0, 0.0}}, 1e-15);
  // Q by columns: (1, -1) and (0, 1), so rows (1, 0) and (-1, 1).
  expectMatrix(o, &Operators::q, {{1.0, 0.0}, {-1.0, 1.0}}, 1e-15);
  // The trapezoidal rule.
  expectVector(o, &Operators::w, {0.5, 0.5}, 1e-15);
}

TEST(Planar, ThreePoints) {
  const Operators o = planar(3);
  expectVector(o, &Operators::x, {0.0, 0.5, 1.0}, 0.0);
  // Each row differentiates the parabola through the three values: for y = x^2, (0, 0.25, 1), the
  // last row gives -4 * 0.25 + 3 = 2, the slope at 1.
  expectMatrix(o, &Operators::a, {{-3.0, 4.0, -1.0}, {-1.0, 0.0, 1.0}, {1.0, -4.0, 3.0}}, 1e-14);
  expectMatrix(o, &Operators::b, {{4.0, -8.0, 4.0}, {4.0, -8.0, 4.0}, {4.0, -8.0, 4.0}}, 1e-13);
  expectMatrix(o, &Operators::q, {{1.0, 0.0, 0.0}, {-3.0, 4.0, -1.0}, {2.0, -4.0, 2.0}}, 1e-14);
  // Simpson's rule: with three points the ends still carry weight, whereas with four they get
  // none.
  expectVector(o, &Operators::w, {1.0 / 6.0, 2.0 / 3.0, 1.0 / 6.0}, 1e-15);
}

TEST(Planar, GeneratedPointsAreGaussLegendreBetweenTheEnds) {
  const Operators four = planar(4);
  expectVector(four, &Operators::x, {0.0, 0.2113248654, 0.7886751346, 1.0}, 1e-10);
  expectVector(four, &Operators::w, {0.0, 0.5, 0.5, 0.0}, 1e-14);
  const Operators seven = planar(7);
  expectVector(seven, &Operators::x,
               {0.0, 0.0469100770, 0.2307653449, 0.5, 0.7692346551, 0.9530899230, 1.0}, 1e-10);
}

TEST(Planar, OperatorsAreExactForPolynomialsOfTheirDegree) {
  // Seven generated points, and eight of the caller's: x^(n-1) is differentiated, its
  // basis expansion reproduced and its integral taken exactly.
  const Operators generated = planar(7);
  const Operators given = planar(8, 10, {0.0, 0.1, 0.25, 0.4, 0.55, 0.7, 0.9, 1.0});
  expectVector(given, &Operators::x, {0.0, 0.1, 0.25, 0.4, 0.55, 0.7, 0.9, 1.0}, 0.0);
  for (const Operators* o : {&generated, &given}) {
    // n points fix a polynomial of degree n - 1, the highest that differentiates exactly: x^6 for
    // the generated set, x^7 for the given one. Its integral over [0, 1] is 1 / (p + 1) = 1 / n.
    const int n = o->n, p = n - 1;
    double weights = 0.0, integral = 0.0;
    for (int i = 1; i <= n; ++i) {
      weights += o->w(i);
      integral += o->w(i) * std::pow(o->x(i), p);
      double d1 = 0.0, d2 = 0.0;
      for (int j = 1; j <= n; ++j) {
        d1 += o->a(i, j) * std::pow(o->x(j), p);
        d2 += o->b(i, j) * std::pow(o->x(j), p);
      }
      EXPECT_NEAR(d1, p * std::pow(o->x(i), p - 1), 1e-9) << n << " row " << i;
      EXPECT_NEAR(d2, p * (p - 1) * std::pow(o->x(i), p - 2), 1e-7) << n << " row " << i;
      // l_i evaluated from its coefficients is 1 at its own point and 0 at the others.
      for (int k = 1; k <= n; ++k) {
        double l = 0.0;
        // Horner's scheme from the highest power down: q(c, i) multiplies x^(c-1). For three
        // points l_1 is 1 - 3x + 2x^2, which at 0.5 runs 2, -2, 0.
        for (int c = n; c >= 1; --c) l = l * o->x(k) + o->q(c, i);
        EXPECT_NEAR(l, k == i ? 1.0 : 0.0, 1e-9);
      }
    }
    EXPECT_NEAR(weights, 1.0, 1e-12);
    EXPECT_NEAR(integral, 1.0 / n, 1e-12);
  }
}

TEST(Planar, OnePointAndCountsOutOfRange) {
  const Operators one = planar(1);
  EXPECT_EQ(one.x(1), 1.0);
  EXPECT_EQ(one.a(1, 1), 0.0);
  EXPECT_EQ(one.b(1, 1), 0.0);
  EXPECT_EQ(one.q(1, 1), 1.0);
  EXPECT_EQ(one.w(1), 1.0);
  // 31 points are refused although the arrays have room for them, so the count itself is limited;
  // 5 points in a dimension of 4 are refused for want of room.
  for (const Operators& o : {planar(0), planar(31, 31), planar(5, 4)}) {
    EXPECT_EQ(o.A[0], -9.0);
    EXPECT_EQ(o.X[0], -9.0);
  }
}

// The fit is y = c + d x^2 with x1^2 = 3/7, so d = 1.75 (y2 - y1). The slope 2 d x gives 3.5 at
// the surface, the Laplacian 2 * 3 * d gives 10.5 in both rows, and Q holds the coefficients of 1
// and x^2, not of x.
TEST(Symcoll1, SphereWithOneInteriorPoint) {
  const Operators o = symcoll(1, 3.0);
  expectVector(o, &Operators::x, {0.6546536707, 1.0}, 0.0);
  expectMatrix(o, &Operators::a, {{-2.2912878, 2.2912878}, {-3.5, 3.5}}, 1e-6);
  expectMatrix(o, &Operators::b, {{-10.5, 10.5}, {-10.5, 10.5}}, 1e-6);
  expectVector(o, &Operators::w, {0.2333333, 0.1}, 1e-6);
  expectMatrix(o, &Operators::q, {{1.75, -0.75}, {-1.75, 1.75}}, 1e-9);
}

// Here x1^2 = 1/3 and d = 1.5 (y2 - y1), so B is 2 * 2 * 1.5 = 6. The weights add up to 1/2, the
// integral of x over [0, 1].
TEST(Symcoll1, CylinderWithOneInteriorPoint) {
  const Operators o = symcoll(1, 2.0);
  expectVector(o, &Operators::x, {0.5773502692, 1.0}, 0.0);
  expectVector(o, &Operators::w, {0.375, 0.125}, 1e-9);
  expectMatrix(o, &Operators::b, {{-6.0, 6.0}, {-6.0, 6.0}}, 1e-8);
}

TEST(Symcoll1, OperatorsAreExactForEvenPolynomials) {
  // y = x^(2 NROOT): A gives y', B gives y'' + (a - 1) y' / x, W the integral of
  // y x^(a-1). The geometry factor 2.4 takes the cylinder's points but 2.4 in the formulas.
  for (const double geom : {1.0, 2.0, 3.0, 2.4}) {
    for (const int32_t nroot : {2, 4, 6}) {
      const Operators o = symcoll(nroot, geom);
      // NROOT + 1 points fit the even powers from 1 to x^(2 NROOT), so p is the highest power the
      // operators reproduce.
      const int n = o.n, p = 2 * nroot;
      double weights = 0.0, integral = 0.0;
      for (int i = 1; i <= n; ++i) {
        const double x = o.x(i);
        weights += o.w(i);
        integral += o.w(i) * std::pow(x, p);
        double d1 = 0.0, op = 0.0;
        for (int j = 1; j <= n; ++j) {
          d1 += o.a(i, j) * std::pow(o.x(j), p);
          op += o.b(i, j) * std::pow(o.x(j), p);
        }
        EXPECT_NEAR(d1, p * std::pow(x, p - 1), 1e-7) << geom << " " << nroot << " row " << i;
        // p (p - 1) from y'' and (a - 1) p from y' / x add up to p (p + a - 2): for p = 4 on a
        // sphere, 20 x^2.
        EXPECT_NEAR(op, p * (p + geom - 2.0) * std::pow(x, p - 2), 1e-6) << geom << " " << nroot;
      }
      EXPECT_NEAR(weights, 1.0 / geom, 1e-9) << geom << " " << nroot;
      EXPECT_NEAR(integral, 1.0 / (p + geom), 1e-9) << geom << " " << nroot;
    }
  }
}

// The geometry factor is rounded to pick the table: 2.4 gives the cylinder's point, 2.5 the
// sphere's. 0.4 and 3.6 round to 0 and 4, which have no table, so the caller's 0.3 stays. The
// weights still use the unrounded factor, adding up to 1 / 0.4 = 2.5 in the fourth case.
TEST(Symcoll1, GeometryChoosesThePointTable) {
  struct Case {
    double geom;
    double expectedPoint;
  };
  const std::vector<double> callers{0.3};
  for (const Case c : {Case{2.4, 0.5773502692}, Case{2.5, 0.6546536707}, Case{1.49, 0.4472135855},
                       Case{0.4, 0.3}, Case{3.6, 0.3}}) {
    const Operators o = symcoll(1, c.geom, callers);
    EXPECT_EQ(o.x(1), c.expectedPoint) << c.geom;
    EXPECT_EQ(o.x(2), 1.0);
    EXPECT_NEAR(o.w(1) + o.w(2), 1.0 / c.geom, 1e-12) << c.geom;
  }
}

TEST(Symcoll1, NoInteriorPointsAndCountsOutOfRange) {
  const Operators o = symcoll(0, 3.0);
  EXPECT_EQ(o.x(1), 1.0);
  EXPECT_EQ(o.a(1, 1), 0.0);
  EXPECT_EQ(o.b(1, 1), 0.0);
  EXPECT_EQ(o.q(1, 1), 1.0);
  // With the surface point alone the weight is the whole integral of x^2 over [0, 1].
  EXPECT_DOUBLE_EQ(o.w(1), 1.0 / 3.0);
  // NROOT 7 would need 8 points, which the arrays could hold, so it is the count that is refused.
  for (const int32_t nroot : {-1, 7}) {
    const Operators bad = symcoll(nroot, 2.0);
    EXPECT_EQ(bad.A[0], -9.0);
    EXPECT_EQ(bad.X[0], -9.0);
  }
}

}  // namespace
}  // namespace velda::engine
