// The biogas train and the hot-water circuit through the engine call: the gas holder's
// flare, condensate and mass balance, the splitter's draws, the monitor's lags, the
// boiler's fuel and the heat demand's unmet share.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "flowsheet/eqn.h"
#include "models/site_energy/gas_holder.h"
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
  w.add_unit(881, {1}, {2, 3, 4}, {maxVolume, minVolume, 10.0},
             {1.0, 0.0, 0.0, minFlare, linearFrom},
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
  // It offers its users all it receives: the flare takes what they leave of it.
  EXPECT_NEAR(w.stream_value(2, 13), 100.0, 1e-12);
  // What it offers from store: the gas held above its minimum volume of 100 m3.
  const double minimum = 100.0 * kMolarMass / (0.08314 * (w.outputs[0] + 273.15));
  EXPECT_NEAR(w.stream_value(2, 12), w.states[0] - minimum, 1e-9);
  EXPECT_NEAR(w.stream_value(2, 7), 0.65 * 16.0 / kMolarMass, 1e-12);
  EXPECT_NEAR(w.states[0], 40.0 * kMolarMass, 1e-6);  // in = out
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

TEST(GasHolder, BelowItsMinimumVolumeItOffersNothingAndFlaresNothing) {
  EngineCase w = holder(5000.0, 2000.0, 10.0, 0.0, 0.05);
  w.streams[93] = 0.0;  // nobody draws: its users would take what it offers, nothing
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_EQ(w.stream_value(2, 12), 0.0) << "gas offered from store";
  EXPECT_EQ(w.stream_value(2, 13), 0.0) << "inflow offered";
  for (int e = 1; e <= 13; ++e) EXPECT_EQ(w.stream_value(3, e), 0.0) << e;
  // The gas starts at 0 °C and can hold no vapour: the water condenses, and its heat
  // warms the gas, which then keeps some of what enters.
  EXPECT_GT(w.stream_value(4, 1), 0.0);
  EXPECT_LT(w.stream_value(4, 1), 100.0 * 0.05 / 1000.0);
  EXPECT_GT(w.outputs[0], 0.0);
  // What stays is the inflow less the condensate: the gas and what of the water is held.
  EXPECT_NEAR(w.states[0] - 40.0 * kMolarMass, 100.0 - 5.0 + 18.0 * w.states[5], 1e-7);
  EXPECT_GT(w.states[5], 0.0);
}

TEST(GasHolder, KeepsTheEnthalpyOfWhatEntersWhenNothingLeavesOrIsLost) {
  using velda::engine::VENTH;
  EngineCase w = holder(5000.0, 100.0, 0.0, 0.0);
  w.streams[93] = 0.0;                    // no draw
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
    for (int e : {2, 3, 6, 7, 12})
      EXPECT_DOUBLE_EQ(w.stream_value(s, e), w.stream_value(1, e)) << s << e;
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
  w.add_unit(911, {1, 2}, {3, 4}, {},
             {3.0, 0.0, 10.0, 0.0, 1000.0, 0.9, 20.0, 60.0, 10.0, 5.0, 36.0}, {0.0}, {0.0});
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
             {demand, 0.0, 36.0, 10.0, 250.0, 35.0, 50.0, 20.0, maximise, 60.0, 1.0, 100.0, 100.0,
              100.0, 0.0, 0.0},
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

TEST(CombinedHeatAndPower, ItsDrawRoundsOverTheGasOfferedWithoutAKink) {
  // 250 kW wants `full` kg/h. Offered about that, a unit held at 250 kW draws its need
  // capped at the offer and buys the rest; one that maximises its generation (asked for
  // 100 kW) burns the fuel of its maximum output capped at the offer, and its load follows.
  // Either draw is rounded over a twentieth of the need: never above the need or the
  // offer, with a slope that passes from 1 to 0 without a step, and what the unit held at
  // its set point buys rises from 0 as its draw falls short. Capped outright, the draw's
  // slope jumped from 1 to 0 at the need.
  const double xCH4 = 0.65 * 16.0 / kMolarMass;
  const double full = 250.0 / 0.35 * 3600.0 / 50000.0 / xCH4;
  for (double maximise : {0.0, 1.0}) {
    SCOPED_TRACE(maximise == 0.0 ? "held at 250 kW" : "maximised");
    auto run = [&](double available) {
      EngineCase w = chp(maximise == 0.0 ? 250.0 : 100.0, maximise, available);
      w.call();
      EXPECT_EQ(std::abs(w.status()), 2);
      return std::pair{w.stream_value(2, 1), w.outputs[4]};
    };
    const double step = 1e-4 * full;
    for (double offered : {0.995 * full, full, 1.005 * full}) {
      SCOPED_TRACE(testing::Message() << offered / full << " of the need offered");
      const auto [below, boughtBelow] = run(offered - step);
      const auto [at, bought] = run(offered);
      const auto [above, boughtAbove] = run(offered + step);
      EXPECT_LE(at, std::min(offered, full) * (1.0 + 1e-12));
      EXPECT_GE(at, (std::min(offered, full) - 0.25 * 0.05 * full) * (1.0 - 1e-12));
      EXPECT_NEAR((above - at) / step, (at - below) / step, 0.05) << "the slope has no step";
      const double shortfall = maximise == 0.0 ? (full - at) / full * 250.0 / 0.35 * 3600.0 : 0.0;
      EXPECT_NEAR(bought, shortfall / 36.0 / 1000.0, 1e-9);
      EXPECT_GE(boughtBelow, bought);
      EXPECT_GE(bought, boughtAbove);
    }
    // Far from the cap the draw is the need, or the offer, exactly.
    EXPECT_DOUBLE_EQ(run(2.0 * full).first, full);
    EXPECT_NEAR(run(0.5 * full).first, 0.5 * full, 1e-9 * full);
  }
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
  const Case cases[] = {
      {2.0, 84000.0, 60.0, 0.0}, {2.0, 420000.0, 45.0, 210000.0}, {0.0, 420000.0, 70.0, 420000.0}};
  for (const Case& c : cases) {
    EngineCase w;
    w.add_streams(2);
    held_feed(w, 1, hot_water(c.flow, 70.0));
    w.add_unit(6101, {1}, {2}, {},
               {0.0, c.demand, 40.0, 0.0, 0.0, 1000.0, c.demand, 40.0, 0.0, 0.0}, {}, {-1.0});
    w.method() = 34;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
    EXPECT_NEAR(w.stream_value(2, 2), c.outlet, 1e-9) << c.demand << " " << c.flow;
    EXPECT_NEAR(w.outputs[0], c.unmet, 1e-6) << c.demand << " " << c.flow;
  }
}

// A holder of 40 kmol of 35 % methane, fed 100 kg/h of 65 % methane gas carrying
// `water` of vapour by mass at 35 °C, whose gas a splitter passes to a boiler in mode 3
// (10 K on 5 m3/h of water) and to a branch nobody draws from. The richer the held gas
// grows, the less of it the boiler burns. Streams: 1 feed, 2 the holder's gas, 3 flare,
// 4 condensate, 5 and 6 the splitter's branches, 7 to 9 the boiler's water and flue gas.
EngineCase holder_feeding_a_boiler(double water) {
  EngineCase w;
  w.add_streams(9);
  std::vector<double> gas = biogas(100.0, 0.65, 35.0, 0.0);
  gas[5] *= 1.0 - water, gas[6] *= 1.0 - water, gas[8] = water;
  held_feed(w, 1, gas);
  held_feed(w, 7, hot_water(5.0, 40.0));
  const double N = 40.0, M = 16.0 * 0.35 + 44.0 * 0.65;
  w.add_unit(881, {1}, {2, 3, 4}, {20000.0, 100.0, 10.0}, {1.0, 0.0, 0.0, 0.0, 0.0},
             {N * M, 0.0, 0.65 * N, 0.35 * N, 0.0, 0.0, 0.0, 0.0}, {0.0, 0.0});
  w.add_unit(11101, {2}, {5, 6}, {}, {}, {}, {});
  w.add_unit(911, {7, 5}, {8, 9}, {},
             {3.0, 0.0, 10.0, 0.0, 1000.0, 0.9, 20.0, 60.0, 10.0, 5.0, 36.0}, {0.0}, {0.0});
  return w;
}

// One derivative evaluation of the works through the flowsheet, from the streams that an
// earlier evaluation left: the held feeds as they stand and what `left` sets.
struct Evaluation {
  std::vector<double> dy, streams;
};
Evaluation evaluate(const EngineCase& w, const std::function<void(std::vector<double>&)>& left,
                    std::array<int32_t, 3> order = {1, 2, 3}) {
  Evaluation r{std::vector<double>(w.states.size(), 0.0), w.streams};
  std::vector<double>& S = r.streams;
  std::vector<double> P = w.parameters, U = w.operations, Y = w.states, O = w.outputs;
  for (int e = 0; e < 93; ++e) S[e] = w.influent[e], S[6 * 93 + e] = w.influent[186 + e];
  left(S);
  std::vector<double> previous(9, 0.0), rc(211, 0.0);
  const int32_t noFeeds[3] = {};
  int32_t ic[6] = {0, -1, 0, 0, 0, 10};
  velda::engine::FlowsheetBlock fb;
  fb.nProcesses = 3, fb.nStreams = 9, fb.nStates = static_cast<int32_t>(Y.size());
  fb.nOutputs = static_cast<int32_t>(O.size()), fb.nParameters = static_cast<int32_t>(P.size());
  fb.nOperations = static_cast<int32_t>(U.size());
  fb.calculationOrder = order.data(), fb.processTable = w.processes.data(), fb.feedTable = noFeeds;
  fb.influentData = w.influent.data(), fb.parameters = P.data(), fb.operations = U.data();
  fb.streams = S.data(), fb.outputs = O.data(), fb.integerControl = ic, fb.realControl = rc.data();
  fb.previousFlows = previous.data();
  velda::engine::EQN(0.0, fb, Y.data(), r.dy.data());
  return r;
}

TEST(GasHolder, LosesWhatItsUsersDrawInTheSameEvaluation) {
  // The streams an earlier evaluation left: a splitter's draw of 50 kg/h. The boiler sets
  // its own draw after the splitter has run; the holder must lose that draw, not the
  // one it found on its outlet.
  const EngineCase w = holder_feeding_a_boiler(0.0);
  const Evaluation e = evaluate(w, [](std::vector<double>& S) { S[93] = 50.0, S[4 * 93] = 50.0; });
  const std::vector<double>& S = e.streams;
  const double drawn = S[4 * 93];
  ASSERT_GT(drawn, 1.0);
  ASSERT_LT(drawn, 40.0);
  EXPECT_DOUBLE_EQ(S[93], drawn) << "the splitter passes the boiler's draw on";
  EXPECT_NEAR(e.dy[0], 100.0 - drawn - S[2 * 93] - 1000.0 * S[3 * 93], 1e-9);
}

TEST(GasHolder, AtItsMaximumItsRatesFollowItsStatesWhateverWasEvaluatedBefore) {
  // The holder of 908 m3 above its maximum of 900 m3 and 28 m3 above its minimum flares
  // the 100 kg/h it receives less what the boiler takes: a boiler in mode 1 at 2,800 kW
  // that wants about 1,230 kg/h, or in mode 3 that takes about 28 kg/h, placed after the
  // holder and its splitter or ahead of them; and a holder whose flare rises in proportion
  // from 800 m3 to its maximum of 1,000 m3. An earlier evaluation left the draws, the
  // flare and the offer on the gas streams. The flare followed the draw of the evaluation
  // before, and the offer with it: the boiler drew the store and that draw again, and two
  // evaluations at the same states lost different gas.
  struct Case {
    double mode, heat;
    std::array<int32_t, 3> order;
    double linearFrom = 0.0;
  };
  const Case cases[] = {{1.0, 2800.0, {1, 2, 3}},
                        {1.0, 2800.0, {3, 1, 2}},
                        {3.0, 1000.0, {1, 2, 3}},
                        {3.0, 1000.0, {3, 1, 2}},
                        {3.0, 1000.0, {1, 2, 3}, 800.0}};
  const double M = 16.0 * 0.35 + 44.0 * 0.65;
  const double store = 40.0 * M * (1.0 - 880.0 / (40.0 * 0.08314 * 273.15));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "mode " << c.mode << ", the boiler " << (c.order[0] == 3 ? "ahead" : "after"));
    EngineCase w = holder_feeding_a_boiler(0.0);
    w.parameters[0] = 900.0, w.parameters[1] = 880.0;
    w.operations[5] = c.mode, w.operations[9] = c.heat;
    w.operations[4] = c.linearFrom;
    if (c.linearFrom != 0.0) w.parameters[0] = 1000.0;
    std::vector<Evaluation> evaluations;
    for (double before : {0.0, 50.0, 300.0, 1230.0}) {
      const auto left = [before](std::vector<double>& S) {
        S[93] = S[4 * 93] = before;
        S[2 * 93] = std::max(100.0 - before, 0.0);
        S[93 + 11] = S[4 * 93 + 11] = 0.1 * before, S[93 + 12] = S[4 * 93 + 12] = 0.0;
      };
      evaluations.push_back(evaluate(w, left, c.order));
    }
    for (const Evaluation& e : evaluations) {
      const std::vector<double>& S = e.streams;
      SCOPED_TRACE(testing::Message() << "drawn " << S[93] << " kg/h, flared " << S[2 * 93]);
      for (std::size_t k = 0; k < e.dy.size(); ++k)
        EXPECT_EQ(e.dy[k], evaluations.front().dy[k]) << "derivative " << k;
      // It delivers at most what it receives and holds above its minimum, and flares
      // what its user leaves of the inflow.
      EXPECT_LE(S[93], 100.0 + store + 1e-9);
      EXPECT_GT(S[93], c.mode == 1.0 ? 100.0 : 20.0);
      // Rising in proportion from 800 m3 to 1,000 m3, the flare takes 0.54 of what is left.
      const double share = c.linearFrom != 0.0 ? (908.0 - 800.0) / 200.0 : 1.0;
      const double flared = share * std::max(100.0 - S[93], 0.0);
      EXPECT_NEAR(e.dy[0], 100.0 - S[93] - S[2 * 93] - 1000.0 * S[3 * 93], 1e-9);
      EXPECT_NEAR(S[2 * 93], flared, c.linearFrom != 0.0 ? 0.01 * flared : 1e-9);
    }
  }
}

