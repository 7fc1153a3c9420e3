// The column structure of works holding the biogas train (a monitor, a holder,
// a splitter, a boiler and a combined heat and power unit) and the site's
// electricity balance: the grouped difference Jacobian is the full one and no
// entry of the full one lies outside the structure, with the run's electricity
// balance in place as in a run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "adm1_works.h"
#include "benchmark_plant.h"
#include "engine_fixture.h"
#include "grouped_jacobian_check.h"
#include "run_block.h"
#include "site_energy_works.h"

namespace {

using grouped_check::expect_grouped_is_full;
using grouped_check::JacobianPair;
using velda::engine::ColumnGroups;

int32_t first_state(const EngineCase& e, int32_t unit) {
  return e.processes[11 * (unit - 1) + 8] - 1;
}

// The works after a call of half an hour, with the run's electricity balance,
// which a run always holds and which the electricity unit and the combined heat
// and power unit use.
std::optional<JacobianPair> jacobians_in_the_run(EngineCase& e) {
  e.tEnd = e.tStart + 0.5;
  e.call();
  EXPECT_EQ(e.status(), -2);
  if (e.status() != -2 || !velda::engine::current_run()) return std::nullopt;
  velda::engine::FlowsheetBlock fb = run_block(e);
  fb.electricity = &velda::engine::current_run()->electricity;
  return JacobianPair(fb, e.tStart, e.states);
}

// The largest entry of the full Jacobian in rows [r0, r1) and columns [c0, c1).
double largest(const JacobianPair& J, int32_t r0, int32_t r1, int32_t c0, int32_t c1) {
  double m = 0.0;
  for (int32_t j = c0; j < c1; ++j) {
    for (int32_t i = r0; i < r1; ++i) m = std::max(m, std::fabs(J.full[size_t(j) * J.n + i]));
  }
  return m;
}

bool reaches(const ColumnGroups& g, int32_t column, int32_t row) {
  bool found = false;
  velda::engine::for_reached_rows(g, column, 0, [&](int32_t r) { found = found || r == row; });
  return found;
}

// An ADM1 digester (feed 1, sludge 2, gas 4) whose gas passes a monitor (5)
// into a holder of 40 kmol of 35 % methane (gas 6, flare 7, condensate 8); a
// splitter (branches 9 and 10) feeds a combined heat and power unit set to its
// demand (water 17 to 18, flue 19) and a boiler (water in `boilerWater`, out
// 15, flue 16). A one-stage exchanger heats water (11 to 13) with water (12 to
// 14): the boiler heats its water from 13 to 60 °C (mode 2), or from a feed
// (20) by 10 K over the temperature of stream 14 (mode 4).
struct GasTrain {
  int boilerMode = 2;
  int32_t boilerWater = 13;
  double maxVolume = 20000.0, linearFrom = 0.0;
  double chpSiteDemand = 0.0;
  double chpDemand = 100.0;  // kW
};
struct GasWorks {
  EngineCase e;
  int32_t holder = 0, exchanger = 0, boiler = 0;
};
GasWorks gas_works(const GasTrain& c) {
  using site_energy_works::held_feed;
  using site_energy_works::hot_water;
  GasWorks w{adm1_works::digester(851)};
  EngineCase& e = w.e;
  e.add_streams(16);  // 5 to 20
  held_feed(e, 11, hot_water(5.0, 40.0));
  held_feed(e, 12, hot_water(8.0, 60.0));
  held_feed(e, 17, hot_water(10.0, 50.0));
  held_feed(e, 20, hot_water(5.0, 40.0));
  e.add_unit(5801, {4}, {5}, {}, {1.0}, {0.0, 0.0, 0.0}, {});
  const double N = 40.0, M = 16.0 * 0.35 + 44.0 * 0.65;
  w.holder = e.add_unit(881, {5}, {6, 7, 8}, {c.maxVolume, 100.0, 10.0},
                        {1.0, 0.0, 0.0, 0.0, c.linearFrom},
                        {N * M, 0.0, 0.65 * N, 0.35 * N, 0.0, 0.0, 0.0, 0.0}, {0.0, 0.0});
  e.add_unit(11101, {6}, {9, 10}, {}, {}, {}, {});
  std::vector<double> y(90, 0.0);
  y[0] = 40.0, y[45] = 40.0;
  w.exchanger = e.add_unit(2103, {11, 12}, {13, 14}, {1.0},
                           {100.0, 20.0, 5.0, 200.0, 200.0, 0.0, 86400.0}, y, {0.0});
  e.add_unit(891, {17, 9}, {18, 19}, {},
             {c.chpDemand, c.chpSiteDemand, 36.0, 10.0, 250.0, 35.0, 50.0, 20.0, 0.0, 60.0, 1.0,
              100.0, 100.0, 100.0, 0.0, 0.0},
             {0.0}, std::vector<double>(5, 0.0));
  w.boiler =
      e.add_unit(911, {c.boilerWater, 10}, {15, 16}, {},
                 {double(c.boilerMode), 60.0, 10.0, 14.0, 1000.0, 0.9, 20.0, 60.0, 10.0, 5.0, 36.0},
                 {0.0}, {0.0});
  e.default_order();
  e.method() = 21;  // RADAU5
  return w;
}

// The holder's flare and mass follow the draw its users set on its gas outlet,
// passed back by the splitter; the boiler's draw follows the exchanger's water
// (its inlet or the stream it names), so the exchanger's columns reach the
// holder's rows through the draws alone. Full, the holder flares what its users
// leave, and its rows no longer follow them, though the structure keeps them
// reached.
TEST(FlowsheetStructure, TheGroupedJacobianOfABiogasTrainIsTheFullOne) {
  struct Case {
    const char* name;
    GasTrain train;
    bool drawReachesHolder;
  };
  const Case cases[] = {
      {"boiler to a set temperature, holder between its volumes", {2, 13, 20000.0, 0.0}, true},
      {"boiler on a reference stream", {4, 20, 20000.0, 0.0}, true},
      {"holder full, flaring the inflow less the draw", {2, 13, 500.0, 0.0, 0.0, 20.0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GasWorks w = gas_works(c.train);
    std::optional<JacobianPair> J = jacobians_in_the_run(w.e);
    ASSERT_TRUE(J);
    const ColumnGroups g = expect_grouped_is_full(*J);
    ASSERT_EQ(g.n, J->n);
    const int32_t holder = first_state(w.e, w.holder), exchanger = first_state(w.e, w.exchanger);
    const double follows = largest(*J, holder, holder + 8, exchanger, exchanger + 90);
    // (about 3 kg/h of fuel per kelvin of the boiler's water; full, the draw
    // cancels in the holder's balances to rounding)
    if (c.drawReachesHolder) {
      EXPECT_GT(follows, 0.1);
    } else {
      EXPECT_LT(follows, 1e-4);
      EXPECT_GT(J->fb.stream(7)[0], 1.0) << "the holder flares";
    }
    // The burners write their water inlet's flow, but the exchanger reads
    // nothing of what lies downstream of it: the digester's columns stay out of
    // its rows.
    EXPECT_FALSE(reaches(g, 0, exchanger));
    EXPECT_TRUE(reaches(g, 0, holder));
    EXPECT_TRUE(reaches(g, exchanger, holder));
  }
}

// Where what a unit burns follows the evaluation before, not the states, the
// works keeps the full Jacobian: a combined heat and power unit that covers the
// site demand takes it from the balance, which keeps at one time what the last
// evaluation left (the power users' outputs then, and that unit's generation);
// a holder whose flare rises in proportion gives a user short of gas a share of
// the draw of the pass before (in a holder of 17 kg, repeated evaluations at
// the same states lose 131.6, 132.7, 133.0 kg/h).
TEST(FlowsheetStructure, AWorksWhoseDrawsFollowTheEvaluationBeforeIsLeftFull) {
  struct Case {
    const char* name;
    GasTrain train;
    bool declared;
  };
  const Case cases[] = {
      {"generation for its own demand", {2, 13, 20000.0, 0.0, 0.0}, true},
      {"generation covering the site demand", {2, 13, 20000.0, 0.0, 1.0}, false},
      {"a holder flaring in proportion", {2, 13, 2000.0, 500.0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GasWorks w = gas_works(c.train);
    w.e.tEnd = w.e.tStart + 0.1;
    w.e.call();
    ASSERT_EQ(w.e.status(), -2);
    velda::engine::FlowsheetBlock fb = run_block(w.e);
    fb.electricity = &velda::engine::current_run()->electricity;
    EXPECT_EQ(velda::engine::flowsheet_column_structure(fb).n, c.declared ? fb.nStates : 0);
  }
}

// Surface aerators serving stage 4 of the plant's tank report their power,
// which follows that stage's oxygen; an electricity unit listing them
// integrates the site demand, so the plant's columns reach the unit's rows
// through the aerators alone, and the plant's columns still share evaluations.
// A later call (not from time 0) whose unit lists no user keeps the balance's
// list of the run's start, and so do the unit's couplings. The demand at given
// states is the same whatever was evaluated before.
TEST(FlowsheetStructure, TheGroupedJacobianWithTheSiteElectricityDemandIsTheFullOne) {
  benchmark_plant::Plant p;
  EngineCase& e = p.ec;
  std::vector<double> aerators(102, 0.0);
  const double head[9] = {1, 1,  2.0, 1.0, 0.0, 80.0, benchmark_plant::kTank,
                          4, 0.9};  // method 1, one stage
  std::copy(std::begin(head), std::end(head), aerators.begin());
  const int32_t user = e.add_unit(6401, {}, {}, {}, aerators, {1.0}, std::vector<double>(3, 0.0));
  std::vector<double> U = site_energy_works::electricity(50.0);
  U[4] = 1.0, U[5] = user;
  const int32_t unit = e.add_unit(6001, {}, {}, {}, U, {0.0, 0.0}, {0.0});
  const int32_t first = first_state(e, unit), userState = first_state(e, user);
  for (bool listed : {true, false}) {
    SCOPED_TRACE(listed ? "listed" : "kept from the start");
    if (!listed) e.operations[e.processes[11 * (unit - 1) + 7] - 1 + 4] = 0.0;
    std::optional<JacobianPair> J = jacobians_in_the_run(e);
    ASSERT_TRUE(J);
    const ColumnGroups g = expect_grouped_is_full(*J);
    ASSERT_EQ(g.n, J->n);
    EXPECT_TRUE(g.saves());
    EXPECT_LT(g.group_count(), g.n / 2);
    EXPECT_GT(largest(*J, first, first + 2, 0, userState), 0.0);
    // After the Jacobian's evaluations the demand at the states of the first is
    // that evaluation's to the last bit: the balance carries no rounding from
    // one to the next.
    std::vector<double> f(J->n);
    J->eval(J->y.data(), f.data());
    EXPECT_EQ(f[first], J->f0[first]);
    EXPECT_EQ(f[first + 1], J->f0[first + 1]);
    e.tStart = e.tEnd;
  }
}

}  // namespace
