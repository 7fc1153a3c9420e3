// The pure-oxygen lanes and ditches on ASM1 and the ASM2d-type set, called directly on
// hand-made slices: their layouts, the two controllers of a stage, the remembered MLSS,
// and a one-stage lane without pure oxygen against the ordinary ASM1 lane.

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "integrators/rkf45.h"
#include "models/asm/asm_lanes.h"
#include "models/pure_oxygen/pure_oxygen_asm_lanes.h"
#include "models/pure_oxygen/pure_oxygen_checks.h"

namespace velda::engine {
namespace {

constexpr double kBvs = 1.42, kBbm = 1.48;

// ASM1 kinetics in the ordinary lane's order (16 K_NH, 17 K_OA).
constexpr double kAsm1[26] = {0.25,  0.07,  0.03, 0.098, 0.0125, 0.08,  0.002, 0.08, 0.0033,
                              0.069, 0.125, 0.11, 20.0,  0.2,    0.5,   1.0,   0.4,  0.03,
                              0.11,  0.67,  0.24, 0.8,   0.4,    0.086, 0.06,  0.08};

// Four streams: 1 feed, 2 return sludge, 3 mixed liquor, 4 waste.
struct Streams {
  std::vector<double> S = std::vector<double>(4 * 93, 0.0);
  double& at(int stream, int element) { return S[93 * (stream - 1) + element - 1]; }
};

void stream(Streams& s, int k, double Q, double scale) {
  s.at(k, 1) = Q;
  s.at(k, 2) = 14.0;
  s.at(k, 4) = 10 * scale;   // VFA
  s.at(k, 5) = 120 * scale;  // SolBOD
  s.at(k, 6) = 25;           // SolInertCOD
  s.at(k, 7) = 150 * scale + kBbm * 90 * scale;
  s.at(k, 8) = 60 * scale;   // PartInertCOD
  s.at(k, 9) = 200 * scale;  // VolS
  s.at(k, 10) = 40 * scale;  // NonVolS
  s.at(k, 11) = 30;          // SolNH3
  s.at(k, 12) = 2;           // SolNO3
  s.at(k, 13) = 4;           // SolOrgN
  s.at(k, 14) = 8 * scale + 0.086 * kBbm * 90 * scale;
  s.at(k, 15) = 6;           // SolPO4
  s.at(k, 16) = 0.5;         // SolO2
  s.at(k, 21) = 10 * scale;  // VAuto
  s.at(k, 23) = 80 * scale;  // VHet
  s.at(k, 25) = 20 * scale;  // VPRem
}

// A pure-oxygen lane's slices, every stage under fixed KLa in both systems by default.
struct Lane {
  PureOxygenAsmLayout L;
  std::vector<double> P1, P2, Y, DY, X;
  int32_t record[11] = {1, 2, 0, 3, 4, 0, 1, 1, 1, 1, 0};
  Streams s;

