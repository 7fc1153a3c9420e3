// The routines of the balancing tank, the wet well and the pipeline called directly:
// stream 1 the inflow, streams 2 and 3 the outlets.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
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
  // The pump slows to what comes in over its last 0.01 h of draw above Vmin and joins
  // its rate over a hundredth of it; in mode 2 it is off below 0.99 Vmin and the
  // overflow comes in over the last hundredth of Vmax.
  const Case cases[] = {
      {0, 3.0, 7.0, 5.0, 7.0, -1},             // mode 0 passes the inflow
      {1, Vmin, 3.0, 5.0, 3.0, -1},            // at the lower volume: the inflow
      {1, Vmin + 0.01, 3.0, 5.0, 4.0, -1},     // 0.01 m3 above it: 3 + 0.01 / 0.01 h
      {1, Vmin + 0.5, 3.0, 5.0, 5.0, -1},      // well above it: the full pump rate
      {1, Vmin - 0.03, 3.0, 5.0, 0.0, -1},     // 0.01 h of the inflow below it: none
      {1, 80.0, 3.0, 5.0, 5.0, -1},            // no overflow in mode 1
      {2, 0.99 * Vmin, 30.0, 5.0, 0.0, 0.0},   // off at the restart level
      {2, 0.995 * Vmin, 30.0, 5.0, 2.5, 0.0},  // half on, drawing 30 - 0.05 / 0.01 h
      {2, Vmin, 3.0, 5.0, 3.0, 0.0},
      {2, Vmax, 8.0, 5.0, 5.0, 3.0},  // spills what the pump cannot take
      {2, 0.995 * Vmax, 8.0, 5.0, 5.0, 1.5},
      {2, 0.99 * Vmax, 8.0, 5.0, 5.0, 0.0},
      {2, Vmax, 4.0, 5.0, 5.0, 0.0},  // the pump takes it all
  };
  for (const Case& c : cases) {
    StreamTable s(3);
    s.set(1, c.Qin, 12.0, 7.5);
    s.mark(3, 9.0);
    const std::vector<double> P{c.mode, Vmax, Vmin}, U{c.Qp}, Y = tank_states(c.V);
    std::vector<double> O{0.0};
    BALANCE1S(s.data(), Unit({1}, {2, 3}).pr(), P.data(), U.data(), Y.data(), O.data());
    EXPECT_NEAR(s(2, 1), c.Q1, 1e-12) << "mode " << c.mode << ", V " << c.V;
    if (c.Q2 < 0) EXPECT_EQ(s(3, 1), 9.0) << "outlet 2 not touched in mode " << c.mode;
    else EXPECT_NEAR(s(3, 1), c.Q2, 1e-12) << "mode 2, V " << c.V;
    if (c.Q2 == 0.0) {
      EXPECT_EQ(s(3, 2), 0.0) << "an outlet without flow is cleared whole";
    }
    EXPECT_EQ(O[0], c.mode == 0 ? Vmax : c.V);  // the working volume
  }
}

