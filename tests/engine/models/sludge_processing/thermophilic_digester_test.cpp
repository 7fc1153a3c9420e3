// The thermophilic aerobic digester through K5404: its outflow by discharge method, the
// heating criterion, the aeration limits and the wall loss of its heat balance.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "models/sludge_processing/thermophilic_digester.h"
#include "processing_fixture.h"

namespace {

using processing_testing::steady_feed;

constexpr double kTa = 10.0;  // ambient temperature

// P: growth, its T, decay, its T, death, its T, half rate, yield, CO2/O2, fraction, area,
// heat of reaction, volume.
std::vector<double> parameters() {
  return {2e4, 4000.0, 1e2, 3000.0, 1e2, 3000.0, 500.0, 0.4, 1.375, 0.8, 100.0, 1.4e7, 100.0};
}
// O: U, humidity in and out, O2, N2, CO2, power, dissipation, oxygenation, transfer, air
// flow, pressure, pumping in and out, fill and drain volumes, feed interval, feed and
// discharge methods.
std::vector<double> operations(double feed, double discharge) {
  return {2.0, 60.0,  100.0, 0.21, 0.79, 0.0,  0.0,  80.0, 150.0,    20.0,
          0.0, 1.013, 5.0,   8.0,  60.0, 90.0, 12.0, feed, discharge};
}

struct Digester {
  EngineCase w;
  Digester(double Q, std::vector<double> u, std::vector<double> y,
           std::vector<double> out = std::vector<double>(22, 0.0)) {
    w.add_streams(2);
    steady_feed(w, 1, Q, 15.0,
                {{5, 500.0}, {7, 20000.0}, {9, 25000.0}, {10, 8000.0}, {23, 5000.0}});
    w.add_unit(901, {1}, {2}, parameters(), u, y, out);
    w.default_order();
    w.method() = 34;
    w.rc(1) = 1e-10;
    w.rc(2) = 1e-10;
    w.rc(7) = 0.6;
    w.rc(8) = 0.4;
    w.rc(9) = kTa;
  }
  void call(double t0, double t1) {
    w.tStart = t0;
    w.tEnd = t1;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
    w.status() = 2;
  }
};

std::vector<double> liquor(double V, double T, double biomass = 3000.0) {
  std::vector<double> y(20, 0.0);
  y[0] = V, y[1] = 4000.0, y[2] = 20000.0, y[3] = 8000.0, y[4] = biomass, y[9] = T;
  return y;
}

TEST(ThermophilicDigester, OverflowOnlyAboveTheDrainVolume) {
  // 5 m3 above its drain volume of 90 m3 it overflows what comes in, less what
  // evaporates, and its excess over an hour.
  const double Q = 2.0;
  Digester over(Q, operations(1, 1), liquor(95.0, 60.0));
  over.call(0.0, 0.0);
  const double E = over.w.outputs[2];
  EXPECT_NEAR(over.w.stream_value(2, 1), Q - 0.001 * E + 5.0 / 1.0, 1e-12);
  EXPECT_EQ(over.w.stream_value(2, 2), 60.0);
  EXPECT_NEAR(over.w.stream_value(2, 7), 4000.0 + 0.4 * 3000.0, 1e-9);
  // Below the drain volume nothing leaves, whatever the outlet carried before.
  Digester below(Q, operations(1, 1), liquor(85.0, 60.0));
  below.w.streams[93] = 7.0;
  below.call(0.0, 0.0);
  for (int e = 1; e <= 93; ++e) EXPECT_EQ(below.w.stream_value(2, e), 0.0) << e;
}

// An empty tank at the air's temperature that overflows from a drain volume of 0 (the
// run's defaults) passes its feed through from the first step: it holds no volume, its
// outlet carries the feed less what evaporates, and its liquor takes the feed's
// composition, as its non-volatile solids show, and the feed's pH leaves with it.
// Filled at 50 m3/h from 80 m3 to its drain volume of 90 m3, it overflows over the last
// 0.5 m3 of its rise: held to the run's tolerance of the drain volume, a volume within its
// own tolerance set an overflow far outside the flow's. On DVODE and RADAU5 at 1e-7 the
// overflow at every quarter hour lies within 10 of its tolerances of a tight run.
TEST(ThermophilicDigester, TheOverflowFollowsTheRunsToleranceAsItComesIn) {
  const double Q = 50.0;
  Digester tight(Q, operations(1, 1), liquor(80.0, 60.0));
  std::vector<double> reference;
  for (int k = 1; k <= 4; ++k) {
    tight.call(0.25 * (k - 1), 0.25 * k);
    reference.push_back(tight.w.stream_value(2, 1));
  }
  ASSERT_NEAR(reference.back(), Q, 0.01 * Q) << "it overflows what comes in";
  for (int method : {9, 21}) {
    Digester d(Q, operations(1, 1), liquor(80.0, 60.0));
    d.w.method() = method;
    d.w.rc(1) = d.w.rc(2) = 1e-7;
    for (int k = 1; k <= 4; ++k) {
      d.call(0.25 * (k - 1), 0.25 * k);
      EXPECT_NEAR(d.w.stream_value(2, 1), reference[static_cast<size_t>(k - 1)],
                  10.0 * (1e-7 + 1e-7 * Q))
          << "method " << method << " at " << 0.25 * k << " h";
    }
  }
}

TEST(ThermophilicDigester, AnEmptyTankOverflowingFromNothingPassesItsFeedThrough) {
  const double Q = 2.0;
  std::vector<double> u = operations(1, 1);
  u[14] = u[15] = 0.0;  // fill and drain volumes
  std::vector<double> y(20, 0.0);
  y[9] = kTa;
  Digester d(Q, u, y);
  d.w.influent[d.w.influent.size() - 186 + 2] = d.w.influent[d.w.influent.size() - 93 + 2] = 7.2;
  d.call(0.0, 0.25);
  EXPECT_NEAR(d.w.states[0], 0.0, 1e-9);
  EXPECT_NEAR(d.w.stream_value(2, 1), Q - 0.001 * d.w.outputs[2], 1e-9);
  EXPECT_NEAR(d.w.states[3], 8000.0, 1e-6 * 8000.0);
  EXPECT_NEAR(d.w.stream_value(2, 10), 8000.0, 1e-6 * 8000.0);
  EXPECT_EQ(d.w.stream_value(2, 3), 7.2);
}

// Components of the feed the model keeps no state for, with those of its own that its
// nitrogen and phosphorus balances take: VFA, inert COD, ammonia, organic nitrogen,
// phosphate, polyphosphate, alkalinity and the organic and particulate phosphorus.
constexpr std::pair<int, double> kUnheld[] = {{4, 50.0},  {6, 300.0},  {8, 2000.0},
                                              {13, 30.0}, {14, 600.0}, {19, 40.0},
                                              {29, 7.0},  {44, 100.0}, {46, 20.0}};
void feed_unheld(Digester& d) {
  const size_t base = d.w.influent.size() - 186;
  for (auto [e, v] : kUnheld) d.w.influent[base + e - 1] = d.w.influent[base + 93 + e - 1] = v;
  for (auto [e, v] : {std::pair{11, 400.0}, std::pair{15, 80.0}})
    d.w.influent[base + e - 1] = d.w.influent[base + 93 + e - 1] = v;
}
double load(const Digester& d, int s, std::initializer_list<int> elements) {
  double m = 0.0;
  for (int e : elements) m += d.w.stream_value(s, 1) * d.w.stream_value(s, e);
  return m;
}

// What the model keeps no state for passes with the water: a tank drawn off as it is
// fed carries off the feed's load of each such component, whatever its liquor holds,
// concentrated by the water that evaporates; an empty tank overflowing from nothing,
// which oxidises nothing, passes on the feed's whole COD, nitrogen and phosphorus.
TEST(ThermophilicDigester, WhatItKeepsNoStateForLeavesWithItsWater) {
  Digester d(2.0, operations(1, 2), liquor(80.0, 60.0));
  feed_unheld(d);
  d.call(0.0, 0.0);
  ASSERT_GT(d.w.outputs[2], 0.0) << "water evaporates";
  for (auto [e, v] : kUnheld)
    EXPECT_NEAR(load(d, 2, {e}), load(d, 1, {e}), 1e-12 * load(d, 1, {e})) << e;

  std::vector<double> u = operations(1, 1);
  u[14] = u[15] = 0.0;  // fill and drain volumes
  std::vector<double> y(20, 0.0);
  y[9] = kTa;
  Digester empty(2.0, u, y);
  feed_unheld(empty);
  empty.call(0.0, 0.25);
  const struct {
    const char* what;
    std::initializer_list<int> elements;
  } sums[] = {
      {"COD", {4, 5, 6, 7, 8}}, {"nitrogen", {11, 12, 13, 14}}, {"phosphorus", {15, 19, 44, 46}}};
  for (const auto& s : sums)
    EXPECT_NEAR(load(empty, 2, s.elements), load(empty, 1, s.elements),
                1e-5 * load(empty, 1, s.elements))
        << s.what;
}

// An empty tank overflowing from nothing behind a primary tank that starts with no solids
// in its stages, its aerator set to 4 kW, on `method` at a new run's tolerances: the
// benchmark's constant influent into two stages of 300 m2 and 1000 m3 thickening their
// sludge to 5 %. For its first minutes the primary's sludge is a flow near nothing
// (6e-17 m3/h at 1e-7 h) that carries the particulate matter the primary keeps no state
// for at concentrations without bound (4e17 g/m3 of heterotrophs).
EngineCase behind_a_primary(int method) {
  EngineCase w;
  w.add_streams(4);
  steady_feed(w, 1, 768.58, kTa,
              {{5, 69.5},
               {6, 30.0},
               {7, 230.49},
               {8, 51.2},
               {9, 211.27},
               {11, 31.56},
               {13, 6.95},
               {14, 12.84},
               {15, 5.0},
               {23, 21.13}});
  std::vector<double> stages(24, 0.0);
  stages[11] = stages[23] = kTa;  // each stage's temperature
  w.add_unit(201, {1}, {2, 3}, {2.0, 300.0, 1000.0, 7.2, 1.3, 0.0, 0.6, 0.75, 0.75, 0.0, 1.05},
             {0.05}, stages, {});
  std::vector<double> u = operations(1, 1);
  u[6] = 4.0;           // the aerator's set power, kW
  u[14] = u[15] = 0.0;  // fill and drain volumes
  std::vector<double> y(20, 0.0);
  y[9] = y[19] = kTa;
  w.add_unit(901, {3}, {4}, parameters(), u, y, std::vector<double>(22, 0.0));
  w.default_order();
  w.method() = method;
  w.rc(1) = 1e-3;
  w.rc(2) = 1e-2;
  w.rc(7) = 0.6;
  w.rc(8) = 0.4;
  w.rc(9) = kTa;
  return w;
}

// Mixed over a second of that flow while the aerator heated it, the liquor's temperature
// moved at 1e14 K/h and no stiff method made its first step ("no progress past t = 0 h").
// It passes its feed through from the first quarter-hour on, as it passes through a feed
// of some flow: its volatile solids (its biomass with the rest of them) are the feed's.
TEST(ThermophilicDigester, AnEmptyTankOverflowingFromNothingPassesAPrimarysFirstSludgeThrough) {
  for (const int method : {9, 13, 21}) {
    EngineCase w = behind_a_primary(method);
    for (int call = 0; call < 8; ++call) {
      w.tStart = 0.25 * call;
      w.tEnd = w.tStart + 0.25;
      w.call();
      ASSERT_EQ(std::abs(w.status()), 2) << method << " at " << w.tStart << " h";
      w.status() = 2;
      const double fed = w.stream_value(3, 9);
      EXPECT_NEAR(w.stream_value(4, 9), fed, 1e-4 * fed) << method << " at " << w.tEnd << " h";
    }
  }
}

TEST(ThermophilicDigester, ContinuousDischargeKeepsTheVolume) {
  Digester d(2.0, operations(1, 2), liquor(80.0, 60.0));
  d.call(0.0, 2.0);
  EXPECT_NEAR(d.w.states[0], 80.0, 1e-8);
  EXPECT_GT(d.w.outputs[3], 0.0) << "the liquor takes up oxygen";
  // The aerator's power follows the demand: OD / (oxygenation / 100).
  EXPECT_NEAR(d.w.outputs[6], d.w.outputs[3] / 1.5, 1e-12);
  EXPECT_NEAR(d.w.outputs[5], 0.8 * d.w.outputs[6], 1e-12);
}

TEST(ThermophilicDigester, FixedAirFlowLimitsTheDemand) {
  std::vector<double> u = operations(1, 2);
  u[10] = 1.0;  // m3/h of air: far below the demand
  Digester d(2.0, u, liquor(80.0, 60.0, 30000.0));
  d.call(0.0, 0.0);
  const double Ma = 1.0 / (0.21 / 32.0 + 0.79 / 28.0);
  const double wet = (d.w.outputs[0] + 1.0) * Ma * 1.0 / 22.414;
  EXPECT_NEAR(d.w.outputs[3], d.w.outputs[10] * wet * 0.2, 1e-12);
  EXPECT_NEAR(d.w.outputs[18], wet, 1e-12);
}

TEST(ThermophilicDigester, FourHoursAt55DegreesStartTheDrawOff) {
  std::vector<double> out(22, 0.0);
  Digester d(0.0, operations(1, 3), liquor(80.0, 55.0, 0.0), out);
  d.call(3.9, 3.9);
  EXPECT_EQ(d.w.outputs[8], 0.0);
  EXPECT_EQ(d.w.outputs[9], 0.0) << "55 degrees counts as hot enough";
  d.call(4.0, 4.0);
  EXPECT_EQ(d.w.outputs[8], 1.0);
  // Batch draw-off above the fill volume.
  EXPECT_EQ(d.w.stream_value(2, 1), 8.0);
}

TEST(ThermophilicDigester, WallLossCoolsAnIdleTank) {
  // No feed, no biomass, no outflow: the liquor loses 3600 (T - Ta) A U J/h.
  const double V = 80.0, T = 60.0;
  Digester d(0.0, operations(1, 1), liquor(V, T, 0.0));
  const double dt = 1e-4;
  d.call(0.0, dt);
  const double rate = -3600.0 * (T - kTa) * 100.0 * 2.0 / (4200000.0 * V);
  EXPECT_NEAR((d.w.states[9] - T) / dt, rate, 1e-6 * std::abs(rate));
}

TEST(ThermophilicDigester, FillsFromItsHoldingTank) {
  std::vector<double> y = liquor(70.0, 60.0);
  y[10] = 40.0;  // holding tank
  for (int k = 11; k < 19; ++k) y[k] = 1000.0;
  y[19] = 15.0;
  std::vector<double> out(22, 0.0);
  out[8] = 2.0;  // filling
  Digester d(2.0, operations(2, 1), y, out);
  const double dt = 1e-4;
  d.call(0.0, dt);
  EXPECT_EQ(d.w.outputs[21], 5.0) << "pumped at the inlet pumping rate";
  EXPECT_NEAR((d.w.states[10] - 40.0) / dt, 2.0 - 5.0, 1e-6);
  EXPECT_NEAR((d.w.states[0] - 70.0) / dt, 5.0 - 0.001 * d.w.outputs[2], 1e-5);
  EXPECT_EQ(d.w.stream_value(2, 1), 0.0) << "no draw-off while filling";
}

// The output pass reads the status the last stop left and changes nothing the next pass
// reads: two passes at the same states give the same outputs, whatever came before them.
// A tank drawn below its fill volume, a heated one past its 4 hours and a filled one at
// its drain volume all keep their status until the next stop.
TEST(ThermophilicDigester, AnOutputPassChangesNoStatus) {
  using namespace velda::engine;
  struct Case {
    double feed, discharge, status, V;
  };
  for (const Case c :
       {Case{2, 1, 1, 50.0}, Case{2, 1, 2, 95.0}, Case{1, 3, 0, 80.0}, Case{1, 3, 1, 50.0}}) {
    std::vector<double> streams(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    streams[0] = 2.0;
    streams[VELDA_SR_TEMPERATURE - 1] = 60.0;
    std::vector<int32_t> fields(11, 0);
    fields[VELDA_PR_INLET_1 - 1] = 1;
    fields[VELDA_PR_OUTLET_1 - 1] = 2;
    const ProcessRecord pr(fields.data());
    const std::vector<double> p = parameters(), u = operations(c.feed, c.discharge);
    std::vector<double> y = liquor(c.V, 60.0);
    y[10] = 40.0;
    std::vector<double> out(22, 0.0);
    out[8] = c.status;
    out[20] = 0.0;  // the last fill ended at 0 h
    const auto pass = [&](double t) {
      TAD1S(t, streams.data(), pr, p.data(), u.data(), y.data(), out.data(), 0.4, kTa);
      std::vector<double> seen = out;
      seen.insert(seen.end(), streams.begin() + VELDA_STREAM_RECORD_LENGTH, streams.end());
      return seen;
    };
    const std::vector<double> first = pass(20.0);
    EXPECT_EQ(pass(20.0), first) << c.feed << " " << c.discharge << " " << c.status;
    EXPECT_EQ(out[8], c.status);
  }
}

// A tank fed 2 m3/h through a holding tank that holds `held` m3, filling (70 m3 of hot
// liquor), without wall loss, in dry air, on `method`.
Digester holding_digester(int method, double held) {
  std::vector<double> u = operations(2, 1);
  u[0] = 0.0;         // no wall loss
  u[1] = u[2] = 0.0;  // dry air
  std::vector<double> y = liquor(70.0, 70.0);
  y[10] = held;
  for (int k = 11; k < 19; ++k) y[k] = 1000.0;
  y[19] = 70.0;
  std::vector<double> out(22, 0.0);
  out[8] = 2.0;  // filling
  Digester d(2.0, u, y, out);
  d.w.streams[VELDA_SR_TEMPERATURE - 1] = 70.0;
  d.w.method() = method;
  return d;
}

// A tank fed through its holding tank, run hour by hour on methods 9 and 21 through a
// fill (5 m3/h from 70 to 90 m3), 4 hours hot, the wait for its 12 hour feed interval, a
// draw-off (8 m3/h down to 60 m3) and the next fill. No water evaporates (dry air in
// and out) and the liquor and its feed stay hot enough throughout, so the volumes balance
// the 2 m3/h that comes in against what is drawn off, at the times the stops put the
// switches at.
TEST(ThermophilicDigester, AHoldingCycleBalancesItsWater) {
  for (const int method : {9, 21}) {
    Digester d = holding_digester(method, 40.0);
    double t = 0.0;
    for (const double next : {0.5,  1.5,  2.5,  3.5,  4.5,  5.5,  6.5,  7.5,  8.5,  9.5,  10.5,
                              11.5, 12.5, 13.5, 14.5, 15.5, 16.5, 17.5, 18.5, 19.5, 20.5, 21.5}) {
      d.call(t, next);
      t = next;
      const double V = d.w.states[0], held = d.w.states[10];
      const double status = t < 4.0 ? 2.0 : t < 8.0 ? 0.0 : t < 19.75 ? 1.0 : 2.0;
      EXPECT_EQ(d.w.outputs[8], status) << method << " at " << t;
      EXPECT_GE(d.w.states[9], 55.0) << method << " at " << t;
      // The draw-off waits its 12 hours from the stop that ended the fill.
      const double drawn = 8.0 * std::clamp(t - d.w.outputs[20] - 12.0, 0.0, 30.0 / 8.0);
      const double tolerance = t < 19.75 ? 1e-9 : 1e-4;  // the draw stops just past 60 m3
      EXPECT_NEAR(V + held, 110.0 + 2.0 * t - drawn, tolerance) << method << " at " << t;
      EXPECT_EQ(d.w.stream_value(2, 1), t > 16.0 && t < 19.75 ? 8.0 : 0.0) << method << t;
      EXPECT_EQ(d.w.outputs[21], t < 4.0 || t > 19.75 ? 5.0 : 0.0) << method << " at " << t;
      if (t < 4.0) {
        EXPECT_NEAR(V, 70.0 + 5.0 * t, 1e-9) << method << " at " << t;
      }
    }
    EXPECT_NEAR(d.w.outputs[20], 4.0, 1e-5) << "the fill ended at the drain volume";
  }
}

// A holding tank of 3 m3 fed 2 m3/h and pumped at 5 m3/h into a filling digester runs dry
// in about an hour; from then on its pump passes on what comes in, the holding tank stays
// at empty and never below, and the water of both balances, on every kind of method. The
// holding flow the results show is what the pump feeds: its rate, then the inflow.
TEST(ThermophilicDigester, AHoldingTankPumpedDryPassesItsInflowOn) {
  for (const int method : {7, 9, 13, 21}) {
    Digester d = holding_digester(method, 3.0);
    double t = 0.0;
    for (const double next : {0.5, 1.0, 1.5, 2.0, 3.0}) {
      d.call(t, next);
      t = next;
      const double V = d.w.states[0], held = d.w.states[10];
      EXPECT_GE(held, -1e-6) << method << " at " << t;
      EXPECT_NEAR(V + held, 73.0 + 2.0 * t, 1e-6) << method << " at " << t;
      if (t <= 0.5) {
        EXPECT_NEAR(V, 70.0 + 5.0 * t, 1e-6) << method << " at " << t;
        EXPECT_EQ(d.w.outputs[21], 5.0) << method << " at " << t;
      }
    }
    // Empty from about 1 h: the digester gains what comes in, and the holding flow shows it.
    EXPECT_NEAR(d.w.states[10], 0.0, 1e-3) << method;
    EXPECT_NEAR(d.w.states[0], 79.0, 1e-3) << method;
    EXPECT_NEAR(d.w.outputs[21], 2.0, 1e-6) << method;
  }
}

TEST(ThermophilicDigester, StartChecks) {
  std::vector<double> noAir = operations(1, 1);
  noAir[3] = noAir[4] = noAir[5] = 0.0;
  std::vector<double> noTransfer = operations(1, 1);
  noTransfer[9] = 0.0;
  std::vector<double> noOxygenation = operations(1, 1);
  noOxygenation[8] = 0.0;
  const struct {
    const char* what;
    std::vector<double> u, y;
    double bodVS;
    int status;
  } cases[] = {
      {"good", operations(1, 1), liquor(80, 60), 0.6, 2},
      {"no air composition", noAir, liquor(80, 60), 0.6, 3},
      {"no transfer without a fixed air flow", noTransfer, liquor(80, 60), 0.6, 3},
      {"no oxygenation without a set power", noOxygenation, liquor(80, 60), 0.6, 3},
      {"19 states", operations(1, 1), std::vector<double>(19, 1.0), 0.6, 3},
      {"BOD of volatile solids 0", operations(1, 1), liquor(80, 60), 0.0, 3},
  };
  for (const auto& c : cases) {
    Digester d(2.0, c.u, c.y);
    d.w.rc(7) = c.bodVS;
    d.w.tEnd = 0.1;
    d.w.call();
    EXPECT_EQ(std::abs(d.w.status()), c.status) << c.what;
  }
}

}  // namespace