  Lane(bool asm2, bool ditch, int N, int R) {
    P1.assign(7, 0.0);
    P1[0] = N, P1[1] = 1000.0, P1[2] = 0, P1[3] = N, P1[4] = N, P1[5] = ditch ? 0.0 : R,
    P1[6] = 8.0;
    for (int i = 0; i < N; ++i) P1.push_back(1.0 / N);          // FV
    for (int i = 0; i < N; ++i) P1.push_back(i == 0 ? 1 : 0);   // FF
    for (int i = 0; i < N; ++i) P1.push_back(i == 0 ? 1 : 0);   // FR
    for (int i = 0; i < N; ++i) P1.push_back(i + 1);            // TANK
    for (int j = 0; j < (ditch ? 0 : R); ++j) P1.push_back(N);  // FROM
    for (int j = 0; j < (ditch ? 0 : R); ++j) P1.push_back(1);  // TO
    if (asm2) {
      for (int k = 0; k < 30; k += 2) P1.push_back(0.5 + 0.05 * k), P1.push_back(0.05);
      for (int k = 30; k < 80; ++k) P1.push_back(0.2 + 0.005 * k);
    } else {
      P1.insert(P1.end(), kAsm1, kAsm1 + 26);
      std::swap(P1[P1.size() - 11], P1[P1.size() - 10]);  // K_OA before K_NH
    }
    L = PureOxygenAsmLayout::of(P1.data(), asm2, ditch);
    P2.assign(L.operations, 0.0);
    P2[0] = 0.01, P2[1] = 24.0, P2[2] = 2500.0, P2[3] = 30.0, P2[4] = 30.0;
    for (int i = 0; i < N; ++i) {
      op(L.METH + i) = 1, op(L.K + i) = 4.0, op(L.KLAMAX + i) = 10.0;
      op(L.METH2 + i) = 1, op(L.K2 + i) = 2.0, op(L.MAX2 + i) = 6.0, op(L.TANK2 + i) = i + 1;
      op(L.LEVEL2 + i) = 2.0;  // method 1 takes the second set's level as its coefficient
    }
    for (int j = 0; j < (ditch ? 1 : R); ++j) op(L.QR + j) = 300.0;
    op(L.A) = 1.2, op(L.B) = 1.5;
    Y.assign(L.states, 1.0);
    Y[0] = 14.0;
    DY.assign(Y.size(), 0.0);
    X.assign(L.outputs, 0.0);
    stream(s, 1, 200.0, 1.0);
    stream(s, 2, 150.0, 5.0);
  }
  double& op(int64_t k) { return P2[k - 1]; }
  void rates(double* remembered = nullptr) {
    const ProcessRecord pr(record);
    if (L.asm2) {
      (L.ditch ? VOXIAWQ2 : VITOXIA2)(0.0, s.S.data(), pr, P1.data(), P2.data(), Y.data(),
                                      DY.data(), X.data(), kBbm, remembered);
    } else {
      (L.ditch ? VOXIAWQ1 : VITOXIA1)(0.0, s.S.data(), pr, P1.data(), P2.data(), Y.data(),
                                      DY.data(), X.data(), kBvs, kBbm, remembered);
    }
  }
};

TEST(PureOxygenAsmLanes, SliceLengths) {
  struct Case {
    bool asm2, ditch;
    int N, R;
    int64_t P1, P2, Y, X;
  } cases[] = {
      {false, false, 1, 0, 37, 27, 17, 4},
      {false, false, 3, 2, 4 * 3 + 7 + 4 + 26, 7 + 19 * 3 + 2 + 1, 15 * 3 + 2, 12},
      {false, true, 3, 0, 4 * 3 + 7 + 26, 7 + 19 * 3 + 2, 47, 12},
      {true, false, 2, 1, 4 * 2 + 7 + 2 + 80, 10 + 19 * 2 + 1 + 1, 19 * 2 + 2, 8},
      {true, true, 2, 0, 4 * 2 + 7 + 80, 10 + 19 * 2 + 2, 40, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "asm2 " << c.asm2 << " ditch " << c.ditch << " N " << c.N);
    const Lane lane(c.asm2, c.ditch, c.N, c.R);
    EXPECT_EQ(lane.L.parameters, c.P1);
    EXPECT_EQ(int64_t(lane.P1.size()), c.P1);
    EXPECT_EQ(lane.L.operations, c.P2);
    EXPECT_EQ(lane.L.states, c.Y);
    EXPECT_EQ(lane.L.outputs, c.X);
  }
}

// The two controllers of a stage write their own KLa and integrate at positions S - 1
// and S of the block, each against its own set point; both transfers reach the oxygen.
TEST(PureOxygenAsmLanes, TheTwoControllersOfAStageStaySeparate) {
  for (bool asm2 : {false, true}) {
    SCOPED_TRACE(asm2 ? "ASM2d" : "ASM1");
    Lane lane(asm2, false, 2, 0);
    const int S = lane.L.stride, oxygen = asm2 ? 1 : 7;
    for (int i = 0; i < 2; ++i) {
      lane.op(lane.L.METH + i) = 4, lane.op(lane.L.TAU_I + i) = 2.0, lane.op(lane.L.SP1 + i) = 2.0;
      lane.op(lane.L.K + i) = 2.0;
      lane.op(lane.L.METH2 + i) = 4, lane.op(lane.L.TAU2 + i) = 3.0,
                             lane.op(lane.L.SP1_2 + i) = 3.5;
      lane.op(lane.L.K2 + i) = 1.5, lane.op(lane.L.MAX2 + i) = 10.0;
      lane.Y[lane.L.value(i + 1, oxygen) - 1] = 1.0 + i;
      lane.Y[lane.L.value(i + 1, S - 1) - 1] = 4.0;  // ordinary integral
      lane.Y[lane.L.value(i + 1, S) - 1] = 9.0;      // pure-oxygen integral
    }
    lane.rates();
    for (int i = 1; i <= 2; ++i) {
      const double O = 1.0 + (i - 1);
      EXPECT_NEAR(lane.DY[lane.L.value(i, S - 1) - 1], 2.0 - O, 1e-12) << i;
      EXPECT_NEAR(lane.DY[lane.L.value(i, S) - 1], 3.5 - O, 1e-12) << i;
      EXPECT_NEAR(lane.X[i - 1], 2.0 * (4.0 / 2.0 + 2.0 - O), 1e-12) << i;
      EXPECT_NEAR(lane.X[6 + i - 1], 1.5 * (9.0 / 3.0 + 3.5 - O), 1e-12) << i;
      // Oxygen transferred by both: KLa (8 - O) + KLa2 (8 A B - O), over a stage of 500 m3.
      const double R = lane.X[i - 1] * (8.0 - O) + lane.X[6 + i - 1] * (8.0 * 1.8 - O);
      EXPECT_NEAR(lane.X[2 + i - 1], R * 500.0 * 0.001, 1e-9) << i;
    }
  }
}

TEST(PureOxygenAsmLanes, ADitchWithoutCirculationIsALaneWithoutRecycles) {
  for (bool asm2 : {false, true}) {
    Lane ditch(asm2, true, 3, 0), lane(asm2, false, 3, 0);
    for (size_t k = 1; k < ditch.Y.size(); ++k) ditch.Y[k] = lane.Y[k] = 1.0 + 0.01 * k;
    ditch.P1[5] = 0.0;
    ditch.rates();
    lane.rates();
    EXPECT_EQ(ditch.DY, lane.DY);
    EXPECT_EQ(ditch.X, lane.X);
    ditch.P1[5] = 300.0;  // a circulation does move the stages
    ditch.rates();
    EXPECT_NE(ditch.DY, lane.DY);
  }
}

// Without an MLSS stage the wastage controller goes on with the unit's own last
// measurement, 0 before any; a lane with no memory of its own measures 0.
TEST(PureOxygenAsmLanes, ALaneWithoutAnMlssStageRemembersItsLastMeasurement) {
  Lane lane(false, false, 2, 0);
  lane.P1[2] = 2;    // wastage method 2
  lane.P2[2] = 1.0;  // MLSS set point below the stage's
  double memory = 0.0;
  lane.rates(&memory);
  const double measured = pure_oxygen_asm_mlss(lane.L, lane.Y.data(), 2, kBvs, kBbm);
  EXPECT_EQ(memory, measured);
  const int64_t w = lane.L.wastage_integral() - 1;
  const double withStage = lane.DY[w];
  lane.P1[4] = 0;  // no MLSS stage from here on
  for (double& y : lane.Y) y *= 2.0;
  lane.rates(&memory);
  EXPECT_EQ(memory, measured);
  EXPECT_EQ(lane.DY[w], withStage);
  lane.rates();
  EXPECT_NE(lane.DY[w], withStage);
}

// The ASM1 lane with two feeds: with no second feed, or one split nowhere, it is the
// one-feed lane (the return sludge then on inlet 3).
TEST(PureOxygenAsmLanes, TwoFeedsWithoutASecondFeedAreTheOneFeedLane) {
  Lane one(false, false, 3, 1);
  for (size_t k = 1; k < one.Y.size(); ++k) one.Y[k] = 1.0 + 0.01 * k;
  one.rates();
  for (int32_t feed2 : {0, 1}) {
    SCOPED_TRACE(feed2);
    Lane two = one;
    two.P1.insert(two.P1.begin() + 7 + 2 * 3, 3, 0.0);  // FF2 after FF
    two.record[1] = feed2, two.record[2] = 2;
    const auto L = PureOxygenAsmLayout::of(two.P1.data(), false, false, true);
    EXPECT_EQ(L.parameters, int64_t(two.P1.size()));
    EXPECT_EQ(L.operations, one.L.operations);
    std::fill(two.DY.begin(), two.DY.end(), 0.0);
    VASIAWQ21(0.0, two.s.S.data(), ProcessRecord(two.record), two.P1.data(), two.P2.data(),
              two.Y.data(), two.DY.data(), two.X.data(), kBvs, kBbm);
    EXPECT_EQ(two.DY, one.DY);
    EXPECT_EQ(two.X, one.X);
    FlowsheetBlock fb;
    fb.nStreams = 4;
    fb.nParameters = int32_t(two.P1.size()), fb.nOperations = int32_t(two.P2.size());
    fb.nStates = int32_t(two.Y.size()), fb.nOutputs = int32_t(two.X.size());
    fb.parameters = two.P1.data(), fb.operations = two.P2.data();
    EXPECT_TRUE(pure_oxygen_asm1_two_feed_fits(fb, ProcessRecord(two.record)));
    two.record[2] = 0;  // no return sludge
    EXPECT_FALSE(pure_oxygen_asm1_two_feed_fits(fb, ProcessRecord(two.record)));
  }
}

// The ASM2d-type lane with two feeds on its blocks of 24: with no second feed it is
// the one-feed lane, value for value; the five spare values of a block stay alone.
TEST(PureOxygenAsmLanes, TheTwoFeedAsm2dTypeLaneWithoutASecondFeedIsTheOneFeedLane) {
  Lane one(true, false, 2, 1);
  for (size_t k = 1; k < one.Y.size(); ++k) one.Y[k] = 1.0 + 0.01 * k;
  one.P2[6] = 80.0, one.P2[7] = 2.0, one.P2[8] = 2;  // a dose into stage 2
  one.rates();
  std::vector<double> P1 = one.P1;
  P1.insert(P1.begin() + 7 + 3 * 2, 2, 0.0);  // FF2 after FR
  const auto L = PureOxygenAsmLayout::of(P1.data(), true, false, true);
  ASSERT_EQ(L.stride, 24);
  EXPECT_EQ(L.parameters, int64_t(P1.size()));
  EXPECT_EQ(L.operations, one.L.operations);
  std::vector<double> Y(L.states, 0.0), DY(L.states, -3.0), X(one.X.size(), 0.0);
  Y[0] = one.Y[0];
  for (int i = 1; i <= 2; ++i) {
    for (int c = 1; c <= 17; ++c) Y[L.value(i, c) - 1] = one.Y[one.L.value(i, c) - 1];
    for (int c : {23, 24}) Y[L.value(i, c) - 1] = one.Y[one.L.value(i, c - 5) - 1];
  }
  Y[L.wastage_integral() - 1] = one.Y[one.L.wastage_integral() - 1];
  int32_t record[11] = {1, 0, 2, 3, 4, 0, 1, 1, 1, 1, 0};
  VASIAWQ22(0.0, one.s.S.data(), ProcessRecord(record), P1.data(), one.P2.data(), Y.data(),
            DY.data(), X.data());
  EXPECT_EQ(DY[0], one.DY[0]);
  for (int i = 1; i <= 2; ++i) {
    for (int c = 1; c <= 17; ++c)
      EXPECT_EQ(DY[L.value(i, c) - 1], one.DY[one.L.value(i, c) - 1]) << i << " " << c;
    for (int c = 18; c <= 22; ++c) EXPECT_EQ(DY[L.value(i, c) - 1], -3.0) << i << " " << c;
    for (int c : {23, 24})
      EXPECT_EQ(DY[L.value(i, c) - 1], one.DY[one.L.value(i, c - 5) - 1]) << i << " " << c;
  }
  EXPECT_EQ(DY[L.wastage_integral() - 1], one.DY[one.L.wastage_integral() - 1]);
  EXPECT_EQ(X, one.X);
  FlowsheetBlock fb;
  fb.nStreams = 4;
  fb.nParameters = int32_t(P1.size()), fb.nOperations = int32_t(one.P2.size());
  fb.nStates = int32_t(Y.size()), fb.nOutputs = int32_t(X.size());
  fb.parameters = P1.data(), fb.operations = one.P2.data();
  EXPECT_TRUE(pure_oxygen_asm2_two_feed_fits(fb, ProcessRecord(record)));
  fb.nStates -= 1;
  EXPECT_FALSE(pure_oxygen_asm2_two_feed_fits(fb, ProcessRecord(record)));
}

// A dose enters its dosing stage only; none at stage 0 or past the last stage.
TEST(PureOxygenAsmLanes, TheAsm2dTypeDoseEntersItsStageOnly) {
  const auto metal = [](double stage) {
    Lane lane(true, false, 2, 0);
    lane.P2[6] = 100.0, lane.P2[7] = 5.0, lane.P2[8] = stage;
    lane.rates();
    return std::pair{lane.DY[lane.L.value(1, 16) - 1], lane.DY[lane.L.value(2, 16) - 1]};
  };
  const auto none = metal(0), first = metal(1), past = metal(3);
  EXPECT_EQ(past, none);
  // The dose brings 5 x 100 in, and its flow carries the stage's own 1.0 on.
  EXPECT_NEAR(first.first - none.first, 5.0 * (100.0 - 1.0) / 500.0, 1e-12);
  EXPECT_EQ(first.second, none.second);
}

// The start check of each member passes the lane as built and refuses each bad slice.
TEST(PureOxygenAsmLanes, StartChecksRefuseEachBadSlice) {
  using Fits = bool (*)(const FlowsheetBlock&, ProcessRecord);
  struct Member {
    bool asm2, ditch;
    Fits fits;
  } members[] = {{false, false, pure_oxygen_asm1_lane_fits},
                 {false, true, pure_oxygen_asm1_ditch_fits},
                 {true, false, pure_oxygen_asm2_lane_fits},
                 {true, true, pure_oxygen_asm2_ditch_fits}};
  using Edit = void (*)(Lane&, int64_t&, int64_t&, int64_t&, int64_t&);
  const struct {
    const char* what;
    Edit edit;
    bool laneOnly;
  } bad[] = {
      {"no stage", [](Lane& l, int64_t&, int64_t&, int64_t&, int64_t&) { l.P1[0] = 0; }, false},
      {"withdrawal stage past N",
       [](Lane& l, int64_t&, int64_t&, int64_t&, int64_t&) { l.P1[2] = 2, l.P1[3] = 4; }, false},
      {"MLSS stage past N", [](Lane& l, int64_t&, int64_t&, int64_t&, int64_t&) { l.P1[4] = 4; },
       false},
      {"MLSS stage 0 under wastage",
       [](Lane& l, int64_t&, int64_t&, int64_t&, int64_t&) { l.P1[2] = 2, l.P1[4] = 0; }, false},
      {"first TANK 0", [](Lane& l, int64_t&, int64_t&, int64_t&, int64_t&) { l.P1[l.L.TANK] = 0; },
       false},
      {"second TANK past N",
       [](Lane& l, int64_t&, int64_t&, int64_t&, int64_t&) { l.op(l.L.TANK2 + 2) = 4; }, false},
      {"FROM past N",
       [](Lane& l, int64_t&, int64_t&, int64_t&, int64_t&) { l.P1[l.L.FROM - 1] = 4; }, true},
      {"TO 0", [](Lane& l, int64_t&, int64_t&, int64_t&, int64_t&) { l.P1[l.L.TO - 1] = 0; }, true},
      {"short parameters", [](Lane&, int64_t& p, int64_t&, int64_t&, int64_t&) { --p; }, false},
      {"short operations", [](Lane&, int64_t&, int64_t& o, int64_t&, int64_t&) { --o; }, false},
      {"short states", [](Lane&, int64_t&, int64_t&, int64_t& y, int64_t&) { --y; }, false},
      {"short outputs", [](Lane&, int64_t&, int64_t&, int64_t&, int64_t& x) { --x; }, false},
  };
  for (const auto& m : members) {
    for (int k = -1; k < int(std::size(bad)); ++k) {
      if (k >= 0 && bad[k].laneOnly && m.ditch) continue;
      SCOPED_TRACE(testing::Message() << "asm2 " << m.asm2 << " ditch " << m.ditch << ": "
                                      << (k < 0 ? "as built" : bad[k].what));
      Lane lane(m.asm2, m.ditch, 3, 1);
      int64_t np = lane.P1.size(), no = lane.P2.size(), ny = lane.Y.size(), nx = lane.X.size();
      if (k >= 0) bad[k].edit(lane, np, no, ny, nx);
      FlowsheetBlock fb;
      fb.nStreams = 4;
      fb.nParameters = int32_t(np), fb.nOperations = int32_t(no);
      fb.nStates = int32_t(ny), fb.nOutputs = int32_t(nx);
      fb.parameters = lane.P1.data(), fb.operations = lane.P2.data(), fb.streams = lane.s.S.data();
      EXPECT_EQ(m.fits(fb, ProcessRecord(lane.record)), k < 0);
    }
  }
}

// Model 510 and the pure-oxygen ASM1 lane, one stage on the same feeds, fixed KLa and
// kinetic values (each in its own order), the pure-oxygen transfer at 0.
class TwoLanes : public OdeSystem {
public:
  TwoLanes() : pure(false, false, 1, 0) {
    pure.op(pure.L.K2) = 0.0;
    pure.op(pure.L.LEVEL2) = 0.0;
    ordinary.P1 = std::vector<double>(pure.P1.begin(), pure.P1.begin() + 11);
    ordinary.P1.insert(ordinary.P1.end(), kAsm1, kAsm1 + 26);
    ordinary.P2 = std::vector<double>(pure.P2.begin(), pure.P2.begin() + 6 + 8 + 0);
    ordinary.Y.assign(16, 0.0);
    ordinary.X.assign(3, 0.0);
  }
  int32_t size() const override { return 16 + 17; }
  void derivatives(double t, const double* y, double* dy) override {
    const ProcessRecord pr(pure.record);
    std::copy(y, y + 16, ordinary.Y.begin());
    ASIAWQ1(t, pure.s.S.data(), pr, ordinary.P1.data(), ordinary.P2.data(), y, dy,
            ordinary.X.data(), kBvs, kBbm);
    std::fill(dy + 16, dy + 33, 0.0);
    VITOXIA1(t, pure.s.S.data(), pr, pure.P1.data(), pure.P2.data(), y + 16, dy + 16, pure.X.data(),
             kBvs, kBbm);
  }
  Lane pure;
  struct {
    std::vector<double> P1, P2, Y, X;
  } ordinary;
};

TEST(PureOxygenAsmLanes, WithoutPureOxygenAOneStageLaneReachesTheOrdinaryLanesSteadyState) {
  TwoLanes sys;
  std::vector<double> y(33, 0.0);
  const double start[13] = {25, 20, 300, 100, 800, 60, 2, 5, 10, 2, 5, 6, 200};
  for (int c = 0; c < 13; ++c) y[1 + c] = y[17 + c] = start[c];
  y[0] = y[16] = 14.0;
  std::vector<double> w(8 * 33, 0.0);
  Rkf45Vectors v{w.data(),       w.data() + 33,  w.data() + 66, w.data() + 99,
                 w.data() + 132, w.data() + 165, nullptr,       nullptr};
  double T = 0.0, H = 0.01;
  int32_t flag = 1;
  sys.derivatives(T, y.data(), v.YP);
  const double TOUT = 400.0;
  RKF45(T, TOUT, sys, y.data(), flag, 1e-11, 1e-11, H, 1e-10, 1.0, v);
  ASSERT_EQ(flag, -2);
  std::vector<double> dy(33);
  sys.derivatives(T, y.data(), dy.data());
  for (int c = 1; c <= 13; ++c) {
    SCOPED_TRACE(c);
    EXPECT_NEAR(y[16 + c], y[c], 1e-9 * std::fabs(y[c]));
    EXPECT_LT(std::fabs(dy[c]), 1e-6 * (1.0 + std::fabs(y[c])));  // it is a steady state
  }
  EXPECT_NEAR(sys.pure.X[1], sys.ordinary.X[1], 1e-9 * std::fabs(sys.ordinary.X[1]));
  EXPECT_EQ(sys.pure.X[3], 0.0);  // the pure-oxygen KLa
}

}  // namespace
}  // namespace velda::engine
