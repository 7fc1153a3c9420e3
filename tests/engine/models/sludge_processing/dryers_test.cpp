// The sludge dryers through K5404: boiling at the dryer pressure, the heating rate of
// a stage below boiling, evaporation of a boiling stage, and the outlets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "models/sludge_processing/dryers.h"
#include "models/sludge_processing/gas_mixture.h"
#include "numeric/water_properties.h"
#include "processing_fixture.h"

namespace {

using processing_testing::load;
using processing_testing::steady_feed;
namespace ve = velda::engine;

constexpr double kQ = 0.5, kTin = 20.0;

// Sludge stages at the given temperatures, 44 determinands each, then the heating side.
std::vector<double> dryer_states(std::vector<double> T, double heating) {
  const size_t n = T.size();
  std::vector<double> y(46 * n, 0.0);
  for (size_t k = 0; k < n; ++k) {
    y[45 * k] = T[k];
    y[45 * k + 6] = 30000.0;  // volatile solids
  }
  for (size_t k = 0; k < n; ++k) y[45 * n + k] = heating;
  return y;
}

struct Dryer {
  EngineCase w;
  Dryer(int32_t code, std::vector<double> p, std::vector<double> u, std::vector<double> y,
        double gasFlow = 0.0) {
    w.add_streams(4);
    steady_feed(w, 1, kQ, kTin, {{9, 40000.0}, {3, 6.5}});
    // The drying gas: air at 400 degrees C on a gas link (mass fractions N2, O2 in 4, 5).
    steady_feed(w, 2, gasFlow, 400.0, {{4, 0.767}, {5, 0.233}});
    const std::vector<int32_t> inlets =
        code == 3301 ? std::vector<int32_t>{1, 2} : std::vector<int32_t>{1};
    w.add_unit(code, inlets, {3, 4}, p, u, y, {0.0});
    w.default_order();
    w.method() = 34;
    w.rc(1) = 1e-10;
    w.rc(2) = 1e-10;
  }
  void run(double hours) {
    w.tEnd = hours;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
  }
};

// Medium, oil flow, oil inlet temperature, oil heat capacity or steam pressure, dryer
// pressure, oil density.
const std::vector<double> kSteam = {1.0, 10.0, 400.0, 10.0, 1.0, 876.0};
const std::vector<double> kOil = {0.0, 2000.0, 250.0, 2.0, 1.0, 876.0};
const std::vector<double> kIndirect = {1.0, 200.0, 10.0, 1.0,
                                       1.0};  // stages, U, area, sludge, heat

TEST(Dryers, BoilingAtTheDryerPressure) {
  const ve::Boiling b = ve::dryer_boiling(1.0);
  EXPECT_NEAR(b.T, 99.73, 0.005);
  EXPECT_NEAR(b.latent, 2257.96, 0.005);
  EXPECT_NEAR(ve::WATER::SaturationTemperature(10.0), 179.89, 0.005);
}

TEST(Dryers, IndirectStageBelowBoilingHeatsByItsBalance) {
  // 2.7 stages are 2; stage 1 at 50, stage 2 at 60 degrees C, heated by steam.
  std::vector<double> p = kIndirect;
  p[0] = 2.7;
  Dryer d(3401, p, kSteam, dryer_states({50.0, 60.0}, 0.0));
  const double dt = 1e-6;
  d.run(dt);
  const double Ts = ve::WATER::SaturationTemperature(10.0), As = 5.0, Vs = 0.5, h = 200.0 * 3.6;
  const double rate1 =
      (4200.0 * kQ * kTin + (Ts - 50.0) * As * h - 4200.0 * kQ * 50.0) / (4200.0 * Vs);
  const double rate2 =
      (4200.0 * kQ * 50.0 + (Ts - 60.0) * As * h - 4200.0 * kQ * 60.0) / (4200.0 * Vs);
  EXPECT_NEAR((d.w.states[0] - 50.0) / dt, rate1, 1e-4 * rate1);
  EXPECT_NEAR((d.w.states[45] - 60.0) / dt, rate2, 1e-4 * rate2);
  EXPECT_EQ(d.w.states[90], 0.0) << "steam: the heating side does not change";
  EXPECT_EQ(d.w.outputs[0], 0.0) << "nothing boils";
  EXPECT_EQ(d.w.stream_value(4, 1), 0.0);
  EXPECT_NEAR(d.w.stream_value(3, 1), kQ, 1e-15);
}

TEST(Dryers, BoilingStageEvaporatesItsSurplusHeat) {
  const ve::Boiling b = ve::dryer_boiling(1.0);
  const double Ts = ve::WATER::SaturationTemperature(10.0), h = 200.0 * 3.6;
  const struct {
    double area, expected;
  } cases[] = {
      {10.0, std::min((4200.0 * kQ * kTin + (Ts - b.T) * 10.0 * h - 4200.0 * kQ * b.T) / b.latent,
                      1000.0 * kQ)},
      {1e5, 1000.0 * kQ},  // more heat than the water needs: all of it evaporates
  };
  for (const auto& c : cases) {
    std::vector<double> p = kIndirect;
    p[2] = c.area;
    Dryer d(3401, p, kSteam, dryer_states({b.T}, 0.0));
    d.w.tEnd = 0.0;  // the output pass alone
    d.w.call();
    ASSERT_EQ(std::abs(d.w.status()), 2);
    EXPECT_NEAR(d.w.outputs[0], c.expected, 1e-9 * c.expected) << c.area;
    EXPECT_NEAR(d.w.stream_value(3, 1), kQ - c.expected / 1000.0, 1e-12) << c.area;
    EXPECT_NEAR(d.w.stream_value(4, 1), c.expected, 1e-9 * c.expected);
    EXPECT_EQ(d.w.stream_value(4, 9), 1.0) << "pure water vapour";
    EXPECT_EQ(d.w.stream_value(4, 2), b.T);
    EXPECT_EQ(d.w.stream_value(3, 3), 6.5) << "the inlet's pH";
    EXPECT_EQ(d.w.stream_value(3, 9), 30000.0) << "the last stage's solids";
  }
}

TEST(Dryers, OilCoolsAsItHeatsTheSludge) {
  Dryer d(3401, kIndirect, kOil, dryer_states({50.0}, 200.0));
  const double dt = 1e-6;
  d.run(dt);
  const double As = 10.0, Vh = 1.0, U = 200.0 * 3.6;
  const double rate =
      (2000.0 * 2.0 * (250.0 - 200.0) - U * As * (200.0 - 50.0)) / (876.0 * 2.0 * Vh);
  EXPECT_NEAR((d.w.states[45] - 200.0) / dt, rate, 1e-4 * std::abs(rate));
}

// Stages, (not read), area, sludge volume, gas volume, cross-section, hydraulic diameter.
const std::vector<double> kDirect = {1.0, 0.0, 20.0, 1.0, 1.0, 0.5, 0.3};

// The convective coefficient of a stage's gas, kJ/(h m2 K), in one set of units: velocity
// in m/s, viscosity in Pa s (the function answers millipoise), heat capacity in kJ/(kg K)
// and the Prandtl number of the Eucken conductivity.
double convective(double G, double Tg, const ve::GasAmounts& x) {
  const double rho = ve::GASDENS(Tg, 1.0, ve::GASMW(x));
  const double u = (G / rho) / 0.5 / 3600.0;
  const double mu = 1e-4 * ve::GASVISC(Tg, 1.0, x), cp = 1000.0 * ve::GASCP(Tg, x);
  const double Re = 0.3 * rho * u / mu, Pr = cp / (cp + 10.4 / ve::GASMW(x));
  return rho * u * cp * 0.11 * std::pow(Re, -0.29) * std::pow(Pr, -2.0 / 3.0) * 3600.0;
}

ve::GasAmounts dry_air() {
  ve::GasAmounts a = {0.767 / 28.0, 0.233 / 32.0, 0, 0, 0, 0};
  const double s = a[0] + a[1];
  for (double& v : a) v /= s;
  return a;
}

TEST(Dryers, DirectStageBelowBoilingHeatsWithTheGasHeatInKilojoules) {
  // A large gas volume keeps the gas temperature still over a short step.
  const double G = 800.0, Tg = 300.0, T1 = 40.0, A = 20.0, Vg = 1000.0;
  std::vector<double> p = kDirect;
  p[2] = A;
  p[4] = Vg;
  Dryer d(3301, p, {1.0}, dryer_states({T1}, Tg), G);
  const double dt = 1e-6;
  d.run(dt);
  const ve::GasAmounts x = dry_air();
  const double h = convective(G, Tg, x);
  // Air at 300 degrees C (0.616 kg/m3, 2.93e-5 Pa s, 1.045 kJ/(kg K), Pr 0.685) at
  // 0.72 m/s in a 0.3 m duct: Re 4550, j 0.0096, about 5.7 W/(m2 K) or 20.6 kJ/(h m2 K).
  EXPECT_NEAR(h, 20.6, 0.1 * 20.6);
  const double Hin = 4200.0 * kQ * kTin + (Tg - T1) * A * h, Hout = 4200.0 * kQ * T1;
  const double rate = (Hin - Hout) / (4200.0 * 1.0);
  EXPECT_NEAR((d.w.states[0] - T1) / dt, rate, 1e-4 * rate);
  EXPECT_GT(rate, 10.0) << "the gas heats the sludge at a working rate";
  // The gas cools: what it gives up over its own heat capacity.
  const double rho = ve::GASDENS(Tg, 1.0, ve::GASMW(x)), cp = ve::GASCP(Tg, x);
  const double Hg = 1000.0 * ve::GASENTHALPY(400.0, x), Hs = 1000.0 * ve::GASENTHALPY(Tg, x);
  const double gasRate = (G * Hg - (Tg - T1) * A * h - Hs * G) / (1000.0 * cp * rho * Vg);
  EXPECT_NEAR((d.w.states[45] - Tg) / dt, gasRate, 1e-4 * std::abs(gasRate));
  // The exhaust leaves at stage 1's gas temperature with the gas's composition.
  EXPECT_NEAR(d.w.stream_value(4, 1), G, 1e-9);
  EXPECT_NEAR(d.w.stream_value(4, 4), 0.767, 1e-12);
}

TEST(Dryers, DirectBoilingStageEvaporatesIntoTheGas) {
  const ve::Boiling b = ve::dryer_boiling(1.0);
  const double G = 800.0, Tg = 300.0, A = 200.0;
  std::vector<double> p = kDirect;
  p[2] = A;
  Dryer d(3301, p, {1.0}, dryer_states({b.T}, Tg), G);
  d.w.tEnd = 0.0;  // the output pass alone
  d.w.call();
  ASSERT_EQ(std::abs(d.w.status()), 2);
  // Nothing evaporated before stage 1: its gas is the dry air.
  const double h = convective(G, Tg, dry_air());
  const double Hin = 4200.0 * kQ * kTin + (Tg - b.T) * A * h, Hout = 4200.0 * kQ * b.T;
  const double E = std::min((Hin - Hout) / b.latent, 1000.0 * kQ);
  ASSERT_GT(E, 0.0);
  EXPECT_NEAR(d.w.outputs[0], E, 1e-9 * E);
  EXPECT_NEAR(d.w.stream_value(3, 1), kQ - E / 1000.0, 1e-12);
  // The exhaust carries the gas and the water it took up.
  EXPECT_NEAR(d.w.stream_value(4, 1), G + E, 1e-9 * G);
  EXPECT_NEAR(d.w.stream_value(4, 9) * d.w.stream_value(4, 1), E, 1e-9 * E);
  EXPECT_EQ(d.w.stream_value(4, 2), Tg);
}

// Warm air through four stages for a quarter of an hour: the unit integrates (its gas
// side is not stiff beyond the integrators), the gas cools towards the sludge on its way
// from the last stage to the first, and the sludge warms.
TEST(Dryers, DirectDryerWithHotGasIntegratesOverAQuarterHour) {
  std::vector<double> p = kDirect;
  p[0] = 4.0;
  Dryer d(3301, p, {1.0}, dryer_states({20.0, 20.0, 20.0, 20.0}, 300.0), 800.0);
  d.w.rc(1) = 1e-6;
  d.w.rc(2) = 1e-6;
  d.run(0.25);
  const auto& y = d.w.states;
  for (int k = 0; k < 4; ++k) {
    EXPECT_GT(y[45 * k], 20.0) << "stage " << k + 1 << " warms";
    EXPECT_LT(y[45 * k], 99.73) << "and does not boil yet";
  }
  EXPECT_GT(y[180 + 3], y[180 + 0]) << "the fresh gas enters the last stage";
  EXPECT_LT(y[180 + 3], 400.0);
  EXPECT_GT(y[180], y[0]) << "the gas stays warmer than the sludge it heats";
}

TEST(Dryers, DirectDryerWithoutGas) {
  Dryer d(3301, kDirect, {1.0}, dryer_states({40.0, 45.0}, 150.0), 0.0);
  d.w.parameters[0] = 2.0;
  d.w.states = dryer_states({40.0, 45.0}, 150.0);
  d.run(0.5);
  for (int e = 1; e <= 93; ++e) EXPECT_EQ(d.w.stream_value(4, e), 0.0) << e;
  EXPECT_EQ(d.w.states[90], 150.0);
  EXPECT_EQ(d.w.states[91], 150.0);
  EXPECT_NEAR(d.w.stream_value(3, 1), kQ, 1e-15);
}

// The indirect dryer on the run's own method and tolerances (the stabilised explicit
// method, 1e-3 and 0.01, steps up to a quarter hour), called hour by hour as a run calls
// it: 0.5 m3/h of sludge through 12 stages heated by steam, the later ones boiling.
// Once its stages have filled, the dried sludge carries every load the sludge brought
// (COD, nitrogen, phosphorus, solids, each determinand), and the water it lacks left as
// vapour, which carries nothing else.
TEST(Dryers, IndirectDryerOnTheRunsMethodCarriesEveryLoadAndLosesOnlyWater) {
  EngineCase w;
  w.add_streams(3);
  steady_feed(w, 1, kQ, 15.0,
              {{3, 7.0},
               {5, 900.0},
               {6, 300.0},
               {7, 21000.0},
               {8, 6000.0},
               {9, 24000.0},
               {10, 8000.0},
               {11, 300.0},
               {13, 60.0},
               {14, 1200.0},
               {15, 90.0},
               {23, 4000.0},
               {29, 7.0},
               {43, 300.0},
               {44, 250.0},
               {46, 20.0}});
  std::vector<double> p = kIndirect;
  p[0] = 12.0;
  w.add_unit(3401, {1}, {2, 3}, p, kSteam, dryer_states(std::vector<double>(12, 15.0), 0.0), {0.0});
  w.default_order();
  w.method() = 7;
  w.rc(1) = 1e-3;
  w.rc(2) = 0.01;
  w.rc(4) = 2.777778e-7;
  w.rc(5) = 0.25;
  w.status() = -1;
  for (int hour = 1; hour <= 24; ++hour) {
    w.tEnd = hour;
    w.call();
    ASSERT_EQ(w.status(), -2) << hour;
  }
  const double E = w.outputs[0];
  ASSERT_GT(E, 0.2 * 1000.0 * kQ) << "a fifth of the water boils off, or more";
  ASSERT_LT(E, 0.8 * 1000.0 * kQ);
  EXPECT_NEAR(w.stream_value(2, 1) + E / 1000.0, kQ, 1e-12 * kQ) << "water";
  EXPECT_EQ(w.stream_value(3, 1), E) << "the vapour, kg/h";
  for (int e = 4; e <= 47; ++e) {
    const double in = load(w, 1, e);
    EXPECT_NEAR(load(w, 2, e), in, 1e-6 * in + 1e-12) << "element " << e;
    if (e != 9) {
      EXPECT_EQ(w.stream_value(3, e), 0.0) << "the vapour carries element " << e;
    }
  }
  const auto sum = [&](int s, const std::vector<int>& elements) {
    double total = 0.0;
    for (int e : elements) total += load(w, s, e);
    return total;
  };
  const struct {
    const char* what;
    std::vector<int> elements;
  } sums[] = {{"COD", {4, 5, 6, 7, 8}},
              {"nitrogen", {11, 12, 13, 14, 31, 42, 43}},
              {"phosphorus", {15, 19, 20, 44, 45, 46, 47}},
              {"solids", {9, 10}}};
  for (const auto& s : sums)
    EXPECT_NEAR(sum(2, s.elements), sum(1, s.elements), 1e-6 * sum(1, s.elements)) << s.what;
}

}  // namespace
