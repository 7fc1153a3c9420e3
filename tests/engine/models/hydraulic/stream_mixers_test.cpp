// The mixers on small stream tables: streams 1 to 3 the inlets, stream 4 the outlet.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hydraulic_fixture.h"
#include "models/hydraulic/stream_mixers.h"
#include "models/sludge_energy/gas_enthalpy.h"

namespace {

using namespace velda::engine;
using hydraulic_test::StreamTable;
using hydraulic_test::Unit;

TEST(StreamMixers, LiquidMixerWeighsByFlowAndMixesIons) {
  struct Case {
    double pH1, pH2, expected, tol;
  };
  // Equal flows: pH 4 and 10 neutralise exactly; pH 3 and 7 give [H+] of about 5.0e-4.
  for (const Case c : {Case{7.0, 7.0, 7.0, 0.0}, Case{4.0, 10.0, 7.0, 1e-12},
                       Case{3.0, 7.0, 3.30103, 1e-5}, Case{5.3, 5.3, 5.3, 1e-12}}) {
    StreamTable s(4);
    s.set(1, 20.0, 10.0, c.pH1, 1.0);
    s.set(2, 20.0, 10.0, c.pH2, 1.0);
    MIX1(s.data(), Unit({1, 2}, {4}).pr());
    if (c.tol == 0.0) EXPECT_DOUBLE_EQ(s(4, 3), c.expected);
    else EXPECT_NEAR(s(4, 3), c.expected, c.tol) << c.pH1 << " and " << c.pH2;
  }

  // Flows 1 and 3: temperature and components are flow-weighted means; the unused
  // inlet slot is skipped.
  StreamTable s(4);
  s.set(1, 1.0, 10.0, 7.0, 2.0);
  s.set(3, 3.0, 20.0, 7.0, 6.0);
  MIX1(s.data(), Unit({1, 0, 3}, {4}).pr());
  EXPECT_DOUBLE_EQ(s(4, 1), 4.0);
  EXPECT_DOUBLE_EQ(s(4, 2), 17.5);
  for (int e = 4; e <= 93; ++e)
    EXPECT_NEAR(s(4, e), (s(1, e) + 3.0 * s(3, e)) / 4.0, 1e-12 * s(3, e));

  // No flow: nothing is divided, the outlet is all zeros, pH included.
  StreamTable dry(4);
  dry.set(1, 0.0, 10.0, 7.0);
  dry.mark(4, 3.0);
  MIX1(dry.data(), Unit({1}, {4}).pr());
  for (int e = 1; e <= 93; ++e) ASSERT_EQ(dry(4, e), 0.0) << e;
}

// A record at pH 0 is one cleared to 0 (an outlet too small to carry anything, its flow
// alone written): it carries no pH and stays out of the ions' balance, which the inlets
// that carry one decide over their own flow; its flow and temperature still count. Weighed
// as 1 mol/l of acid, 3.4e-7 m3/h of it took 768 m3/h at pH 7 to 6.99904. With no inlet that
// carries a pH the outlet carries none.
TEST(StreamMixers, LiquidMixerLeavesARecordThatCarriesNoPhOutOfTheIons) {
  struct Case {
    double Q1, pH1, Q2, pH2, expected;
  };
  // Flows 1 and 3 at pH 6 and 8: [H+] - Kw/[H+] = (1e-6 + 3e-8 - 1e-8 - 3e-6) / 4 =
  // -4.95e-7, [H+] = (sqrt(4.95e-7^2 + 4e-14) - 4.95e-7) / 2 = 1.94387e-8, pH 7.71133.
  for (const Case c : {Case{768.0, 7.0, 3.4e-7, 0.0, 7.0}, Case{1.0, 6.0, 3.0, 8.0, 7.71133},
                       Case{1.0, 6.0, 3.0, 0.0, 6.0}, Case{1.0, 0.0, 3.0, 0.0, 0.0}}) {
    StreamTable s(4);
    s.set(1, c.Q1, 10.0, c.pH1, 1.0);
    s.set(2, c.Q2, 20.0, c.pH2, 1.0);
    MIX1(s.data(), Unit({1, 2}, {4}).pr());
    EXPECT_NEAR(s(4, 3), c.expected, 1e-5) << c.pH1 << " and " << c.pH2 << " on " << c.Q2;
    EXPECT_DOUBLE_EQ(s(4, 1), c.Q1 + c.Q2);
    EXPECT_DOUBLE_EQ(s(4, 2), (10.0 * c.Q1 + 20.0 * c.Q2) / (c.Q1 + c.Q2));
  }
}

TEST(StreamMixers, HydrogenIonRootDoesNotCancelForStrongBase) {
  // An excess of hydroxide of 1e-2: [H+] = Kw / 1e-2 to full precision.
  EXPECT_NEAR(EVALH(0.0, 1e-2, 1e-14), 1e-12, 1e-22);
  EXPECT_NEAR(EVALH(1e-2, 0.0, 1e-14), 1e-2 + 1e-12, 1e-17);
  EXPECT_DOUBLE_EQ(EVALH(3e-5, 3e-5, 1e-14), 1e-7);
}

TEST(StreamMixers, ModifiersTakeTheFlowOfInlet1) {
  for (bool mix3 : {false, true}) {
    StreamTable s(4);
    s.set(1, 100.0, 10.0, 6.0, 1.0);
    s.set(2, 7.0, 25.0, 8.0, 500.0);
    const Unit unit({1, 2}, {4});
    if (mix3) MIX3(s.data(), unit.pr());
    else MIX2(s.data(), unit.pr());
    EXPECT_EQ(s(4, 1), 100.0);
    EXPECT_EQ(s(4, 2), 25.0);
    EXPECT_EQ(s(4, 3), 8.0);
    for (int e = 4; e <= 93; ++e) {
      const int from = mix3 && e <= 8 ? 1 : 2;
      ASSERT_EQ(s(4, e), s(from, e)) << "element " << e << (mix3 ? " of MIX3" : " of MIX2");
    }

    s(1, 1) = 0.0;
    if (mix3) MIX3(s.data(), unit.pr());
    else MIX2(s.data(), unit.pr());
    for (int e = 1; e <= 93; ++e) ASSERT_EQ(s(4, e), 0.0) << e;
  }
}

// A gas record: mass concentrations in stream order N2, O2, CO2, CH4, SO2, H2O.
void set_gas(StreamTable& s, int k, double Q, double T, std::vector<double> c) {
  s.set(k, Q, T, 7.0, 0.0);
  for (int i = 0; i < 6; ++i) s(k, 4 + i) = c[i];
  s(k, 20) = 3.0;  // a carried component
}

// The temperature at which the mixed stream holds the inlets' enthalpy, by bisection
// on the gas-property routine with the fractions in its own order.
double balance_temperature(double H, double Q, const std::vector<double>& c) {
  const double n[6] = {c[0] / 28, c[1] / 32, c[2] / 44, c[3] / 16, c[4] / 64, c[5] / 18};
  double lo = -100.0, hi = 500.0;
  for (int i = 0; i < 200; ++i) {
    const double m = 0.5 * (lo + hi);
    (Q * GASENTHALPY(m, n[0], n[1], n[2], n[4], n[5], n[3]) < H ? lo : hi) = m;
  }
  return lo;
}

TEST(StreamMixers, GasMixerSolvesTheEnthalpyBalanceWithItsComponentsInPlace) {
  // Nitrogen at 0 °C and methane at 100 °C: methane's heat capacity per kilogram is
  // more than twice nitrogen's, so the mixture settles near 70 °C. Handing the
  // fractions over in stream order would treat methane as sulphur dioxide and give 45.
  StreamTable s(4);
  set_gas(s, 1, 1.0, 0.0, {100, 0, 0, 0, 0, 0});
  set_gas(s, 2, 1.0, 100.0, {0, 0, 0, 100, 0, 0});
  s.mark(4, 9.0);
  GMIX1(s.data(), Unit({1, 2}, {4}).pr());
  const double H = GASENTHALPY(100.0, 0, 0, 0, 0, 0, 1.0);  // nitrogen at 0 °C holds none
  const double T = balance_temperature(H, 2.0, {50, 0, 0, 50, 0, 0});
  EXPECT_NEAR(T, 70.02, 0.01);
  EXPECT_NEAR(s(4, 2), T, 0.01 * T + 0.1);
  EXPECT_EQ(s(4, 1), 2.0);
  EXPECT_EQ(s(4, 3), 0.0);  // no pH
  EXPECT_DOUBLE_EQ(s(4, 4), 50.0);
  EXPECT_DOUBLE_EQ(s(4, 7), 50.0);
  EXPECT_DOUBLE_EQ(s(4, 20), 3.0);
}

TEST(StreamMixers, GasMixerTemperatureStaysInTheInletsBracket) {
  const std::vector<double> air{75, 23, 0, 0, 0, 0};
  StreamTable s(4);
  set_gas(s, 1, 1.0, -5.0, air);
  set_gas(s, 3, 1.0, 20.0, air);
  GMIX1(s.data(), Unit({1, 0, 3}, {4}).pr());
  EXPECT_GE(s(4, 2), -5.0);
  EXPECT_LE(s(4, 2), 20.0);
  EXPECT_NEAR(s(4, 2), 7.5, 0.01 * 7.5 + 0.1);
  EXPECT_EQ(s(4, 3), 0.0);

  // Inlets at one temperature: no search, that temperature exactly.
  set_gas(s, 3, 4.0, -5.0, {0, 0, 30, 70, 0, 0});
  GMIX1(s.data(), Unit({1, 0, 3}, {4}).pr());
  EXPECT_EQ(s(4, 2), -5.0);
}

TEST(StreamMixers, GasInletsWithoutGasDoNotBreakTheBalance) {
  const std::vector<double> air{75, 23, 0, 0, 0, 0};
  // Reference: two air inlets alone.
  StreamTable ref(4);
  set_gas(ref, 1, 2.0, 10.0, air);
  set_gas(ref, 2, 1.0, 60.0, air);
  GMIX1(ref.data(), Unit({1, 2}, {4}).pr());

  // A third inlet with flow but no gas, at a temperature far outside: it adds its flow
  // and carried components but neither enthalpy nor bracket.
  StreamTable s(4);
  set_gas(s, 1, 2.0, 10.0, air);
  set_gas(s, 2, 1.0, 60.0, air);
  set_gas(s, 3, 1.0, 300.0, {0, 0, 0, 0, 0, 0});
  GMIX1(s.data(), Unit({1, 2, 3}, {4}).pr());
  ASSERT_TRUE(std::isfinite(s(4, 2)));
  EXPECT_NEAR(s(4, 2), ref(4, 2), 0.01 * ref(4, 2) + 0.1);
  EXPECT_EQ(s(4, 1), 4.0);
  EXPECT_DOUBLE_EQ(s(4, 4), (2.0 * 75.0 + 75.0) / 4.0);

  // Inlets with gas but no flow still have a composition: nothing divides by zero.
  StreamTable still(4);
  set_gas(still, 1, 0.0, 10.0, air);
  set_gas(still, 2, 3.0, 30.0, air);
  GMIX1(still.data(), Unit({1, 2}, {4}).pr());
  ASSERT_TRUE(std::isfinite(still(4, 2)));
  EXPECT_NEAR(still(4, 2), 30.0, 0.01 * 30.0 + 0.1);

  // No inlet carries gas: the flow-weighted mean temperature.
  StreamTable none(4);
  set_gas(none, 1, 1.0, 10.0, {0, 0, 0, 0, 0, 0});
  set_gas(none, 2, 3.0, 30.0, {0, 0, 0, 0, 0, 0});
  GMIX1(none.data(), Unit({1, 2}, {4}).pr());
  EXPECT_DOUBLE_EQ(none(4, 2), 25.0);
  EXPECT_EQ(none(4, 1), 4.0);
}

}  // namespace