TEST(GasHolder, UnderTheStiffMethodItsMassFollowsItsFlowsWithWetGas) {
  // Two days of quarter-hour calls under DVODE: what the holder gains in each call is
  // what its flows bring and take, to the accuracy of flows taken at the call's ends.
  EngineCase w = holder_feeding_a_boiler(0.04);
  w.method() = 9;
  w.tEnd = 0.0;
  w.call();  // the flows at the start
  ASSERT_EQ(std::abs(w.status()), 2);
  auto net = [&w] {
    return w.stream_value(1, 1) - w.stream_value(2, 1) - w.stream_value(3, 1) -
           1000.0 * w.stream_value(4, 1);
  };
  double before = w.states[0], netBefore = net(), worst = 0.0;
  for (int k = 0; k < 192; ++k) {
    w.tStart = 0.25 * k, w.tEnd = 0.25 * (k + 1);
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2) << k;
    const double change = w.states[0] - before, expected = 0.25 * 0.5 * (netBefore + net());
    worst = std::max(worst, std::abs(change - expected));
    before = w.states[0], netBefore = net();
  }
  EXPECT_LT(worst, 0.05) << "kg in one call, against about 15 kg gained";
  EXPECT_GT(w.states[0], 40.0 * (16.0 * 0.35 + 44.0 * 0.65) + 1000.0);
}

