/*
 * Checks the stage solves against a reference solution for each tabled structure case, and against
 * small systems worked by hand. In the structured tests a system from build_system goes through
 * decompose, whose Factors solve_all then uses to run SLVRAR, SLVRAI and SLVRAD on copies of the
 * same vectors. The solves depend on a finished decomposition made with the same gamma, alpha and
 * beta, since they receive both the factors and those numbers. The worked examples skip the
 * decomposition and pass factors written out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "linalg/bandshape.h"
#include "linalg/dense_lu.h"
#include "linalg/hessenberg.h"
#include "linalg/iteration_matrix.h"
#include "linalg/stage_solves.h"
#include "linalg_fixtures.h"
#include "structured_system.h"

namespace velda::engine {
namespace {

using testing::cplx;
using testing::Mat;
using testing::StructuredSystem;

// The factors of one structured system, made as an integrator makes them.
struct Factors {
  // The 1 by 1 sizes are placeholders that decompose replaces. fjac is the copy that went through
  // DECOMR, and the solves must be given this one rather than the system's own FJAC, because in
  // the Hessenberg case it belongs together with iphes.
  Mat fjac{1, 1}, e1{1, 1}, e2r{1, 1}, e2i{1, 1};
  std::vector<int32_t> ipe1, ipe2, iphes;
  int32_t ier1 = 0, ier2 = 0;
};

// Works on a copy of S.FJAC, so the system stays as built and can still serve as the reference
// afterwards. A failure is left in ier1 (real matrix) or ier2 (complex matrix) for the caller to
// check.
Factors decompose(const StructuredSystem& S, double gamma, double alpha, double beta,
                  int32_t matcase) {
  const int N = S.s.N;
  Factors f;
  f.fjac = S.FJAC;
  // Starting from the kUnread marker makes any position the decomposition leaves unset
  // recognisable, and a solve that reads one spoils its result.
  f.e1 = Mat(S.LDEMAT, N, 0, testing::kUnread);
  f.e2r = f.e1;
  f.e2i = f.e1;
  // Pivot indices count from 1, so -1 can't pass for a row that was really chosen.
  f.ipe1.assign(N, -1);
  f.ipe2.assign(N, -1);
  f.iphes.assign(N, -1);
  bool newhess = true;
  DECOMR(N, f.fjac.data(), f.fjac.ld(), S.FMAS.data(), S.FMAS.ld(), S.MLFMAS, S.MUFMAS, S.NLEAD,
         S.NSTRIDE, S.NRED, gamma, f.e1.data(), S.LDEMAT, f.ipe1.data(), f.ier1, matcase, newhess,
         f.iphes.data());
  // Runs after DECOMR and on the same fjac. It gets neither newhess nor iphes, so it has to take
  // the matrix as the real decomposition left it.
  DECOMC(N, f.fjac.data(), f.fjac.ld(), S.FMAS.data(), S.FMAS.ld(), S.MLFMAS, S.MUFMAS, S.NLEAD,
         S.NSTRIDE, S.NRED, alpha, beta, f.e2r.data(), f.e2i.data(), S.LDEMAT, f.ipe2.data(),
         f.ier2, matcase);
  return f;
}

// z1 and f1 belong to the real system; z2 + i z3 and f2 + i f3 are the complex one. The solves
// overwrite the z vectors with the solution and only read the f vectors.
struct Vectors {
  std::vector<double> z1, z2, z3, f1, f2, f3;
};

Vectors random_vectors(int n, unsigned seed) {
  return {testing::random_vector(n, seed),     testing::random_vector(n, seed + 1),
          testing::random_vector(n, seed + 2), testing::random_vector(n, seed + 3),
          testing::random_vector(n, seed + 4), testing::random_vector(n, seed + 5)};
}

// Runs the three solves on copies of v; SLVRAR and SLVRAI results, then SLVRAD's.
struct Solved {
  Vectors separate, together;
};

// The factors may have been made under another matcase than the one passed here; the test of the
// codes outside the table relies on that.
Solved solve_all(const StructuredSystem& S, const Factors& f, double gamma, double alpha,
                 double beta, int32_t matcase, const Vectors& v) {
  const int N = S.s.N;
  const double* fmas = S.FMAS.data();
  const int ldm = S.FMAS.ld();
  const int mlj = S.s.ml, muj = S.s.mu;
  // Both members start from v, so SLVRAD doesn't see what the separate solves wrote.
  Solved r{v, v};
  // Sentinels: no solve may write ier or the work value. The same two variables pass through all
  // the calls, so one check of each at the end covers all three.
  int32_t ier = 77;
  double workv = 88.0;
  SLVRAR(N, f.fjac.data(), f.fjac.ld(), mlj, muj, fmas, ldm, S.MLFMAS, S.MUFMAS, S.NLEAD, S.NSTRIDE,
         S.NRED, gamma, f.e1.data(), S.LDEMAT, r.separate.z1.data(), r.separate.f1.data(),
         f.ipe1.data(), f.iphes.data(), ier, matcase);
  SLVRAI(N, f.fjac.data(), f.fjac.ld(), mlj, muj, fmas, ldm, S.MLFMAS, S.MUFMAS, S.NLEAD, S.NSTRIDE,
         S.NRED, alpha, beta, f.e2r.data(), f.e2i.data(), S.LDEMAT, r.separate.z2.data(),
         r.separate.z3.data(), r.separate.f2.data(), r.separate.f3.data(), &workv, f.ipe2.data(),
         f.iphes.data(), ier, matcase);
  SLVRAD(N, f.fjac.data(), f.fjac.ld(), mlj, muj, fmas, ldm, S.MLFMAS, S.MUFMAS, S.NLEAD, S.NSTRIDE,
         S.NRED, gamma, alpha, beta, f.e1.data(), f.e2r.data(), f.e2i.data(), S.LDEMAT,
         r.together.z1.data(), r.together.z2.data(), r.together.z3.data(), r.together.f1.data(),
         r.together.f2.data(), r.together.f3.data(), &workv, f.ipe1.data(), f.ipe2.data(),
         f.iphes.data(), ier, matcase);
  EXPECT_EQ(ier, 77);
  EXPECT_EQ(workv, 88.0);
  return r;
}

// Every structure case, its matrices in the case's storage (with NaN in every position
// that stands for no element) and decomposed by DECOMR and DECOMC: the stage solves give
// the solution of the equivalent full system, and SLVRAD gives exactly what SLVRAR and
// SLVRAI give.
TEST(StageSolves, EveryStructureCaseSolvesTheFullSystem) {
  using testing::Structure;
  // The second entry of code 7 has N = 2, where the Hessenberg form needs no transformation. Codes
  // 6 and 8 to 10 are absent because they stand for no matrix; a later test covers them.
  const Structure cases[] = {
      {1, 6},
      {2, 7, 0, 0, 2, 1},
      {3, 6, 0, 0, 0, 0, 1, 1},
      {4, 7, 0, 0, 2, 2, 1, 2},
      {5, 5},
      {7, 6},
      {7, 2},
      {11, 7, 4, 2},
      {11, 6, 2, 1},  // two blocks of one: the chain 1 -> 2 -> 3
      {12, 8, 4, 2, 1, 2},
      {12, 5, 1, 1, 0, 1},
      {13, 7, 2, 1, 0, 0, 1, 0},
      {14, 9, 4, 2, 2, 1, 1, 1},
      {15, 6, 2, 2},
      {15, 7, 3, 1},
  };
  // Three different non-zero values, so exchanging two of them would change the solutions.
  const double gamma = 2.7, alpha = 2.2, beta = 1.3;
  unsigned seed = 100;
  for (const Structure& st : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "MATCASE " << st.MATCASE << " N " << st.N << " NLEAD " << st.NLEAD);
    const StructuredSystem S = testing::build_system(st, seed);
    const Factors f = decompose(S, gamma, alpha, beta, st.MATCASE);
    ASSERT_EQ(f.ier1, 0);
    ASSERT_EQ(f.ier2, 0);
    const int N = st.N;
    const Vectors v = random_vectors(N, seed + 10);
    const Mat fjac_before = f.fjac;
    const Solved r = solve_all(S, f, gamma, alpha, beta, st.MATCASE, v);
    // The vectors use seed + 10 to seed + 15, so a step of 20 keeps them apart from the next
    // case's: 110 to 115 here, then 130 to 135.
    seed += 20;

    std::vector<cplx> z(N), fv(N), z2(N), f2(N);
    for (int i = 0; i < N; ++i) {
      z[i] = v.z1[i];
      fv[i] = v.f1[i];
      z2[i] = cplx(v.z2[i], v.z3[i]);
      f2[i] = cplx(v.f2[i], v.f3[i]);
    }
    // The real stage goes through the same complex reference with zero imaginary parts, so only
    // the real part is compared below.
    const auto x1 = testing::reference_stage(S, gamma, z, fv);
    const auto x2 = testing::reference_stage(S, cplx(alpha, beta), z2, f2);
    for (int i = 0; i < N; ++i) {
      EXPECT_NEAR(r.separate.z1[i], x1[i].real(), 1e-11) << i;
      EXPECT_NEAR(r.separate.z2[i], x2[i].real(), 1e-11) << i;
      EXPECT_NEAR(r.separate.z3[i], x2[i].imag(), 1e-11) << i;
    }
    // Exact equality, unlike the tolerance above: the combined solve must do the same arithmetic
    // as the separate ones, not merely come close.
    EXPECT_EQ(r.together.z1, r.separate.z1);
    EXPECT_EQ(r.together.z2, r.separate.z2);
    EXPECT_EQ(r.together.z3, r.separate.z3);
    EXPECT_EQ(r.together.f1, v.f1);
    EXPECT_EQ(r.together.f2, v.f2);
    EXPECT_EQ(r.together.f3, v.f3);
    EXPECT_EQ(f.fjac.values().size(), fjac_before.values().size());
  }
}

TEST(StageSolves, CodesOutsideTheTableActAsCodeOneAndCodesWithoutMatrixDoNothing) {
  const testing::Structure st{1, 5};
  const StructuredSystem S = testing::build_system(st, 7);
  const Factors f = decompose(S, 2.0, 1.5, 0.5, 1);
  const Vectors v = random_vectors(5, 9);
  const Solved one = solve_all(S, f, 2.0, 1.5, 0.5, 1, v);
  // The factors stay those of code 1; just the code handed to the solves changes. 0 and 16 lie
  // directly on either side of the table.
  for (int32_t code : {0, -1, 16}) {
    const Solved r = solve_all(S, f, 2.0, 1.5, 0.5, code, v);
    EXPECT_EQ(r.separate.z1, one.separate.z1) << code;
    EXPECT_EQ(r.separate.z2, one.separate.z2) << code;
    EXPECT_EQ(r.together.z3, one.together.z3) << code;
  }
  // Not even the identity form may be applied: with a random f1, z1 - 2 f1 would already differ
  // from v.z1.
  for (int32_t code : {6, 8, 9, 10}) {
    const Solved r = solve_all(S, f, 2.0, 1.5, 0.5, code, v);
    EXPECT_EQ(r.separate.z1, v.z1) << code;
    EXPECT_EQ(r.separate.z2, v.z2) << code;
    EXPECT_EQ(r.separate.z3, v.z3) << code;
    EXPECT_EQ(r.together.z1, v.z1) << code;
    EXPECT_EQ(r.together.z2, v.z2) << code;
    EXPECT_EQ(r.together.z3, v.z3) << code;
  }
}

TEST(StageSolves, OrderOneExample) {
  // E1 = 2, E2 = 1 + i: the identity form gives 4 and 1 - i, the solves 2 and -i.
  fill_bandshape(1, 1, 0, 0);
  // With J = 0 the matrices are the shifts themselves, 2 and 1 + i, and at order one the factor is
  // the single entry.
  const double fjac = 0.0, e1 = 2.0, e2r = 1.0, e2i = 1.0;
  const int32_t ip = 1, iphes = 1;
  double z1 = 6.0, z2 = 2.0, z3 = 0.0;
  const double f1 = 1.0, f2 = 1.0, f3 = 0.0;
  int32_t ier = 0;
  SLVRAD(1, &fjac, 1, 0, 0, nullptr, 1, 0, 0, 0, 1, 1, 2.0, 1.0, 1.0, &e1, &e2r, &e2i, 1, &z1, &z2,
         &z3, &f1, &f2, &f3, nullptr, &ip, &ip, &iphes, ier, 1);
  EXPECT_EQ(z1, 2.0);
  EXPECT_EQ(z2, 0.0);
  EXPECT_EQ(z3, -1.0);
}

TEST(StageSolves, ReducedSecondOrderExample) {
  // N = 2, one trivial equation: E1 = -1 is the factor of 2 - 1 - 4/2; Z1 = (6, 3) and
  // F1 = (1, 0.5) give (4, 2), the fold 10, the solve -10 and the unfold -3.
  fill_bandshape(1, 1, 0, 0);
  const double fjac[2] = {4.0, 1.0};
  const double e1 = -1.0;
  const int32_t ip = 1, iphes[2] = {1, 1};
  double z1[2] = {6.0, 3.0};
  const double f1[2] = {1.0, 0.5};
  int32_t ier = 0;
  // The fold is 2 + 4 * 4 / 2 = 10 and the unfold (4 - 10) / 2 = -3. The result satisfies both
  // full equations: 2 * (-3) + 10 = 4 and 2 * (-10) - 4 * (-3) + 10 = 2.
  SLVRAR(2, fjac, 1, 0, 0, nullptr, 1, 0, 0, 1, 1, 1, 2.0, &e1, 1, z1, f1, &ip, iphes, ier, 11);
  EXPECT_EQ(z1[0], -3.0);
  EXPECT_EQ(z1[1], -10.0);
}

// The complex half of the order-one example through SLVRAI alone: 2 - (1 + i) = 1 - i, divided by
// 1 + i, is -i. The preset ier of 5 must survive.
TEST(StageSolves, ComplexOrderOneExample) {
  fill_bandshape(1, 1, 0, 0);
  const double fjac = 0.0, e2r = 1.0, e2i = 1.0;
  const int32_t ip = 1, iphes = 1;
  double z2 = 2.0, z3 = 0.0;
  const double f2 = 1.0, f3 = 0.0;
  int32_t ier = 5;
  SLVRAI(1, &fjac, 1, 0, 0, nullptr, 1, 0, 0, 0, 1, 1, 1.0, 1.0, &e2r, &e2i, 1, &z2, &z3, &f2, &f3,
         nullptr, &ip, &iphes, ier, 1);
  EXPECT_EQ(z2, 0.0);
  EXPECT_EQ(z3, -1.0);
  EXPECT_EQ(ier, 5);
}

TEST(StageSolves, HessenbergCaseOfOrderTwoAppliesNoTransformation) {
  // N <= 2: no exchange and no multiplier, whatever FJAC and IPHES hold; the result is
  // SOLH on the right-hand side after the identity form.
  fill_bandshape(2, 2, 0, 0);
  const Mat fjac = Mat::from_rows({{1, 2}, {3, 4}});
  Mat e1 = Mat::from_rows({{2.5, -2}, {-3, -1.5}});
  std::vector<int32_t> ip(2);
  int32_t ier;
  // SLVRAR and the SOLH call below share these factors, so the comparison can be exact.
  DECH(2, 2, e1.data(), 1, ip.data(), ier);
  const int32_t iphes[2] = {2, 1};  // never read for N = 2
  std::vector<double> z = {1.0, -2.0};
  const std::vector<double> f = {0.5, 0.25};
  SLVRAR(2, fjac.data(), 2, 0, 0, nullptr, 1, 0, 0, 0, 2, 2, 3.5, e1.data(), 2, z.data(), f.data(),
         ip.data(), iphes, ier, 7);
  // The identity form z - 3.5 f, giving (-0.75, -2.875). An exchange taken from iphes[0] = 2 would
  // swap the two.
  std::vector<double> expected = {1.0 - 0.5 * 3.5, -2.0 - 0.25 * 3.5};
  SOLH(2, 2, e1.data(), 1, expected.data(), ip.data());
  EXPECT_EQ(z, expected);
}

TEST(StageSolves, ZeroStageValuesSolveTheRightHandSideAsItIs) {
  const testing::Structure st{1, 4};
  const StructuredSystem S = testing::build_system(st, 3);
  const Factors f = decompose(S, 2.0, 1.5, 0.5, 1);
  Vectors v = random_vectors(4, 4);
  // With f zero the identity form subtracts nothing, so the solves reduce to plain SOL and SOLC on
  // z and must match them exactly.
  v.f1.assign(4, 0.0);
  v.f2.assign(4, 0.0);
  v.f3.assign(4, 0.0);
  const Solved r = solve_all(S, f, 2.0, 1.5, 0.5, 1, v);
  auto x1 = v.z1, x2 = v.z2, x3 = v.z3;
  SOL(4, S.LDEMAT, f.e1.data(), x1.data(), f.ipe1.data());
  SOLC(4, S.LDEMAT, f.e2r.data(), f.e2i.data(), x2.data(), x3.data(), f.ipe2.data());
  EXPECT_EQ(r.together.z1, x1);
  EXPECT_EQ(r.together.z2, x2);
  EXPECT_EQ(r.together.z3, x3);
}

}  // namespace
}  // namespace velda::engine
