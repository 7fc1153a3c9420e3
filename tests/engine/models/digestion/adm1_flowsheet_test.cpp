// The three ADM1 digester forms through the engine call: one steady state on one
// feed, with COD and nitrogen balanced over the digester and its gas outlet.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "adm1_works.h"

namespace {

using namespace adm1_works;

struct Balance {
  double cod = 0.0, nitrogen = 0.0;
};

// COD and nitrogen carried by a stream's digestion components (per m3).
Balance carried(const double* c, const std::vector<double>& P) {
  auto p = [&](int slot) { return P[slot - 1]; };
  Balance b;
  for (int j : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24})
    b.cod += c[j - 1];
  double biomass = 0.0;
  for (int j = 17; j <= 23; ++j) biomass += c[j - 1];
  b.nitrogen =
      c[10] + p(9) * (c[1] + c[14]) + p(7) * c[12] + p(8) * (c[11] + c[23]) + p(24) * biomass;
  return b;
}

void run_to_steady_state(EngineCase& w) {
  // Calls of ten days, as a run of reporting intervals.
  for (int call = 0; call < 60; ++call) {
    w.tStart = 240.0 * call;
    w.tEnd = w.tStart + 240.0;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2) << call;
    w.status() = 2;
  }
}

void expect_balanced(const EngineCase& w) {
  const std::vector<double> P = parameters();
  const Balance in = carried(kFeed.data(), P);
  const Balance out = carried(&w.streams[93 + 67], P);
  const double Qout = w.stream_value(2, 1);
  const double F = w.stream_value(4, 1);
  // Methane carries 4 kg COD per kg, hydrogen 8.
  const double gasCod = F * (4.0 * w.stream_value(4, 7) + 8.0 * w.stream_value(4, 11));
  EXPECT_NEAR(Qout, kFeedFlow, 1e-12);
  EXPECT_GT(gasCod, 0.0);
  EXPECT_NEAR(Qout * out.cod + gasCod, kFeedFlow * in.cod, 1e-6 * kFeedFlow * in.cod);
  EXPECT_NEAR(Qout * out.nitrogen, kFeedFlow * in.nitrogen, 1e-6 * kFeedFlow * in.nitrogen);
}

TEST(Adm1Flowsheet, ThreeFormsReachOneSteadyStateAndBalance) {
  // The form with algebraic pH settles from a start near the published steady state;
  // the ODE form starts where it ended, with its ion states at their equilibrium, since
  // ion states far from it take the pH on an excursion of their own.
  EngineCase dae1 = digester(852), dae2 = digester(853);
  run_to_steady_state(dae1);
  EngineCase ode = digester(851);
  ode.states = dae1.states;
  for (int j = 0; j < 6; ++j) ode.states[28 + j] = dae1.outputs[10 + j];
  for (int j = 14; j < 26; ++j) ode.states[j] *= 1.01;  // the particulates a little off it
  run_to_steady_state(ode);
  run_to_steady_state(dae2);
  for (EngineCase* w : {&ode, &dae1, &dae2}) expect_balanced(*w);
  // The ODE form and the form with algebraic pH agree in every state, and the ions of
  // the ODE form's states are those that the algebraic form solves.
  for (int k = 1; k <= 43; ++k) {
    if (k >= 29 && k <= 34) continue;
    EXPECT_NEAR(dae1.states[k - 1], ode.states[k - 1], 1e-6 * std::abs(ode.states[k - 1]) + 1e-15)
        << k;
  }
  for (int j = 0; j < 6; ++j)
    EXPECT_NEAR(dae1.outputs[10 + j], ode.states[28 + j], 1e-6 * ode.states[28 + j]) << j;
  EXPECT_NEAR(dae1.outputs[0], ode.outputs[0], 1e-6 * ode.outputs[0]);
  // The third form solves its hydrogen; with the rest it comes to the same place.
  EXPECT_NEAR(dae2.outputs[10], ode.states[9], 1e-4 * ode.states[9]);
  EXPECT_NEAR(dae2.states[9], states()[9], 0.0) << "its hydrogen state keeps its start";
  // After the final output pass the solved ions complete their totals.
  EXPECT_NEAR(dae1.outputs[1] + dae1.outputs[14], dae1.states[11], 1e-15);
  EXPECT_NEAR(dae1.outputs[2] + dae1.outputs[15], dae1.states[12], 1e-15);
  EXPECT_NEAR(dae2.outputs[1] + dae2.outputs[15], dae2.states[11], 1e-15);
  EXPECT_NEAR(dae2.outputs[2] + dae2.outputs[16], dae2.states[12], 1e-15);
  for (int k = 29; k <= 34; ++k)
    EXPECT_EQ(dae1.states[k - 1], states()[k - 1]) << "ion state " << k;
  const double pH = -std::log10(ode.outputs[0]);
  EXPECT_GT(pH, 7.0);
  EXPECT_LT(pH, 7.6);
  EXPECT_NEAR(ode.states[35], 1.62, 0.1) << "methane in the headspace";
}

// The gas outlet counts the headspace's gas by its molar volume at the headspace's own
// pressure and temperature: at an atmosphere of 1.013 bar, as at any other, the methane
// and hydrogen it carries are what the headspace loses, and the COD balances.
TEST(Adm1Flowsheet, GasOutletCarriesWhatTheHeadspaceLosesAtAnyPressure) {
  for (double Patm : {1.013, 0.95}) {
    EngineCase w = digester(852);
    w.operations[7] = Patm;
    run_to_steady_state(w);
    expect_balanced(w);
  }
}

TEST(Adm1Flowsheet, FillingWithFeedAtItsOwnTemperatureKeepsIt) {
  // Scheduled withdrawal before its first draw: the digester fills. Its heat balance is
  // on (no surfaces, no gas, no heating), the feed is at the digester's temperature and
  // carries the digester's non-volatile solids. (The vessel is the same in every form.)
  EngineCase w = digester(852);
  double* U = &w.operations[0];
  U[2] = 0.0, U[5] = 24.0, U[6] = 1000.0;  // first draw at 1000 h
  U[10] = 0.0;                             // no gas leaves
  U[14] = 0.0;                             // temperature computed
  for (int half : {0, 93}) w.influent[half + 9] = 800.0;
  w.states[37] = 800.0;
  w.tEnd = 48.0;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_NEAR(w.states[0], 3400.0 + 48.0 * kFeedFlow, 1e-6);
  EXPECT_NEAR(w.states[1], 35.0, 1e-9);
  EXPECT_NEAR(w.states[37], 800.0, 1e-9);
  EXPECT_EQ(w.stream_value(2, 1), 0.0);
}

TEST(Adm1Flowsheet, HeldTemperatureNeverChanges) {
  EngineCase w = digester(852);
  for (int half : {0, 93}) w.influent[half + 1] = 10.0;  // cold feed
  w.operations[22] = w.operations[26] = 1e6;             // and a cold sky
  w.tEnd = 48.0;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_EQ(w.states[1], 35.0);
}

}  // namespace
