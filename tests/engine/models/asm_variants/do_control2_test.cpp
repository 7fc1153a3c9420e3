// The dissolved-oxygen controller whose integral sits at a position of its own in a
// stage block, so that two controllers can share one lane.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/asm/aeration_control.h"

namespace velda::engine {
namespace {

// Blocks of 12 values: oxygen 4th, two controller integrals at 11 and 12.
struct Lane {
  static constexpr int NV = 12;
  explicit Lane(int n)
      : N(n),
        Y(NV * n, 0.0),
        DY(NV * n, -9.0),
        X(n, -5.0),
        KLAMAX(n, 8.0),
        KLAMIN(n, 1.0),
        SP(n, 2.0),
        CNT(n) {
    for (int i = 0; i < n; ++i) CNT[i] = i + 1;
  }
  void run(int ioff) {
    DOCONTROL2(N, Y.data(), DY.data(), X.data(), KLAMAX.data(), KLAMIN.data(), SP.data(),
               CNT.data(), ioff, NV);
  }
  double& DO(int stage) { return Y[NV * (stage - 1) + 3]; }
  double& I(int stage, int ioff) { return Y[NV * (stage - 1) + ioff - 1]; }
  double dI(int stage, int ioff) const { return DY[NV * (stage - 1) + ioff - 1]; }
  int N;
  std::vector<double> Y, DY, X, KLAMAX, KLAMIN, SP, CNT;
};

TEST(DoControl2, LawLimitsAndStagesWithoutControl) {
  const struct {
    double SP, kmax, kmin, DO, I, kla, dI;
  } cases[] = {
      {0.0, 8.0, 1.0, 5.0, 0.3, 8.0, 0.0},        // control off: KLAMAX whatever the DO
      {2.0, 0.0, 1.0, 0.0, 0.3, 0.0, 0.0},        // aeration off
      {2.0, 8.0, 0.0, 1.0, 0.0, 1.3, 1.0},        // no integral, 1 below the set point
      {2.0, 8.0, 1.0, 1.0, 0.5, 1.3 * 2.0, 1.0},  // 1.3 (2 I + e)
      // Wound past a limit, the integral is taken back to where 1.3 (2 I + e) meets it
      // over a tracking time of 0.05 h, a tenth of its integral time of 0.5 h:
      // above KLAMAX with the DO low (e = 2), I = 5 is 5 - 0.5 (8 / 1.3 - 2) past it;
      {2.0, 8.0, 1.0, 0.0, 5.0, 8.0, 2.0 - (5.0 - 0.5 * (8.0 / 1.3 - 2.0)) / 0.05},
      // above KLAMAX with the DO high (e = -1) it unwinds the faster;
      {2.0, 8.0, 1.0, 3.0, 5.0, 8.0, -1.0 - (5.0 - 0.5 * (8.0 / 1.3 + 1.0)) / 0.05},
      // below KLAMIN with the DO high (e = -2), I = 0 is 0.5 (1 / 1.3 + 2) short of it.
      {2.0, 8.0, 1.0, 4.0, 0.0, 1.0, -2.0 + 0.5 * (1.0 / 1.3 + 2.0) / 0.05},
      {2.0, 4.0, 6.0, 2.0, 1.0, 4.0, 0.0},  // crossed limits: the upper one wins
  };
  for (const int ioff : {5, 11, 12}) {
    for (const auto& c : cases) {
      Lane u(1);
      u.SP[0] = c.SP;
      u.KLAMAX[0] = c.kmax;
      u.KLAMIN[0] = c.kmin;
      u.DO(1) = c.DO;
      u.I(1, ioff) = c.I;
      u.run(ioff);
      EXPECT_DOUBLE_EQ(u.X[0], c.kla) << ioff << " " << c.SP << " " << c.DO;
      EXPECT_NEAR(u.dI(1, ioff), c.dI, 1e-12 * (1.0 + std::fabs(c.dI)))
          << ioff << " " << c.SP << " " << c.DO;
      // Only the controller's own integral is written.
      for (int p = 1; p <= Lane::NV; ++p) {
        if (p != ioff) EXPECT_EQ(u.DY[p - 1], -9.0) << ioff << " " << p;
      }
    }
  }
}

TEST(DoControl2, TwoControllersShareALaneAndStagesReadTheirControlStage) {
  Lane u(3);
  u.CNT = {2.0, 2.0, 3.0};
  u.DO(1) = 9.0;  // stage 1 measures stage 2's oxygen, not its own
  u.DO(2) = 1.0;
  u.DO(3) = 1.5;
  u.I(1, 11) = 0.25;
  u.I(1, 12) = 0.75;
  std::vector<double> second(3, -5.0);
  u.run(11);
  const std::vector<double> first = u.X;
  DOCONTROL2(u.N, u.Y.data(), u.DY.data(), second.data(), u.KLAMAX.data(), u.KLAMIN.data(),
             u.SP.data(), u.CNT.data(), 12, Lane::NV);
  EXPECT_DOUBLE_EQ(first[0], 1.3 * (2 * 0.25 + 1.0));
  EXPECT_DOUBLE_EQ(second[0], 1.3 * (2 * 0.75 + 1.0));
  EXPECT_DOUBLE_EQ(first[2], 1.0);  // 1.3 * 0.5 held at KLAMIN
  for (int k = 1; k <= 3; ++k) {
    EXPECT_DOUBLE_EQ(u.dI(k, 11), u.dI(k, 12)) << k;  // same error, each its own integral
    EXPECT_EQ(u.DY[Lane::NV * (k - 1) + 3], -9.0);    // oxygen derivative untouched
  }
  EXPECT_DOUBLE_EQ(u.dI(1, 11), 1.0);
}

TEST(DoControl2, TheOlderControllerIsTheLastPositionAndNoStagesWriteNothing) {
  Lane a(2), b(2);
  a.DO(1) = b.DO(1) = 0.5;
  a.DO(2) = b.DO(2) = 3.5;
  a.I(2, 12) = b.I(2, 12) = 2.0;
  a.run(Lane::NV);
  DOCONTROL(b.N, b.Y.data(), b.DY.data(), b.X.data(), b.KLAMAX.data(), b.KLAMIN.data(), b.SP.data(),
            b.CNT.data(), Lane::NV);
  EXPECT_EQ(a.X, b.X);
  EXPECT_EQ(a.DY, b.DY);

  Lane none(1);
  none.N = 0;
  none.run(12);
  EXPECT_EQ(none.X[0], -5.0);
  for (double d : none.DY) EXPECT_EQ(d, -9.0);

  // A control stage that is not whole reads the oxygen of its whole part, never another
  // value of the block.
  Lane frac(3);
  frac.CNT[0] = 2.5;
  frac.DO(2) = 1.0;
  frac.Y[Lane::NV * 1 + 9] = 100.0;  // position 22 of the lane
  frac.run(12);
  EXPECT_DOUBLE_EQ(frac.X[0], 1.3);
}

}  // namespace
}  // namespace velda::engine
