// The power users through the engine call: the pump's head and status, its friction for
// water and solids-free streams, its curve beyond the last point, the in-tank pump's
// flow, and the surface aerator and blower reading the stages that they serve.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "site_energy_works.h"

namespace {

// A pump curve of three points: flow, head, efficiency.
std::vector<double> pump_table(double type, double staticHead, double loss) {
  std::vector<double> U(51, 0.0);
  U[0] = type, U[1] = staticHead, U[2] = loss;
  U[3] = 200.0, U[4] = 0.2, U[5] = 0.1,
  U[6] = 2.0;  // pipe: length, diameter, roughness (mm), fittings
  U[7] = 2.0, U[8] = 1.0, U[9] = 1.0;
  const double curve[] = {0.0, 12.0, 0.5, 100.0, 10.0, 0.8, 200.0, 6.0, 0.7};
  for (int k = 0; k < 9; ++k) U[16 + k] = curve[k];
  return U;
}

EngineCase pump(const std::vector<double>& U, double flow, double solids = 0.0) {
  EngineCase w;
  w.add_streams(2);
  std::vector<double> in(93, 0.0);
  in[0] = flow, in[1] = 20.0, in[2] = 7.0, in[8] = solids / 2.0, in[9] = solids / 2.0;
  site_energy_works::held_feed(w, 1, in);
  w.add_unit(6201, {1}, {2}, {}, U, {0.0}, std::vector<double>(7, 0.0));
  w.method() = 34;
  return w;
}

TEST(Pumps, AFixedHeadlossPumpRunsOnItsCurveOrReportsTooLittleHead) {
  EngineCase w = pump(pump_table(1.0, 5.0, 3.0), 100.0);
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  const double* O = w.outputs.data();
  EXPECT_DOUBLE_EQ(O[0], 3.0);
  EXPECT_DOUBLE_EQ(O[4], 10.0);
  EXPECT_EQ(O[6], 0.0);
  EXPECT_NEAR(O[2], 100.0 * 10.0 * 9.81 / 3600.0 / 0.8, 1e-12);
  EXPECT_NEAR(w.states[0], O[2] * (1.0 - std::exp(-1.0 / 24.0)), 1e-6);
  for (int e = 1; e <= 93; ++e) EXPECT_EQ(w.stream_value(2, e), w.stream_value(1, e));

  EngineCase weak = pump(pump_table(1.0, 5.0, 6.0), 100.0);
  weak.call();
  EXPECT_EQ(weak.outputs[6], 1.0);
  EXPECT_NEAR(weak.outputs[2], 100.0 * 11.0 * 9.81 / 3600.0 / 0.8, 1e-12);
}

TEST(Pumps, AFlowBeyondTheLastPointExtrapolatesTheLastSegment) {
  EngineCase w = pump(pump_table(1.0, 0.0, 1.0), 250.0);
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_NEAR(w.outputs[4], 4.0, 1e-12);  // 6 m at 200, falling 4 m per 100 m3/h
  EXPECT_NEAR(w.outputs[2], 250.0 * 4.0 * 9.81 / 3600.0 / 0.65, 1e-9);
}

TEST(Pumps, AStreamWithoutSolidsHasTheFrictionOfWater) {
  std::vector<double> water = pump_table(2.0, 0.0, 0.0), sludge = water;
  sludge[7] = 3.0;
  EngineCase a = pump(water, 100.0), b = pump(sludge, 100.0);
  a.call();
  b.call();
  ASSERT_EQ(std::abs(a.status()), 2);
  ASSERT_EQ(std::abs(b.status()), 2);
  EXPECT_GT(a.outputs[0], 0.0);
  EXPECT_TRUE(std::isfinite(b.outputs[0]));
  EXPECT_DOUBLE_EQ(a.outputs[0], b.outputs[0]);
  // Thick sludge loses more head than water in the same pipe.
  EngineCase c = pump(sludge, 100.0, 30000.0);
  c.call();
  ASSERT_EQ(std::abs(c.status()), 2);
  EXPECT_GT(c.outputs[0], a.outputs[0]);
  // No flow, no friction.
  EngineCase d = pump(water, 0.0);
  d.call();
  EXPECT_EQ(d.outputs[0], 0.0);
}

TEST(Pumps, APumpWithoutFlowDrawsNoPowerEvenWhereItsCurveHasNoEfficiency) {
  // A curve that starts at 0 % efficiency at no flow, as a new pump's does: between
  // pumping runs the power must be 0, not 0/0, or the running mean is lost for the run.
  std::vector<double> U = pump_table(1.0, 5.0, 3.0);
  U[18] = 0.0;
  for (const double flow : {0.0, 50.0}) {
    EngineCase w = pump(U, flow);
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2) << flow;
    ASSERT_TRUE(std::isfinite(w.outputs[2])) << flow;
    ASSERT_TRUE(std::isfinite(w.states[0])) << flow;
    if (flow == 0.0) {
      EXPECT_EQ(w.outputs[2], 0.0);
      EXPECT_EQ(w.states[0], 0.0);
    } else {
      // Halfway along the first segment: 11 m at 0.4.
      EXPECT_NEAR(w.outputs[2], 50.0 * 11.0 * 9.81 / 3600.0 / 0.4, 1e-12);
    }
  }
}

