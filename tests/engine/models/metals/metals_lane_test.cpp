// The metals lane (528) through K5404 on a stiff method: each metal conserved, dissolved
// plus sorbed plus its third form, the unreactive compounds passed on, no waste flow
// under wastage method 0, and the set-ups the start check refuses.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine_fixture.h"

namespace {

constexpr int kStages = 2, kStride = 38;
constexpr int kInd1 = 48;

std::vector<double> kinetics() {
  return {0.176776, 0.069314, 0.034105, 0.040047, 0.02465,  0.104982, 0.011785, 0.06934,  0.005892,
          0.06934,  0.003608, 0.109861, 0.005892, 0.069314, 0.005892, 0.069314, 0.102062, 0.040546,
          0.007216, -0.10986, 0.088388, 0.069314, 0.102062, 0.040546, 0.051031, 0.040546, 0.041666,
          0.0,      0.025,    0.0,      0.2,      0.2,      0.2,      0.5,      0.5,      0.5,
          0.5,      0.05,     0.05,     1.0,      4.0,      20.0,     4.0,      4.0,      0.01,
          0.2,      0.01,     0.01,     0.01,     0.34,     0.02,     0.01,     0.6,      0.1,
          0.8,      0.6,      0.63,     0.63,     0.24,     0.1,      0.1,      0.1,      0.0,
          0.2,      0.4,      0.07,     0.02,     0.01,     0.03,     0.02,     0.04,     0.0,
          0.01,     0.01,     0.01,     0.75,     0.75,     0.9,      3.45,     4.87};
}

struct Lane {
  std::vector<double> P, O, Y;
};

// Two aerated stages of 500 m3 at a fixed KLa of 4/h, fed 250 m3/h (inlet 1) and a
// return of 250 m3/h (inlet 2), no recycles; a dose of dose flow Qd at 500 g/m3 into
// the dosing stage.
Lane lane(double wasteMethod = 0.0, double doseStage = 0.0, double Qd = 0.0) {
  Lane l;
  l.P = {double(kStages), 1000.0, wasteMethod, 2.0, 2.0, 0.0, -1.0};
  l.P.insert(l.P.end(), {0.5, 0.5, 1, 0, 1, 0, 1, 2});  // FV, FF, FR, TANK
  const auto k = kinetics();
  l.P.insert(l.P.end(), k.begin(), k.end());
  l.O = {0, 0, 0, 5.0, 24.0, 24.0, 500.0, Qd, doseStage};
  l.O.insert(l.O.end(), {1, 1});   // METH: fixed KLa
  l.O.insert(l.O.end(), {4, 4});   // K
  l.O.insert(l.O.end(), 12, 0.0);  // TAU_I, KLAMAX, KLAMIN, SP1, SP2, SP3
  l.O.insert(l.O.end(), {0, 0, 0, 0, 0, 0});
  l.Y = {15.0};
  for (int i = 1; i <= kStages; ++i) {
    std::vector<double> c = {2, 2, 1, 2, 6, 3, 30, 1200, 60, 1500, 200, 40, 10, 90, 2800, 0, 0};
    c.resize(kStride, 0.0);
    l.Y.insert(l.Y.end(), c.begin(), c.end());
  }
  l.Y.push_back(0.0);
  return l;
}

EngineCase works(const Lane& l) {
  EngineCase w;
  w.add_streams(4);  // 1 feed, 2 return sludge, 3 outlet, 4 waste
  w.add_feed(1, 1, 250.0, 250.0);
  w.add_feed(2, 1, 250.0, 250.0);
  for (int f : {0, 1})
    for (int base : {0, 93}) {
      double* in = w.influent.data() + 186 * f + base;
      in[1] = 15.0;
      in[4] = 100.0, in[5] = 30.0, in[6] = 200.0, in[7] = 50.0, in[8] = f ? 3000.0 : 176.0,
      in[9] = 40.0, in[10] = 30.0, in[14] = 6.0;
      // Metal 1 dissolved, sorbed and third form; metal 2 dissolved; Ind13 no metal.
      in[kInd1 - 1] = 0.5, in[kInd1] = f ? 20.0 : 0.2, in[kInd1 + 1] = 0.1;
      in[kInd1 + 2] = 0.3, in[kInd1 + 11] = 1.0 + f;
    }
  w.streams[93 * 3] = 55.0;  // a stale flow on the waste outlet
  w.add_unit(528, {1, 2}, {3, 4}, l.P, l.O, l.Y, std::vector<double>(3 * kStages, 0.0));
  w.default_order();
  w.method() = 21;  // RADAU5: sorption onto the sludge is stiff
  w.rc(1) = 1e-11, w.rc(2) = 1e-11;
  w.rc(7) = 1.42, w.rc(8) = 1.48;
  return w;
}

double metal(const EngineCase& w, int s, int m) {
  const int e = kInd1 + 3 * (m - 1);
  return w.stream_value(s, e) + w.stream_value(s, e + 1) + w.stream_value(s, e + 2);
}

TEST(MetalsLaneFlowsheet, EachMetalIsConservedAndSorbsOntoTheSludge) {
  EngineCase w = works(lane());
  w.tEnd = 60.0;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  // Wastage method 0: no waste flow, the waste outlet cleared, the whole inflow leaves.
  EXPECT_EQ(w.stream_value(4, 1), 0.0);
  EXPECT_EQ(w.stream_value(4, kInd1), 0.0);
  EXPECT_DOUBLE_EQ(w.stream_value(3, 1), 500.0);
  // The totals of each metal move with the water only: at a steady state of transport
  // what enters leaves.
  for (int m : {1, 2}) {
    const double in = 250.0 * (metal(w, 1, m) + metal(w, 2, m));
    EXPECT_NEAR(500.0 * metal(w, 3, m), in, 1e-9 * in) << m;
  }
  EXPECT_NEAR(w.stream_value(3, kInd1 + 12), 1.5, 1e-9) << "Ind13 mixed, not reacted";
  // Dissolved metal sorbs onto the solids: most of metal 2 leaves sorbed.
  EXPECT_GT(w.stream_value(3, kInd1 + 4), 10.0 * w.stream_value(3, kInd1 + 3));
  EXPECT_EQ(w.stream_value(3, kInd1 + 5), 0.0) << "no third form of metal 2 arises";
}

TEST(MetalsLaneFlowsheet, DoseIntoStageTwoLeavesWithItsWater) {
  // 2 m3/h at 500 g/m3: 1000 g/h of metal hydroxide, which at steady transport leaves
  // the last stage with the 502 m3/h passed on; the outlet carries the dose water too.
  EngineCase w = works(lane(0.0, 2.0, 2.0));
  w.tEnd = 60.0;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_DOUBLE_EQ(w.stream_value(3, 1), 502.0);
  // Precipitation turns 3.45 of hydroxide into 4.87 of metal phosphate.
  const double meOH = w.stream_value(3, 27), meP = w.stream_value(3, 28);
  EXPECT_GT(meP, 0.0);
  EXPECT_NEAR(502.0 * (meOH + 3.45 / 4.87 * meP), 1000.0, 1e-9 * 1000.0);
}

TEST(MetalsLaneStartChecks, BadSetUpsAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    Lane l;
  };
  std::vector<Case> cases;
  cases.push_back({"dosing stage beyond the lane", lane(0.0, 3.0, 2.0)});
  cases.push_back({"negative dosing stage", lane(0.0, -1.0, 2.0)});
  Lane noStages = lane();
  noStages.P[0] = 0.0;
  cases.push_back({"no stages", noStages});
  Lane shortStates = lane();
  shortStates.Y.pop_back();
  cases.push_back({"a state short", shortStates});
  Lane shortKinetics = lane();
  shortKinetics.P.pop_back();
  cases.push_back({"79 kinetic values", shortKinetics});
  Lane wasteStage = lane(1.0);
  wasteStage.P[3] = 3.0;
  cases.push_back({"wastage stage beyond the lane", wasteStage});
  for (const Case& c : cases) {
    EngineCase w = works(c.l);
    const std::vector<double> streams = w.streams, states = w.states;
    w.call();
    EXPECT_EQ(w.status(), 3) << c.what;
    EXPECT_EQ(w.streams, streams) << c.what;
    EXPECT_EQ(w.states, states) << c.what;
  }
}

}  // namespace