TEST(GasHolder, TheCondensateLeavesTheHeldWaterAsWellAsTheMass) {
  // Wet gas into a holder at 0 °C: water condenses all hour, and the amounts held keep
  // weighing what the mass says (before, the condensate left the mass only, and the
  // amounts went on carrying it as vapour).
  EngineCase w = holder(5000.0, 100.0, 0.0, 0.0, 0.05);
  w.rc(1) = 1e-11, w.rc(2) = 1e-11;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  ASSERT_GT(w.stream_value(4, 1), 0.0);
  EXPECT_LT(18.0 * w.states[5], 5.0) << "kg of water held, of 5 entered";
  const double weighed = 44.0 * w.states[2] + 16.0 * w.states[3] + 18.0 * w.states[5];
  EXPECT_NEAR(weighed, w.states[0], 1e-9 * w.states[0]);
}

TEST(GasHolder, ItsTemperatureFollowsTheEnthalpyHeldWithoutSteps) {
  // The temperature of the enthalpy held, to far better than the 0.01 K of a search in
  // steps: the condensate that follows it changes smoothly too. A gas of 35 % methane
  // by mole with 1 % of water by mass.
  const double N = 40.0, m = N * (0.35 * 16.0 + 0.65 * 44.0);
  const double water = 0.01 * m / 18.0;
  const double fractions[6] = {0.65 * N * 44.0 / (m + 0.01 * m),
                               0.35 * N * 16.0 / (m + 0.01 * m),
                               0.0,
                               0.01 * m / (m + 0.01 * m),
                               0.0,
                               0.0};
  for (double T : {3.14159, 21.23456, 37.77777}) {
    EngineCase w = holder(5000.0, 100.0, 0.0, 0.0);
    w.influent[0] = w.influent[93] = 0.0;  // nothing enters
    w.streams[93] = 0.0;                   // nothing is drawn
    const double h = velda::engine::GASENTHA(T, fractions);
    w.states = {1.01 * m, h, 0.65 * N, 0.35 * N, 0.0, water, 0.0, 0.0};
    w.tEnd = 0.0;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
    EXPECT_NEAR(w.outputs[0], T, 1e-9) << T;
  }
}

}  // namespace

