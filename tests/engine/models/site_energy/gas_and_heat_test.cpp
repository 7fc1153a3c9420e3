// The biogas train and the hot-water circuit through the engine call: the gas holder's
// flare, condensate and mass balance, the splitter's draws, the monitor's lags, the
// boiler's fuel and the heat demand's unmet share.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/sludge_energy/gas_properties.h"
#include "site_energy_works.h"

namespace {

using site_energy_works::biogas;
using site_energy_works::held_feed;
using site_energy_works::hot_water;

constexpr double kMolarMass = 16.0 * 0.65 + 44.0 * 0.35;  // 25.8 kg/kmol

// A holder of 40 kmol of 65 % methane (about 908 m3 at 1 bar) with no heat exchange, fed
// 100 kg/h of the same gas (with water vapour as given) and drawn 30 kg/h.
EngineCase holder(double maxVolume, double minVolume, double minFlare, double linearFrom,
                  double inletWater = 0.0) {
  EngineCase w;
  w.add_streams(4);
  std::vector<double> gas = biogas(100.0, 0.65, 0.0, 0.0);
  gas[5] *= 1.0 - inletWater, gas[6] *= 1.0 - inletWater, gas[8] = inletWater;
  held_feed(w, 1, gas);
  w.streams[93] = 30.0;  // the draw of the users on the gas outlet
  const double N = 40.0;
  w.add_unit(881, {1}, {2, 3, 4}, {maxVolume, minVolume, 10.0}, {1.0, 0.0, 0.0, minFlare, linearFrom},
             {N * kMolarMass, 0.0, 0.35 * N, 0.65 * N, 0.0, 0.0, 0.0, 0.0}, {0.0, 0.0});
  w.method() = 34;
  return w;
}

TEST(GasHolder, AtItsMaximumVolumeItFlaresTheInflowLessTheDraw) {
  EngineCase w = holder(500.0, 100.0, 10.0, 0.0);
  w.tEnd = 0.01;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_NEAR(w.stream_value(3, 1), 70.0, 1e-12);
  EXPECT_NEAR(w.stream_value(2, 13), 30.0, 1e-12);           // inflow less flare
  EXPECT_NEAR(w.stream_value(2, 12), w.states[0], 1e-12);    // the gas held
  EXPECT_NEAR(w.stream_value(2, 7), 0.65 * 16.0 / kMolarMass, 1e-12);
  EXPECT_NEAR(w.states[0], 40.0 * kMolarMass, 1e-6);         // in = out
}

TEST(GasHolder, BetweenItsVolumesItFlaresTheMinimumAndBalancesItsMass) {
  for (double linearFrom : {0.0, 2000.0}) {
    EngineCase w = holder(5000.0, 100.0, 10.0, linearFrom);
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
    const double flare = kMolarMass * 10.0 / 22.414;  // the minimum flare flow as mass
    EXPECT_NEAR(w.stream_value(3, 1), flare, 1e-9) << linearFrom;
    const double m = w.states[0];
    EXPECT_NEAR(m - 40.0 * kMolarMass, 100.0 - 30.0 - flare, 1e-7);
    EXPECT_NEAR(44.0 * w.states[2] + 16.0 * w.states[3], m, 1e-9 * m);
  }
}

TEST(GasHolder, BelowItsMinimumVolumeItDeliversOnlyCondensate) {
  EngineCase w = holder(5000.0, 2000.0, 10.0, 0.0, 0.05);
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  for (int e = 1; e <= 13; ++e) {
    EXPECT_EQ(w.stream_value(2, e), 0.0) << e;
    EXPECT_EQ(w.stream_value(3, e), 0.0) << e;
  }
  // The held gas is below 0 °C and can hold no vapour: all of it condenses.
  EXPECT_LE(w.outputs[0], 0.0);
  EXPECT_NEAR(w.stream_value(4, 1), 100.0 * 0.05 / 1000.0, 1e-12);
  EXPECT_NEAR(w.states[0] - 40.0 * kMolarMass, 100.0 - 5.0, 1e-7);
}

TEST(GasHolder, KeepsTheEnthalpyOfWhatEntersWhenNothingLeavesOrIsLost) {
  using velda::engine::VENTH;
  EngineCase w = holder(5000.0, 100.0, 0.0, 0.0);
  w.streams[93] = 0.0;                  // no draw
  w.influent[1] = w.influent[94] = 35.0;  // the biogas enters at 35 °C
  w.rc(1) = 1e-11, w.rc(2) = 1e-11;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_EQ(w.stream_value(3, 1), 0.0);
  const double xCO2 = 0.35 * 44.0 / kMolarMass, xCH4 = 0.65 * 16.0 / kMolarMass;
  const double hIn = xCO2 * VENTH(35.0, velda::engine::kVenthCarbonDioxide) +
                     xCH4 * VENTH(35.0, velda::engine::kVenthMethane);
  const double m = w.states[0];
  EXPECT_NEAR(m, 40.0 * kMolarMass + 100.0, 1e-7);
  EXPECT_NEAR(m * w.states[1], 100.0 * hIn, 1e-7 * 100.0 * hIn);
  EXPECT_GT(w.outputs[0], 0.0);  // warmer than the 0 °C it started at
}

TEST(GasSplitter, ItsInletCarriesTheSumOfTheDrawsAndItsBranchesTheGas) {
  EngineCase w;
  w.add_streams(3);
  held_feed(w, 1, biogas(0.0, 0.65, 30.0, 500.0));
  w.streams[93] = 10.0, w.streams[186] = 5.0;
  w.add_unit(11101, {1}, {2, 3}, {}, {}, {}, {});
  w.method() = 34;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_DOUBLE_EQ(w.stream_value(1, 1), 15.0);
  EXPECT_DOUBLE_EQ(w.stream_value(2, 1), 10.0);
  for (int s : {2, 3}) {
    for (int e : {2, 3, 6, 7, 12}) EXPECT_DOUBLE_EQ(w.stream_value(s, e), w.stream_value(1, e)) << s << e;
  }
}

TEST(GasMonitor, SettlesAtTheMethaneContentByVolumeAndItsEnergyFlow) {
  EngineCase w;
  w.add_streams(2);
  held_feed(w, 1, biogas(100.0, 0.65, 30.0, 0.0));
  w.add_unit(5801, {1}, {2}, {}, {0.1}, {0.0, 0.0, 0.0}, {});
  w.method() = 34;
  w.rc(1) = 1e-10, w.rc(2) = 1e-10;
  w.tEnd = 4.0;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_NEAR(w.states[0], 100.0, 1e-6);
  EXPECT_NEAR(w.states[1], 65.0, 1e-6);
  EXPECT_NEAR(w.states[2], 100.0 * 0.65 * 16.0 / kMolarMass * 50000.0, 1e-3);
  EXPECT_DOUBLE_EQ(w.stream_value(2, 7), w.stream_value(1, 7));
}

// A boiler in mode 3 on 5 m3/h of water at 40 °C: 10 K at an efficiency of 0.9.
EngineCase boiler(double available) {
  EngineCase w;
  w.add_streams(4);
  held_feed(w, 1, hot_water(5.0, 40.0));
  held_feed(w, 2, biogas(0.0, 0.65, 35.0, available));
  w.add_unit(911, {1, 2}, {3, 4}, {}, {3.0, 0.0, 10.0, 0.0, 1000.0, 0.9, 20.0, 60.0, 10.0, 5.0, 36.0},
             {0.0}, {0.0});
  w.method() = 34;
  return w;
}

TEST(Boiler, BurnsTheFuelPowerOfItsModeAndBuysWhatTheBiogasLacks) {
  const double Q = 10.0 * 5.0 * 4200.0 / 0.9;  // about 233,333 kJ/h
  const double xCH4 = 0.65 * 16.0 / kMolarMass;
  EngineCase w = boiler(1e6);
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_NEAR(Q, 233333.333, 0.001);
  EXPECT_NEAR(w.stream_value(2, 1), Q / 50000.0 / xCH4, 1e-9);
  EXPECT_NEAR(w.stream_value(3, 2), 50.0, 1e-9);
  EXPECT_EQ(w.outputs[0], 0.0);
  EXPECT_DOUBLE_EQ(w.stream_value(4, 3), 1.013);

  EngineCase short_of_gas = boiler(1.0);
  short_of_gas.call();
  ASSERT_EQ(std::abs(short_of_gas.status()), 2);
  EXPECT_DOUBLE_EQ(short_of_gas.stream_value(2, 1), 1.0);
  const double bought = (Q - xCH4 * 1.0 * 50000.0) / 36.0 / 1000.0;
  EXPECT_NEAR(short_of_gas.outputs[0], bought, 1e-9);
  EXPECT_NEAR(short_of_gas.states[0], bought, 1e-9);  // m3 over one hour
}

// A combined heat and power unit of 250 kW on a curve of one row (35 % and 50 %), asked
// for `demand` kW, on biogas of which `available` kg is to be had.
EngineCase chp(double demand, double maximise, double available) {
  EngineCase w;
  w.add_streams(4);
  held_feed(w, 1, hot_water(10.0, 50.0));
  held_feed(w, 2, biogas(0.0, 0.65, 35.0, available));
  w.add_unit(891, {1, 2}, {3, 4}, {},
             {demand, 0.0, 36.0, 10.0, 250.0, 35.0, 50.0, 20.0, maximise, 60.0, 1.0, 100.0, 100.0, 100.0, 0.0, 0.0},
             {0.0}, std::vector<double>(5, 0.0));
  w.method() = 34;
  return w;
}

TEST(CombinedHeatAndPower, MaximisedGenerationFollowsTheBiogasAndASetPointBuysItsShortfall) {
  const double xCH4 = 0.65 * 16.0 / kMolarMass;
  const double full = 250.0 / 0.35 * 3600.0 / 50000.0 / xCH4;  // fuel at full load, kg/h
  EngineCase w = chp(100.0, 1.0, 0.6 * full);
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_NEAR(w.outputs[0], 150.0, 1e-9);
  EXPECT_NEAR(w.outputs[1], 50.0, 1e-9);
  EXPECT_NEAR(w.outputs[4], 0.0, 1e-9);
  EXPECT_NEAR(w.stream_value(2, 1), 0.6 * full, 1e-9);

  // At or above the maximum output the unit stays there and buys what the biogas lacks.
  EngineCase bought = chp(300.0, 1.0, 0.6 * full);
  bought.call();
  ASSERT_EQ(std::abs(bought.status()), 2);
  EXPECT_DOUBLE_EQ(bought.outputs[0], 250.0);
  const double missing = 250.0 / 0.35 * 3600.0 - xCH4 * 0.6 * full * 50000.0;
  EXPECT_NEAR(bought.outputs[4], missing / 36.0 / 1000.0, 1e-9);
  EXPECT_NEAR(bought.states[0], bought.outputs[4], 1e-9);
}

TEST(CombinedHeatAndPower, WaterThatWouldLeaveAbove99point99ReportsTheRestOfTheHeat) {
  EngineCase w = chp(250.0, 0.0, 1e6);
  w.influent[0] = w.influent[93] = 1.0;  // 1 m3/h of water at 50 °C
  w.operations[3] = 1.0;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  const double thermal = 250.0 / 0.35 * 0.5;  // kW
  EXPECT_NEAR(w.outputs[2], thermal, 1e-9);
  EXPECT_DOUBLE_EQ(w.stream_value(3, 2), 99.99);
  EXPECT_NEAR(w.outputs[3], (thermal * 3600.0 - 49.99 * 1.0 * 4200.0) / 3600.0, 1e-9);
}

TEST(Boiler, WaterAlreadyAtItsOutletTemperatureBurnsNothing) {
  EngineCase w = boiler(1e6);
  w.operations[0] = 2.0, w.operations[1] = 35.0;  // mode 2: 35 °C out, 40 °C in
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_EQ(w.stream_value(2, 1), 0.0);
  EXPECT_DOUBLE_EQ(w.stream_value(3, 2), 40.0);
  EXPECT_EQ(w.stream_value(4, 1), 0.0);
  for (int e = 1; e <= 11; ++e) EXPECT_TRUE(std::isfinite(w.stream_value(4, e))) << e;
  EXPECT_EQ(w.outputs[0], 0.0);
}

TEST(HeatDemand, CoolsTheWaterToItsMarginAndReportsWhatIsUnmet) {
  struct Case {
    double flow, demand, outlet, unmet;
  };
  const Case cases[] = {{2.0, 84000.0, 60.0, 0.0}, {2.0, 420000.0, 45.0, 210000.0}, {0.0, 420000.0, 70.0, 420000.0}};
  for (const Case& c : cases) {
    EngineCase w;
    w.add_streams(2);
    held_feed(w, 1, hot_water(c.flow, 70.0));
    w.add_unit(6101, {1}, {2}, {}, {0.0, c.demand, 40.0, 0.0, 0.0, 1000.0, c.demand, 40.0, 0.0, 0.0}, {},
               {-1.0});
    w.method() = 34;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
    EXPECT_NEAR(w.stream_value(2, 2), c.outlet, 1e-9) << c.demand << " " << c.flow;
    EXPECT_NEAR(w.outputs[0], c.unmet, 1e-6) << c.demand << " " << c.flow;
  }
}

}  // namespace
