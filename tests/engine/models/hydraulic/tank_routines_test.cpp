// The routines of the balancing tank, the wet well and the pipeline called directly:
// stream 1 the inflow, streams 2 and 3 the outlets.

#include <gtest/gtest.h>

#include <vector>

#include "hydraulic_fixture.h"
#include "models/hydraulic/balancing_tanks.h"
#include "models/hydraulic/pipelines.h"
#include "models/hydraulic/wet_wells.h"

namespace {

using namespace velda::engine;
using hydraulic_test::StreamTable;
using hydraulic_test::Unit;

// A model-1 balancing tank: volume V, temperature 15, age 2, component i = 100 + i.
std::vector<double> tank_states(double V) {
  std::vector<double> y(26);
  y[0] = V;
  y[1] = 15.0;
  y[2] = 2.0;
  for (int i = 1; i <= 23; ++i) y[2 + i] = 100.0 + i;
  return y;
}

TEST(BalancingTank, OutletFlowsFollowModeAndVolume) {
  const double Vmax = 50.0, Vmin = 10.0;
  struct Case {
    double mode, V, Qin, Qp, Q1, Q2;
  };
  const Case cases[] = {
      {0, 3.0, 7.0, 5.0, 7.0, -1},           // mode 0 passes the inflow
      {1, Vmin, 3.0, 5.0, 3.0, -1},          // at the lower volume: at most the inflow
      {1, Vmin + 1e-9, 3.0, 5.0, 5.0, -1},   // above it: the full pump rate
      {1, 80.0, 3.0, 5.0, 5.0, -1},          // no overflow in mode 1
      {2, 0.99 * Vmin, 3.0, 5.0, 3.0, 0.0},  // restart level
      {2, 0.99 * Vmin - 1e-9, 3.0, 5.0, 0.0, 0.0},
      {2, Vmax, 8.0, 5.0, 5.0, 3.0},  // spills what the pump cannot take
      {2, Vmax - 1e-9, 8.0, 5.0, 5.0, 0.0},
      {2, Vmax, 4.0, 5.0, 5.0, 0.0},  // the pump takes it all
  };
  for (const Case& c : cases) {
    StreamTable s(3);
    s.set(1, c.Qin, 12.0, 7.5);
    s.mark(3, 9.0);
    const std::vector<double> P{c.mode, Vmax, Vmin}, U{c.Qp}, Y = tank_states(c.V);
    std::vector<double> O{0.0};
    BALANCE1S(s.data(), Unit({1}, {2, 3}).pr(), P.data(), U.data(), Y.data(), O.data());
    EXPECT_DOUBLE_EQ(s(2, 1), c.Q1) << "mode " << c.mode << ", V " << c.V;
    if (c.Q2 < 0) EXPECT_EQ(s(3, 1), 9.0) << "outlet 2 not touched in mode " << c.mode;
    else EXPECT_DOUBLE_EQ(s(3, 1), c.Q2) << "mode 2, V " << c.V;
    if (c.Q2 == 0.0) {
      EXPECT_EQ(s(3, 2), 0.0) << "an outlet without flow is cleared whole";
    }
    EXPECT_EQ(O[0], c.mode == 0 ? Vmax : c.V);  // the working volume
  }
}

TEST(BalancingTank, OutletsCarryTheTankUnlessItHoldsLessThanASecondOfInflow) {
  const std::vector<double> P{1.0, 50.0, 0.0}, U{1.0};
  std::vector<double> O{20.0};  // a larger volume seen before
  for (double Qin : {3.6, 3.6000001}) {
    StreamTable s(3);
    s.set(1, Qin, 12.0, 7.5);
    s.mark(2, 9.0);
    const std::vector<double> Y = tank_states(0.001);
    BALANCE1S(s.data(), Unit({1}, {2}).pr(), P.data(), U.data(), Y.data(), O.data());
    const bool mixed = Qin <= 3.6;
    EXPECT_EQ(s(2, 2), mixed ? 15.0 : 12.0) << Qin;
    EXPECT_EQ(s(2, 3), 7.5);
    for (int e = 4; e <= 26; ++e) EXPECT_EQ(s(2, e), mixed ? Y[e - 1] : s(1, e)) << e;
    // What the model keeps no state for passes straight through with the water, but
    // for the digestion components.
    for (int e = 27; e <= 93; ++e) EXPECT_EQ(s(2, e), e >= 68 ? 0.0 : s(1, e)) << e;

    std::vector<double> DY(26, -1.0);
    s(2, 1) = 1.0;
    BALANCE1(s.data(), Unit({1}, {2}).pr(), P.data(), Y.data(), DY.data());
    EXPECT_DOUBLE_EQ(DY[0], Qin - 1.0);
    if (mixed) {
      EXPECT_DOUBLE_EQ(DY[1], 3600.0 * (12.0 - 15.0));
      EXPECT_NE(DY[10], 0.0);
    } else {
      for (int i = 1; i < 26; ++i) EXPECT_EQ(DY[i], 0.0) << "state " << i + 1;
    }
  }
  EXPECT_EQ(O[0], 20.0);  // a running maximum

  // A model-3 tank carries the 64 components of elements 4 to 67; the rest pass on.
  std::vector<double> Y3(67, 4.0);
  Y3[0] = 10.0;
  StreamTable s(3);
  s.set(1, 1.0, 12.0, 7.5);
  s.mark(2, 9.0);
  BALANCE3S(s.data(), Unit({1}, {2}).pr(), P.data(), U.data(), Y3.data(), O.data());
  EXPECT_EQ(s(2, 67), 4.0);
  EXPECT_EQ(s(2, 68), 0.0);  // a digestion component
}

TEST(BalancingTank, RatesOfAMixedTank) {
  StreamTable s(3);
  s.set(1, 3.0, 12.0, 7.5);
  s(2, 1) = 5.0;  // as the output routine left them
  s(3, 1) = 1.0;
  const std::vector<double> Y = tank_states(20.0);
  struct Case {
    double mode, dV, D;
  };
  // Mode 2 draws both outlets; mode 0 works at the fixed volume 50 whatever state 1 holds.
  for (const Case c :
       {Case{1, -2.0, 3.0 / 20.0}, Case{2, -3.0, 3.0 / 20.0}, Case{0, -2.0, 3.0 / 50.0}}) {
    const std::vector<double> P{c.mode, 50.0, 5.0};
    std::vector<double> DY(26);
    BALANCE1(s.data(), Unit({1}, {2, 3}).pr(), P.data(), Y.data(), DY.data());
    EXPECT_DOUBLE_EQ(DY[0], c.dV) << c.mode;
    EXPECT_DOUBLE_EQ(DY[1], c.D * (12.0 - 15.0));
    EXPECT_DOUBLE_EQ(DY[2], 1.0 - c.D * 2.0);
    for (int i = 1; i <= 23; ++i) EXPECT_DOUBLE_EQ(DY[2 + i], c.D * (s(1, 3 + i) - Y[2 + i]));
  }
}

TEST(WetWell, PumpsSwitchAtTheirVolumesAndRememberTheirState) {
  // Pump 1 starts above 50 and runs down to 20 at 30 m3/h; pump 2 never runs.
  const std::vector<double> U{50.0, 30.0, 20.0, 1e9, 0.0, 1e9};
  const double t = 10.0;
  struct Case {
    const char* what;
    double V, lastRunning, lastStopped;
    bool runs;
  };
  const Case cases[] = {
      {"seeded running, between the levels", 30.0, 9.5, 9.0, true},
      {"seeded stopped, between the levels", 30.0, 8.5, 9.0, false},
      {"stopped, at the start volume", 50.0, 8.5, 9.0, false},
      {"stopped, above the start volume", 50.001, 8.5, 9.0, true},
      {"running, at the stop volume", 20.0, 9.5, 9.0, false},
      {"running time after t, between the levels", 30.0, 12.0, 9.0, false},
      {"running time after t, above the start volume", 51.0, 12.0, 9.0, true},
  };
  for (const Case& c : cases) {
    StreamTable s(2);
    s.set(1, 10.0, 12.0, 7.5);
    s.mark(2, 9.0);
    std::vector<double> Y(25, 3.0);
    Y[23] = c.V;
    Y[24] = 16.0;
    std::vector<double> O{c.lastRunning, c.lastStopped, 0.0, 0.0};
    WETW1S(t, s.data(), Unit({1}, {2}).pr(), U.data(), Y.data(), O.data());
    if (c.runs) {
      EXPECT_EQ(s(2, 1), 30.0) << c.what;
      EXPECT_EQ(O[0], t) << c.what;
      EXPECT_EQ(O[1], c.lastStopped) << c.what;
      EXPECT_EQ(s(2, 2), 16.0);
      EXPECT_EQ(s(2, 26), 3.0);
      // The pH and the elements beyond the 23 components pass straight through, but for
      // the digestion components.
      EXPECT_EQ(s(2, 3), 7.5);
      for (int e = 27; e <= 93; ++e) EXPECT_EQ(s(2, e), e >= 68 ? 0.0 : s(1, e)) << e;
    } else {
      EXPECT_EQ(s(2, 1), 0.0) << c.what;
      EXPECT_EQ(s(2, 3), 0.0) << c.what;
      EXPECT_EQ(O[0], c.lastRunning) << c.what;
      EXPECT_EQ(O[1], t) << c.what;
    }
    EXPECT_EQ(O[3], t);  // pump 2 found stopped
  }

  // Both pumps above their start volumes add their rates; a running pump of rate 0
  // alone leaves the outlet cleared.
  for (double rate1 : {30.0, 0.0}) {
    const std::vector<double> both{50.0, rate1, 20.0, 40.0, rate1 == 0.0 ? 0.0 : 12.0, 10.0};
    StreamTable s(2);
    std::vector<double> Y(25, 3.0);
    Y[23] = 60.0;
    std::vector<double> O{0.0, 0.0, 0.0, 0.0};
    WETW1S(t, s.data(), Unit({1}, {2}).pr(), both.data(), Y.data(), O.data());
    EXPECT_EQ(s(2, 1), rate1 == 0.0 ? 0.0 : 42.0);
  }
}

TEST(WetWell, RatesFreezeInAWellThatHoldsLessThanASecondOfInflow) {
  for (double Qin : {3.6, 3.6000001}) {
    StreamTable s(2);
    s.set(1, Qin, 12.0, 7.5);
    s(2, 1) = 1.5;
    std::vector<double> Y(46, 1.0);
    Y[44] = 0.001;
    Y[45] = 15.0;
    std::vector<double> DY(46, -1.0);
    WETW2(s.data(), Unit({1}, {2}).pr(), Y.data(), DY.data());
    EXPECT_DOUBLE_EQ(DY[44], Qin - 1.5);
    const double D = Qin <= 3.6 ? Qin / 0.001 : 0.0;
    EXPECT_DOUBLE_EQ(DY[45], D * (12.0 - 15.0)) << Qin;
    EXPECT_DOUBLE_EQ(DY[43], D * (s(1, 47) - 1.0)) << Qin;
  }
}

TEST(Pipeline, SectionsPassTheirContentsDownstream) {
  // Two sections of 5 m3 at 2 m3/h: section 1 at 10 °C with components 1, section 2
  // at 20 °C with components 2.
  std::vector<double> Y(48);
  for (int i = 0; i < 24; ++i) Y[i] = i == 0 ? 10.0 : 1.0;
  for (int i = 24; i < 48; ++i) Y[i] = i == 24 ? 20.0 : 2.0;
  const std::vector<double> P{2.0, 10.0};
  for (double Q : {2.0, 0.0}) {
    StreamTable s(2);
    s.set(1, Q, 30.0, 6.5);
    std::vector<double> DY(48, -1.0);
    TDL3(Unit({1}, {2}).pr(), s.data(), P.data(), Y.data(), DY.data());
    const double r = Q / 5.0;
    EXPECT_DOUBLE_EQ(DY[0], r * (30.0 - 10.0));
    EXPECT_DOUBLE_EQ(DY[5], r * (s(1, 8) - 1.0));
    EXPECT_DOUBLE_EQ(DY[24], r * (10.0 - 20.0));
    EXPECT_DOUBLE_EQ(DY[47], r * (1.0 - 2.0));
  }

  StreamTable s(2);
  s.set(1, 2.0, 30.0, 6.5);
  s.mark(2, 9.0);
  TDL3S(Unit({1}, {2}).pr(), s.data(), P.data(), Y.data());
  EXPECT_EQ(s(2, 1), 2.0);
  EXPECT_EQ(s(2, 2), 20.0);
  EXPECT_EQ(s(2, 3), 6.5);
  EXPECT_EQ(s(2, 26), 2.0);
  EXPECT_EQ(s(2, 27), 9.0);
}

}  // namespace
