// The site electricity balance through the engine call: base loads, power users, the
// generation of a combined heat and power unit, the tariff calendar and the demand left
// unmet in each electricity unit's first output.

#include <gtest/gtest.h>

#include <vector>

#include "site_energy_works.h"

namespace {

using site_energy_works::electricity;

EngineCase one_unit(const std::vector<double>& ops) {
  EngineCase w;
  w.add_unit(6001, {}, {}, {}, ops, {0.0, 0.0}, {0.0});
  w.method() = 34;
  return w;
}

// Cost per hour of a run over [t, t + 1] after the first t hours.
double cost_of_hour(EngineCase& w, double t) {
  if (t > 0.0) {
    w.tEnd = t;
    w.call();
  }
  const double before = w.states[1];
  w.tStart = t;
  w.tEnd = t + 1.0;
  w.call();
  EXPECT_EQ(std::abs(w.status()), 2);
  return w.states[1] - before;
}

TEST(ElectricityDemand, TwoUnitsAddTheirBaseLoadsAndReportTheUnmetDemand) {
  EngineCase w;
  w.add_unit(6001, {}, {}, {}, electricity(10.0), {0.0, 0.0}, {0.0});
  w.add_unit(6001, {}, {}, {}, electricity(20.0), {0.0, 0.0}, {0.0});
  w.method() = 34;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_DOUBLE_EQ(w.outputs[0], 30.0);
  EXPECT_DOUBLE_EQ(w.outputs[1], 30.0);
  EXPECT_NEAR(w.states[0], 30.0, 1e-9);  // kWh over one hour
  // A second run started at time 0 replaces the tables: nothing is counted twice.
  w.status() = -1;
  w.states = {0.0, 0.0, 0.0, 0.0};
  w.call();
  EXPECT_DOUBLE_EQ(w.outputs[0], 30.0);
}

TEST(ElectricityDemand, AScheduleRowThatStartsMidRunChangesTheBaseLoad) {
  EngineCase w = one_unit(electricity(10.0));
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_DOUBLE_EQ(w.outputs[0], 10.0);
  // The front end packs the row in force at every interval.
  w.operations[0] = 1.0, w.operations[1] = 40.0, w.operations[2] = 1001.0, w.operations[3] = 40.0;
  w.tStart = 1.0, w.tEnd = 2.0;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_DOUBLE_EQ(w.outputs[0], 40.0);
  EXPECT_NEAR(w.states[0], 50.0, 1e-9);
}

TEST(ElectricityDemand, ThePowerUsersOfTheListAreAddedToTheBaseLoad) {
  std::vector<double> ops = electricity(10.0);
  ops[4] = 2.0, ops[5] = 2.0, ops[6] = -1.0;  // the pump (unit 2) and an empty entry
  EngineCase w = one_unit(ops);
  w.add_streams(2);
  std::vector<double> pump(51, 0.0);
  pump[0] = 1.0, pump[1] = 5.0, pump[2] = 3.0;
  const double curve[] = {0.0, 12.0, 0.5, 100.0, 10.0, 0.8, 200.0, 6.0, 0.7};
  for (int k = 0; k < 9; ++k) pump[16 + k] = curve[k];
  w.add_unit(6201, {1}, {2}, {}, pump, {0.0}, std::vector<double>(7, 0.0));
  w.add_feed(1, 1, 100.0, 100.0);
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  const double power = 100.0 * 10.0 * 9.81 / 3600.0 / 0.8;
  EXPECT_NEAR(w.outputs[3], power, 1e-9);
  EXPECT_NEAR(w.outputs[0], 10.0 + power, 1e-9);
  // The pump's output follows the electricity unit's in the output pass: the energy
  // still counts its power from the first step of the hour on.
  EXPECT_NEAR(w.states[0], 10.0 + power, 1e-9 * (10.0 + power));
}

TEST(ElectricityDemand, ExportEarnsTheFeedInTariffAndExcessPowerPaysItsCharge) {
  std::vector<double> ops = electricity(-50.0);
  ops[130] = 80.0;  // summer feed-in tariff
  EngineCase exporting = one_unit(ops);
  EXPECT_NEAR(cost_of_hour(exporting, 0.0), -50.0 * 80.0 / 1000.0, 1e-9);

  ops = electricity(120.0);
  ops[124] = 100.0, ops[125] = 5.0;  // contracted power and excess capacity charge
  EngineCase excess = one_unit(ops);
  EXPECT_NEAR(cost_of_hour(excess, 0.0), (120.0 * 100.0 + 5.0 * 20.0) / 1000.0, 1e-9);
}

TEST(ElectricityDemand, TheCalendarRollsMonthsAndLeapDays) {
  // Winter is February alone, at three times the summer rates.
  auto run_from = [](int year, double t) {
    std::vector<double> ops = electricity(10.0);
    ops[105] = year, ops[106] = 1, ops[107] = 31, ops[108] = 3;
    ops[109] = 3, ops[110] = 2;
    for (int k : {133, 135, 137, 139}) ops[k] = 300.0;
    EngineCase w = one_unit(ops);
    return cost_of_hour(w, t);
  };
  EXPECT_NEAR(run_from(2024, 0.0), 1.0, 1e-9);          // 31 January
  EXPECT_NEAR(run_from(2024, 24.0), 3.0, 1e-9);         // 1 February
  EXPECT_NEAR(run_from(2024, 29.0 * 24.0), 3.0, 1e-9);  // 29 February
  EXPECT_NEAR(run_from(2023, 29.0 * 24.0), 1.0, 1e-9);  // 1 March
}

TEST(ElectricityDemand, ACombinedHeatAndPowerUnitCoversTheSiteDemandUpToItsMaximum) {
  EngineCase w = one_unit(electricity(300.0));
  w.add_streams(4);
  site_energy_works::held_feed(w, 1, site_energy_works::hot_water(10.0, 50.0));
  site_energy_works::held_feed(w, 2, site_energy_works::biogas(0.0, 0.65, 35.0, 1e6));
  std::vector<double> chp = {0.0, 1.0,  36.0, 10.0, 250.0, 35.0,  50.0,  20.0, 0.0, 60.0,
                             2.0, 50.0, 90.0, 95.0, 100.0, 100.0, 100.0, 0.0,  0.0};
  w.add_unit(891, {1, 2}, {3, 4}, {}, chp, {0.0}, std::vector<double>(5, 0.0));
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_DOUBLE_EQ(w.outputs[1], 250.0);  // P
  EXPECT_DOUBLE_EQ(w.outputs[2], 0.0);    // nothing beyond the demand
  EXPECT_NEAR(w.outputs[0], 50.0, 1e-9);  // left for the electricity unit
  // At full load the curve's last row holds: 35 % electrical, 50 % thermal.
  EXPECT_NEAR(w.outputs[3], 250.0 / 0.35 * 0.5, 1e-9);
  const double fuel = 250.0 / 0.35 * 3600.0 / 50000.0 / w.stream_value(2, 7);
  EXPECT_NEAR(w.stream_value(2, 1), fuel, 1e-9 * fuel);
  EXPECT_NEAR(w.stream_value(3, 2), 50.0 + 250.0 / 0.35 * 0.5 * 3600.0 / (10.0 * 4200.0), 1e-9);
}

}  // namespace
