/*
 * Checks the chain from collocation points to operators: JACOBI finds the points and the
 * derivatives of their node polynomial, and DFOPR and LAGRANGE turn these into derivative rows,
 * quadrature weights and interpolation weights. JACOBI therefore has to run first, and its vectors
 * must be passed on together with the counts they were made for. Vectors start at -9, so refused
 * calls and elements past the last point can be recognised.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numeric/collocation_points.h"

namespace velda::engine {
namespace {

// The first nt() elements of each vector are in use, ordered as left end, zeros, right end; dif1
// to dif3 are the node polynomial's first three derivatives at those points.
struct PointSet {
  int32_t nroot = 0, nleft = 0, nright = 0;
  std::vector<double> dif1, dif2, dif3, root;
  int32_t nt() const { return nroot + nleft + nright; }
};

constexpr int32_t kDim = 12;

PointSet jacobi(int32_t nroot, int32_t nleft, int32_t nright, double alpha, double beta) {
  PointSet s{nroot,
             nleft,
             nright,
             std::vector<double>(kDim, -9.0),
             std::vector<double>(kDim, -9.0),
             std::vector<double>(kDim, -9.0),
             std::vector<double>(kDim, -9.0)};
  JACOBI(kDim, nroot, nleft, nright, alpha, beta, s.dif1.data(), s.dif2.data(), s.dif3.data(),
         s.root.data());
  return s;
}

// irow is the one-based point at which a derivative is taken. A vector still full of -9 comes back
// when DFOPR refuses the row.
std::vector<double> dfopr(const PointSet& s, int32_t irow, int32_t kind) {
  std::vector<double> v(kDim, -9.0);
  DFOPR(kDim, s.nroot, s.nleft, s.nright, irow, kind, s.dif1.data(), s.dif2.data(), s.dif3.data(),
        s.root.data(), v.data());
  return v;
}

// Compares just the elements listed, so the unused tail needs a check of its own.
void expectLeading(const std::vector<double>& actual, const std::vector<double>& expected,
                   double tol) {
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], tol) << "element " << i + 1;
}

TEST(Jacobi, InteriorPointsAreTheGaussPointsOfTheWeight) {
  struct Case {
    int32_t nroot;
    double alpha, beta;
    std::vector<double> points;
  };
  // The last case weights by x (1 - x), which draws the two points in from 0.211 and 0.789 towards
  // the middle.
  const Case cases[] = {
      {1, 0.0, 0.0, {0.5}},
      {2, 0.0, 0.0, {0.2113248654, 0.7886751346}},
      {3, 0.0, 0.0, {0.1127016654, 0.5, 0.8872983346}},
      {2, 1.0, 1.0, {0.2763932023, 0.7236067977}},
  };
  for (const Case& c : cases) {
    // Without end points ROOT holds only the zeros; nothing beyond them is written.
    const PointSet s = jacobi(c.nroot, 0, 0, c.alpha, c.beta);
    expectLeading(s.root, c.points, 1e-10);
    EXPECT_EQ(s.root[c.nroot], -9.0);
  }
}

TEST(Jacobi, EndPointsAndNodePolynomialDerivatives) {
  // The node polynomial is x (x - 0.5) (x - 1) = x^3 - 1.5 x^2 + 0.5 x. Its derivatives are 3 x^2
  // - 3 x + 0.5, 6 x - 3 and 6; at the midpoint they give -0.25, 0 and 6.
  const PointSet s = jacobi(1, 1, 1, 0.0, 0.0);
  expectLeading(s.root, {0.0, 0.5, 1.0}, 1e-12);
  expectLeading(s.dif1, {0.5, -0.25, 0.5}, 1e-12);
  expectLeading(s.dif2, {-3.0, 0.0, 3.0}, 1e-12);
  expectLeading(s.dif3, {6.0, 6.0, 6.0}, 1e-12);
}

TEST(Jacobi, CountsBeyondTheVectorsWriteNothing) {
  // 11 zeros and two ends make 13 points for vectors of 12. The -1 below would total one point and
  // fit, yet is refused too.
  const PointSet s = jacobi(kDim - 1, 1, 1, 0.0, 0.0);
  const PointSet negative = jacobi(-1, 1, 1, 0.0, 0.0);
  for (const PointSet* p : {&s, &negative})
    for (int i = 0; i < kDim; ++i) EXPECT_EQ(p->root[i], -9.0);
}

TEST(Dfopr, RowsAndWeightsOfThreePoints) {
  const PointSet s = jacobi(1, 1, 1, 0.0, 0.0);
  expectLeading(dfopr(s, 1, kFirstDerivative), {-3.0, 4.0, -1.0}, 1e-12);
  expectLeading(dfopr(s, 1, kSecondDerivative), {4.0, -8.0, 4.0}, 1e-12);
  // The one-point Gauss rule, with nothing for the ends, unlike the Simpson weights PLANAR gives
  // for these same points.
  expectLeading(dfopr(s, 1, kQuadratureWeights), {0.0, 1.0, 0.0}, 1e-12);
  // A row that the point set does not have writes nothing.
  EXPECT_EQ(dfopr(s, 4, kFirstDerivative)[0], -9.0);
  EXPECT_EQ(dfopr(s, 0, kSecondDerivative)[0], -9.0);
}

TEST(Dfopr, WeightsAddUpToOneAndGiveTheEndsNothing) {
  expectLeading(dfopr(jacobi(2, 0, 0, 0.0, 0.0), 1, kQuadratureWeights), {0.5, 0.5}, 1e-12);
  expectLeading(dfopr(jacobi(2, 1, 1, 0.0, 0.0), 1, kQuadratureWeights), {0.0, 0.5, 0.5, 0.0},
                1e-12);
  // Three Gauss points integrate x^5 over [0, 1] exactly.
  const PointSet s = jacobi(3, 0, 0, 0.0, 0.0);
  const auto w = dfopr(s, 1, kQuadratureWeights);
  double integral = 0.0;
  // Three Gauss points are exact up to degree 2 * 3 - 1 = 5, so x^5 is the hardest power they must
  // pass.
  for (int j = 0; j < 3; ++j) integral += w[j] * std::pow(s.root[j], 5);
  EXPECT_NEAR(integral, 1.0 / 6.0, 1e-12);
}

TEST(Dfopr, DerivativeRowsAreExactForPolynomialsOfTheirDegree) {
  // Six points (four zeros and both ends): x^5 is differentiated exactly at each one.
  const PointSet s = jacobi(4, 1, 1, 1.0, 1.0);
  // DFOPR counts rows from 1 while the vectors are indexed from 0, hence root[i - 1] for row i.
  for (int32_t i = 1; i <= s.nt(); ++i) {
    const auto first = dfopr(s, i, kFirstDerivative);
    const auto second = dfopr(s, i, kSecondDerivative);
    double d1 = 0.0, d2 = 0.0;
    for (int32_t j = 0; j < s.nt(); ++j) {
      d1 += first[j] * std::pow(s.root[j], 5);
      d2 += second[j] * std::pow(s.root[j], 5);
    }
    const double x = s.root[i - 1];
    EXPECT_NEAR(d1, 5.0 * std::pow(x, 4), 1e-10) << i;
    EXPECT_NEAR(d2, 20.0 * std::pow(x, 3), 1e-9) << i;
  }
}

TEST(Lagrange, InterpolationWeights) {
  const PointSet s = jacobi(1, 1, 1, 0.0, 0.0);
  std::vector<double> w(kDim, -9.0);
  // At 0.25 the first weight is (0.25 - 0.5) (0.25 - 1) / 0.5 = 0.375, the divisor being dif1 at
  // that point. The three add up to 1, though one is negative.
  LAGRANGE(kDim, 3, 0.25, s.root.data(), s.dif1.data(), w.data());
  expectLeading(w, {0.375, 0.75, -0.125}, 1e-12);
  // On a point of the set, dividing the node polynomial by x - x_j would be 0 / 0, so exact zeros
  // and a one are required here.
  LAGRANGE(kDim, 3, 0.5, s.root.data(), s.dif1.data(), w.data());
  expectLeading(w, {0.0, 1.0, 0.0}, 0.0);

  // Five points reproduce a quartic anywhere in [0, 1].
  const PointSet t = jacobi(3, 1, 1, 0.0, 0.0);
  const auto f = [](double x) { return x * x * x * x - x + 0.5; };
  LAGRANGE(kDim, 5, 0.3, t.root.data(), t.dif1.data(), w.data());
  double value = 0.0;
  for (int j = 0; j < 5; ++j) value += w[j] * f(t.root[j]);
  EXPECT_NEAR(value, f(0.3), 1e-13);
}

}  // namespace
}  // namespace velda::engine