namespace {

// The holder reads the temperature at which its gas holds the enthalpy stored, to 1e-6 K
// over the whole range: below 0 °C (past the -11.11 °C that ten-degree steps from 0 °C
// reach), between the grid points of 0.01 K, and above 100 °C.
TEST(GasHolder, ReadsItsTemperatureFromTheEnthalpyHeldOverTheWholeRange) {
  const double N = 40.0, xCO2 = 0.35, xCH4 = 0.65;
  double w[6] = {xCO2 * 44.0 / kMolarMass, xCH4 * 16.0 / kMolarMass, 0.0, 0.0, 0.0, 0.0};
  for (double T :
       {-40.0, -11.115, -3.0, 0.0, 0.004, 21.23456, 35.0, 99.996, 100.0, 100.5, 140.0, 400.0}) {
    SCOPED_TRACE(T);
    std::vector<double> S(4 * 93, 0.0), O(2, 0.0);
    const std::vector<double> P = {5000.0, 0.0, 10.0}, U = {1.0, 0.0, 0.0, 0.0, 0.0};
    const std::vector<double> Y = {
        N * kMolarMass, velda::engine::GASENTHA(T, w), xCO2 * N, xCH4 * N, 0, 0, 0, 0};
    const int32_t rec[11] = {1, 0, 0, 2, 3, 4, 1, 1, 1, 1, 881};
    velda::engine::GASHOLDERS(0.0, velda::engine::ProcessRecord(rec), S.data(), P.data(), U.data(),
                              Y.data(), O.data());
    EXPECT_NEAR(O[0], T, 1e-6);
    EXPECT_NEAR(O[1], N * 0.08314 * (T + 273.15), 1e-6 * O[1])
        << "the volume follows the temperature";
  }
}

}  // namespace

