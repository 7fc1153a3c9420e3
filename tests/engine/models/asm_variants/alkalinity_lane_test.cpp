// The ASM2d lanes with alkalinity (model codes 526 and 527) in the basic works, through
// the engine call: a steady state under their controllers, the alkalinity carried out
// of the lane and through the settler, and what a start call refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "basic_works.h"

namespace {

using namespace basic_works;
constexpr int kAsm2dAlkalinity = 18;  // S_ALK in a stage block

constexpr double kDay = 24.0;
constexpr int kAlk = 29;  // Alkalinity in a stream record

double flow(const Works& w, int32_t s) { return w.stream(s, 1); }

double daily_change(Works& w) {
  const std::vector<double> before = w.ec.states;
  EXPECT_TRUE(w.run_to(w.ec.tStart + kDay));
  double change = 0.0;
  for (std::size_t k = 0; k < before.size(); ++k)
    change = std::max(change, std::fabs(w.ec.states[k] - before[k]) / (std::fabs(before[k]) + 1.0));
  return change;
}

// One test per form, so that the two long runs go side by side.
class AlkalinityLaneForm : public ::testing::TestWithParam<bool> {};

TEST_P(AlkalinityLaneForm, SettlesWithAlkalinityCarriedThroughLaneAndSettler) {
  {
    const bool competing = GetParam();
    SCOPED_TRACE(competing ? "527" : "526");
    Options o;
    o.model = Model::Asm2dAlk;
    o.competing = competing;
    o.wastageMethod = 2;
    o.wastageFlow = 30.0;
    o.mlssSetPoint = 3000.0;
    Works w(o);
    ASSERT_TRUE(w.run_to(120 * kDay));
    EXPECT_LT(daily_change(w), 1e-4);
    for (int i = 2; i <= 3; ++i) EXPECT_NEAR(w.lane(i, 1), kDOSetPoint, 1e-3) << i;
    EXPECT_NEAR(w.lane(3, 15), 3000.0, 3.0);
    // Nitrification takes alkalinity, denitrification gives some back: the effluent has
    // less than the influent, and none of it is negative.
    EXPECT_LT(w.stream(kEffluent, kAlk), w.stream(kInfluent, kAlk));
    EXPECT_GT(w.stream(kEffluent, kAlk), 0.0);
    const double in = flow(w, kMixedLiquor) * w.stream(kMixedLiquor, kAlk);
    // The mixed liquor's alkalinity is the last stage's, and the settler loses none.
    EXPECT_EQ(w.stream(kMixedLiquor, kAlk), w.lane(3, kAsm2dAlkalinity));
    const double settled = flow(w, kEffluent) * w.stream(kEffluent, kAlk) +
                           flow(w, kReturn) * w.stream(kReturn, kAlk) +
                           flow(w, kWaste) * w.stream(kWaste, kAlk);
    // At the steady state the integrator reaches (about 1e-8 off in the settler's layers).
    EXPECT_NEAR(settled, in, 1e-7 * in);
  }
}
INSTANTIATE_TEST_SUITE_P(AlkalinityLane, AlkalinityLaneForm, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? "Lane527" : "Lane526";
                         });

double& lane_parameter(Works& w, int k) { return w.ec.parameters[w.lanePar - 1 + k - 1]; }

TEST(AlkalinityLane, StartChecksRefuseWhatTheLaneWouldIndex) {
  const struct {
    const char* what;
    void (*spoil)(Works&);
  } refusals[] = {
      {"no stages", [](Works& w) { lane_parameter(w, 1) = 0.0; }},
      {"more stages than the slices hold", [](Works& w) { lane_parameter(w, 1) = 40.0; }},
      {"volume 0", [](Works& w) { lane_parameter(w, 2) = 0.0; }},
      {"aeration control stage beyond the lane",
       [](Works& w) { lane_parameter(w, 8 + 3 * 3 + 1) = 4.0; }},
      {"recirculation to no stage", [](Works& w) { lane_parameter(w, 8 + 4 * 3 + 1) = 5.0; }},
      {"a second recirculation that the slices do not hold",
       [](Works& w) {
         // It moves the kinetic block past the end of the parameter slice.
         lane_parameter(w, 6) = 2.0;
       }},
  };
  for (const auto& r : refusals) {
    Options o;
    o.model = Model::Asm2dAlk;
    Works w(o);
    r.spoil(w);
    const std::vector<double> states = w.ec.states;
    w.ec.tEnd = w.ec.tStart + 1.0;
    w.ec.call();
    EXPECT_EQ(w.ec.status(), 3) << r.what;
    EXPECT_EQ(w.ec.states, states) << r.what;
  }
}

}  // namespace
