#include <gtest/gtest.h>

#include <cmath>

#include "benchmark_plant.h"

namespace {

using benchmark_plant::Plant;

// The benchmark plant with the DO of its fifth stage held at 2 g/m3 by a PI controller
// on that stage's oxygen transfer coefficient, as in the benchmark's closed loop: gain
// 500 /d per g/m3, integral time 0.001 d, the coefficient between 0 and 360 /d. The
// stage's own aeration runs with a fixed coefficient capped by its maximum, so the
// controller acts through the maximum (code 3) of stage 5 and measures its DO (code 7).
constexpr double kSetpoint = 2.0, kGain = 500.0 / 24, kIntegralTime = 0.001 * 24,
                 kKlaMax = 360.0 / 24;

void add_do_controller(Plant& p) {
  EngineCase& w = p.ec;
  const int32_t tankOperations = w.processes[7];
  w.operations[tankOperations - 1 + 6 + 5 + 4] = 1e6;  // stage 5's fixed coefficient: above any cap
  std::vector<double> P = {2,    benchmark_plant::kTank,
                           5,    7,
                           2,    benchmark_plant::kTank,
                           5,    3,
                           2,    kKlaMax,
                           0.0,  1,
                           0,    0,
                           -1e9, 1e9,
                           0,    0,
                           0};
  w.add_unit(1001, {}, {}, P, {kGain, kIntegralTime, 0.0, kSetpoint, 0, 0, 0, 0}, {0.0},
             {0, -1, 0, 0, 0, 0, 0, 0});
  w.status() = -1;
}

TEST(BenchmarkDoControl, FifthStageHeldAtItsSetPoint) {
  Plant p;
  add_do_controller(p);
  const double open = p.stage(5, 7);
  // Within a few of the controller's integral times the DO is at its set point ...
  ASSERT_TRUE(p.run_to(0.25, 0.25));
  EXPECT_NEAR(p.stage(5, 7), kSetpoint, 0.02) << "from " << open;
  // ... and the loop holds it there while the plant moves towards its steady state.
  ASSERT_TRUE(p.run_to(2.0, 0.25));
  EXPECT_NEAR(p.stage(5, 7), kSetpoint, 5e-3);
  ASSERT_TRUE(p.run_to(48.0, 1.0));
  EXPECT_NEAR(p.stage(5, 7), kSetpoint, 5e-3);
  const double kla5 = p.output(0, 5);
  EXPECT_GT(kla5, 0.0);
  EXPECT_LT(kla5, kKlaMax);
  // The controller's output is the coefficient that the stage works with.
  EXPECT_NEAR(p.ec.outputs[p.ec.processes[2 * 11 + 9] - 1], kla5, 1e-9);
  RecordProperty("kla5_per_day", std::to_string(kla5 * 24));
  RecordProperty("do5", std::to_string(p.stage(5, 7)));
}

// From 1 g/m3 the loop closes within a few of its integral times: at two it has come
// 95 % of the way, at three it is within 0.03 of the set point (a slight overshoot, as
// a PI on a first-order plant gives) and stays there.
TEST(BenchmarkDoControl, SetPointReachedWithinAFewIntegralTimes) {
  Plant p;
  add_do_controller(p);
  ASSERT_NEAR(p.stage(5, 7), 1.0, 1e-12);
  ASSERT_TRUE(p.run_to(2.0 * kIntegralTime, kIntegralTime));
  EXPECT_GT(p.stage(5, 7), 1.0 + 0.95 * (kSetpoint - 1.0));
  EXPECT_LT(p.stage(5, 7), kSetpoint);
  for (double n : {3.0, 5.0, 10.0}) {
    ASSERT_TRUE(p.run_to(n * kIntegralTime, kIntegralTime));
    EXPECT_NEAR(p.stage(5, 7), kSetpoint, 0.03) << n << " integral times";
  }
}

}  // namespace