// A holder of 40 kmol of 65 % methane (about 910 m3 as it warms) above a minimum of
// 800 m3, and of 50 m3, fed 50 kg/h of the same gas dry at 35 °C, and a boiler on it that wants ten
// times that: the holder gives up what it holds above its minimum (more as the gas
// warms), then about what it receives. Two days of hourly calls through the engine,
// each results line read as the flows of its hour: on every method the gas delivered is
// at most the gas received and drawn from store, and the mass held changes at the rate
// that each line's flows give (the flows of its own time, not one side of a switch).
// Cleared below the minimum, the boiler's draw jumped between nothing and the whole
// store from one evaluation to the next, and the lines read 500 kg/h on 50 kg/h fed.
TEST(GasHolder, AtItsMinimumItDeliversNoMoreThanItReceivesAndHoldsOnEveryMethod) {
  constexpr double kFed = 50.0;
  constexpr int kHours = 48;
  for (const double minimum : {800.0, 50.0})
    for (int method : {7, 13, 21}) {
      const std::string what = std::to_string(method) + " above " + std::to_string(minimum) + " m3";
      EngineCase w;
      w.add_streams(7);
      held_feed(w, 1, biogas(kFed, 0.65, 35.0, 0.0));
      held_feed(w, 4, hot_water(5.0, 40.0));
      const double N = 40.0;
      w.add_unit(881, {1}, {2, 3, 6}, {20000.0, minimum, 10.0}, {1.0, 0.0, 0.0, 0.0, 0.0},
                 {N * kMolarMass, 0.0, 0.35 * N, 0.65 * N, 0.0, 0.0, 0.0, 0.0}, {0.0, 0.0});
      // Mode 1 at 2,800 kW: about 500 kg/h of this gas.
      w.add_unit(911, {4, 2}, {5, 7}, {},
                 {1.0, 0.0, 10.0, 0.0, 2800.0, 0.9, 20.0, 60.0, 10.0, 5.0, 36.0}, {0.0}, {0.0});
      w.method() = method;
      w.rc(1) = 1e-3, w.rc(2) = 1e-2;
      w.tStart = 0.0, w.tEnd = 0.0;
      w.status() = -1;
      w.call();
      ASSERT_EQ(std::abs(w.status()), 2) << what;
      std::vector<double> held = {w.states[0]}, net = {0.0};
      double delivered = 0.0, lost = 0.0;
      for (int hour = 1; hour <= kHours; ++hour) {
        w.tStart = hour - 1.0, w.tEnd = hour;
        w.call();
        ASSERT_EQ(std::abs(w.status()), 2) << what << " at " << hour << " h";
        const double drawn = w.stream_value(2, 1);
        const double flaredAndCondensed = w.stream_value(3, 1) + 1000.0 * w.stream_value(6, 1);
        ASSERT_GE(drawn, 0.0) << what << " at " << hour << " h";
        delivered += drawn;
        lost += flaredAndCondensed;
        held.push_back(w.states[0]);
        net.push_back(kFed - drawn - flaredAndCondensed);
      }
      // From the eighth hour, when what it gave up from store has settled.
      for (int hour = 8; hour < kHours; ++hour) {
        const double change = 0.5 * (held[hour + 1] - held[hour - 1]);
        EXPECT_NEAR(change, net[hour], 0.02 * kFed)
            << what << " at " << hour << " h: kg/h held against the line's flows";
      }
      const double fromStore = held.front() - held.back();
      EXPECT_GT(fromStore, 100.0) << what << ": it gives up what it holds above its minimum";
      EXPECT_LE(delivered, kHours * kFed + fromStore - lost + 0.01 * kHours * kFed)
          << what << ": kg delivered against " << kHours * kFed << " received and " << fromStore
          << " from store";
    }
}

