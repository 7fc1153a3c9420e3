// The pure-oxygen lanes and ditches on the own kinetics, called directly on hand-made
// slices: without pure oxygen each is its ordinary twin stage for stage, its two
// controllers stay apart, its layouts and its start check.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "models/own_lanes/own_lanes.h"
#include "models/pure_oxygen/pure_oxygen_checks.h"
#include "models/pure_oxygen/pure_oxygen_own_lanes.h"

namespace velda::engine {
namespace {

using namespace own;

constexpr double kThird[30] = {0.3,   0.069, 0.015, 0.0729, 15,  20,   0.1, 1,   0.5,    10,
                               1.1,   0.05,  0.66,  1,      0.1, 1,    0.1, 1,   0.005,  0,
                               0.005, 0,     4e-6,  0.125,  0,   0.03, 0.1, 0.5, 0.3663, 0};
constexpr double kBvs = 1.42, kBbm = 1.0, kT = 14.0;
constexpr int kN = 3;

void stream(std::vector<double>& S, int k, double Q, double scale) {
  double* r = S.data() + 93 * (k - 1);
  r[0] = Q, r[1] = 13.0;
  r[4] = 120 * scale, r[6] = 150 * scale + 90 * scale, r[8] = 200 * scale, r[9] = 40 * scale;
  r[10] = 30, r[11] = 2, r[14] = 6, r[15] = 0.5;
  r[18] = 3 * scale, r[19] = 2 * scale;  // polyphosphate
  r[20] = 10 * scale, r[21] = 5 * scale, r[22] = 80 * scale, r[23] = 20 * scale, r[24] = 15 * scale;
}

// A pure-oxygen lane and its slices; `ordinary` the matching own-model lane code (0:
// none), whose slices are the pure-oxygen lane's without the pure-oxygen values.
struct PureLane {
  PureOxygenOwnKind kind;
  PureOxygenOwnLayout L;
  std::vector<double> S = std::vector<double>(5 * 93, 0.0);
  std::vector<double> P1 = std::vector<double>(400, 0.0), P2, Y, DY, X;
  int32_t record[11] = {1, 2, 0, 4, 5, 0, 1, 1, 1, 1, 0};

