// The incinerator through K5404: the furnace temperature closes the heat balance in
// kJ/h, the fuel's carbon forms its carbon dioxide, an oxygen shortage scales what
// burns, and the outlets.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/sludge_processing/gas_mixture.h"
#include "processing_fixture.h"

namespace {

using processing_testing::steady_feed;
namespace ve = velda::engine;

// A cake that burns on its own: its oxygen demand releases more than its water takes.
constexpr double kQ = 0.5, kTs = 15.0, kCOD = 300000.0, kVS = 200000.0, kNVS = 80000.0,
                 kNH3 = 2000.0;

// O: fuel flow, C, H, O, N, S, heat value, CO2 per COD, sulphur, fly ash, -, kind, fuel
// temperature, fuel cp, ambient, ash cp, excess O2 sludge and fuel, cooling U and area.
std::vector<double> operations(double fuelFlow, int kind) {
  return {fuelFlow, 86.2,         12.4, 0.0, 0.0,  1.4,    42750.0, 1.0,  0.01, 20.0,
          0.0,      double(kind), 15.0, 2.0, 15.0, 1.3272, 15.0,    15.0, 60.0, 100.0};
}

struct Incinerator {
  EngineCase w;
  Incinerator(std::vector<double> u, double airFlow, double coolFlow = 0.0, double methane = 0.0) {
    w.add_streams(6);
    steady_feed(w, 1, kQ, kTs, {{7, kCOD}, {9, kVS}, {10, kNVS}, {11, kNH3}});
    steady_feed(w, 2, airFlow, 20.0, {{4, 0.767 - methane}, {5, 0.233}, {7, methane}});
    steady_feed(w, 3, coolFlow, 20.0, {{4, 0.767}, {5, 0.233}});
    w.add_unit(3501, {1, 2, 3}, {4, 5, 6}, {2.0, 100.0}, u, {}, {});
    w.default_order();
    w.method() = 34;
    w.tEnd = 0.0;
    w.call();
    EXPECT_EQ(std::abs(w.status()), 2);
  }
  double T() const { return w.stream_value(5, 2); }
  // Mass flow (kg/h) of flue-gas element e.
  double flue(int e) const { return w.stream_value(5, 1) * w.stream_value(5, e); }
};

ve::GasAmounts air() {
  ve::GasAmounts x = {0.767 / 28.0, 0.233 / 32.0, 0, 0, 0, 0};
  const double s = x[0] + x[1];
  for (double& v : x) v /= s;
  return x;
}

TEST(Incinerator, HeatInEqualsHeatOutAtTheFurnaceTemperature) {
  const double F = 1500.0;
  Incinerator inc(operations(0.0, 0), F);
  const EngineCase& w = inc.w;
  const double T = inc.T();
  // Heat in (kJ/h): the sludge's oxygen demand burnt, the air's enthalpy, the sludge's heat.
  const double TKN = kQ * kNH3 * 0.001, demand = kQ * kCOD * 0.001 + 4.57 * TKN;
  const double heatIn =
      14400.0 * demand + F * 1000.0 * ve::GASENTHALPY(20.0, air()) + 4.2 * 1000.0 * kQ * kTs;
  // Heat out from the flue gas as it leaves (without fly ash), the ash and the wall.
  const double gas = w.stream_value(5, 1) * (1.0 - w.stream_value(5, 10));
  ve::GasAmounts x = {inc.flue(4) / 28, inc.flue(5) / 32, inc.flue(6) / 44,
                      inc.flue(8) / 64, inc.flue(9) / 18, inc.flue(7) / 16};
  double s = 0.0;
  for (double v : x) s += v;
  for (double& v : x) v /= s;
  const double ash = kQ * kNVS * 0.001;
  auto heatOut = [&](double t) {
    return 2513.0 * 1000.0 * kQ + gas * 1000.0 * ve::GASENTHALPY(t, x) + ash * 1.3272 * t +
           2.0 * 3.6 * 100.0 * (t - 15.0);
  };
  const double tolerance = 0.01 * T + 0.1;
  EXPECT_LE(heatOut(T - tolerance), heatIn);
  EXPECT_GE(heatOut(T + tolerance), heatIn);
  EXPECT_GT(T, 100.0);
  EXPECT_LT(T, 1500.0);
  // Everything burnt: the ash is non-volatile, less the fly ash that leaves with the gas.
  EXPECT_NEAR(w.stream_value(4, 1), ash * 0.8, 1e-12);
  EXPECT_EQ(w.stream_value(4, 9) + w.stream_value(4, 10), 1.0);
  EXPECT_NEAR(inc.flue(10), ash * 0.2, 1e-9);
  EXPECT_EQ(w.stream_value(5, 3), 0.0) << "the flue gas carries no pressure";
  // No cooling gas: its outlet is a copy of its inlet.
  for (int e = 1; e <= 93; ++e) EXPECT_EQ(w.stream_value(6, e), w.stream_value(3, e)) << e;
}

TEST(Incinerator, FuelCarbonFormsItsCarbonDioxide) {
  const double F = 1500.0, fuel = 10.0;
  Incinerator without(operations(fuel, 0), F);  // kind 0 ignores the fuel flow
  Incinerator with(operations(fuel, 1), F);
  EXPECT_NEAR((with.flue(6) - without.flue(6)) / fuel, 0.862 * 44.0 / 12.0, 1e-9);
  EXPECT_NEAR((with.flue(6) - without.flue(6)) / fuel, 3.16, 0.005);
  EXPECT_NEAR(with.flue(8) - without.flue(8), fuel * 0.014, 1e-9) << "its sulphur as a share";
  EXPECT_GT(with.T(), without.T()) << "the fuel's heat raises the furnace";
}

TEST(Incinerator, TheFuelTakesItsElementsOxygenDemandWithItsExcess) {
  // With oxygen to spare the fuel takes ((S 0.998 + H 7.937 + C 2.664) - O) per 100 kg of
  // fuel, and its excess of 15 % more: 10 kg/h of the fuel oil of operations() (C 86.2,
  // H 12.4, O 0, S 1.4 %) takes 32.9453 kg/h and 37.8871 kg/h with the excess.
  const double F = 1500.0, fuel = 10.0;
  Incinerator without(operations(fuel, 0), F);
  Incinerator with(operations(fuel, 1), F);
  const double Df = (1.4 * 0.998 + 12.4 * 7.937 + 86.2 * 2.664 - 0.0) * fuel * 0.01;
  EXPECT_NEAR(Df, 32.94528, 1e-9);
  EXPECT_NEAR(without.flue(5) - with.flue(5), 1.15 * Df, 1e-9);
}

TEST(Incinerator, ShortOfOxygenEverythingBurnsInProportion) {
  const double F = 200.0, methane = 0.02;
  Incinerator inc(operations(0.0, 0), F, 0.0, methane);
  const double O2 = 0.233 * F, CH4 = methane * F;
  const double TKN = kQ * kNH3 * 0.001, Ds = kQ * kCOD * 0.001 + 4.57 * TKN, Dm = 4.0 * CH4;
  const double r = O2 / (Dm + 1.15 * Ds);
  ASSERT_LT(r, 1.0);
  // The methane burnt scales with the oxygen there is, as its demand does.
  EXPECT_NEAR(inc.flue(7), CH4 * (1.0 - r), 1e-9);
  EXPECT_NEAR(inc.flue(5), O2 - r * (Dm + Ds), 1e-9);
  EXPECT_GE(inc.flue(5), 0.0);
  // The unburnt volatile solids leave with the ash.
  const double VS = kQ * kVS * 0.001, ash = kQ * kNVS * 0.001;
  EXPECT_NEAR(inc.w.stream_value(4, 1), ash + VS * (1.0 - r) - ash * 0.2 * r, 1e-9);
  EXPECT_NEAR(inc.w.stream_value(4, 9) + inc.w.stream_value(4, 10), 1.0, 1e-15);
}

TEST(Incinerator, CoolingGasTakesHeatFromTheFurnace) {
  const double F = 1500.0;
  Incinerator hot(operations(0.0, 0), F);
  Incinerator cooled(operations(0.0, 0), F, 500.0);
  const double Tco = cooled.w.stream_value(6, 2);
  EXPECT_GT(Tco, 21.0);
  EXPECT_LE(Tco, cooled.T() - 1.0) << "a large exchanger brings the gas close to the furnace";
  EXPECT_LT(cooled.T(), hot.T());
  EXPECT_EQ(cooled.w.stream_value(6, 1), 500.0);
  EXPECT_EQ(cooled.w.stream_value(6, 4), 0.767);
}

}  // namespace