// The same holder at its maximum of 900 m3, fed 50 kg/h, and a boiler (mode 3, 10 K on
// 5 m3/h of water) that takes about 30 kg/h of it: the holder flares the rest. On every
// method each results line's flows explain the change of the mass held within 1 kg/h, and
// what it delivers is at most what it receives and gives up from store.
TEST(GasHolder, AtItsMaximumItFlaresWhatItsUserLeavesOnEveryMethod) {
  constexpr double kFed = 50.0;
  constexpr int kHours = 24;
  for (int method : {7, 13, 21}) {
    SCOPED_TRACE(method);
    EngineCase w;
    w.add_streams(7);
    held_feed(w, 1, biogas(kFed, 0.65, 35.0, 0.0));
    held_feed(w, 4, hot_water(5.0, 40.0));
    const double N = 40.0;
    w.add_unit(881, {1}, {2, 3, 6}, {900.0, 50.0, 10.0}, {1.0, 0.0, 0.0, 0.0, 0.0},
               {N * kMolarMass, 0.0, 0.35 * N, 0.65 * N, 0.0, 0.0, 0.0, 0.0}, {0.0, 0.0});
    w.add_unit(911, {4, 2}, {5, 7}, {},
               {3.0, 0.0, 10.0, 0.0, 1000.0, 0.9, 20.0, 60.0, 10.0, 5.0, 36.0}, {0.0}, {0.0});
    w.method() = method;
    w.rc(1) = 1e-3, w.rc(2) = 1e-2;
    w.tStart = 0.0, w.tEnd = 0.0;
    w.status() = -1;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
    std::vector<double> held = {w.states[0]}, net = {0.0};
    double delivered = 0.0, lost = 0.0;
    for (int hour = 1; hour <= kHours; ++hour) {
      w.tStart = hour - 1.0, w.tEnd = hour;
      w.call();
      ASSERT_EQ(std::abs(w.status()), 2) << hour << " h";
      const double drawn = w.stream_value(2, 1);
      const double flaredAndCondensed = w.stream_value(3, 1) + 1000.0 * w.stream_value(6, 1);
      delivered += drawn;
      lost += flaredAndCondensed;
      held.push_back(w.states[0]);
      net.push_back(kFed - drawn - flaredAndCondensed);
    }
    EXPECT_GT(w.stream_value(3, 1), 5.0) << "kg/h flared";
    for (int hour = 2; hour < kHours; ++hour)
      EXPECT_NEAR(0.5 * (held[hour + 1] - held[hour - 1]), net[hour], 1.0) << hour << " h";
    const double fromStore = held.front() - held.back();
    EXPECT_LE(delivered, kHours * kFed + fromStore - lost + 1e-6 * kHours * kFed);
  }
}