TEST(BalancingTank, OutletsCarryTheTankInItsMixedShare) {
  // 3.6 m3/h in: the tank is mixed from 0.036 m3 (0.01 h of inflow) on; at half that it
  // follows the mixed law in the share 0.5, at 0 not at all.
  const std::vector<double> P{1.0, 50.0, 0.0}, U{1.0};
  std::vector<double> O{20.0};  // a larger volume seen before
  const double Qin = 3.6;
  for (const auto [V, m] : {std::pair{0.036, 1.0}, std::pair{0.018, 0.5}, std::pair{0.0, 0.0}}) {
    StreamTable s(3);
    s.set(1, Qin, 12.0, 7.5);
    s.mark(2, 9.0);
    const std::vector<double> Y = tank_states(V);
    BALANCE1S(s.data(), Unit({1}, {2}).pr(), P.data(), U.data(), Y.data(), O.data());
    ASSERT_DOUBLE_EQ(s(2, 1), 1.0);  // an empty tank passes its inflow to the pump
    EXPECT_DOUBLE_EQ(s(2, 2), m * 15.0 + (1.0 - m) * 12.0) << V;
    EXPECT_EQ(s(2, 3), 7.5);
    for (int e = 4; e <= 26; ++e)
      EXPECT_NEAR(s(2, e), m * Y[e - 1] + (1.0 - m) * s(1, e), 1e-12) << e;
    // What the model keeps no state for passes straight through with the water, but
    // for the digestion components.
    for (int e = 27; e <= 93; ++e) EXPECT_EQ(s(2, e), e >= 68 ? 0.0 : s(1, e)) << e;

    std::vector<double> DY(26, -1.0);
    s(2, 1) = 1.0;
    BALANCE1(s.data(), Unit({1}, {2}).pr(), P.data(), Y.data(), DY.data());
    EXPECT_DOUBLE_EQ(DY[0], Qin - 1.0);
    const double D = V > 0.0 ? m * Qin / V : 0.0;  // 100 /h, never more than 112.5
    EXPECT_NEAR(DY[1], D * (12.0 - 15.0), 1e-9) << V;
    EXPECT_NEAR(DY[2], m - D * 2.0, 1e-9) << V;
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

// At the start of a leg a tank pumped down to a millionth of its pump's last 0.01 h of
// draw (900 m3/h: 9e-6 m3) or below starts its age again: what the integration leaves of
// that last draw (0, a subnormal, a rounding above) is no water of its own, and every
// method starts the next leg from the same age. Only the age: the volume and contents
// stay. A tank of mode 0 works at its fixed volume: its age starts again only at 0.
TEST(BalancingTank, ALegStartsTheAgeOfATankItsPumpHasEmptiedAgain) {
  struct Case {
    double mode, V;
    bool emptied;
  };
  const Case cases[] = {
      {1, 0.0, true},     {2, -1e-12, true}, {2, 4e-322, true},  {2, 4.5e-6, true}, {1, 9e-6, true},
      {2, 1.8e-5, false}, {1, 37.0, false},  {0, 4.5e-6, false}, {0, 0.0, true},
  };
  for (const Case& c : cases) {
    const std::vector<double> P{c.mode, 400.0, 0.0}, U{900.0};
    std::vector<double> Y = tank_states(c.V);
    const std::vector<double> before = Y;
    reset_emptied_balancing_tank(P.data(), U.data(), Y.data());
    for (std::size_t i = 0; i < Y.size(); ++i)
      EXPECT_EQ(Y[i], i == 2 && c.emptied ? 0.0 : before[i])
          << "mode " << c.mode << ", V " << c.V << ", state " << i + 1;
  }
}

// The rates just below and just above each level the tank's volume crosses (the lower
// volume a pump draws down to, the restart level, the upper volume it spills at, the
// start and end of the mixed share) differ by no more than their slope over the gap:
// no law switches at a level.
TEST(BalancingTank, RatesAreContinuousAcrossEveryLevel) {
  const double Vmax = 50.0, Vmin = 10.0, Qp = 5.0;
  struct Case {
    double mode, level, Qin;
  };
  const Case cases[] = {
      {1, Vmin, 3.0},         {1, Vmin + 0.02, 3.0}, {2, Vmin, 30.0},
      {2, 0.99 * Vmin, 30.0}, {2, 0.99 * Vmax, 8.0}, {2, Vmax, 8.0},
      {1, 3.6 / 3600.0, 3.6}, {1, 0.036, 3.6},       {0, 0.0, 3.0},
  };
  const auto rates = [&](const Case& c, double V) {
    StreamTable s(3);
    s.set(1, c.Qin, 12.0, 7.5);
    const std::vector<double> P{c.mode, Vmax, c.level < 1.0 ? 0.0 : Vmin}, U{Qp};
    const std::vector<double> Y = tank_states(V);
    std::vector<double> O{0.0}, DY(26);
    BALANCE1S(s.data(), Unit({1}, {2, 3}).pr(), P.data(), U.data(), Y.data(), O.data());
    BALANCE1(s.data(), Unit({1}, {2, 3}).pr(), P.data(), Y.data(), DY.data());
    return DY;
  };
  const double eps = 1e-9;
  for (const Case& c : cases) {
    const double V = c.mode == 0.0 ? 20.0 : c.level;
    const std::vector<double> below = rates(c, V - eps), above = rates(c, V + eps);
    for (size_t i = 0; i < below.size(); ++i) {
      // The steepest law here: the dilution Qin / V of the mixed share, 1e5 /h per m3.
      const double slope = 1e6 * (1.0 + std::fabs(below[i]));
      EXPECT_LE(std::fabs(above[i] - below[i]), slope * 2.0 * eps)
          << "mode " << c.mode << ", level " << c.level << ", state " << i + 1;
    }
  }
}

TEST(WetWell, PumpsAnswerToTheLevelOfTheStateTheTimeLoopHolds) {
  // Pump 1 starts above 50 and runs down to 20 at 30 m3/h, each level coming on over a
  // hundredth of the 30 m3 between them (0.3 m3) above it; pump 2 never runs. Between
  // two stops of the time loop a pump's state is held in its slots: the output pass
  // only reads it, the stop changes it.
  const std::vector<double> U{50.0, 30.0, 20.0, 1e9, 0.0, 1e9};
  const double T = 10.0;
  struct Case {
    const char* what;
    double V;
    bool running;  // as the last stop left it
    double flow;   // in that state
    bool runsAfterStop;
  };
  const Case cases[] = {
      {"running, between the levels", 30.0, true, 30.0, true},
      {"stopped, between the levels", 30.0, false, 0.0, false},
      {"stopped, at the start volume", 50.0, false, 0.0, true},
      {"stopped, half through the start band", 50.15, false, 15.0, true},
      {"running, at the top of the stop band", 20.3, true, 30.0, false},
      {"running, half through the stop band", 20.15, true, 15.0, false},
      {"running, above the stop band", 20.31, true, 30.0, true},
  };
  for (const Case& c : cases) {
    StreamTable s(2);
    s.set(1, 10.0, 12.0, 7.5);
    s.mark(2, 9.0);
    std::vector<double> Y(25, 3.0);
    Y[23] = c.V;
    Y[24] = 16.0;
    std::vector<double> O = c.running ? std::vector<double>{9.5, 9.0, 0.0, 1.0}
                                      : std::vector<double>{8.5, 9.0, 0.0, 1.0};
    const std::vector<double> before = O;
    WETW1S(s.data(), Unit({1}, {2}).pr(), U.data(), Y.data(), O.data());
    EXPECT_NEAR(s(2, 1), c.flow, 1e-9) << c.what;
    EXPECT_EQ(O, before) << c.what << ": the output pass writes no state";
    if (c.flow > 0.0) {
      EXPECT_EQ(s(2, 2), 16.0);
      EXPECT_EQ(s(2, 26), 3.0);
      // The pH and the elements beyond the 23 components pass straight through, but for
      // the digestion components.
      EXPECT_EQ(s(2, 3), 7.5);
      for (int e = 27; e <= 93; ++e) EXPECT_EQ(s(2, e), e >= 68 ? 0.0 : s(1, e)) << e;
    } else {
      EXPECT_EQ(s(2, 1), 0.0) << c.what;
      EXPECT_EQ(s(2, 3), 0.0) << c.what;
    }
    WETW1P(T, U.data(), Y.data(), O.data());
    EXPECT_EQ(O[1] <= O[0], c.runsAfterStop) << c.what;
    if (c.runsAfterStop != c.running) {
      EXPECT_EQ(c.runsAfterStop ? O[0] : O[1], T) << c.what << ": the time of the change";
    } else {
      EXPECT_EQ(O, before) << c.what << ": a pump that keeps its state keeps its slots";
    }
  }

  // The next stop: the middle of the band of the level ahead at the well's present rise.
  StreamTable s(2);
  s.set(1, 10.0, 12.0, 7.5);
  std::vector<double> Y(25, 3.0);
  Y[23] = 40.0;
  const std::vector<double> stopped{8.5, 9.0, 0.0, 1.0}, running{9.5, 9.0, 0.0, 1.0};
  EXPECT_NEAR(WETW1_NEXT(T, s.data(), Unit({1}, {2}).pr(), U.data(), Y.data(), stopped.data()),
              T + (50.15 - 40.0) / 10.0, 1e-12);
  EXPECT_NEAR(WETW1_NEXT(T, s.data(), Unit({1}, {2}).pr(), U.data(), Y.data(), running.data()),
              T + (40.0 - 20.15) / 20.0, 1e-12);
  s(1, 1) = 40.0;  // rising while it runs: no level ahead
  EXPECT_EQ(WETW1_NEXT(T, s.data(), Unit({1}, {2}).pr(), U.data(), Y.data(), running.data()),
            std::numeric_limits<double>::infinity());

  // Both pumps above their start volumes add their rates; a running pump of rate 0
  // alone leaves the outlet cleared.
  for (double rate1 : {30.0, 0.0}) {
    const std::vector<double> both{50.0, rate1, 20.0, 40.0, rate1 == 0.0 ? 0.0 : 12.0, 10.0};
    StreamTable t(2);
    std::vector<double> Yb(25, 3.0);
    Yb[23] = 60.0;
    std::vector<double> O{0.0, 0.0, 0.0, 0.0};
    WETW1S(t.data(), Unit({1}, {2}).pr(), both.data(), Yb.data(), O.data());
    EXPECT_EQ(t(2, 1), rate1 == 0.0 ? 0.0 : 42.0);
  }
}

// 3.6 m3/h in: the well is mixed from 0.036 m3 (0.01 h of inflow) on, in the share 0.5
// at half that, not at all when empty; the rates are continuous where a well that came
// to be mixed at one second of inflow (0.001 m3) had them jump from 0 to 3,600 /h.
TEST(WetWell, RatesFollowTheMixedShareOfAnEmptyingWell) {
  const double Qin = 3.6;
  const auto rates = [&](double V) {
    StreamTable s(2);
    s.set(1, Qin, 12.0, 7.5);
    s(2, 1) = 1.5;
    std::vector<double> Y(46, 1.0);
    Y[44] = V;
    Y[45] = 15.0;
    std::vector<double> DY(46, -1.0);
    WETW2(s.data(), Unit({1}, {2}).pr(), Y.data(), DY.data());
    EXPECT_DOUBLE_EQ(DY[44], Qin - 1.5);
    return std::pair{DY, s(1, 47)};
  };
  for (const auto [V, m] : {std::pair{0.036, 1.0}, std::pair{0.018, 0.5}, std::pair{0.0, 0.0}}) {
    const auto [DY, c47] = rates(V);
    const double D = V > 0.0 ? m * Qin / V : 0.0;
    EXPECT_NEAR(DY[45], D * (12.0 - 15.0), 1e-9) << V;
    EXPECT_NEAR(DY[43], D * (c47 - 1.0), 1e-9) << V;
  }
  const double eps = 1e-9;
  for (double level : {0.001, 0.036}) {
    const auto below = rates(level - eps).first, above = rates(level + eps).first;
    for (size_t i = 0; i < below.size(); ++i)
      EXPECT_LE(std::fabs(above[i] - below[i]), 1e6 * (1.0 + std::fabs(below[i])) * 2.0 * eps)
          << "level " << level << ", state " << i + 1;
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
