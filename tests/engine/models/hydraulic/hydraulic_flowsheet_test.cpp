// Flowsheets of hydraulic units run through the engine call, checked against mass
// balances and against the solutions of the tank equations worked by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "evaluation_call.h"

#include "common/model_descriptor.h"
#include "common/unit_memory.h"

namespace {

constexpr int kRecord = 93;

// A feed held for the whole call (kind 2) with flow Q, temperature 12, pH 7.2 and
// element e = first + (e - 4) for the components.
void add_held_feed(EngineCase& w, int stream, double Q, double first) {
  const auto start = w.influent.size();
  w.add_feed(stream, 2, Q, Q);
  w.influent[start + 2] = 7.2;
  for (int e = 4; e <= kRecord; ++e) w.influent[start + e - 1] = first + (e - 4);
}

double feed_value(const EngineCase& w, int feed, int element) {
  return w.influent[186 * (feed - 1) + element - 1];
}

// Calls of length dt from the current time up to t, with the last call ending at t.
void run_to(EngineCase& w, double t, double dt = 0.5) {
  while (w.tStart < t - 1e-12) {
    w.tEnd = std::min(w.tStart + dt, t);
    w.call();
    ASSERT_EQ(w.status(), -2) << "call ending at " << w.tEnd;
  }
}

// Tolerances that the smooth stretches meet closely, and that a switching pump or
// overflow (a jump in a derivative) still meets at the smallest step.
void accurate(EngineCase& w, double tol, double maxStep = 0.0) {
  w.rc(1) = tol;
  w.rc(2) = tol;
  w.rc(5) = maxStep;
}

TEST(HydraulicFlowsheet, SplittersAndAMixerConserveFlowAndLoad) {
  // Feed 1 -> two-way divider 0.3/0.7 -> streams 2 and 3; stream 3 -> separator with a
  // flow fraction 0.4 and component fractions from 0.05 to 0.95 -> streams 5 and 6;
  // three-inlet mixer of 2, 5 and 6 -> stream 4, which must be the feed again.
  EngineCase w;
  w.add_streams(6);
  add_held_feed(w, 1, 120.0, 10.0);
  w.add_unit(10001, {1}, {2, 3}, {}, {0.3, 0.7}, {}, {});
  std::vector<double> fractions{0.4};
  for (int k = 1; k <= 44; ++k) fractions.push_back(0.05 + 0.9 * (k - 1) / 43.0);
  w.add_unit(10701, {3}, {5, 6}, fractions, {}, {}, {});
  w.add_unit(10501, {2, 5, 6}, {4}, {}, {}, {}, {});
  w.call();
  ASSERT_EQ(w.status(), -2);

  const double Q = 120.0;
  EXPECT_DOUBLE_EQ(w.stream_value(2, 1) + w.stream_value(5, 1) + w.stream_value(6, 1), Q);
  EXPECT_DOUBLE_EQ(w.stream_value(4, 1), Q);
  EXPECT_DOUBLE_EQ(w.stream_value(4, 2), 12.0);
  EXPECT_NEAR(w.stream_value(4, 3), 7.2, 1e-12);
  for (int e = 4; e <= kRecord; ++e) {
    const double load = Q * feed_value(w, 1, e);
    const double split = w.stream_value(2, 1) * w.stream_value(2, e) +
                         w.stream_value(5, 1) * w.stream_value(5, e) +
                         w.stream_value(6, 1) * w.stream_value(6, e);
    EXPECT_NEAR(split, load, 1e-13 * load) << "element " << e;
    EXPECT_NEAR(w.stream_value(4, 1) * w.stream_value(4, e), load, 1e-13 * load) << "element " << e;
  }
  // The separator really separated: its two outlets differ in concentration.
  EXPECT_GT(w.stream_value(5, 47), 2.0 * w.stream_value(6, 47));
}

// A return that keeps nearly all it carries: a divider sends 0.999 of what a mixer
// brings it back to the mixer, so that the mixer carries the feed 1,000 times over and
// the return 999 times (Q / (1 - r)), and the loop moves by 0.999 a pass. From a start
// with nothing in the loop the passes settle it there, by extrapolation; once they left
// a loop moving by more than 0.99 a pass to its passes alone, which brought the mixer to
// 120 times the feed.
TEST(HydraulicFlowsheet, AReturnThatKeepsNearlyAllItCarriesSettles) {
  for (const double r : {0.9, 0.999, 0.99999}) {
    SCOPED_TRACE(r);
    EngineCase w;
    w.add_streams(4);
    add_held_feed(w, 1, 2.0, 10.0);
    w.add_unit(10401, {1, 3}, {2}, {}, {}, {}, {});
    w.add_unit(10001, {2}, {4, 3}, {}, {1.0 - r, r}, {}, {});
    w.call();
    ASSERT_EQ(w.status(), -2);
    const double Q = 2.0 / (1.0 - r);
    EXPECT_NEAR(w.stream_value(2, 1), Q, 1e-9 * Q);
    EXPECT_NEAR(w.stream_value(3, 1), r * Q, 1e-9 * Q);
    EXPECT_NEAR(w.stream_value(4, 1), 2.0, 1e-9 * Q);
    EXPECT_NEAR(w.stream_value(4, 4), 10.0, 1e-9);
  }
}

// A model-1 balancing tank fed 2 or 8 m3/h of a feed whose component 1 is 50, starting
// at 20 m3 with component 1 at 10, temperature 20 and age 0.
EngineCase balancing_works(double mode, double Qin, double Vmax, double Vmin, double Qp) {
  EngineCase w;
  w.add_streams(3);
  add_held_feed(w, 1, Qin, 50.0);
  std::vector<double> y(26, 0.0);
  y[0] = 20.0;
  y[1] = 20.0;
  y[3] = 10.0;
  w.add_unit(1101, {1}, {2, 3}, {mode, Vmax, Vmin}, {Qp}, y, {0.0});
  accurate(w, 1e-7);
  return w;
}

TEST(HydraulicFlowsheet, BalancingTankDrawsDownToItsLowerVolume) {
  // Pump 5 m3/h against an inflow of 2: V = 20 - 3t until it reaches 10 at t = 10/3,
  // then the pump passes the inflow. While the volume falls, dc/dt = 2 (50 - c) / V
  // gives 50 - c = 40 (V/20)^(2/3), and dA/dt = 1 - 2A/V gives A = 20 (u^(2/3) - u)
  // with u = V/20.
  EngineCase w = balancing_works(1.0, 2.0, 100.0, 10.0, 5.0);
  run_to(w, 2.0);
  const double u = 14.0 / 20.0;
  EXPECT_NEAR(w.states[0], 14.0, 1e-6);
  EXPECT_NEAR(w.states[3], 50.0 - 40.0 * std::pow(u, 2.0 / 3.0), 1e-4);  // 18.465
  EXPECT_NEAR(w.states[2], 20.0 * (std::pow(u, 2.0 / 3.0) - u), 1e-4);   // 1.7674
  EXPECT_NEAR(w.states[1], 12.0 + 8.0 * std::pow(u, 2.0 / 3.0), 1e-4);
  EXPECT_DOUBLE_EQ(w.stream_value(2, 1), 5.0);
  EXPECT_DOUBLE_EQ(w.stream_value(2, 4), w.states[3]);
  EXPECT_EQ(w.stream_value(3, 1), 0.0);  // mode 1 has no overflow

  // At the lower volume the pump passes the inflow, the volume's error magnified by the
  // 100 /h of its last draw.
  run_to(w, 5.0);
  EXPECT_NEAR(w.states[0], 10.0, 1e-3);
  EXPECT_NEAR(w.stream_value(2, 1), 2.0, 1e-3);
  EXPECT_EQ(w.outputs[0], 20.0);  // the largest volume seen
}

TEST(HydraulicFlowsheet, BalancingTankFillsAndThenOverflows) {
  // Inflow 8 against a pump of 5: V = 20 + 3t up to 30 at t = 10/3, then 3 m3/h
  // spill. While it fills, 50 - c = 40 (V/20)^(-8/3).
  EngineCase w = balancing_works(2.0, 8.0, 30.0, 10.0, 5.0);
  run_to(w, 2.0);
  EXPECT_NEAR(w.states[0], 26.0, 1e-6);
  EXPECT_NEAR(w.states[3], 50.0 - 40.0 * std::pow(26.0 / 20.0, -8.0 / 3.0), 1e-4);  // 30.13
  EXPECT_DOUBLE_EQ(w.stream_value(2, 1), 5.0);
  EXPECT_EQ(w.stream_value(3, 1), 0.0);

  // The overflow comes in over the last hundredth of Vmax and meets its full share with
  // a slope of 0: the tank comes up to Vmax without passing it, 30 - V falling as
  // 0.01 / (t - 10/3) once it is in the band (1/(30 t) of the band's 0.3 m3).
  run_to(w, 5.0);
  EXPECT_LE(w.states[0], 30.0);
  EXPECT_GT(w.states[0], 29.99);
  EXPECT_DOUBLE_EQ(w.stream_value(2, 1), 5.0);
  EXPECT_NEAR(w.stream_value(3, 1), 3.0, 0.01);
  EXPECT_DOUBLE_EQ(w.stream_value(3, 4), w.states[3]);
  EXPECT_NEAR(w.outputs[0], 30.0, 0.01);
}

// The largest volume to date is of the states the integration accepted: an evaluation at a
// trial state (a stage of a step, a step the method then rejects), here 45 m3 in a tank
// of 30, leaves it as the accepted steps made it. Evaluated in a run (with the run's unit
// memory) it starts from the value handed in and the start's volume, and each accepted
// step raises it; a trial state once set it to the trial's 45 m3.
TEST(HydraulicFlowsheet, BalancingTankKeepsTheLargestVolumeOfItsAcceptedStates) {
  for (const int32_t code : {1101, 1102, 1103}) {
    SCOPED_TRACE(code);
    const int components = code == 1101 ? 23 : code == 1102 ? 44 : 64;
    EngineCase w;
    w.add_streams(3);
    add_held_feed(w, 1, 8.0, 50.0);
    std::vector<double> y(static_cast<size_t>(3 + components), 0.0);
    y[0] = 20.0;
    y[1] = 20.0;
    w.add_unit(code, {1}, {2, 3}, {2.0, 30.0, 10.0}, {5.0}, y, {12.0});
    w.default_order();
    EvaluationCall e(w);
    velda::engine::UnitMemory memory;
    e.fb.memory = &memory;
    const auto pr = e.fb.process(1);
    const auto* d = velda::engine::model_descriptor(pr.model_code());
    ASSERT_TRUE(d && d->accepted);
    e.evaluate(y);
    EXPECT_EQ(e.outputs[0], 20.0);  // the start's volume, above the 12 handed in
    y[0] = 25.0;
    d->accepted(0.1, e.fb, y.data(), pr);
    std::vector<double> trial = y;
    trial[0] = 45.0;
    e.evaluate(trial);
    EXPECT_EQ(e.outputs[0], 25.0);
    y[0] = 29.5;
    d->accepted(0.2, e.fb, y.data(), pr);
    y[0] = 28.0;
    d->accepted(0.3, e.fb, y.data(), pr);
    e.evaluate(y);
    EXPECT_EQ(e.outputs[0], 29.5);
  }
}

// The tank drawn down to its lower volume and filled up to its overflow, each outlet
// gathered in a tank whose pump is off: on the multistep method (9) and the one-step
// method (13) at 1e-7 the run goes through the level and the three volumes hold all the
// water fed, as no law of the tank switches at a level.
TEST(HydraulicFlowsheet, BalancingTankRunsThroughItsLevelsOnEveryKindOfMethod) {
  struct Case {
    double Qin;
    int method;
  };
  for (const Case c : {Case{2.0, 9}, Case{8.0, 9}, Case{2.0, 13}, Case{8.0, 13}}) {
    EngineCase w;
    w.add_streams(5);
    add_held_feed(w, 1, c.Qin, 50.0);
    std::vector<double> y(26, 0.0);
    y[0] = 20.0;
    y[1] = 20.0;
    y[3] = 10.0;
    w.add_unit(1101, {1}, {2, 3}, {2.0, 30.0, 10.0}, {5.0}, y, {0.0});
    std::vector<double> gathered(26, 0.0);
    gathered[1] = 20.0;
    w.add_unit(1101, {2}, {4}, {1.0, 1e6, 0.0}, {0.0}, gathered, {0.0});
    w.add_unit(1101, {3}, {5}, {1.0, 1e6, 0.0}, {0.0}, gathered, {0.0});
    w.method() = c.method;
    accurate(w, 1e-7);
    const double tEnd = 5.0;
    run_to(w, tEnd, 1.0);
    const double fed = 20.0 + c.Qin * tEnd;
    const double held = w.states[0] + w.states[26] + w.states[52];
    EXPECT_NEAR(held, fed, 1e-9 * fed) << "inflow " << c.Qin << ", method " << c.method;
    EXPECT_NEAR(w.states[0], c.Qin < 5.0 ? 10.0 : 30.0, 0.01);
    EXPECT_GE(w.states[26], 0.0);
    EXPECT_GE(w.states[52], 0.0);
  }
}

// A tank with overflow pumped down to a lower volume of 0 (the unit's default) sits at 0,
// where its pump passes what comes in: the pump's restart, which in this mode stops it
// below 0.99 of the lower volume, must then come in over a band of its own, or the tank
// sits on a hard switch at 0 that a rounding below it turns off. A multistep method at
// 1e-3 held such a tank a few millionths of a m3 below 0 with its pump stopped, and the
// water fed from then on went nowhere. On every method that answers success, the tank and
// the two tanks gathering its outlets hold what was fed, and the pump passes the inflow.
TEST(HydraulicFlowsheet, BalancingTankPumpedEmptyToALowerVolumeOf0PassesItsInflow) {
  for (const int method : {8, 9, 13, 21, 32})
    for (const double tol : {1e-3, 1e-7}) {
      SCOPED_TRACE(testing::Message() << "method " << method << " at " << tol);
      EngineCase w;
      w.add_streams(5);
      add_held_feed(w, 1, 200.0, 50.0);
      std::vector<double> y(26, 0.0);
      y[0] = 2000.0;
      y[1] = 20.0;
      y[3] = 10.0;
      w.add_unit(1101, {1}, {2, 3}, {2.0, 3000.0, 0.0}, {500.0}, y, {0.0});
      std::vector<double> gathered(26, 0.0);
      gathered[1] = 20.0;
      w.add_unit(1101, {2}, {4}, {1.0, 1e6, 0.0}, {0.0}, gathered, {0.0});
      w.add_unit(1101, {3}, {5}, {1.0, 1e6, 0.0}, {0.0}, gathered, {0.0});
      w.method() = method;
      accurate(w, tol);
      // V = 2000 - 300t reaches 0 at t = 20/3; from then on the pump passes the 200 m3/h fed.
      const double tEnd = 24.0;
      double worstPumped = 200.0;
      while (w.tStart < tEnd - 1e-12) {
        w.tEnd = w.tStart + 0.25;
        w.call();
        if (w.status() != -2) break;  // a method may stop, saying why; it may not answer wrong
        const double pumped = w.stream_value(2, 1);
        if (w.tStart >= 8.0 && std::fabs(pumped - 200.0) > std::fabs(worstPumped - 200.0))
          worstPumped = pumped;
      }
      if (w.status() != -2) continue;
      const double fed = 2000.0 + 200.0 * tEnd;
      EXPECT_NEAR(w.states[26], fed, 2e-3 * fed);
      EXPECT_NEAR(w.states[0], 0.0, 1.0);
      EXPECT_NEAR(worstPumped, 200.0, 1e-2 * 200.0);
    }
}

TEST(HydraulicFlowsheet, BalancingTankInMode0IsAStirredTankOfFixedVolume) {
  // 8 m3/h through 40 m3: D = 0.2/h, c = 50 - 40 e^(-0.2t), A = (1 - e^(-0.2t)) / 0.2,
  // whatever the volume state holds.
  EngineCase w = balancing_works(0.0, 8.0, 40.0, 10.0, 5.0);
  run_to(w, 3.0);
  const double decay = std::exp(-0.2 * 3.0);
  EXPECT_EQ(w.states[0], 20.0);
  EXPECT_NEAR(w.states[3], 50.0 - 40.0 * decay, 1e-6);
  EXPECT_NEAR(w.states[2], (1.0 - decay) / 0.2, 1e-6);
  EXPECT_NEAR(w.states[1], 12.0 + 8.0 * decay, 1e-6);
  EXPECT_DOUBLE_EQ(w.stream_value(2, 1), 8.0);
  EXPECT_EQ(w.outputs[0], 40.0);
}

TEST(HydraulicFlowsheet, OnlyAnEmptiedModel1TankStartsItsLegWithAgeZero) {
  for (int32_t code : {21, 1101, 22, 1102}) {
    const int n = code == 21 || code == 1101 ? 23 : 44;
    EngineCase w;
    w.add_streams(2);
    std::vector<double> y(3 + n, 0.0);
    y[2] = 5.0;  // an empty tank (volume 0) with no inflow and age 5
    w.add_unit(code, {1}, {2}, {1.0, 100.0, 10.0}, {5.0}, y, {0.0});
    w.call();
    ASSERT_EQ(w.status(), -2) << code;
    EXPECT_EQ(w.states[2], n == 23 ? 0.0 : 5.0) << code;
    EXPECT_EQ(w.stream_value(2, 1), 0.0);
  }
}

TEST(HydraulicFlowsheet, WetWellCyclesBetweenItsPumpLevels) {
  // Inflow 10 m3/h into 40 m3. Pump 1 (30 m3/h) starts above 50 and stops at 20; pump 2
  // never starts. The well fills to 50 at t = 1, is drawn down at 20 m3/h to 20 at
  // t = 2.5, and fills again to 50 at t = 5.5. Pump 1 is seeded stopped.
  EngineCase w;
  w.add_streams(2);
  add_held_feed(w, 1, 10.0, 50.0);
  std::vector<double> y(25, 0.0);
  y[0] = 10.0;   // component 1
  y[23] = 40.0;  // volume
  y[24] = 20.0;  // temperature
  w.add_unit(1301, {1}, {2}, {}, {50.0, 30.0, 20.0, 1e9, 0.0, 1e9}, y, {-1.5, -1.0, -1.5, -1.0});
  // Each level comes on over 0.3 m3 above it (a hundredth of the 30 m3 between them),
  // and the pump changes its state at the first stop of the time loop after the well
  // has reached the level, at the latest at the stop located in the middle of that band
  // (0.015 h after it at the rise of 10 m3/h): the pump starts between t = 1 and 1.015
  // with the well at 50 to 50.1, so that it is at 30 to 30.4 at t = 2, is drawn down to
  // the stop band by t = 2.5 and starts again 3 h later.
  accurate(w, 1e-7);
  struct Check {
    double t, V, outflow, tol;
  };
  for (const Check c : {Check{0.5, 45.0, 0.0, 1e-4}, Check{2.0, 30.2, 30.0, 0.21},
                        Check{4.0, 35.1, 0.0, 0.2}, Check{6.0, 40.2, 30.0, 0.21}}) {
    run_to(w, c.t, 0.3);  // calls that end off the levels' times
    EXPECT_NEAR(w.states[23], c.V, c.tol) << "t = " << c.t;
    EXPECT_EQ(w.stream_value(2, 1), c.outflow) << "t = " << c.t;
    if (c.t == 0.5) {
      // While it fills from 40 m3 with no outflow, 50 - c = 40 * 40 / V.
      EXPECT_NEAR(w.states[0], 50.0 - 40.0 * 40.0 / 45.0, 1e-4);
      EXPECT_NEAR(w.states[24], 12.0 + 8.0 * 40.0 / 45.0, 1e-4);
    }
    if (c.outflow > 0.0) {
      EXPECT_EQ(w.stream_value(2, 4), w.states[0]);
    }
  }
}

// The wet well above through two pump cycles, its outlet gathered in a tank whose pump
// is off: on the multistep method (9) and the one-step method (13) at 1e-7 the run
// completes in calls of an hour and the two volumes hold all the water fed.
TEST(HydraulicFlowsheet, WetWellCyclesOnEveryKindOfMethod) {
  for (const int method : {9, 13}) {
    EngineCase w;
    w.add_streams(3);
    add_held_feed(w, 1, 10.0, 50.0);
    std::vector<double> y(25, 0.0);
    y[23] = 40.0;
    y[24] = 20.0;
    w.add_unit(1301, {1}, {2}, {}, {50.0, 30.0, 20.0, 1e9, 0.0, 1e9}, y, {-1.5, -1.0, -1.5, -1.0});
    std::vector<double> gathered(26, 0.0);
    gathered[1] = 20.0;
    w.add_unit(1101, {2}, {3}, {1.0, 1e6, 0.0}, {0.0}, gathered, {0.0});
    w.method() = method;
    accurate(w, 1e-7);
    const double tEnd = 10.0;
    run_to(w, tEnd, 1.0);
    const double fed = 40.0 + 10.0 * tEnd, held = w.states[23] + w.states[25];
    EXPECT_NEAR(held, fed, 1e-9 * fed) << "method " << method;
    EXPECT_GT(w.states[23], 20.0) << "method " << method;
    EXPECT_LT(w.states[23], 50.3) << "method " << method;
    EXPECT_GT(w.states[25], 2.0 * 30.0) << "two draws of 30 m3 at least";
  }
}

// A pump that starts and stops at a level of 0 draws the well dry and then passes what
// comes in; its switch had no band at all, so the well sat on a pump that a rounding
// below 0 stopped outright. On every method that answers success, the well and the tank
// gathering its outlet hold what was fed, and the pump passes the inflow.
TEST(HydraulicFlowsheet, WetWellPumpSwitchedAtALevelOf0PassesItsInflowOnceDry) {
  for (const int method : {8, 9, 13, 21, 32})
    for (const double tol : {1e-3, 1e-7}) {
      SCOPED_TRACE(testing::Message() << "method " << method << " at " << tol);
      EngineCase w;
      w.add_streams(3);
      add_held_feed(w, 1, 100.0, 50.0);
      std::vector<double> y(25, 0.0);
      y[23] = 200.0;
      y[24] = 20.0;
      // Pump 1 (300 m3/h) a plain switch at 0; pump 2 never starts.
      w.add_unit(1301, {1}, {2}, {}, {0.0, 300.0, 0.0, 1e9, 0.0, 1e9}, y, {-1.5, -1.0, -1.5, -1.0});
      std::vector<double> gathered(26, 0.0);
      gathered[1] = 20.0;
      w.add_unit(1101, {2}, {3}, {1.0, 1e6, 0.0}, {0.0}, gathered, {0.0});
      w.method() = method;
      accurate(w, tol);
      // The well is dry at t = 1; from then on the pump passes the 100 m3/h fed.
      const double tEnd = 6.0;
      double worstPumped = 100.0;
      while (w.tStart < tEnd - 1e-12) {
        w.tEnd = w.tStart + 0.25;
        w.call();
        if (w.status() != -2) break;
        const double pumped = w.stream_value(2, 1);
        if (w.tStart >= 2.0 && std::fabs(pumped - 100.0) > std::fabs(worstPumped - 100.0))
          worstPumped = pumped;
      }
      if (w.status() != -2) continue;
      const double fed = 200.0 + 100.0 * tEnd;
      EXPECT_NEAR(w.states[23] + w.states[25], fed, 2e-3 * fed);
      EXPECT_LT(w.states[23], 3.0);  // within the 3 m3 the pump draws in 0.01 h
      EXPECT_NEAR(worstPumped, 100.0, 1e-2 * 100.0);
    }
}

TEST(HydraulicFlowsheet, OverflowTankAndWetWellPassOnWhatTheirModelsKeepNoStateFor) {
  // Model 1 carries elements 4 to 26 only; the feed brings organic phosphorus
  // (elements 44 and 46), organic nitrogen (42, 43), nitrite (31), alkalinity (29) and
  // its pH too. Fed 100 m3/h, the CSO tank full at 50 m3 spills it all (its pump
  // rate 0) and the wet well's pump draws the feed's own flow from 60 m3: at a steady
  // state every element leaves at the feed's value, phosphorus and nitrogen in whole.
  struct Case {
    const char* unit;
    int32_t code;
    int outlet;
  };
  for (const Case c : {Case{"CSO tank", 21, 3}, Case{"wet well", 1301, 2}}) {
    SCOPED_TRACE(c.unit);
    EngineCase w;
    w.add_streams(3);
    add_held_feed(w, 1, 100.0, 10.0);
    if (c.code == 21) {
      std::vector<double> y(26, 0.0);
      y[0] = 50.0;  // full
      y[1] = 20.0;
      w.add_unit(21, {1}, {2, 3}, {2.0, 50.0, 10.0}, {0.0}, y, {0.0});
    } else {
      std::vector<double> y(25, 0.0);
      y[23] = 60.0;
      y[24] = 20.0;
      w.add_unit(1301, {1}, {2}, {}, {50.0, 100.0, 20.0, 1e9, 0.0, 1e9}, y,
                 {-1.5, -1.0, -1.5, -1.0});
    }
    accurate(w, 1e-9);
    run_to(w, 20.0, 5.0);  // 40 residence times of the tank, 12 of the well
    ASSERT_DOUBLE_EQ(w.stream_value(c.outlet, 1), 100.0);
    EXPECT_NEAR(w.stream_value(c.outlet, 2), 12.0, 1e-6);
    EXPECT_DOUBLE_EQ(w.stream_value(c.outlet, 3), 7.2);
    double P = 0.0, Pin = 0.0, N = 0.0, Nin = 0.0;
    for (int e : {15, 19, 20, 44, 45, 46, 47}) {
      P += w.stream_value(c.outlet, e);
      Pin += feed_value(w, 1, e);
    }
    for (int e : {11, 12, 13, 14, 31, 42, 43}) {
      N += w.stream_value(c.outlet, e);
      Nin += feed_value(w, 1, e);
    }
    EXPECT_NEAR(P, Pin, 1e-6 * Pin);
    EXPECT_NEAR(N, Nin, 1e-6 * Nin);
    // The digestion components, the same matter as the activated-sludge ones below a
    // converter back, leave as 0.
    for (int e = 4; e <= kRecord; ++e)
      EXPECT_NEAR(w.stream_value(c.outlet, e), e >= 68 ? 0.0 : feed_value(w, 1, e),
                  1e-6 * feed_value(w, 1, e))
          << "element " << e;
  }
}

// The outlet of N equal stirred tanks with total residence time tau after a unit step
// at the inlet: 1 - e^(-x) (1 + x + ... + x^(N-1)/(N-1)!), x = N t / tau.
double tanks_in_series(int N, double t, double tau) {
  const double x = N * t / tau;
  double term = 1.0, sum = 0.0;
  for (int k = 0; k < N; ++k) {
    sum += term;
    term *= x / (k + 1);
  }
  return 1.0 - std::exp(-x) * sum;
}

TEST(HydraulicFlowsheet, PipelineShowsTheStepResponseOfTanksInSeries) {
  // 30 m3 at 10 m3/h: a residence time of 3 h. The sections start empty at the feed's
  // temperature; the feed's components step to 1 + (e - 4) at t = 0.
  for (const auto& [code, N] : {std::pair{1801, 1}, std::pair{1801, 3}, std::pair{1802, 6}}) {
    const int n = code == 1801 ? 23 : 44;
    EngineCase w;
    w.add_streams(2);
    add_held_feed(w, 1, 10.0, 1.0);
    std::vector<double> y(N * (1 + n), 0.0);
    for (int k = 0; k < N; ++k) y[k * (1 + n)] = 12.0;
    w.add_unit(code, {1}, {2}, {double(N), 30.0}, {}, y, {});
    accurate(w, 1e-9);
    for (double t : {0.5, 1.5, 3.0, 6.0}) {
      run_to(w, t);
      const double r = tanks_in_series(N, t, 3.0);
      EXPECT_NEAR(w.stream_value(2, 4), r, 1e-6) << N << " sections at " << t;
      EXPECT_NEAR(w.stream_value(2, 3 + n), r * (1.0 + n - 1), 1e-6 * n);
      // Beyond the components its sections hold, the feed passes on as it comes.
      EXPECT_DOUBLE_EQ(w.stream_value(2, 4 + n), w.stream_value(1, 4 + n));
      EXPECT_GT(w.stream_value(2, 4 + n), 0.0);
      EXPECT_EQ(w.stream_value(2, 1), 10.0);
      EXPECT_EQ(w.stream_value(2, 2), 12.0);
      EXPECT_EQ(w.stream_value(2, 3), 7.2);
    }
  }
}

// One unit fed 100 m3/h into stream 1, with outlets 2 and 3; after the call, the flow
// of one outlet shows that the unit's output routine ran.
struct Row {
  std::string what;
  std::function<void(EngineCase&)> build;
  int outlet;
  double flow;
};

TEST(HydraulicFlowsheet, EveryDispatchRowReachesItsUnit) {
  const std::vector<Row> rows = {
      {"three-way divider",
       [](EngineCase& w) {
         w.add_unit(10101, {1}, {2, 3, 4}, {}, {0.1, 0.2, 0.7}, {}, {});
       },
       4, 70.0},
      {"alternating divider in phase a",
       [](EngineCase& w) {
         w.add_unit(10201, {1}, {2, 3}, {}, {2, 6, 0.7, 0.3, 0, 0.2, 0.8, 0, 0}, {}, {});
       },
       2, 70.0},
      {"sludge divider",
       [](EngineCase& w) {
         w.add_unit(10301, {1}, {2, 3}, {}, {0.5}, {}, {});
       },
       2, 100.0},
      {"overflow",
       [](EngineCase& w) {
         w.add_unit(10601, {1}, {2, 3}, {}, {30.0}, {}, {});
       },
       3, 70.0},
      {"timetable in its second row",
       [](EngineCase& w) {
         w.add_unit(10801, {1}, {2, 3}, {}, {2, 0, 1, 0, 0, 0.5, 0, 1, 0}, {}, {});
       },
       3, 100.0},
      {"reference divider",
       [](EngineCase& w) {
         w.add_unit(10901, {1}, {2, 3}, {4.0}, {50.0}, {}, {});
       },
       2, 100.0},
      {"gas mixer",
       [](EngineCase& w) {
         w.add_unit(10502, {1, 4}, {2}, {}, {}, {}, {});
       },
       2, 100.0},
      {"stream modifier 1",
       [](EngineCase& w) {
         w.add_unit(10426, {1, 4}, {2}, {}, {}, {}, {});
       },
       2, 100.0},
      {"stream modifier 2",
       [](EngineCase& w) {
         w.add_unit(10427, {1, 4}, {2}, {}, {}, {}, {});
       },
       2, 100.0},
      {"overflow tank, model 2",
       [](EngineCase& w) {
         w.add_unit(22, {1}, {2}, {0.0, 50.0, 5.0}, {5.0}, std::vector<double>(47, 1.0), {0.0});
       },
       2, 100.0},
      {"balancing tank, model 3",
       [](EngineCase& w) {
         w.add_unit(1103, {1}, {2}, {0.0, 50.0, 5.0}, {5.0}, std::vector<double>(67, 1.0), {0.0});
       },
       2, 100.0},
      {"wet well, model 2",
       [](EngineCase& w) {
         w.add_unit(1302, {1}, {2}, {}, {5, 20, 1, 1e9, 0, 1e9}, std::vector<double>(46, 10.0),
                    {0, 0, 0, 0});
       },
       2, 20.0},
  };
  for (const Row& r : rows) {
    EngineCase w;
    w.add_streams(4);
    add_held_feed(w, 1, 100.0, 10.0);
    r.build(w);
    w.call();
    ASSERT_EQ(w.status(), -2) << r.what;
    EXPECT_DOUBLE_EQ(w.stream_value(r.outlet, 1), r.flow) << r.what;
  }
}

// Works that each hold one unit whose streams, slices or the numbers it reads from
// them do not fit; each must be refused with status 3 before anything is computed.
struct Misfit {
  std::string what;
  std::function<void(EngineCase&)> build;
};

TEST(HydraulicFlowsheet, UnitsThatWouldIndexOutsideTheirArraysAreRefused) {
  const std::vector<double> y23(26, 1.0);
  const std::vector<Misfit> misfits = {
      {"pipeline of 0 sections",
       [](EngineCase& w) {
         w.add_unit(1801, {1}, {2}, {0.5, 30.0}, {}, std::vector<double>(24), {});
       }},
      {"pipeline of more sections than states",
       [](EngineCase& w) {
         w.add_unit(1802, {1}, {2}, {3.0, 30.0}, {}, std::vector<double>(2 * 45), {});
       }},
      {"pipeline without outlet",
       [](EngineCase& w) {
         w.add_unit(1801, {1}, {}, {1.0, 30.0}, {}, std::vector<double>(24), {});
       }},
      {"reference stream 0",
       [](EngineCase& w) {
         w.add_unit(10901, {1}, {2, 3}, {0.0}, {50.0}, {}, {});
       }},
      {"reference stream beyond the table",
       [](EngineCase& w) {
         w.add_unit(10901, {1}, {2, 3}, {4.0}, {50.0}, {}, {});
       }},
      {"timetable of no rows",
       [](EngineCase& w) {
         w.add_unit(10801, {1}, {2}, {}, {0.0, 0.0, 1.0, 0.0, 0.0}, {}, {});
       }},
      {"timetable longer than its slice",
       [](EngineCase& w) {
         w.add_unit(10801, {1}, {2}, {}, {2.0, 0.0, 1.0, 0.0, 0.0}, {}, {});
       }},
      {"third outlet without its fraction",
       [](EngineCase& w) {
         w.add_unit(10001, {1}, {2, 3, 3}, {}, {0.5, 0.5}, {}, {});
       }},
      {"alternating divider without its origin",
       [](EngineCase& w) { w.add_unit(10201, {1}, {2}, {}, std::vector<double>(8), {}, {}); }},
      {"overflow without its second outlet",
       [](EngineCase& w) { w.add_unit(10601, {1}, {2}, {}, {10.0}, {}, {}); }},
      {"separator with fractions for 43 components",
       [](EngineCase& w) {
         w.add_unit(10701, {1}, {2, 3}, std::vector<double>(44, 0.5), {}, {}, {});
       }},
      {"mixer without outlet",
       [](EngineCase& w) {
         w.add_unit(10402, {1, 2}, {}, {}, {}, {}, {});
       }},
      {"stream modifier without its second inlet",
       [](EngineCase& w) { w.add_unit(10426, {1}, {3}, {}, {}, {}, {}); }},
      {"overflowing tank without overflow outlet",
       [&](EngineCase& w) {
         w.add_unit(1101, {1}, {2}, {2.0, 30.0, 10.0}, {5.0}, y23, {0.0});
       }},
      {"tank with too few states",
       [](EngineCase& w) {
         w.add_unit(21, {1}, {2}, {1.0, 30.0, 10.0}, {5.0}, std::vector<double>(25), {0.0});
       }},
      {"model-3 tank with model-2 states",
       [](EngineCase& w) {
         w.add_unit(1103, {1}, {2}, {1.0, 30.0, 10.0}, {5.0}, std::vector<double>(47), {0.0});
       }},
      {"tank without inlet",
       [&](EngineCase& w) {
         w.add_unit(1102, {}, {2}, {1.0, 30.0, 10.0}, {5.0}, std::vector<double>(47), {0.0});
       }},
      {"wet well with three pump slots",
       [](EngineCase& w) {
         w.add_unit(1302, {1}, {2}, {}, std::vector<double>(6), std::vector<double>(46),
                    {0.0, 0.0, 0.0});
       }},
  };
  for (const Misfit& m : misfits) {
    EngineCase w;
    w.add_streams(3);
    m.build(w);
    const std::vector<double> states = w.states;
    w.call();
    EXPECT_EQ(w.status(), 3) << m.what;
    EXPECT_EQ(w.states, states) << m.what;
  }
}

}  // namespace

