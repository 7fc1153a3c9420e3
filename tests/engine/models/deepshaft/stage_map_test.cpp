// The stage map of a shaft: the worked layouts, the rounding, the riser-air stage.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "models/deepshaft/stage_map.h"

namespace velda::engine::deepshaft {
namespace {

// Bundles one layout with the calls under test, so that each test states only its geometry and the
// expected figures.
struct Shaft {
  StageCounts c;
  double H, h, a;
  double Ad = 1.0, Ar = 0.8, A1 = 3.0, A2 = 2.5;

  int N() const { return stage_count(c, h); }
  std::vector<double> imap(int M = 50) const {
    // The base node is listed twice, once ending the downcomer and once starting the riser, hence
    // N + 2 entries. The -1 fill makes an entry that MAPS leaves unwritten show up in the
    // comparison.
    std::vector<double> m(N() + 2, -1.0);
    MAPS(m.data(), N(), c, H, a, h, M);
    return m;
  }
  void divide(std::vector<double>& FV, std::vector<double>& FL) const {
    // The legs take the depth below h and the degasser sections the depth above it. Under the
    // threshold those two volumes are 0, so the total passed on stays consistent with them.
    const double Vdc = Ad * (H - h), Vr = Ar * (H - h);
    const double Vd1 = has_degasser(h) ? A1 * h : 0.0, Vd2 = has_degasser(h) ? A2 * h : 0.0;
    FV.assign(N(), -1.0);
    FL.assign(N(), -1.0);
    DIVSTAGE(FV.data(), FL.data(), N(), c, a, H, h, Vdc, Vr, Vdc + Vr + Vd1 + Vd2, Vd1, Vd2);
  }
};

const Shaft kFive{{.c1 = 2, .c2 = 3, .c3 = 3, .c4 = 4, .c5 = 2}, 100.0, 5.0, 40.0};
const Shaft kThree{{.c1 = 0, .c2 = 3, .c3 = 3, .c4 = 4, .c5 = 0}, 100.0, 0.0, 40.0};

TEST(StageMap, WorkedMaps) {
  EXPECT_EQ(kFive.N(), 14);
  EXPECT_EQ(downcomer_stages(kFive.c, kFive.h), 8);
  // A depth z lies at node 1 + z * 50 / 100, rounded. The first riser stage of kFive ends 23.75 m
  // above the base, at 76.25 m, which is node 39.125 and so 39.
  EXPECT_EQ(kFive.imap(),
            (std::vector<double>{1, 2, 4, 9, 15, 21, 31, 41, 51, 51, 39, 27, 15, 4, 2, 1}));
  EXPECT_EQ(kThree.N(), 10);
  // The riser boundary at 75 m falls on 38.5 and must give 39, so halves go up even where rounding
  // to even would give 38.
  EXPECT_EQ(kThree.imap(), (std::vector<double>{1, 8, 14, 21, 31, 41, 51, 51, 39, 26, 14, 1}));
}

TEST(StageMap, VolumeFractionsAddUpAndLengthsFollowTheSections) {
  for (const Shaft& s : {kFive, kThree}) {
    std::vector<double> FV, FL;
    s.divide(FV, FL);
    EXPECT_NEAR(std::accumulate(FV.begin(), FV.end(), 0.0), 1.0, 1e-14);
    // Water goes down and up again, so the stage lengths add up to twice the depth.
    EXPECT_NEAR(std::accumulate(FL.begin(), FL.end(), 0.0), 2.0 * s.H, 1e-12);
  }
  std::vector<double> FV, FL;
  kFive.divide(FV, FL);
  EXPECT_DOUBLE_EQ(FL[0], 2.5);
  EXPECT_DOUBLE_EQ(FL[2], 35.0 / 3.0);
  EXPECT_DOUBLE_EQ(FL[13], 2.5);
}

TEST(StageMap, DegasserCountsWithoutDegasserDepthCountNowhere) {
  Shaft s = kThree;
  s.c.c1 = 2;
  s.c.c5 = 3;
  s.h = 5e-7;  // below the degasser threshold
  EXPECT_EQ(s.N(), kThree.N());
  EXPECT_EQ(ungassed_stages(s.c, s.h), 3);
  EXPECT_EQ(s.imap(), kThree.imap());
  std::vector<double> FV, FL, FV0, FL0;
  s.divide(FV, FL);
  kThree.divide(FV0, FL0);
  // The length tolerance of 1e-9 is far below the depth of 5e-7, so the test also fails if that
  // tiny depth enters the stage lengths.
  for (size_t i = 0; i < FV.size(); ++i) {
    EXPECT_NEAR(FV[i], FV0[i], 1e-12);
    EXPECT_NEAR(FL[i], FL0[i], 1e-9);
  }
  for (double r : {100.0, 80.0, 30.0, 0.5}) {
    int K = 0, K0 = 0;
    MARK(K, s.c, s.N(), s.H, r, s.h);
    MARK(K0, kThree.c, kThree.N(), kThree.H, r, kThree.h);
    EXPECT_EQ(K, K0) << r;
  }
}

TEST(StageMap, HalfwayBoundaryGoesToTheDeeperNode) {
  // A boundary at 5 m of 100 m on 50 intervals lies at node 3.5.
  const Shaft s{{.c1 = 0, .c2 = 1, .c3 = 1, .c4 = 1, .c5 = 0}, 100.0, 0.0, 5.0};
  EXPECT_EQ(s.imap()[1], 4.0);
}

TEST(StageMap, RiserAirStage) {
  struct Case {
    const Shaft* s;
    double r;
    int K;
  };
  // Five sections: riser stages 9 to 12 over 95 m of 23.75 m each, from the base up.
  const Case cases[] = {
      {&kFive, 100.0, 9}, {&kFive, 80.0, 9}, {&kFive, 70.0, 10},  {&kFive, 20.0, 12},
      {&kFive, 5.0, 13},  {&kFive, 2.0, 13}, {&kFive, 101.0, 13}, {&kThree, 100.0, 7},
      {&kThree, 60.0, 8}, {&kThree, 0.0, 0}, {&kThree, 101.0, 0},
  };
  for (const Case& c : cases) {
    // Depths outside the riser give 13, the first stage above it, with five sections, and 0 with
    // three. As K starts at 0, that 0 holds whether MARK writes it or leaves K alone.
    int K = 0;
    MARK(K, c.s->c, c.s->N(), c.s->H, c.r, c.s->h);
    EXPECT_EQ(K, c.K) << "r = " << c.r;
  }
}

}  // namespace
}  // namespace velda::engine::deepshaft
