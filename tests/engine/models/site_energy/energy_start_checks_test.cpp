// Set-ups of the energy units that the start call refuses with status 3, leaving the
// states and streams as they were; each beside the same works accepted.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "site_energy_works.h"

namespace {

using site_energy_works::biogas;
using site_energy_works::held_feed;
using site_energy_works::hot_water;

// The states start at 1, 2 and 3 rather than 0, so a refused call that cleared or advanced them
// would show. The lone operation, 0.1, is the time constant.
EngineCase monitor() {
  EngineCase w;
  w.add_streams(2);
  held_feed(w, 1, biogas(100.0, 0.65, 30.0, 0.0));
  w.add_unit(5801, {1}, {2}, {}, {0.1}, {1.0, 2.0, 3.0}, {});
  return w;
}

EngineCase holder() {
  EngineCase w;
  w.add_streams(4);
  held_feed(w, 1, biogas(100.0, 0.65, 30.0, 0.0));
  // The mass held agrees with the amounts held: 44 * 14 + 16 * 26 = 1032 kg for 14 kmol of carbon
  // dioxide and 26 kmol of methane. Parameter 2 is the diameter and operation 0 the pressure, the
  // two entries spoiled below.
  w.add_unit(881, {1}, {2, 3, 4}, {500.0, 100.0, 10.0}, {1.0, 0.0, 0.0, 10.0, 0.0},
             {1032.0, 0.0, 14.0, 26.0, 0.0, 0.0, 0.0, 0.0}, {0.0, 0.0});
  return w;
}

EngineCase exchanger() {
  EngineCase w;
  w.add_streams(4);
  held_feed(w, 1, hot_water(10.0, 80.0));
  held_feed(w, 2, hot_water(8.0, 10.0));
  // The one parameter is the number of stages; operation 2 is the volume.
  w.add_unit(2103, {1, 2}, {3, 4}, {2.0}, {100.0, 20.0, 5.0, 200.0, 200.0, 0.0, 86400.0},
             std::vector<double>(180, 30.0), {0.0});
  return w;
}

std::vector<double> pump_table() {
  std::vector<double> U(51, 0.0);
  // Entry 0 is the calculation type and entry 7 the rheology.
  U[0] = 2.0, U[1] = 5.0, U[3] = 100.0, U[4] = 0.2, U[5] = 0.1, U[7] = 2.0;
  const double curve[] = {0.0, 12.0, 0.5, 100.0, 10.0, 0.8};
  // The curve starts at entry 16, in triples of flow, head and efficiency.
  for (int k = 0; k < 6; ++k) U[16 + k] = curve[k];
  return U;
}

EngineCase pump() {
  EngineCase w;
  w.add_streams(2);
  w.add_feed(1, 1, 50.0, 50.0);
  w.add_unit(6201, {1}, {2}, {}, pump_table(), {0.0}, std::vector<double>(7, 0.0));
  return w;
}

// The pump is added first, so its 51 operations come before those of the electricity unit: entry k
// of the latter is w.operations[51 + k].
EngineCase site() {
  EngineCase w = pump();
  std::vector<double> ops = site_energy_works::electricity(10.0);
  // One power user in the list, unit 1, which is the pump. The works have two units, so the 9
  // written over entry 5 names none of them.
  ops[4] = 1.0, ops[5] = 1.0;
  w.add_unit(6001, {}, {}, {}, ops, {0.0, 0.0}, {0.0});
  return w;
}

EngineCase boiler() {
  EngineCase w;
  w.add_streams(4);
  held_feed(w, 1, hot_water(5.0, 40.0));
  held_feed(w, 2, biogas(0.0, 0.65, 35.0, 1e6));
  // Operation 0 is the mode.
  w.add_unit(911, {1, 2}, {3, 4}, {},
             {3.0, 0.0, 10.0, 0.0, 1000.0, 0.9, 20.0, 60.0, 10.0, 5.0, 36.0}, {0.0}, {0.0});
  return w;
}

EngineCase chp() {
  EngineCase w;
  w.add_streams(4);
  held_feed(w, 1, hot_water(10.0, 50.0));
  held_feed(w, 2, biogas(0.0, 0.65, 35.0, 1e6));
  // Operation 10 counts the rows of the part-load curve that follow it, here one; 0 leaves the
  // unit without a curve.
  w.add_unit(891, {1, 2}, {3, 4}, {},
             {100.0, 0.0, 36.0, 10.0, 250.0, 35.0, 50.0, 20.0, 0.0, 60.0, 1.0, 100.0, 100.0, 100.0,
              0.0, 0.0},
             {0.0}, std::vector<double>(5, 0.0));
  return w;
}

EngineCase blower() {
  EngineCase w;
  w.add_streams(3);
  // The splitter has no operations, so the blower's begin at w.operations[0]. Its outputs are
  // preset to distinct values, which makes an overwritten one visible.
  w.add_unit(11101, {1}, {2, 3}, {3.0, 1200.0}, {}, {}, {1.0, 2.0, 3.0, 40.0, 50.0, 60.0});
  std::vector<double> U(450, 0.0);
  U[0] = 1.0, U[1] = 50.0;
  const double group[] = {1.0, 2.0, 2.0, 4.0, 20.0, 1.0, 0.0, 0.0, 0.6, 1.0, 0.0, 0.0, 1.0, 0.0};
  // The group starts at entry 2, so group[2] lands in U[4], the correlation that the last case
  // changes from 2 to 5.
  for (int k = 0; k < 14; ++k) U[2 + k] = group[k];
  w.add_unit(6301, {}, {}, {}, U, {0.0}, std::vector<double>(6, 0.0));
  return w;
}

// The works are held as a function, so that the accepted run and the refused one each start from a
// fresh copy.
struct Refused {
  std::string what;
  std::function<EngineCase()> works;
  std::function<void(EngineCase&)> spoil;
};

TEST(EnergyStartChecks, BadSetUpsAreRefusedAndChangeNothing) {
  const Refused cases[] = {
      {"monitor without a positive time constant", monitor,
       [](EngineCase& w) { w.operations[0] = 0.0; }},
      {"holder of zero diameter", holder, [](EngineCase& w) { w.parameters[2] = 0.0; }},
      {"holder of zero pressure", holder, [](EngineCase& w) { w.operations[0] = 0.0; }},
      {"exchanger without stages", exchanger, [](EngineCase& w) { w.parameters[0] = 0.0; }},
      {"exchanger of zero volume", exchanger, [](EngineCase& w) { w.operations[2] = 0.0; }},
      {"pump calculation type 3", pump, [](EngineCase& w) { w.operations[0] = 3.0; }},
      {"pump rheology 7", pump, [](EngineCase& w) { w.operations[7] = 7.0; }},
      {"power user outside the table", site, [](EngineCase& w) { w.operations[51 + 5] = 9.0; }},
      {"electricity line of one time", site, [](EngineCase& w) { w.operations[51 + 2] = 0.0; }},
      {"boiler mode 5", boiler, [](EngineCase& w) { w.operations[0] = 5.0; }},
      {"combined heat and power without a curve", chp,
       [](EngineCase& w) { w.operations[10] = 0.0; }},
      {"blower correlation 5", blower, [](EngineCase& w) { w.operations[4] = 5.0; }},
  };
  for (const Refused& c : cases) {
    // This run shows that the works are sound before the one entry is spoiled; otherwise a refusal
    // for some other reason would pass as the expected one.
    EngineCase good = c.works();
    good.method() = 34;
    good.tEnd = 0.1;
    good.call();
    EXPECT_EQ(std::abs(good.status()), 2) << c.what;

    EngineCase bad = c.works();
    bad.method() = 34;
    bad.tEnd = 0.1;
    c.spoil(bad);
    // Copied after the spoiling and before the call, which works on these same vectors; the
    // comparisons below are exact, with no tolerance.
    const std::vector<double> states = bad.states, streams = bad.streams, outputs = bad.outputs;
    bad.call();
    EXPECT_EQ(bad.status(), 3) << c.what;
    EXPECT_EQ(bad.states, states) << c.what;
    EXPECT_EQ(bad.streams, streams) << c.what;
    EXPECT_EQ(bad.outputs, outputs) << c.what;
  }
}

}  // namespace