  PureLane(const char* routine, int R) : kind(*pure_oxygen_own_kind(routine)) {
    const bool g3 = kind.own.generation == 3;
    if (kind.own.twoFeed) record[1] = 3, record[2] = 2;  // feed 2 on inlet 2, return on 3
    P1[0] = kN, P1[1] = 900.0, P1[2] = 2, P1[3] = kN, P1[4] = kN, P1[5] = 2, P1[6] = 8.5;
    P1[7] = kind.own.ditch ? 250.0 : R;
    if (g3) P1[8] = 0.02, P1[9] = 12.0;
    L = PureOxygenOwnLayout::of(kind, P1.data());
    const OwnLaneLayout& O = L.own;
    for (int i = 0; i < kN; ++i) {
      p1(O.FV + i) = 1.0 / kN;
      p1(O.FF + i) = i == 0 ? 0.7 : i == 1 ? 0.3 : 0.0;
      if (kind.own.twoFeed) p1(O.FF2 + i) = i == 1 ? 1.0 : 0.0;
      p1(O.FR + i) = i == 0 ? 1.0 : 0.0;
      p1(O.TANK + i) = i + 1;
    }
    for (int j = 0; j < O.R; ++j) p1(O.FROM + j) = kN, p1(O.TO + j) = 1;
    if (g3) {
      for (int i = 0; i < kN; ++i) p1(O.K + i) = 5.0, p1(O.TAU + i) = 2.0, p1(O.METH + i) = 1;
      std::copy(kThird, kThird + 30, P1.begin() + (O.PAR - 1));
    } else {
      p1(O.after) = kind.own.generation == 2 ? 0.05 : 2.0;
      p1(O.after + 1) = 0.03;
    }
    P2.assign(O.operations, 0.0);
    P2[0] = 2500.0, P2[1] = 40.0, P2[2] = 40.0;
    for (int i = 0; i < kN; ++i) {
      const double max = i == 2 ? 0.0 : 8.0;  // the last stage has no ordinary aeration
      if (g3) {
        p2(O.block[1] + i) = 2.0, p2(O.block[2] + i) = max;
        p2(L.block2[11] + i) = i + 1, p2(L.block2[10] + i) = 1;  // fixed pure-oxygen KLa K2 = 0
      } else {
        p2(O.SP + i) = 2.0, p2(O.KLAMAX + i) = max;
        p2(L.SP2 + i) = 2.0, p2(L.CNTTNK2 + i) = i + 1;  // pure-oxygen KLAMAX 0: off
      }
    }
    for (int j = 0; j < O.R; ++j) p2(O.RFLOW + j) = 400.0;
    p2(L.A) = 1.2, p2(L.B) = 2.0;
    Y.assign(O.states, 0.0);
    if (O.lead) Y[0] = kT;
    for (int i = 1; i <= kN; ++i) {
      for (int c = 1; c <= L.M; ++c) y(i, c) = 5.0 + 7.0 * c + 3.0 * i;
      y(i, MLSS) = 2500.0 + 100 * i;
      y(i, O2) = i == 3 ? 0.0 : 1.0 + 0.5 * i;
      y(i, O.NS - 1) = 0.4 * i, y(i, O.NS) = 0.9 * i;
    }
    Y[O.wastage_integral() - 1] = 3.0;
    DY.assign(Y.size(), 0.0);
    X.assign(O.outputs, 0.0);
    stream(S, 1, 300.0, 1.0);
    stream(S, 2, 250.0, 6.0);
    stream(S, 3, 120.0, 0.5);
  }
  double& p1(int64_t k) { return P1[k - 1]; }
  double& p2(int64_t k) { return P2[k - 1]; }
  double& y(int i, int c) { return Y[L.own.value(i, c) - 1]; }
  double dy(int i, int c) const { return DY[L.own.value(i, c) - 1]; }
  void rates(double t = 0.0) {
    pure_oxygen_own_rates(kind, t, S.data(), ProcessRecord(record), P1.data(), P2.data(), Y.data(),
                          DY.data(), X.data(), kT, kBvs, kBbm);
  }
};

TEST(PureOxygenOwnLanes, WithoutPureOxygenEachIsItsOrdinaryTwin) {
  const struct {
    const char* routine;
    int32_t code;
  } twins[] = {{"VITOX1", 501},    {"VITOX1A", 506},  {"VOXID1", 601},    {"VITOX2", 502},
               {"VITOXL2A", 507},  {"VOXID2", 602},   {"VITOX3", 503},    {"VITOX3A", 509},
               {"VOXID3", 603},    {"VITOX5", 505},   {"VOXID5", 605},    {"VASAL21", 4501},
               {"VASAL21A", 4506}, {"VASAL22", 4502}, {"VASAL22A", 4507}, {"VASAL23", 4503},
               {"VASAL23A", 4509}, {"VASAL25", 4505}, {"VASAL25A", 4508}};
  for (const auto& tw : twins) {
    SCOPED_TRACE(tw.routine);
    PureLane pure(tw.routine, 1);
    const OwnLaneKind& ok = *own_lane_kind(tw.code);
    const OwnLaneLayout OL = OwnLaneLayout::of(ok, pure.P1.data());
    const OwnLaneLayout& PL = pure.L.own;
    ASSERT_EQ(OL.NS + 1, PL.NS);
    std::vector<double> S = pure.S, P2(pure.P2.begin(), pure.P2.begin() + OL.operations);
    std::vector<double> Y(OL.states, 0.0), DY(OL.states, 0.0), X(OL.outputs, 0.0);
    if (OL.lead) Y[0] = pure.Y[0];
    for (int i = 1; i <= kN; ++i)
      for (int c = 1; c <= OL.NS; ++c) Y[OL.value(i, c) - 1] = pure.y(i, c);
    Y[OL.wastage_integral() - 1] = pure.Y[PL.wastage_integral() - 1];
    pure.rates();
    own_lane_rates(ok, 0.0, S.data(), ProcessRecord(pure.record), pure.P1.data(), P2.data(),
                   Y.data(), DY.data(), X.data(), kT, kBvs, kBbm);
    if (OL.lead) {
      EXPECT_EQ(pure.DY[0], DY[0]);
    }
    for (int i = 1; i <= kN; ++i) {
      for (int c = 1; c <= OL.NS; ++c) {
        const double want = DY[OL.value(i, c) - 1];
        EXPECT_NEAR(pure.dy(i, c), want, 1e-12 * (1.0 + std::fabs(want))) << i << " " << c;
      }
    }
    EXPECT_EQ(pure.DY[PL.wastage_integral() - 1], DY[OL.wastage_integral() - 1]);
    for (size_t k = 0; k < X.size(); ++k)
      EXPECT_NEAR(pure.X[k], X[k], 1e-12 * (1 + std::fabs(X[k]))) << k;
    for (int i = 0; i < kN; ++i) EXPECT_EQ(pure.X[pure.L.KLA2 - 1 + i], 0.0);
  }
}

// The pure-oxygen controller of each stage writes its own KLa and integral, the ordinary
// one its own; a pure-oxygen set point of 0 runs the stage at the pure-oxygen KLAMAX and
// holds that integral; the pure-oxygen transfer reaches the oxygen with Cs A B.
TEST(PureOxygenOwnLanes, TheTwoControllersOfAStageStaySeparate) {
  for (const char* routine : {"VITOX1A", "VITOXL2A", "VITOX5A", "VASAL22", "VITOX3A", "VASAL23A"}) {
    SCOPED_TRACE(routine);
    PureLane lane(routine, 0);
    const auto& L = lane.L;
    const int S = L.own.NS;
    const bool g3 = lane.kind.own.generation == 3;
    for (int i = 0; i < kN; ++i) {
      if (g3) {
        lane.p2(L.block2[10] + i) = 4;  // PI
        lane.p2(L.block2[8] + i) = 1.5, lane.p2(L.block2[9] + i) = 3.0;
        lane.p2(L.block2[3] + i) = i == 0 ? 3.5 : 4.0, lane.p2(L.block2[1] + i) = 20.0;
        lane.p1(L.own.METH + i) = 4;
      } else {
        lane.p2(L.SP2 + i) = i == 0 ? 0.0 : 3.5;  // stage 1: set point 0
        lane.p2(L.KLAMAX2 + i) = 20.0;
      }
    }
    lane.rates();
    // Stage oxygen 1.5, 2 and 0; integrals 0.4 i and 0.9 i. Generations 1, 2 and 5:
    // KLa = 1.3 (2 I + e) within its limits, the integral stopped at a limit or with no
    // aeration (stage 3: ordinary KLAMAX 0). Generation 3: KLa = K (I / TAU_I + e).
    const double kla1[2][3] = {{1.69, 2.08, 0.0}, {3.5, 2.0, 0.0}};
    const double dI1[2][3] = {{0.5, 0.0, 0.0}, {0.5, 0.0, 0.0}};
    const double kla2[2][3] = {{20.0, 6.63, 11.57}, {3.45, 3.9, 7.35}};
    const double dI2[2][3] = {{0.0, 1.5, 3.5}, {2.0, 2.0, 4.0}};
    for (int i = 1; i <= kN; ++i) {
      const double O = lane.y(i, O2);
      const double kla = lane.X[i - 1], klaP = lane.X[L.KLA2 - 1 + i - 1];
      EXPECT_NEAR(kla, kla1[g3][i - 1], 1e-12) << i;
      EXPECT_NEAR(klaP, kla2[g3][i - 1], 1e-12) << i;
      EXPECT_NEAR(lane.dy(i, S - 1), dI1[g3][i - 1], 1e-12) << i;
      EXPECT_NEAR(lane.dy(i, S), dI2[g3][i - 1], 1e-12) << i;
      // The oxygen transferred counts both systems.
      const double R = kla * (8.5 - O) + klaP * (8.5 * 2.4 - O);
      EXPECT_NEAR(lane.X[kN + i - 1], R * 300.0 * 0.001, 1e-9) << i;
    }
  }
}

// The members with a floor hold a stage's oxygen once it has run out while its ordinary
// KLAMAX is 0; their variants A, and the lanes without one, do not.
TEST(PureOxygenOwnLanes, OxygenFloorOnlyWhereTheMemberHasOne) {
  for (const auto& [routine, floor] : {std::pair{"VASAL21", true},
                                       {"VASAL21A", false},
                                       {"VASAL23", true},
                                       {"VASAL23A", false},
                                       {"VITOXAS1", true},
                                       {"VITOX1A", false},
                                       {"VITOX3", true}}) {
    SCOPED_TRACE(routine);
    PureLane lane(routine, 0);
    lane.rates();
    if (floor) {
      EXPECT_EQ(lane.dy(3, O2), 0.0);
    } else {
      EXPECT_NE(lane.dy(3, O2), 0.0);
    }
  }
}

// A ditch whose circulation is 0 is the lane without recycles.
TEST(PureOxygenOwnLanes, ADitchWithoutCirculationIsALaneWithoutRecycles) {
  for (const auto& [ditchName, laneName] :
       {std::pair{"VOXID1", "VITOX1A"}, {"VOXID3", "VITOX3A"}}) {
    SCOPED_TRACE(ditchName);
    PureLane ditch(ditchName, 0), lane(laneName, 0);
    ditch.P1[7] = 0.0;
    ditch.rates();
    lane.rates();
    EXPECT_EQ(ditch.DY, lane.DY);
    EXPECT_EQ(ditch.X, lane.X);
    ditch.P1[7] = 250.0;
    ditch.rates();
    EXPECT_NE(ditch.DY, lane.DY);
  }
}

// VITOXAS1 runs its one controller on the pure-oxygen settings: the first set's SP and
// KLAMIN change nothing, its KLAMAX only the oxygen floor of a stage that has run out.
TEST(PureOxygenOwnLanes, TheSingleControllerLaneRunsOnThePureOxygenSettings) {
  PureLane lane("VITOXAS1", 0);
  const auto& L = lane.L;
  for (int i = 0; i < kN; ++i) lane.p2(L.KLAMAX2 + i) = 10.0, lane.p2(L.SP2 + i) = 2.0;
  lane.rates();
  const std::vector<double> DY = lane.DY, X = lane.X;
  EXPECT_EQ(lane.dy(3, O2), 0.0);  // out of oxygen, first-set KLAMAX 0
  // KLa = 1.3 (2 I + e) of stage 3: I at position 11, e = 2 - 0.
  EXPECT_NEAR(X[2], 1.3 * (2.0 * lane.y(3, 11) + 2.0), 1e-12);
  for (int i = 0; i < kN; ++i) lane.p2(L.own.SP + i) = 5.0, lane.p2(L.own.KLAMIN + i) = 3.0;
  lane.rates();
  EXPECT_EQ(lane.DY, DY);
  EXPECT_EQ(lane.X, X);
  lane.p2(L.own.KLAMAX + 2) = 8.0;
  lane.rates();
  EXPECT_GT(lane.dy(3, O2), 0.0);
}

TEST(PureOxygenOwnLanes, Layouts) {
  const struct {
    const char* routine;
    int R;
    int NS;
    int64_t states, outputs, pureStart, A;
  } cases[] = {
      {"VITOX1A", 2, 12, 12 * kN + 1, 3 * kN, 5 + 3 * kN + 2, 5 + 7 * kN + 2},
      {"VITOXL2A", 0, 13, 13 * kN + 1, 3 * kN, 5 + 3 * kN, 5 + 7 * kN},
      {"VASAL25", 0, 13, 13 * kN + 1, 3 * kN, 5 + 3 * kN, 5 + 7 * kN},
      {"VOXID1", 0, 12, 12 * kN + 1, 3 * kN, 5 + 3 * kN, 5 + 7 * kN},
      {"VITOX3A", 1, 13, 13 * kN + 2, 4 * kN, 5 + 7 * kN + 1, 5 + 18 * kN + 1},
      {"VASAL23", 0, 13, 13 * kN + 2, 4 * kN, 5 + 7 * kN, 5 + 18 * kN},
      {"VITOXAS1", 1, 11, 11 * kN + 1, 2 * kN, 5 + 3 * kN + 1, 5 + 7 * kN + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.routine);
    const PureLane lane(c.routine, c.R);
    const auto& L = lane.L;
    EXPECT_EQ(L.own.NS, c.NS);
    EXPECT_EQ(L.own.states, c.states);
    EXPECT_EQ(L.own.wastage_integral(), c.states);
    EXPECT_EQ(L.own.outputs, c.outputs);
    EXPECT_EQ(lane.kind.own.generation == 3 ? L.block2[1] : L.KLAMIN2, c.pureStart);
    EXPECT_EQ(L.A, c.A);
    EXPECT_EQ(L.own.operations, c.A + 1);
  }
}

// The start check passes each lane as built and refuses each bad slice of its table.
TEST(PureOxygenOwnLanes, StartChecksRefuseEachBadSlice) {
  using Edit = void (*)(PureLane&, int64_t(&)[4]);
  const struct {
    const char* what;
    Edit edit;
  } bad[] = {
      {"no stage", [](PureLane& l, int64_t(&)[4]) { l.P1[0] = 0; }},
      {"withdrawal stage past N", [](PureLane& l, int64_t(&)[4]) { l.P1[3] = kN + 1; }},
      {"MLSS stage 0", [](PureLane& l, int64_t(&)[4]) { l.P1[4] = 0; }},
      {"ordinary TANK past N", [](PureLane& l, int64_t(&)[4]) { l.p1(l.L.own.TANK) = kN + 1; }},
      {"pure-oxygen TANK 0",
       [](PureLane& l, int64_t(&)[4]) {
         l.p2((l.kind.own.generation == 3 ? l.L.block2[11] : l.L.CNTTNK2) + 1) = 0;
       }},
      {"FROM 0", [](PureLane& l, int64_t(&)[4]) { l.p1(l.L.own.FROM) = 0; }},
      {"TO past N", [](PureLane& l, int64_t(&)[4]) { l.p1(l.L.own.TO) = kN + 1; }},
      {"short operations", [](PureLane&, int64_t(&n)[4]) { --n[1]; }},
      {"short states", [](PureLane&, int64_t(&n)[4]) { --n[2]; }},
      {"short outputs", [](PureLane&, int64_t(&n)[4]) { --n[3]; }},
  };
  std::vector<double> rc(211, 0.0);
  rc[6] = kBvs;
  for (const char* routine : {"VITOX1", "VITOXL2A", "VITOX3A", "VITOX5A", "VASAL21", "VASAL23A",
                              "VITOXAS1", "VOXID1", "VOXID3"}) {
    const bool ditch = pure_oxygen_own_kind(routine)->own.ditch;
    for (int k = -1; k < int(std::size(bad)); ++k) {
      if (ditch && k >= 0 &&
          (std::strcmp(bad[k].what, "FROM 0") == 0 || std::strcmp(bad[k].what, "TO past N") == 0))
        continue;
      SCOPED_TRACE(testing::Message() << routine << ": " << (k < 0 ? "as built" : bad[k].what));
      PureLane lane(routine, 1);
      int64_t n[4] = {int64_t(lane.P1.size()), int64_t(lane.P2.size()), int64_t(lane.Y.size()),
                      int64_t(lane.X.size())};
      if (k >= 0) bad[k].edit(lane, n);
      FlowsheetBlock fb;
      fb.nStreams = 5;
      fb.nParameters = int32_t(n[0]), fb.nOperations = int32_t(n[1]);
      fb.nStates = int32_t(n[2]), fb.nOutputs = int32_t(n[3]);
      fb.parameters = lane.P1.data(), fb.operations = lane.P2.data(), fb.streams = lane.S.data();
      fb.realControl = rc.data();
      EXPECT_EQ(pure_oxygen_own_fits(lane.kind, fb, ProcessRecord(lane.record)), k < 0);
    }
  }
}

}  // namespace
}  // namespace velda::engine
