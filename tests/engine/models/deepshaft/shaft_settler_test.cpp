// A final settler under a deep shaft: the settler's MLSS control reads the solids of the
// shaft's named stage, and its kinetics look-up finds the shaft's kinetic block.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "shaft_works.h"

namespace shaft_works {
namespace {

constexpr double kGain = 1e-5;         // so small that the waste flow is never cut
constexpr double kIntegralTime = 1e6;  // h

// The generic layered settler (710) on the shaft's effluent, controlling the MLSS of
// stage `stage` of shaft 1 with method 2 (set point 0). Returns the settler's unit.
int32_t add_settler(Works& w, double stage) {
  EngineCase& ec = w.ec;
  const int32_t first = static_cast<int32_t>(ec.streams.size() / 93) + 1;
  ec.add_streams(3);
  const std::vector<double> P = {
      1500.0, 6000.0,       3, 2, 0, 0, 0, 0, 0, 0, 2, double(w.shafts[0].unit), stage,
      kGain,  kIntegralTime};
  const std::vector<double> U = {1.0, 1e6, 24.0, 0.0, 0.0, 0.0};
  std::vector<double> Y(25 * 3 + 1, 0.0);
  for (int i = 1; i <= 3; ++i) Y[25 * i - 1] = 15.0;  // the layers' temperature
  return ec.add_unit(710, {w.shafts[0].effluent}, {first, first + 1, first + 2}, P, U, Y, {});
}

// What the settler's controller saw, from the waste flow it set and its integral.
double measured_mlss(const Works& w, int32_t settler) {
  const int32_t* pr = &w.ec.processes[11 * (settler - 1)];
  const double waste = w.stream(pr[5], 1);
  const double I = w.ec.states[pr[8] - 1 + 25 * 3];
  return waste / kGain - I / kIntegralTime;
}

// The MLSS of stage i of shaft 1 by the model's own solids.
double stage_mlss(const Works& w, int model, int i) {
  switch (model) {
  case 2703: return w.state(0, i, 10);
  case 2710:  // X_I + X_S over the BOD of the volatile solids, biomass over that of biomass, X_II
    return (w.state(0, i, 3) + w.state(0, i, 4)) / w.ec.realControl[6] +
           (w.state(0, i, 5) + w.state(0, i, 6)) / w.ec.realControl[7] + w.state(0, i, 13);
  case 2730: return w.state(0, i, 13);
  default: return w.state(0, i, 15);  // X_TSS of the ASM2 family
  }
}

class ShaftSettler : public ::testing::TestWithParam<int> {};

TEST_P(ShaftSettler, ControlsTheMlssOfTheNamedStage) {
  ShaftOptions o;
  o.model = GetParam();
  Works w({o});
  const int N = w.shafts[0].N;
  for (const int stage : {1, N}) {
    SCOPED_TRACE(stage);
    Works run({o});
    const int32_t settler = add_settler(run, stage);
    run.ec.status() = 1;
    ASSERT_TRUE(run.run_to(0.5));
    const double expected = stage_mlss(run, o.model, stage);
    EXPECT_GT(expected, 100.0);
    EXPECT_NEAR(measured_mlss(run, settler), expected, 1e-6 * expected);
  }
  // A stage beyond the shaft's is refused at the start.
  add_settler(w, N + 1);
  w.ec.status() = 1;
  EXPECT_FALSE(w.run_to(0.5));
}

INSTANTIATE_TEST_SUITE_P(Models, ShaftSettler,
                         ::testing::Values(2703, 2710, 2720, 2723, 2724, 2730));

TEST(ShaftSettler, StagesFollowTheSectionsThatCount) {
  // Without a degasser depth the degasser counts add no stage: 2 + 3 + 4 of 13 components.
  for (const double h : {5.0, 0.0}) {
    ShaftOptions o;
    o.degasserDepth = h;
    Works w({o});
    const int N = w.shafts[0].N;
    EXPECT_EQ(N, h > 0.0 ? 13 : 9);
    Works with = w;
    add_settler(with, N);
    with.ec.status() = 1;
    EXPECT_TRUE(with.run_to(0.1)) << h;
    add_settler(w, N + 1);
    w.ec.status() = 1;
    EXPECT_FALSE(w.run_to(0.1)) << h;
  }
}

}  // namespace
}  // namespace shaft_works