TEST(Pumps, AnInTankPumpOfTwoCubicMetresAnHourPumpsThatFlow) {
  EngineCase w;
  std::vector<double> U = {0.0, 2.0};
  const std::vector<double> table = pump_table(1.0, 5.0, 3.0);
  U.insert(U.end(), table.begin(), table.end());  // value 52 (flow source) is 0: a flow
  w.add_unit(6251, {}, {}, {}, U, {0.0}, std::vector<double>(7, 0.0));
  w.method() = 34;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  // At 2 m3/h the curve gives 11.96 m at an efficiency of 0.506.
  EXPECT_NEAR(w.outputs[4], 11.96, 1e-12);
  EXPECT_NEAR(w.outputs[2], 2.0 * 11.96 * 9.81 / 3600.0 / 0.506, 1e-12);
}

// A unit of three stages that stands for an activated-sludge lane: its outputs 1 to 3 the
// stages' kLa, 4 to 6 their oxygen supply; 1200 m3 in all (no stage fractions).
int32_t served(EngineCase& w) {
  w.add_streams(3);
  return w.add_unit(11101, {1}, {2, 3}, {3.0, 1200.0}, {}, {}, {1.0, 2.0, 3.0, 40.0, 50.0, 60.0});
}

TEST(AerationEquipment, TheSurfaceAeratorReadsItsStagesOxygenSupply) {
  EngineCase w;
  const int32_t lane = served(w);
  std::vector<double> U(102, 0.0);
  U[0] = 1.0, U[1] = 1.0, U[2] = 2.0, U[3] = 1.0, U[5] = 50.0;
  U[6] = lane, U[7] = 2.0, U[8] = 0.5;
  w.add_unit(6401, {}, {}, {}, U, {0.0}, {0.0, 0.0, 0.0});
  w.method() = 34;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  // With c2 = 1 the power is the supply over alpha and c1: output 5 of the lane, 50.
  EXPECT_NEAR(w.outputs[6], 50.0 / 0.5 / 2.0 * 100.0 / 50.0, 1e-9);
  EXPECT_NEAR(w.outputs[7], w.outputs[6], 1e-12);
  EXPECT_NEAR(w.outputs[8], w.outputs[6], 1e-12);

  // The transfer-coefficient method finds a positive power for the stage's kLa.
  w.operations[0] = 2.0, w.operations[2] = 3.65, w.operations[3] = 1.17, w.operations[4] = 0.0;
  w.status() = -1;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_GT(w.outputs[6], 0.0);
  EXPECT_TRUE(std::isfinite(w.outputs[6]));
}

TEST(AerationEquipment, TheBlowerPricesAllItsAirAtTheDeepestDiffuser) {
  EngineCase w;
  const int32_t lane = served(w);
  std::vector<double> U(450, 0.0);
  U[0] = 2.0, U[1] = 50.0;
  // Group 1 on correlation 2 at 4 m, group 2 on correlation 3 at 6 m: both k x A.
  const double groups[2][14] = {
      {double(lane), 2.0, 2.0, 4.0, 20.0, 1.0, 0.0, 0.0, 0.6, 1.0, 0.0, 0.0, 1.0, 0.0},
      {double(lane), 3.0, 3.0, 6.0, 20.0, 1.0, 0.0, 0.0, 0.6, 1.0, 1.0, 0.0, 0.0, 0.0}};
  for (int g = 0; g < 2; ++g)
    for (int k = 0; k < 14; ++k) U[2 + 14 * g + k] = groups[g][k];
  w.add_unit(6301, {}, {}, {}, U, {0.0}, std::vector<double>(6, 0.0));
  w.method() = 34;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  const double air = 2.0 * 1200.0 / 4.0 + 3.0 * 1200.0 / 6.0;
  EXPECT_NEAR(w.outputs[6], air, 1e-9);
  const double power = std::log(1.6) * 1.6 * air * 101.3 / 3600.0 * 100.0 / 50.0;
  EXPECT_NEAR(w.outputs[9], power, 1e-9);

  // Correlation 1 iterates to a finite air flow.
  w.operations[4] = 1.0;
  w.status() = -1;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_GT(w.outputs[6], air / 2.0);
  EXPECT_TRUE(std::isfinite(w.outputs[9]));
}

}  // namespace
