// The coefficient sets of the fourth-order singly diagonally implicit method against the
// conditions that define them, and the step-number sequences of the two extrapolation
// methods.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "integrators/radau.h"
#include "integrators/radau_coefficients.h"
#include "integrators/sdirk4_coefficients.h"
#include "integrators/seulex.h"
#include "integrators/sodex.h"

namespace velda::engine {
namespace {

// The full Butcher tableau of a set: the increment form Z_i = h GAMMA f_i + sum alpha_ij Z_j
// gives the stage derivatives' weights a_ij recursively.
struct Tableau {
  double a[5][5] = {};
  double c[5] = {};
};
Tableau tableau(const Sdirk4Coefficients& k) {
  const double alpha[5][4] = {{0, 0, 0, 0},
                              {k.A21, 0, 0, 0},
                              {k.A31, k.A32, 0, 0},
                              {k.A41, k.A42, k.A43, 0},
                              {k.A51, k.A52, k.A53, k.A54}};
  Tableau t;
  // Z_i = h sum_j a_ij f_j: a_i = GAMMA e_i + sum_{j<i} alpha_ij a_j.
  for (int i = 0; i < 5; ++i) {
    t.a[i][i] = k.GAMMA;
    for (int j = 0; j < i; ++j)
      for (int m = 0; m < 5; ++m) t.a[i][m] += alpha[i][j] * t.a[j][m];
  }
  for (int i = 0; i < 5; ++i)
    for (int m = 0; m < 5; ++m) t.c[i] += t.a[i][m];
  return t;
}

TEST(Sdirk4Coefficients, BothSetsMeetTheirConditions) {
  for (const int set : {1, 2}) {
    SCOPED_TRACE(set);
    const Sdirk4Coefficients k = sdirk4_coefficients(set);
    const double c[5] = {k.GAMMA, k.C2, k.C3, k.C4, 1.0};
    const Tableau t = tableau(k);
    // The nodes are the row sums of the tableau (y' = 1 is integrated exactly).
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(t.c[i], c[i], 1e-13) << "stage " << i + 1;
    // The new state is the last stage (stiffly accurate): weights b = last row. The
    // order conditions up to order 4.
    const double* b = t.a[4];
    double s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s6 = 0, s7 = 0, s8 = 0;
    for (int i = 0; i < 5; ++i) {
      double ac = 0, ac2 = 0, aac = 0;
      for (int j = 0; j < 5; ++j) {
        ac += t.a[i][j] * c[j];
        ac2 += t.a[i][j] * c[j] * c[j];
        double ajc = 0;
        for (int m = 0; m < 5; ++m) ajc += t.a[j][m] * c[m];
        aac += t.a[i][j] * ajc;
      }
      s1 += b[i];
      s2 += b[i] * c[i];
      s3 += b[i] * c[i] * c[i];
      s4 += b[i] * ac;
      s5 += b[i] * c[i] * c[i] * c[i];
      s6 += b[i] * c[i] * ac;
      s7 += b[i] * ac2;
      s8 += b[i] * aac;
    }
    EXPECT_NEAR(s1, 1.0, 1e-12);
    EXPECT_NEAR(s2, 1.0 / 2, 1e-12);
    EXPECT_NEAR(s3, 1.0 / 3, 1e-12);
    EXPECT_NEAR(s4, 1.0 / 6, 1e-12);
    EXPECT_NEAR(s5, 1.0 / 4, 1e-12);
    EXPECT_NEAR(s6, 1.0 / 8, 1e-12);
    EXPECT_NEAR(s7, 1.0 / 12, 1e-12);
    EXPECT_NEAR(s8, 1.0 / 24, 1e-12);
    // The embedded increment agrees with Z5 for a constant derivative.
    EXPECT_NEAR(k.E1 * c[0] + k.E2 * c[1] + k.E3 * c[2] + k.E4 * c[3], 1.0, 1e-12);
    // The continuation polynomial runs from the old state (P(0) = 0) to the new (P(1) = Z5).
    for (int j = 0; j < 5; ++j) {
      const double sum = k.D[0][j] + k.D[1][j] + k.D[2][j] + k.D[3][j];
      EXPECT_NEAR(sum, j == 4 ? 1.0 : 0.0, 1e-11) << "stage " << j + 1;
    }
    // The Newton starting values are exact for a constant derivative.
    EXPECT_NEAR(k.P2 * c[0], c[1], 1e-13);
    EXPECT_NEAR(k.P31 * c[0] + k.P32 * c[1], c[2], 1e-13);
    EXPECT_NEAR(k.P41 * c[0] + k.P43 * c[2], c[3], 1e-13);
  }
  EXPECT_EQ(sdirk4_coefficients(2).C4, 0.36613153806317966);
  EXPECT_EQ(sdirk4_coefficients(0).GAMMA, sdirk4_coefficients(2).GAMMA);
}

TEST(ExtrapolationSequences, StepNumbersOfEverySwitch) {
  struct Case {
    int32_t sequence;
    std::vector<int32_t> nj;
  };
  for (const Case& c : {Case{1, {1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64}},
                        Case{2, {2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96}},
                        Case{3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                        Case{4, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}}) {
    std::vector<int32_t> nj(12);
    seulex_sequence(c.sequence, 12, nj.data());
    EXPECT_EQ(nj, c.nj) << c.sequence;
  }
  std::vector<int32_t> nj(10);
  sodex_sequence(10, nj.data());
  EXPECT_EQ(nj, (std::vector<int32_t>{2, 6, 10, 14, 22, 34, 50, 70, 102, 142}));
}

// The inverse of a small matrix by Gauss-Jordan elimination with partial pivoting.
using Matrix = std::vector<std::vector<double>>;
Matrix inverse(Matrix a) {
  const size_t n = a.size();
  Matrix r(n, std::vector<double>(n, 0.0));
  for (size_t i = 0; i < n; ++i) r[i][i] = 1.0;
  for (size_t k = 0; k < n; ++k) {
    size_t p = k;
    for (size_t i = k + 1; i < n; ++i)
      if (std::fabs(a[i][k]) > std::fabs(a[p][k])) p = i;
    std::swap(a[k], a[p]);
    std::swap(r[k], r[p]);
    const double d = a[k][k];
    for (size_t j = 0; j < n; ++j) {
      a[k][j] /= d;
      r[k][j] /= d;
    }
    for (size_t i = 0; i < n; ++i) {
      if (i == k) continue;
      const double f = a[i][k];
      for (size_t j = 0; j < n; ++j) {
        a[i][j] -= f * a[k][j];
        r[i][j] -= f * r[k][j];
      }
    }
  }
  return r;
}
Matrix product(const Matrix& a, const Matrix& b) {
  Matrix r(a.size(), std::vector<double>(b[0].size(), 0.0));
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b[0].size(); ++j)
      for (size_t k = 0; k < b.size(); ++k) r[i][j] += a[i][k] * b[k][j];
  return r;
}

// Each set is the Radau IIA collocation method on its nodes: the weights (the last row
// of A, the integrals of the Lagrange basis) integrate polynomials up to degree 2s - 2
// exactly, so the nodes are those of the Radau quadrature; and TI A^-1 T is the block
// diagonal of the eigenvalues U1 and ALPH +- i BETA.
TEST(RadauCoefficients, CollocationMethodsAndTheirEigenBasis) {
  for (const int32_t s : {3, 5, 7}) {
    SCOPED_TRACE(s);
    const RadauStageSet& r = radau_stage_set(s);
    ASSERT_EQ(r.s, s);
    EXPECT_EQ(r.C[0], 0.0);
    EXPECT_EQ(r.C[s], 1.0);
    // A = P V^-1 with V(i, m) = c_i^m and P(i, m) = c_i^(m+1) / (m+1).
    Matrix V(s, std::vector<double>(s)), P(s, std::vector<double>(s));
    for (int i = 0; i < s; ++i)
      for (int m = 0; m < s; ++m) {
        V[i][m] = std::pow(r.C[i + 1], m);
        P[i][m] = std::pow(r.C[i + 1], m + 1) / (m + 1);
      }
    const Matrix A = product(P, inverse(V));
    for (int k = 1; k <= 2 * s - 1; ++k) {
      double q = 0.0;
      for (int j = 0; j < s; ++j) q += A[s - 1][j] * std::pow(r.C[j + 1], k - 1);
      EXPECT_NEAR(q, 1.0 / k, 1e-12) << "degree " << k - 1;
    }
    Matrix T(s, std::vector<double>(s)), TI(s, std::vector<double>(s));
    for (int i = 0; i < s; ++i)
      for (int j = 0; j < s; ++j) {
        T[i][j] = r.T[i][j];
        TI[i][j] = r.TI[i][j];
      }
    const Matrix TIT = product(TI, T);
    const Matrix D = product(product(TI, inverse(A)), T);
    Matrix expected(s, std::vector<double>(s, 0.0));
    expected[0][0] = r.U1;
    for (int k = 1; k <= (s - 1) / 2; ++k) {
      expected[2 * k - 1][2 * k - 1] = expected[2 * k][2 * k] = r.ALPH[k];
      expected[2 * k - 1][2 * k] = -r.BETA[k];
      expected[2 * k][2 * k - 1] = r.BETA[k];
    }
    for (int i = 0; i < s; ++i)
      for (int j = 0; j < s; ++j) {
        EXPECT_NEAR(TIT[i][j], i == j ? 1.0 : 0.0, 1e-9) << i << "," << j;
        EXPECT_NEAR(D[i][j], expected[i][j], 1e-7 * (1.0 + std::fabs(r.U1))) << i << "," << j;
      }
    if (s > 3) {
      EXPECT_EQ(r.DD[s], -1.0 / s);
    }
  }
  const RadauStageSet& three = radau_stage_set(3);
  EXPECT_EQ(three.C[1], 0.15505102572168222);
  EXPECT_EQ(three.C[2], 0.6449489742783178);
  EXPECT_NEAR(three.U1, 3.6378342527444962, 1e-15);
  EXPECT_NEAR(three.ALPH[1], 2.6810828736277523, 1e-15);
  EXPECT_NEAR(three.BETA[1], 3.0504301992474105, 1e-15);
}

TEST(RadauCoefficients, StageCountsOfTheOptionSlots) {
  struct Case {
    int32_t v, min, max;
  };
  for (const Case c : {Case{0, 3, 7}, Case{1, 1, 1}, Case{2, 3, 1}, Case{3, 3, 3}, Case{4, 5, 3},
                       Case{5, 5, 5}, Case{6, 7, 5}, Case{9, 7, 7}, Case{-4, 1, 1}}) {
    EXPECT_EQ(radau_min_stages(c.v), c.min) << c.v;
    EXPECT_EQ(radau_max_stages(c.v), c.max) << c.v;
  }
}

// The Prothero-Robinson problem y' = L (y - cos t) - sin t, y(0) = 1, whose solution is
// cos t for any stiffness L: each stage count alone and the variable one reach it.
class ProtheroRobinson : public OdeSystem {
public:
  int32_t size() const override { return 1; }
  void derivatives(double t, const double* y, double* dy) override {
    dy[0] = -1.0e4 * (y[0] - std::cos(t)) - std::sin(t);
  }
};

TEST(RadauIntegrator, EveryStageCountReachesTheSolution) {
  struct Case {
    int32_t min, max;
  };
  for (const Case c : {Case{3, 3}, Case{5, 5}, Case{7, 7}, Case{0, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.min << " to " << c.max);
    ProtheroRobinson system;
    ImplicitFrame frame{&system, nullptr};
    std::vector<double> work(22 * 1 + 24 + 20 + 20, 0.0);
    std::vector<int32_t> iwork(5 + 20, 0);
    iwork[10] = c.min;
    iwork[11] = c.max;
    double t = 0.0, h = 0.0, rtol = 1e-10, atol = 1e-10, y = 1.0;
    int32_t ml = 1, mu = 1, result = 0;
    RADAU(1, t, &y, 2.0, h, &rtol, &atol, 0, ml, mu, work.data(), static_cast<int32_t>(work.size()),
          iwork.data(), static_cast<int32_t>(iwork.size()), result, frame);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(t, 2.0);
    // The core works to 0.1 RTOL^((s+1)/(2s)): about 2e-8 for three stages.
    EXPECT_NEAR(y, std::cos(2.0), 1e-7);
    const int32_t stages = iwork[12];
    if (c.min == c.max && c.min != 0) {
      EXPECT_EQ(stages, c.min);
    }
    EXPECT_GT(iwork[16], 0);  // accepted steps
  }
}

}  // namespace
}  // namespace velda::engine
