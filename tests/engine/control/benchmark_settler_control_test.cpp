// A closed loop on the benchmark plant's settler through the engine call: a PI
// controller measures the suspended solids of the settler's bottom layer and sets its
// waste flow, so both the measurement and the set routine of the benchmark settler work
// on the run's own arrays.

#include <gtest/gtest.h>

#include <cmath>

#include "benchmark_plant.h"

namespace {

using benchmark_plant::Plant;

constexpr double kGain = 0.05;          // m3/h of waste flow per g/m3 of solids
constexpr double kIntegralTime = 12.0;  // h
constexpr double kMaxWaste = 100.0;     // m3/h

// Suspended solids of the settler's bottom layer: volatile and non-volatile.
double bottom_solids(const Plant& p) {
  return p.layer(benchmark_plant::kLayers, 6) + p.layer(benchmark_plant::kLayers, 7);
}

// Adds the controller; its integral starts where the output is the plant's fixed waste
// flow, so the loop takes over without a bump.
void add_waste_controller(Plant& p, double setpoint) {
  EngineCase& w = p.ec;
  using benchmark_plant::kSettler;
  std::vector<double> P = {2,   kSettler,  benchmark_plant::kLayers,
                           3,  // measure: bottom layer's solids
                           2,   kSettler,  0,
                           3,  // set: the waste flow
                           2,   kMaxWaste, 0.0,
                           -1,  // PI, limits, reverse acting
                           0,   0,         -1e9,
                           1e9, 0,         0,
                           0};
  const double integral = benchmark_plant::kWasteFlow * kIntegralTime / kGain;
  w.add_unit(1001, {}, {}, P, {kGain, kIntegralTime, 0.0, setpoint, 0, 0, 0, 0}, {integral},
             {0, -1, 0, 0, 0, 0, 0, 0});
  w.status() = -1;
}

TEST(BenchmarkSettlerControl, WasteFlowHoldsTheBottomLayerSolids) {
  // The open loop: where the bottom layer goes with the fixed waste flow.
  Plant open;
  ASSERT_TRUE(open.run_to(120.0, 24.0));
  const double natural = bottom_solids(open);
  ASSERT_GT(natural, 1000.0);

  // A set point well away from it: the controller must move the waste flow to hold it.
  const double setpoint = 0.9 * natural;
  Plant p;
  add_waste_controller(p, setpoint);
  // From the fourth day on it is held within 2 %, while the open loop still drifts.
  for (double day : {4.0, 5.0}) {
    ASSERT_TRUE(p.run_to(24.0 * day, 24.0));
    EXPECT_NEAR(bottom_solids(p), setpoint, 0.02 * setpoint)
        << "day " << day << ", open loop " << natural;
  }
  // The controller's output is the waste flow the settler runs with, more than the fixed
  // one to thin the underflow, and inside its limits.
  const double waste = p.ec.operations[p.ec.processes[11 + 7] - 1 + 1];
  EXPECT_GT(waste, benchmark_plant::kWasteFlow);
  EXPECT_LT(waste, kMaxWaste);
  EXPECT_NEAR(p.ec.outputs[p.ec.processes[2 * 11 + 9] - 1], waste, 1e-9);
  EXPECT_NEAR(p.stream(benchmark_plant::kWaste, 1), waste, 1e-6 * waste);
  RecordProperty("waste_m3_per_h", std::to_string(waste));
}

}  // namespace