// The benchmark's flow (768.58 m3/h) into a wet well on its 44 components, whose pump, a
// shade below it, starts at 100 m3 and stops at 20 m3 (seeded stopped), or into a pipeline
// of 8 sections holding 100 m3; the feed's components 10 to 53 g/m3. Run in calls of an
// hour at a new run's tolerances (relative 1e-3, absolute 1e-2, steps of at most 0.25 h),
// the worst relative difference of the outlet's components from the feed's over the
// hours from `from` to 48 (the outflow the feed's throughout).
struct PassedFeed {
  int32_t code;
  int method;
  double wellStart;  // the well's volume at the start, its contents clean water
};

double worst_off_the_feed(const PassedFeed& c, int from) {
  constexpr double kFlow = 768.583333, kPumped = 768.583313;
  constexpr int n = 44;
  EngineCase w;
  w.add_streams(2);
  add_held_feed(w, 1, kFlow, 10.0);
  if (c.code == 1302) {
    std::vector<double> y(n + 2, 0.0);
    y[n] = c.wellStart;
    y[n + 1] = 12.0;
    w.add_unit(1302, {1}, {2}, {}, {100.0, kPumped, 20.0, 1e9, 0.0, 1e9}, y,
               {-1.5, -1.0, -1.5, -1.0});
  } else {
    std::vector<double> y(8 * (1 + n), 0.0);
    for (int k = 0; k < 8; ++k) y[k * (1 + n)] = 12.0;
    w.add_unit(1802, {1}, {2}, {8.0, 100.0}, {}, y, {});
  }
  w.method() = c.method;
  w.rc(1) = 1e-3;
  w.rc(2) = 1e-2;
  w.rc(5) = 0.25;
  double worst = 0.0;
  for (int hour = 1; hour <= 48; ++hour) {
    run_to(w, hour, 1.0);
    if (hour < from) continue;
    EXPECT_NEAR(w.stream_value(2, 1), kFlow, 1e-4) << "at " << hour << " h";
    for (int e = 4; e < 4 + n; ++e)
      worst = std::max(worst, std::fabs(w.stream_value(2, e) / feed_value(w, 1, e) - 1.0));
  }
  return worst;
}

