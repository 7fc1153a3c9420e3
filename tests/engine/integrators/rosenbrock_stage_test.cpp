// The Rosenbrock stage solve against a dense solve of the same stage system, in every
// structure case it serves, and what it leaves unread.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "integrators/rosenbrock_stage.h"
#include "linalg/iteration_matrix.h"
#include "structured_system.h"

namespace velda::engine {
namespace {

using testing::cplx;
using testing::Mat;
using testing::StructuredSystem;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Factored {
  Mat fjac{1, 1}, e1{1, 1};
  std::vector<int32_t> ip, iphes;
  int32_t ier = 0;
};

Factored factor(const StructuredSystem& S, double shift, int32_t lincase) {
  const int N = S.s.N;
  Factored f;
  f.fjac = S.FJAC;
  f.e1 = Mat(S.LDEMAT, N, 0, testing::kUnread);
  f.ip.assign(N, -1);
  f.iphes.assign(N, -1);
  bool newhess = true;
  DECOMR(N, f.fjac.data(), f.fjac.ld(), S.FMAS.data(), S.FMAS.ld(), S.MLFMAS, S.MUFMAS, S.NLEAD,
         S.NSTRIDE, S.NRED, shift, f.e1.data(), S.LDEMAT, f.ip.data(), f.ier, lincase, newhess,
         f.iphes.data());
  return f;
}

struct Stage {
  std::vector<double> dy, fx, ynew;
  double h;
  bool first;
};

std::vector<double> slvrod(const StructuredSystem& S, const Factored& f, double shift,
                           int32_t lincase, const Stage& st, const double* fmas) {
  std::vector<double> ak(S.s.N, kNaN);
  SLVROD(S.s.N, f.fjac.data(), f.fjac.ld(), S.s.ml, S.s.mu, fmas, S.FMAS.ld(), S.MLFMAS, S.MUFMAS,
         S.NLEAD, S.NSTRIDE, S.NRED, shift, f.e1.data(), S.LDEMAT, f.ip.data(), st.dy.data(),
         ak.data(), st.fx.data(), st.ynew.data(), st.h, lincase, st.first);
  return ak;
}

// (shift M - J) ak = dy + h fx [+ M ynew], solved on the equivalent full system.
std::vector<double> dense_stage(const StructuredSystem& S, double shift, const Stage& st) {
  const int N = S.s.N;
  std::vector<cplx> z(N), zero(N, 0.0);
  for (int i = 0; i < N; ++i) {
    double mass = 0.0;
    if (st.first)
      for (int j = 0; j < N; ++j) mass += S.M[i][j] * st.ynew[j];
    z[i] = st.dy[i] + (st.h == 0.0 ? 0.0 : st.h * st.fx[i]) + mass;
  }
  const auto x = testing::reference_stage(S, shift, z, zero);
  std::vector<double> r(N);
  for (int i = 0; i < N; ++i) r[i] = x[i].real();
  return r;
}

TEST(RosenbrockStage, EveryServedCaseSolvesTheFullStageSystem) {
  using testing::Structure;
  const Structure cases[] = {
      {1, 6},
      {2, 7, 0, 0, 2, 1},
      {3, 6, 0, 0, 0, 0, 1, 1},
      {4, 7, 0, 0, 2, 2, 1, 2},
      {5, 5},
      {11, 7, 4, 2},
      {12, 8, 4, 2, 1, 2},
      {13, 7, 2, 1, 0, 0, 1, 0},
      {14, 9, 4, 2, 2, 1, 1, 1},
      {15, 6, 2, 2},
      {16, 5},  // outside the table: as case 1
  };
  const double shift = 3.1;
  unsigned seed = 300;
  for (const Structure& c : cases) {
    SCOPED_TRACE(::testing::Message() << "LINCASE " << c.MATCASE << " N " << c.N);
    const StructuredSystem S = testing::build_system(c, seed);
    const Factored f = factor(S, shift, c.MATCASE);
    ASSERT_EQ(f.ier, 0);
    const int N = c.N;
    for (const bool first : {true, false}) {
      for (const double h : {0.0, 0.37}) {
        const Stage st{testing::random_vector(N, seed + 1), testing::random_vector(N, seed + 2),
                       testing::random_vector(N, seed + 3), h, first};
        const auto ak = slvrod(S, f, shift, c.MATCASE, st, S.FMAS.data());
        const auto ref = dense_stage(S, shift, st);
        for (int i = 0; i < N; ++i)
          EXPECT_NEAR(ak[i], ref[i], 1e-12 * std::max(1.0, std::fabs(ref[i]))) << i;
      }
    }
    seed += 10;
  }
}

// With no shift the function values are not read; on a later stage neither the new
// solution nor the mass matrix; and the cases without a Rosenbrock solve (Hessenberg,
// no factors) return the assembled right-hand side.
TEST(RosenbrockStage, WhatAStageDoesNotReadAndCasesWithoutASolve) {
  const StructuredSystem S = testing::build_system({5, 4}, 11);
  const Factored f = factor(S, 2.0, 5);
  Stage st{{1, 2, 3, 4}, std::vector<double>(4, kNaN), std::vector<double>(4, kNaN), 0.0, false};
  const auto ak = slvrod(S, f, 2.0, 5, st, nullptr);
  const auto ref = dense_stage(S, 2.0, st);
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(ak[i], ref[i], 1e-12 * std::max(1.0, std::fabs(ref[i]))) << i;

  const StructuredSystem P = testing::build_system({1, 4}, 12);
  const Factored g = factor(P, 2.0, 1);
  const Stage rhs{{1, 2, 3, 4}, {10, 20, 30, 40}, {100, 200, 300, 400}, 0.5, true};
  for (int32_t lincase : {6, 7, 8, 9, 10}) {
    const auto r = slvrod(P, g, 2.0, lincase, rhs, nullptr);
    EXPECT_EQ(r, (std::vector<double>{6, 12, 18, 24})) << lincase;
  }
}

}  // namespace
}  // namespace velda::engine
