// The simpler digesters, the gas and hot-water link conventions, and the start checks
// of every digestion code.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "adm1_works.h"
#include "common/engine_arrays.h"
#include "models/digestion/gas_links.h"
#include "models/digestion/mesophilic_digesters.h"

namespace velda::engine {
namespace {

TEST(Mad1Flowsheet, SteadyStateOfTheFirstOrderDestruction) {
  EngineCase w;
  w.add_streams(2);
  const double Q = 4.0, V = 500.0, k = 0.01, f = 0.6, e9 = 20000.0;
  w.add_feed(1, 1, Q, Q);
  for (int half : {0, 93}) {
    double* S = &w.influent[half];
    S[4] = 300.0, S[6] = 15000.0, S[8] = e9, S[9] = 5000.0, S[10] = 400.0, S[12] = 60.0,
    S[13] = 900.0;
    S[14] = 80.0, S[18] = 20.0, S[19] = 5.0;
  }
  w.add_unit(801, {1}, {2}, {V, k, f}, {}, std::vector<double>(7, 0.0), {});
  w.method() = 9;
  w.rc(1) = 1e-10, w.rc(2) = 1e-10, w.rc(7) = 1.42;
  for (int call = 0; call < 40; ++call) {
    w.tStart = 500.0 * call;
    w.tEnd = w.tStart + 500.0;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
    w.status() = 2;
  }
  EXPECT_NEAR(w.states[1], Q * f * e9 / (Q + k * V), 1e-6 * e9);
  EXPECT_NEAR(w.states[6], (1.0 - f) * e9, 1e-6 * e9);
  EXPECT_NEAR(w.states[3], 400.0 + 60.0 + 900.0, 1e-6 * 1000.0)
      << "organic nitrogen leaves as ammonia";
  EXPECT_NEAR(w.states[5], 80.0 + 20.0 + 5.0, 1e-6 * 100.0);
  EXPECT_EQ(w.stream_value(2, 2), 35.0);
  EXPECT_NEAR(w.stream_value(2, 9), Q * f * e9 / (Q + k * V) + (1.0 - f) * e9, 1e-6 * e9);
}

// A second stage behind a digester: its feed holds far less BOD than the BOD per volatile
// solid of what it destroys stands for. It removes what its contents hold and no more: its
// BOD comes down towards none and never below, on every call.
TEST(Mad1Flowsheet, RemovesNoMoreBodThanItHolds) {
  EngineCase w;
  w.add_streams(2);
  const double Q = 4.0, V = 500.0, k = 0.01, f = 0.6, e9 = 20000.0, bod = 300.0 + 500.0;
  w.add_feed(1, 1, Q, Q);
  for (int half : {0, 93}) {
    double* S = &w.influent[half];
    S[4] = 300.0, S[6] = 500.0, S[8] = e9, S[9] = 5000.0, S[10] = 400.0;
  }
  w.add_unit(801, {1}, {2}, {V, k, f}, {}, {bod, f * e9, 5000.0, 400.0, 0.0, 0.0, (1 - f) * e9},
             {});
  w.method() = 13;
  w.rc(1) = 1e-8, w.rc(2) = 1e-8, w.rc(7) = 1.42;
  for (int call = 0; call < 40; ++call) {
    w.tStart = 60.0 * call;
    w.tEnd = w.tStart + 60.0;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2) << "at " << w.tStart;
    w.status() = 2;
    EXPECT_GE(w.stream_value(2, 7), 0.0) << "at " << w.tEnd;
  }
  EXPECT_LT(w.stream_value(2, 7), 1e-2 * bod);
}

// Model 2 or 2B routines on one set of states, inlet flow Qin.
struct Mad2Case {
  std::vector<double> P = {0.1, 0.1, 0.1, 0.1, 0.1, 0.6, 100.0, 10.0};
  std::vector<double> U = {230.0, 0.0, 0.0, 0.0};
  std::vector<double> y = std::vector<double>(21, 0.0), out = std::vector<double>(12, 0.0),
                      dy = std::vector<double>(21, 0.0), streams = std::vector<double>(2 * 93, 0.0);
  std::vector<int32_t> record = {1, 0, 0, 2, 0, 0, 1, 1, 1, 1, 802};
  void run(bool model2B, double t) {
    const ProcessRecord pr(record.data());
    if (model2B) MAD2B(t, streams.data(), pr, P.data(), U.data(), y.data(), dy.data(), out.data());
    else MAD2(t, streams.data(), pr, P.data(), U.data(), y.data(), dy.data(), out.data());
  }
};

TEST(Mad2Routines, TemperatureFactorsAt45Degrees) {
  // Without flow: hydrolysis alone on state 1 (no glucose, no acids), decay alone on
  // the glucose fermenters; at 45 °C both against 35 °C.
  auto at = [](double T) {
    Mad2Case m;
    m.y[0] = 2000.0, m.y[5] = 300.0, m.y[19] = T;
    m.run(true, 1.0);
    return std::pair{m.dy[0], m.dy[5]};
  };
  const auto [h35, d35] = at(35.0);
  const auto [h45, d45] = at(45.0);
  EXPECT_NEAR(h45 / h35, 1.4802, 5e-5);
  // Fermenters: growth 0 (no glucose), so only their decay, by 1.105^10.
  EXPECT_NEAR(d45 / d35, 2.7141, 5e-5);
  EXPECT_NEAR(std::pow(1.04, 10.0), 1.4802, 5e-5);
}

TEST(Mad2Routines, PhFactors) {
  struct Case {
    double pH, growth, decay;
  };
  for (const Case& c : std::vector<Case>{{6.0, 1.0, 0.02},
                                         {8.0, 1.0, 0.02},
                                         {5.0, 0.4, 0.02},
                                         {4.5, 0.1, 0.02},
                                         {3.5, 0.1, 0.51},
                                         {3.0, 0.1, 1.0},
                                         {9.5, 0.1, 0.02},
                                         {10.5, 0.1, 0.51},
                                         {11.0, 0.1, 1.0}}) {
    EXPECT_NEAR(MAD2_::growth_factor(c.pH), c.growth, 1e-12) << c.pH;
    EXPECT_NEAR(MAD2_::decay_rate(c.pH), c.decay, 1e-12) << c.pH;
  }
}

TEST(Mad2Routines, CarbonChangeFollowsTheStatesOwnDerivatives) {
  // No biomass, sodium enough for the bicarbonate case (20 mmol/l against 10 of
  // acetate), a headspace of carbon dioxide and methane, and acetate washing out at
  // 2 m3/h: the liquid's inorganic carbon C = CO2 + HCO3 + CO3 rises as the acids fall,
  // and the carbon dioxide that it takes is the only gas term,
  //   RCO2 = -dC/dt (V 1000), with dC/dt the change of C along the states' derivatives.
  auto make = [] {
    Mad2Case m;
    m.U[0] = 460.0;
    m.y[2] = 600.0, m.y[10] = 20.0, m.y[12] = 15.0;
    m.streams[0] = m.streams[93] = 2.0;
    return m;
  };
  const auto carbon = [](const Mad2Case& m) { return m.out[4] + m.out[5] + m.out[6]; };
  Mad2Case m = make();
  m.run(false, 1.0);
  ASSERT_GT(m.out[6], 0.0) << "carbonate present";
  ASSERT_LT(m.dy[2], 0.0);
  // The same states a little later along their derivatives.
  const double e = 1e-6;
  Mad2Case later = make();
  for (std::size_t k = 0; k < later.y.size(); ++k) later.y[k] += e * m.dy[k];
  later.run(false, 1.0 + e);
  const double dCdt = (carbon(later) - carbon(m)) / e;  // mmol/l per hour
  ASSERT_GT(dCdt, 0.0);
  const double V = m.P[6], Vg = 1000.0 * m.P[7];
  const double RCO2 = -dCdt * V * 1000.0;  // taken from the headspace: no gas leaves
  EXPECT_NEAR(m.dy[12] * Vg, RCO2, 1e-4 * std::abs(RCO2));
  EXPECT_EQ(m.dy[10], 0.0);
  // The derivatives are those of the states alone: an earlier evaluation at another
  // time, or at the same time, changes nothing.
  Mad2Case again = make();
  again.run(false, 0.25);
  again.run(false, 3.0);
  again.run(false, 3.0);
  Mad2Case fresh = make();
  fresh.run(false, 3.0);
  for (std::size_t k = 0; k < fresh.dy.size(); ++k) EXPECT_EQ(again.dy[k], fresh.dy[k]) << k;
}

// Where what a rate takes runs out, the rates move with it, not at once: the headspace's
// carbon dioxide, which the hydrogen-using methanogens take up and the liquid gives off or
// takes back (a liquid of more acids than bases, whose pH the carbon dioxide does not set),
// and the acids and the ammonia, whose charges the liquid's balance weighs along their
// derivatives (a liquid holding bicarbonate), each a trillionth above and below 0. Cut at
// 0, the methanogens' growth, the carbon the balance took and the floor of what the
// headspace gives jumped there.
TEST(Mad2Routines, TheRatesHaveNoJumpWhereWhatTheyTakeRunsOut) {
  struct Case {
    const char* what;
    int state;      // 0-based
    double sodium;  // g/m3
  };
  const auto make = [](const Case& c, double v) {
    Mad2Case m;
    m.U[0] = c.sodium;
    m.y[2] = 600.0, m.y[3] = 200.0, m.y[16] = 30.0;  // acetate, propionate, ammonia
    m.y[6] = 300.0, m.y[9] = 200.0;                  // acetate and hydrogen users
    m.y[10] = 20.0, m.y[11] = 0.5, m.y[12] = 15.0, m.y[13] = 5.0;
    m.y[static_cast<std::size_t>(c.state)] = v;
    m.streams[0] = m.streams[93] = 2.0;
    m.streams[3] = m.streams[96] = 300.0;   // the feed's acids
    m.streams[10] = m.streams[103] = 50.0;  // and ammonia
    m.run(false, 1.0);
    return m;
  };
  for (const Case c : {Case{"the headspace's carbon dioxide", 12, 0.0}, Case{"acetate", 2, 920.0},
                       Case{"ammonia", 16, 920.0}}) {
    SCOPED_TRACE(c.what);
    const Mad2Case below = make(c, -1e-12), above = make(c, 1e-12);
    for (std::size_t k = 0; k < below.dy.size(); ++k)
      EXPECT_NEAR(above.dy[k], below.dy[k], 1e-6 * (1.0 + std::fabs(below.dy[k]))) << k;
  }
}

// The bacterial-group digesters fed a sludge with sodium, calcium and chloride, whose
// liquid holds carbonate from the start: they start and run a day under the multistep
// and the explicit method.
TEST(Mad2Flowsheet, StartsWithIonsInTheFeed) {
  for (int32_t code : {802, 803}) {
    for (int32_t method : {9, 34}) {
      SCOPED_TRACE(code * 100 + method);
      EngineCase w;
      w.add_streams(2);
      w.add_feed(1, 1, 4.0, 4.0);
      for (int half : {0, 93}) {
        double* S = &w.influent[half];
        S[1] = 35.0, S[2] = 7.2;
        for (int e = 4; e <= 93; ++e) S[e - 1] = 1.0 + 0.25 * (e - 4);
        S[8] = 150.0, S[9] = 50.0;
      }
      std::vector<double> y = {1000.0, 10.0, 100.0, 20.0, 20.0, 100.0, 100.0, 100.0, 100.0, 100.0,
                               0.6,    1e-4, 0.35,  0.05, 50.0, 5.0,   20.0,  0.0,   100.0};
      std::vector<double> u = {100.0, 40.0, 35.0};
      if (code == 803) y.insert(y.end(), {35.0, 20.0}), u.push_back(0.0);
      w.add_unit(code, {1}, {2}, {0.2, 0.2, 0.2, 0.2, 0.2, 0.6, 500.0, 50.0}, u, y,
                 std::vector<double>(12, 0.0));
      w.default_order();
      w.method() = method;
      w.rc(1) = w.rc(2) = 1e-8, w.rc(7) = 1.42, w.rc(8) = 1.48;
      w.tStart = 0.0, w.tEnd = 24.0;
      w.call();
      ASSERT_EQ(std::abs(w.status()), 2);
      EXPECT_GT(w.outputs[w.processes[9] - 1 + 6], 0.0) << "carbonate";
    }
  }
}

TEST(Mad2Routines, Model2BReadsEachOperationSlotOnce) {
  auto pH = [](double slot2, double slot4) {
    Mad2Case m;
    m.U = {230.0, slot2, 0.0, slot4};
    m.y[10] = 20.0, m.y[12] = 15.0, m.y[19] = 35.0, m.y[20] = 5.0;
    m.streams[0] = 2.0;
    m.run(true, 1.0);
    return std::pair{m.out[11], m.dy[20]};
  };
  const auto base = pH(0.0, 0.0);
  EXPECT_EQ(pH(0.0, 400.0).first, base.first) << "the withdrawal flow is no cation";
  EXPECT_NE(pH(400.0, 0.0).first, base.first) << "slot 2 is the doubly charged cation";
  EXPECT_NE(pH(0.0, 1.0).second, base.second) << "slot 4 is the withdrawal flow";
}

TEST(CodLoadingRoutines, TemperatureCorrectionOfGrowth) {
  auto growth = [](double T) {
    std::vector<double> P = {100.0, 0.0, 1e-4, 0.0, 0.0, 0.0, 0.5, 0.5, 1.1, 1.1, 1.1, 1.1, 0.0};
    std::vector<double> y(12, 0.0), dy(12, 0.0), streams(2 * 93, 0.0);
    y[0] = T, y[1] = 200.0, y[4] = 50.0;
    std::vector<int32_t> record = {1, 0, 0, 2, 0, 0, 1, 0, 1, 0, 804};
    CODLOADING(streams.data(), ProcessRecord(record.data()), P.data(), y.data(), dy.data());
    return dy[4];
  };
  EXPECT_NEAR(growth(25.0) / growth(35.0), 0.3855, 5e-5);
  EXPECT_NEAR(growth(25.0), 1e-4 * std::pow(1.1, -10.0) * 200.0 * 50.0, 1e-12);
}

// The feed seeds both populations with 1e-5 of its particulate BOD (element 7), at most
// 1 mg/l, and not at all at 5 mg/l or less: with no biomass in the tank, the growth of
// components 5 and 6 is D times that inoculum alone, D = 20 / 100.
TEST(CodLoadingRoutines, TheFeedsInoculumStartsAbove5MgPerLitreOfParticulateBOD) {
  const struct {
    double partBOD, inoculum;
  } cases[] = {{0.0, 0.0}, {3.0, 0.0}, {5.0, 0.0}, {5.5, 5.5e-5}, {50000.0, 0.5}, {2e5, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.partBOD);
    std::vector<double> P = {100.0, 0.0, 1e-4, 0.0, 0.0, 0.0, 0.5, 0.5, 1.1, 1.1, 1.1, 1.1, 0.0};
    std::vector<double> y(12, 0.0), dy(12, 0.0), streams(2 * 93, 0.0);
    y[0] = 35.0;
    streams[0] = 20.0;
    streams[1] = 35.0;
    streams[6] = c.partBOD;
    std::vector<int32_t> record = {1, 0, 0, 2, 0, 0, 1, 0, 1, 0, 804};
    CODLOADING(streams.data(), ProcessRecord(record.data()), P.data(), y.data(), dy.data());
    EXPECT_DOUBLE_EQ(dy[4], 0.2 * c.inoculum);
    EXPECT_DOUBLE_EQ(dy[5], 0.2 * c.inoculum);
  }
}

TEST(GasLinks, ConversionsOfTheConvention) {
  // 65 % methane and 35 % carbon dioxide by mole.
  double gas[93] = {};
  gas[0] = 10.0;
  gas[kGasCH4 - 1] = 0.65 * 16.0 / 25.8;
  gas[kGasCO2 - 1] = 0.35 * 44.0 / 25.8;
  EXPECT_NEAR(gas_mean_molar_mass(gas), 25.8, 1e-12);
  EXPECT_NEAR(gas_mole_fraction(gas, kGasCH4), 0.65, 1e-12);
  EXPECT_NEAR(gas_mole_fraction(gas, kGasCO2), 0.35, 1e-12);
  EXPECT_NEAR(gas_molar_flow(gas, kGasCH4), 10.0 / 25.8 * 0.65, 1e-12);
  EXPECT_NEAR(gas_mass_flow(22.414, 0.0, 1.013, 25.8), 25.8, 1e-12);
  // 2 m3/h of hot water that receives 42 000 kJ/h rises by 5 K.
  EXPECT_NEAR(hot_water_rise(42000.0, 2.0), 5.0, 1e-12);
  EXPECT_NEAR(hot_water_heat(2.0, 5.0), 42000.0, 1e-9);
  // A digester's gas written by partial pressures reads back as them.
  double out[93] = {};
  write_digester_gas(out, 5.0, 35.0, 1e-5, 0.6, 0.35, 0.056);
  const double P = 1e-5 + 0.6 + 0.35 + 0.056;
  EXPECT_NEAR(out[2], P, 1e-15);
  EXPECT_NEAR(gas_mole_fraction(out, kGasCH4), 0.6 / P, 1e-12);
  EXPECT_NEAR(gas_mole_fraction(out, kGasH2O), 0.056 / P, 1e-12);
  // 5 m3/h at 1.006 bar and 35 degrees C holds 5 P / (R T) kmol/h, whatever the pressure:
  // the methane leaves as 5 x 0.6 / (0.083145 x 308.15) kmol/h, as the headspace loses it.
  EXPECT_NEAR(gas_molar_flow(out, kGasCH4), 5.0 * 0.6 / (0.083145 * 308.15), 1e-12);
  write_digester_gas(out, 5.0, 35.0, 1e-5, 1.2, 0.7, 0.056);
  EXPECT_NEAR(gas_molar_flow(out, kGasCH4), 5.0 * 1.2 / (0.083145 * 308.15), 1e-12);
  write_digester_gas(out, 0.0, 35.0, 1e-5, 0.6, 0.35, 0.056);
  for (int e = 1; e <= 11; ++e) EXPECT_EQ(out[e - 1], 0.0) << e;
}

TEST(DigestionStartChecks, BadSetUpsAreRefusedAndChangeNothing) {
  using adm1_works::operations;
  using adm1_works::parameters;
  struct Case {
    const char* what;
    int32_t code;
    std::vector<double> p, u, y;
    int outputs;
    std::vector<int32_t> inlets = {1}, outlets = {2, 0, 3};
  };
  auto adm_p = [](int slot, double v) {
    std::vector<double> P = parameters();
    P[slot - 1] = v;
    return P;
  };
  auto adm_u = [](std::initializer_list<std::pair<int, double>> changes) {
    std::vector<double> U = operations();
    for (auto [slot, v] : changes) U[slot - 1] = v;
    return U;
  };
  auto adm_y = [](double V) {
    std::vector<double> y = adm1_works::states();
    y[0] = V;
    return y;
  };
  const std::vector<double> y0 = adm1_works::states();
  const std::vector<double> mad2P = {0.1, 0.1, 0.1, 0.1, 0.1, 0.6, 100.0, 10.0};
  const std::vector<double> codP = {100.0, 0, 1e-4, 1e-4, 0, 0, 0.5, 0.5, 1, 1, 1, 1, 0};
  auto with = [](std::vector<double> v, int slot, double x) {
    v[slot - 1] = x;
    return v;
  };
  const std::vector<Case> good = {
      {"ADM1", 851, parameters(), operations(), y0, 10},
      {"ADM1 scheduled", 852, parameters(), adm_u({{3, 0.0}, {6, 24.0}}), y0, 16},
      {"ADM1 third form", 853, parameters(), operations(), y0, 17},
      {"861", 861, {}, {0.098, 0.0376, 0.08, 0.06, 0, 0.06, 0.7, 0.4, 0.68, 0}, {}, 0, {1}, {2}},
      {"871", 871, {}, {0.098, 0.0376, 0.08, 0.06, 0, 0.06, 0.79, 0}, {}, 0, {1}, {2}},
      {"5901", 5901, {}, std::vector<double>(144, 0.0), {}, 0, {1}, {2}},
      {"801", 801, {100.0, 0.01, 0.6}, {}, std::vector<double>(7, 0.0), 0, {1}, {2}},
      {"802", 802, mad2P, {0, 0, 0}, std::vector<double>(19, 0.0), 12, {1}, {2}},
      {"803", 803, mad2P, {0, 0, 0, 0}, std::vector<double>(21, 0.0), 12, {1}, {2}},
      {"804", 804, codP, {}, std::vector<double>(12, 0.0), 0, {1}, {2}},
  };
  for (const Case& c : good) {
    EngineCase w;
    w.add_streams(3);
    w.add_unit(c.code, c.inlets, c.outlets, c.p, c.u, c.y, std::vector<double>(c.outputs, 0.0));
    w.rc(7) = 1.42, w.rc(8) = 1.42;
    w.method() = 9;
    w.tEnd = 1e-3;
    w.call();
    EXPECT_NE(w.status(), 3) << c.what;
  }
  for (const Case& c : std::vector<Case>{
           {"ADM1: liquid volume 0", 851, parameters(), operations(), adm_y(0.0), 10},
           {"ADM1: headspace 0 by the vessel rule", 852, parameters(3400.0), adm_u({{13, 1.0}}), y0,
            16},
           {"ADM1: headspace volume at the working level 0", 853, parameters(), adm_u({{14, 0.0}}),
            y0, 17},
           {"ADM1: draw cycle of 0 with scheduled withdrawal", 851, parameters(),
            adm_u({{3, 0.0}, {6, 0.0}}), y0, 10},
           {"ADM1: atmospheric pressure 0", 851, parameters(), adm_u({{8, 0.0}}), y0, 10},
           {"ADM1: half-saturation of acetate 0", 852, adm_p(94, 0.0), operations(), y0, 16},
           {"ADM1: hydrogen inhibition of propionate 0", 853, adm_p(89, 0.0), operations(), y0, 17},
           {"ADM1: nitrogen limitation constant negative", 851, adm_p(59, -1e-4), operations(), y0,
            10},
           {"ADM1: 16 outputs for the third form", 853, parameters(), operations(), y0, 16},
           {"ADM1: 42 states", 851, parameters(), operations(), {y0.begin(), y0.end() - 1}, 10},
           {"ADM1: no outlet", 851, parameters(), operations(), y0, 10, {1}, {}},
           {"861: amino-acid nitrogen 0",
            861,
            {},
            {0, 0.0376, 0.08, 0.06, 0, 0.06, 0.7, 0.4, 0.68, 0},
            {},
            0,
            {1},
            {2}},
           {"861: nine operation values",
            861,
            {},
            {0.098, 0.0376, 0.08, 0.06, 0, 0.06, 0.7, 0.4, 0.68},
            {},
            0,
            {1},
            {2}},
           {"871: inert nitrogen 0",
            871,
            {},
            {0.098, 0.0376, 0.08, 0.0, 0, 0.06, 0.79, 0},
            {},
            0,
            {1},
            {2}},
           {"5901: 143 operation values", 5901, {}, std::vector<double>(143, 0.0), {}, 0, {1}, {2}},
           {"801: volume 0", 801, {0.0, 0.01, 0.6}, {}, std::vector<double>(7, 0.0), 0, {1}, {2}},
           {"802: volume 0",
            802,
            with(mad2P, 7, 0.0),
            {0, 0, 0},
            std::vector<double>(19, 0.0),
            12,
            {1},
            {2}},
           {"803: three operation values",
            803,
            mad2P,
            {0, 0, 0},
            std::vector<double>(21, 0.0),
            12,
            {1},
            {2}},
           {"804: acidogen yield 0",
            804,
            with(codP, 7, 0.0),
            {},
            std::vector<double>(12, 0.0),
            0,
            {1},
            {2}},
           {"804: methanogen yield 0",
            804,
            with(codP, 8, 0.0),
            {},
            std::vector<double>(12, 0.0),
            0,
            {1},
            {2}},
           {"804: volume 0",
            804,
            with(codP, 1, 0.0),
            {},
            std::vector<double>(12, 0.0),
            0,
            {1},
            {2}},
       }) {
    EngineCase w;
    w.add_streams(3);
    for (int k = 0; k < 3 * 93; ++k) w.streams[k] = 0.25 * k;
    w.add_unit(c.code, c.inlets, c.outlets, c.p, c.u, c.y, std::vector<double>(c.outputs, 0.0));
    w.rc(7) = 1.42, w.rc(8) = 1.42;
    const std::vector<double> states = w.states, streams = w.streams;
    w.call();
    EXPECT_EQ(w.status(), 3) << c.what;
    EXPECT_EQ(w.states, states) << c.what;
    EXPECT_EQ(w.streams, streams) << c.what;
  }
  // And the BOD factors that 804 and 871 divide by.
  for (int32_t code : {804, 871}) {
    EngineCase w;
    w.add_streams(2);
    if (code == 804) w.add_unit(804, {1}, {2}, codP, {}, std::vector<double>(12, 0.0), {});
    else w.add_unit(871, {1}, {2}, {}, {0.098, 0.0376, 0.08, 0.06, 0, 0.06, 0.79, 0}, {}, {});
    w.rc(7) = 0.0, w.rc(8) = 1.42;
    w.call();
    EXPECT_EQ(w.status(), 3) << code;
  }
}

}  // namespace
}  // namespace velda::engine