// What a well or a pipeline holds at a steady state is what it was fed, so every
// component leaves at the feed's value: an error the method leaves in their
// concentrations is matter made or lost in the stream, and a works' balances allow 1e-5
// of it over a run. Their states are weighed finer than the run's tolerances say, so from
// the sixth hour on (what is left of the well's 50 m3 of clean water and of the
// pipeline's empty start is then far below 1e-9) each component leaves within 1e-6 of
// the feed's on the methods that weigh a tolerance per state; at the run's own
// tolerances the well and the pipeline wandered 6.5e-6 and 7.7e-6 on method 13. RKC (7),
// second order with one error norm over all the states, comes within the balances' 1e-5
// once it weighs them finer too: weighed at the run's tolerances its pipeline wandered
// 7.3e-4 off the feed.
TEST(HydraulicFlowsheet, WetWellAndPipelinePassTheirFeedAtTheRunsTolerances) {
  for (const int32_t code : {1302, 1802})
    for (const int method : {7, 9, 13, 21}) {
      SCOPED_TRACE("code " + std::to_string(code) + " on method " + std::to_string(method));
      EXPECT_LE(worst_off_the_feed({code, method, 50.0}, 6), method == 7 ? 1e-5 : 1e-6);
    }
}

// A well filled from empty holds nothing but its inflow from the first drop, so it passes
// its feed exactly from the pump's first start on, on every method; one whose contents
// took the inflow's only in its mixed share was 4e-5 (RADAU5) to 1.1e-4 (RKC) short at
// the first hour.
TEST(HydraulicFlowsheet, WetWellFilledFromEmptyHoldsItsInflow) {
  for (const int method : {7, 13, 21}) {
    SCOPED_TRACE("method " + std::to_string(method));
    EXPECT_LE(worst_off_the_feed({1302, method, 0.0}, 1), 1e-12);
  }
}
