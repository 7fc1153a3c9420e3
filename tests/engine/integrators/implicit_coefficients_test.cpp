// The coefficient sets of the fourth-order singly diagonally implicit method against the
// conditions that define them, and the step-number sequences of the two extrapolation
// methods.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

} // namespace
} // namespace velda::engine
