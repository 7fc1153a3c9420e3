#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "linalg/bandshape.h"
#include "linalg/dense_lu.h"
#include "linalg/hessenberg.h"
#include "linalg/iteration_matrix.h"
#include "linalg_fixtures.h"
#include "structured_system.h"

namespace velda::engine {
namespace {

using testing::Mat;

// DECOMR on a full Jacobian of order n with identity mass, whatever the code.
struct RealResult {
  std::vector<double> e1;
  std::vector<int32_t> ip;
  int32_t ier;
};
RealResult decomr_full(const Mat& fjac, double gamma, int32_t matcase, int32_t ier_in = 0) {
  const int n = fjac.cols();
  Mat f = fjac;
  Mat e1(n, n, 0, -7.0);
  std::vector<int32_t> ip(n, -3), iphes(n, -3);
  int32_t ier = ier_in;
  bool newhess = true;
  DECOMR(n, f.data(), n, nullptr, 1, 0, 0, 0, n, n, gamma, e1.data(), n, ip.data(), ier, matcase,
         newhess, iphes.data());
  return {e1.values(), ip, ier};
}

TEST(Decomr, FullCaseFormsAndFactorsTheShiftedMatrix) {
  fill_bandshape(2, 2, 0, 0);
  const Mat j = Mat::from_rows({{1, 2}, {3, 4}});
  const RealResult r = decomr_full(j, 5.0, 1);
  // (4, -2; -3, 1) decomposed without exchange.
  EXPECT_EQ(r.e1, (std::vector<double>{4, 0.75, -2, -0.5}));
  EXPECT_EQ(r.ip, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(r.ier, 0);
}

TEST(Decomr, CodesOutsideTheTableActAsCodeOne) {
  fill_bandshape(4, 4, 0, 0);
  const Mat j = testing::random_matrix(4, 3);
  const RealResult one = decomr_full(j, 2.5, 1);
  for (int32_t code : {0, -1, 16, 17, 99}) {
    const RealResult r = decomr_full(j, 2.5, code);
    EXPECT_EQ(r.e1, one.e1) << code;
    EXPECT_EQ(r.ip, one.ip) << code;
    EXPECT_EQ(r.ier, one.ier) << code;
  }
}

// No matrix exists for codes 6, 8, 9 and 10: nothing is formed or factored, and the
// indicator says so instead of keeping a stale value that would read as success.
TEST(Decomr, CodesWithoutAMatrixReportThatNothingWasDecomposed) {
  fill_bandshape(3, 3, 0, 0);
  const Mat j = testing::random_matrix(3, 4);
  for (int32_t code : {6, 8, 9, 10}) {
    for (int32_t ier_in : {0, 3}) {
      const RealResult r = decomr_full(j, 2.0, code, ier_in);
      EXPECT_EQ(r.ier, -1) << code;
      for (double x : r.e1) EXPECT_EQ(x, -7.0);
      for (int32_t p : r.ip) EXPECT_EQ(p, -3);
    }
    Mat er(3, 3, 0, -7.0), ei(3, 3, 0, -7.0);
    std::vector<int32_t> ip(3, -3);
    int32_t ier = 0;
    DECOMC(3, j.data(), 3, nullptr, 1, 0, 0, 0, 3, 3, 1.0, 2.0, er.data(), ei.data(), 3, ip.data(),
           ier, code);
    EXPECT_EQ(ier, -1);
    for (double x : er.values()) EXPECT_EQ(x, -7.0);
    for (double x : ei.values()) EXPECT_EQ(x, -7.0);
  }
}

TEST(Decomr, SingularMatrixReportsItsStage) {
  fill_bandshape(3, 3, 0, 0);
  // gamma*I - J with the first column zero.
  const Mat j = Mat::from_rows({{2, 1, 0}, {0, 1, 1}, {0, 1, 3}});
  const RealResult r = decomr_full(j, 2.0, 1);
  EXPECT_EQ(r.ier, 1);
  EXPECT_EQ(r.ip[2], 0);
}

TEST(Decomr, HessenbergCaseReducesOncePerJacobian) {
  const int n = 5;
  fill_bandshape(n, n, 0, 0);
  const Mat j = testing::random_matrix(n, 8);
  Mat fjac = j;
  Mat e1(n, n, 0, 555.0);
  std::vector<int32_t> ip(n), iphes(n, -1);
  int32_t ier;
  bool newhess = true;
  DECOMR(n, fjac.data(), n, nullptr, 1, 0, 0, 0, n, n, 2.0, e1.data(), n, ip.data(), ier, 7,
         newhess, iphes.data());
  EXPECT_FALSE(newhess);
  EXPECT_EQ(ier, 0);
  Mat reduced = j;
  std::vector<int32_t> ints(n, -1);
  ELMHES(n, n, 1, n, reduced.data(), ints.data());
  EXPECT_EQ(fjac.values(), reduced.values());
  for (int m = 2; m <= n - 1; ++m) EXPECT_EQ(iphes[m - 1], ints[m - 1]);
  for (int c = 1; c <= n; ++c)
    for (int r = c + 2; r <= n; ++r) EXPECT_EQ(e1(r, c), 555.0);

  // A new shift with the same Jacobian: no second reduction, and the factors of a first
  // call with that shift.
  Mat e1b(n, n, 0, 555.0);
  DECOMR(n, fjac.data(), n, nullptr, 1, 0, 0, 0, n, n, 3.5, e1b.data(), n, ip.data(), ier, 7,
         newhess, iphes.data());
  EXPECT_EQ(fjac.values(), reduced.values());
  Mat fresh = j, e1c(n, n, 0, 555.0);
  std::vector<int32_t> ipc(n), iphesc(n);
  bool fresh_flag = true;
  DECOMR(n, fresh.data(), n, nullptr, 1, 0, 0, 0, n, n, 3.5, e1c.data(), n, ipc.data(), ier, 7,
         fresh_flag, iphesc.data());
  EXPECT_EQ(e1b.values(), e1c.values());
  EXPECT_EQ(ip, ipc);
}

TEST(Decomr, HessenbergCaseOfOrderOne) {
  fill_bandshape(1, 1, 0, 0);
  double fjac = 1.5, e1 = 0.0;
  int32_t ip, iphes = -4, ier;
  bool newhess = true;
  DECOMR(1, &fjac, 1, nullptr, 1, 0, 0, 0, 1, 1, 4.0, &e1, 1, &ip, ier, 7, newhess, &iphes);
  EXPECT_EQ(e1, 2.5);
  EXPECT_EQ(ip, 1);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(iphes, -4);
  EXPECT_FALSE(newhess);
}

// The reduced cases with nothing to reduce are the plain cases.
TEST(Decomr, ReducedCasesWithoutTrivialEquationsArePlain) {
  for (int base = 1; base <= 5; ++base) {
    testing::Structure plain{base, 6, 0, 0, 2, 1, 1, 1};
    const auto S = testing::build_system(plain, 30 + base);
    const double gamma = 2.5;
    Mat fjac = S.FJAC, fjac2 = S.FJAC;
    Mat e1(S.LDEMAT, 6, 0, testing::kUnread), e1r = e1;
    std::vector<int32_t> ip(6), ipr(6), iphes(6);
    int32_t ier, ierr;
    bool nh = false;
    DECOMR(6, fjac.data(), fjac.ld(), S.FMAS.data(), S.FMAS.ld(), S.MLFMAS, S.MUFMAS, 0, 1, 6,
           gamma, e1.data(), S.LDEMAT, ip.data(), ier, base, nh, iphes.data());
    DECOMR(6, fjac2.data(), fjac2.ld(), S.FMAS.data(), S.FMAS.ld(), S.MLFMAS, S.MUFMAS, 0, 1, 6,
           gamma, e1r.data(), S.LDEMAT, ipr.data(), ierr, base + 10, nh, iphes.data());
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(ierr, ier);
    EXPECT_EQ(ipr, ip);
    const auto& a = e1.values();
    const auto& b = e1r.values();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k)
      if (!std::isnan(a[k]) || !std::isnan(b[k])) {
        EXPECT_EQ(a[k], b[k]) << base << " at " << k;
      }

    Mat er(S.LDEMAT, 6, 0, testing::kUnread), ei = er, err2 = er, eir = er;
    DECOMC(6, S.FJAC.data(), S.FJAC.ld(), S.FMAS.data(), S.FMAS.ld(), S.MLFMAS, S.MUFMAS, 0, 1, 6,
           1.5, 2.0, er.data(), ei.data(), S.LDEMAT, ip.data(), ier, base);
    DECOMC(6, S.FJAC.data(), S.FJAC.ld(), S.FMAS.data(), S.FMAS.ld(), S.MLFMAS, S.MUFMAS, 0, 1, 6,
           1.5, 2.0, err2.data(), eir.data(), S.LDEMAT, ipr.data(), ierr, base + 10);
    EXPECT_EQ(ipr, ip);
    // Case 14 adds every stored mass band row, case 4 only those inside the matrix:
    // they differ only in positions that stand for no element, which hold NaN here.
    for (std::size_t k = 0; k < er.values().size(); ++k) {
      const double x[4] = {er.values()[k], err2.values()[k], ei.values()[k], eir.values()[k]};
      if (std::isnan(x[0]) || std::isnan(x[1]) || std::isnan(x[2]) || std::isnan(x[3])) continue;
      EXPECT_EQ(x[0], x[1]) << base;
      EXPECT_EQ(x[2], x[3]) << base;
    }
  }
}

TEST(Decomr, FoldDividesByRepeatedPowersOfTheShift) {
  // N = 3, NLEAD = 2, NSTRIDE = 1: the 1 x 1 reduced matrix (left as it is by DEC) is
  // gamma - FJAC(1, 3) - FJAC(1, 1)/gamma^2 - FJAC(1, 2)/gamma.
  fill_bandshape(3, 3, 0, 0);
  double fjac[3] = {4.0, 2.0, 1.0};
  double e1 = 0.0;
  int32_t ip, ier, iphes[3];
  bool nh = false;
  DECOMR(3, fjac, 1, nullptr, 1, 0, 0, 2, 1, 1, 2.0, &e1, 1, &ip, ier, 11, nh, iphes);
  EXPECT_EQ(e1, 2.0 - 1.0 - (4.0 / 2.0 + 2.0) / 2.0);
  EXPECT_EQ(ier, 0);

  // The complex fold with one block: the real part loses FJAC(1, 1)*ALPHA/D and the
  // imaginary part gains FJAC(1, 1)*BETA/D.
  double fj2[2] = {5.0, 1.0};
  double er = 0.0, ei = 0.0;
  const double alpha = 3.0, beta = 4.0, d = 25.0;
  DECOMC(2, fj2, 1, nullptr, 1, 0, 0, 1, 1, 1, alpha, beta, &er, &ei, 1, &ip, ier, 11);
  EXPECT_DOUBLE_EQ(er, alpha - 1.0 - 5.0 * alpha / d);
  EXPECT_DOUBLE_EQ(ei, beta + 5.0 * beta / d);
}

TEST(Decomc, FullCaseOfOrderOne) {
  fill_bandshape(1, 1, 0, 0);
  double fjac = 2.0, er = 0.0, ei = 0.0;
  int32_t ip = 0, ier = 9;
  DECOMC(1, &fjac, 1, nullptr, 1, 0, 0, 0, 1, 1, 3.0, 4.0, &er, &ei, 1, &ip, ier, 1);
  EXPECT_EQ(er, 1.0);
  EXPECT_EQ(ei, 4.0);
  EXPECT_EQ(ip, 1);
  EXPECT_EQ(ier, 0);

  // With BETA = 0 the real part is the real iteration matrix with GAMMA = ALPHA.
  DECOMC(1, &fjac, 1, nullptr, 1, 0, 0, 0, 1, 1, 3.0, 0.0, &er, &ei, 1, &ip, ier, 1);
  EXPECT_EQ(er, 1.0);
  EXPECT_EQ(ei, 0.0);
}

TEST(Decomc, BandedCaseSetsTheImaginaryPartOnTheDiagonalRowOnly) {
  // N = 1 is not eliminated, so the formed band column can be read back.
  fill_bandshape(1, 1, 0, 0);
  double fjac[3] = {7.0, 2.0, 5.0};  // band rows 1..3; only row 2 is inside the matrix
  Mat er(4, 1, 0, -1.0), ei(4, 1, 0, -1.0);
  int32_t ip, ier;
  DECOMC(1, fjac, 3, nullptr, 1, 0, 0, 0, 1, 1, 3.0, 4.0, er.data(), ei.data(), 4, &ip, ier, 2);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(er(1, 1), -1.0);  // the fill row is not written
  EXPECT_EQ(er(2, 1), -7.0);
  EXPECT_EQ(er(3, 1), 1.0);
  EXPECT_EQ(er(4, 1), -5.0);
  EXPECT_EQ(ei(1, 1), -1.0);
  EXPECT_EQ(ei(2, 1), 0.0);
  EXPECT_EQ(ei(3, 1), 4.0);
  EXPECT_EQ(ei(4, 1), 0.0);
}

TEST(Decomc, HessenbergCaseUsesTheReducedJacobianUnchanged) {
  const int n = 5;
  fill_bandshape(n, n, 0, 0);
  const Mat j = testing::random_matrix(n, 17);
  Mat fjac = j;
  Mat e1(n, n);
  std::vector<int32_t> ip(n), iphes(n);
  int32_t ier;
  bool nh = true;
  DECOMR(n, fjac.data(), n, nullptr, 1, 0, 0, 0, n, n, 2.0, e1.data(), n, ip.data(), ier, 7, nh,
         iphes.data());
  const Mat reduced = fjac;
  Mat er(n, n, 0, 333.0), ei(n, n, 0, 333.0);
  DECOMC(n, fjac.data(), n, nullptr, 1, 0, 0, 0, n, n, 1.0, 2.0, er.data(), ei.data(), n, ip.data(),
         ier, 7);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(fjac.values(), reduced.values());
  for (int c = 1; c <= n; ++c)
    for (int r = c + 2; r <= n; ++r) {
      EXPECT_EQ(er(r, c), 333.0);
      EXPECT_EQ(ei(r, c), 333.0);
    }
  // The factors are those of the shifted Hessenberg part, which DECHC gives.
  Mat hr(n, n), hi(n, n);
  for (int c = 1; c <= n; ++c)
    for (int r = 1; r <= std::min(n, c + 1); ++r) {
      hr(r, c) = -reduced(r, c) + (r == c ? 1.0 : 0.0);
      hi(r, c) = r == c ? 2.0 : 0.0;
    }
  std::vector<int32_t> iph(n);
  DECHC(n, n, hr.data(), hi.data(), 1, iph.data(), ier);
  EXPECT_EQ(iph, ip);
  for (int c = 1; c <= n; ++c)
    for (int r = 1; r <= std::min(n, c + 1); ++r) {
      EXPECT_EQ(er(r, c), hr(r, c));
      EXPECT_EQ(ei(r, c), hi(r, c));
    }
}

}  // namespace
}  // namespace velda::engine
