// The basic works on the ASM2d lane (model code 524) through the engine call: primary
// tank, a three-stage lane with staged oxygen control and a nitrate recycle, and the
// layered final settler returning and wasting sludge; and what a start call refuses of
// the ASM2-family lanes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "basic_works.h"

namespace {

using namespace basic_works;

constexpr double kDay = 24.0;

double flow(const Works& w, int32_t s) { return w.stream(s, 1); }

double daily_change(Works& w) {
  const std::vector<double> before = w.ec.states;
  EXPECT_TRUE(w.run_to(w.ec.tStart + kDay));
  double change = 0.0;
  for (std::size_t k = 0; k < before.size(); ++k)
    change = std::max(change, std::fabs(w.ec.states[k] - before[k]) / (std::fabs(before[k]) + 1.0));
  return change;
}

// Organic COD of a stream less the oxygen equivalent of its nitrate.
double electron_equivalents(const Works& w, int32_t s) {
  return w.stream(s, 4) + w.stream(s, 5) + w.stream(s, 6) + w.stream(s, 7) + w.stream(s, 8) -
         4.57 * w.stream(s, 12);
}
double nitrogen(const Works& w, int32_t s) {
  return w.stream(s, 11) + w.stream(s, 12) + w.stream(s, 13) + w.stream(s, 14) + w.stream(s, 42) +
         w.stream(s, 43);
}
// Phosphate, the phosphorus of the COD fractions and biomass, poly-phosphate and the
// metal phosphate (4.87 g per g P).
double phosphorus(const Works& w, int32_t s) {
  return w.stream(s, 15) + w.stream(s, 19) + w.stream(s, 28) / 4.87 + w.stream(s, 44) +
         w.stream(s, 45) + w.stream(s, 46) + w.stream(s, 47);
}
// The oxygen uptake that the balances read is an output of the last derivative
// evaluation, whose state the integrator's error control leaves about 1e-5 off the
// states reached: a few more days under tight tolerances (a fresh start) bring the
// two together.
void settle(Works& w) {
  w.ec.rc(1) = w.ec.rc(2) = 1e-9;
  w.ec.status() = -1;
  ASSERT_TRUE(w.run_to(w.ec.tStart + 3 * kDay));
}

template <class F>
double leaving(const Works& w, F f) {
  double load = 0.0;
  for (int32_t s : {kPrimarySludge, kLaneWaste, kEffluent, kWaste}) load += flow(w, s) * f(w, s);
  return load;
}
double oxygen_uptake(const Works& w) {
  double uptake = 0.0;
  for (int i = 1; i <= kStages; ++i)
    uptake += w.lane_uptake(i) * kLaneVolume * kStageFractions[i - 1];
  return uptake;
}

// ---- denitrifying, the sludge wasted under MLSS control ----

class Asm2dWorks : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Options o;
    o.model = Model::Asm2d;
    o.wastageMethod = 2;
    o.wastageFlow = 30.0;
    o.mlssSetPoint = 3000.0;
    works_ = std::make_unique<Works>(o);
    ok_ = works_->run_to(120 * kDay);
  }
  static void TearDownTestSuite() { works_.reset(); }
  static std::unique_ptr<Works> works_;
  static bool ok_;
};
std::unique_ptr<Works> Asm2dWorks::works_;
bool Asm2dWorks::ok_ = false;

TEST_F(Asm2dWorks, ReachesASteadyStateWithItsControllersAtTheirSetPoints) {
  ASSERT_TRUE(ok_);
  Works& w = *works_;
  EXPECT_LT(daily_change(w), 1e-4);
  for (int i = 2; i <= 3; ++i) {
    EXPECT_NEAR(w.lane(i, 1), kDOSetPoint, 1e-3) << i;
    EXPECT_GT(w.lane_kla(i), 0.0);
    EXPECT_LT(w.lane_kla(i), 20.0);
  }
  EXPECT_EQ(w.lane_kla(1), 0.0);
  // The settler holds the MLSS (X_TSS) of the lane's last stage at its set point.
  EXPECT_NEAR(w.lane(3, 15), 3000.0, 3.0);
  EXPECT_NEAR(w.stream(kMixedLiquor, 9) + w.stream(kMixedLiquor, 10), w.lane(3, 15),
              1e-9 * w.lane(3, 15));
  // Nitrifying and denitrifying; the lane without wastage of its own sends no waste.
  EXPECT_LT(w.stream(kEffluent, 11), 5.0);
  EXPECT_GT(w.stream(kEffluent, 12), 1.0);
  EXPECT_LT(w.stream(kEffluent, 12), 25.0);
  EXPECT_EQ(flow(w, kLaneWaste), 0.0);
  EXPECT_NEAR(flow(w, kEffluent) + flow(w, kWaste), flow(w, kSettled), 1e-9);
}

// Phosphorus has no way out but the streams; COD and nitrogen together close with the
// nitrogen gas that denitrification forms, 1.71 g of oxygen equivalent per g N.
TEST_F(Asm2dWorks, PhosphorusClosesAndCodClosesWithTheNitrogenGas) {
  ASSERT_TRUE(ok_);
  Works& w = *works_;
  ASSERT_TRUE(w.run_to(w.ec.tStart + 40 * kDay));
  settle(w);
  const double pIn = flow(w, kInfluent) * phosphorus(w, kInfluent);
  EXPECT_NEAR(leaving(w, phosphorus), pIn, 1e-6 * pIn);
  const double gas = flow(w, kInfluent) * nitrogen(w, kInfluent) - leaving(w, nitrogen);
  EXPECT_GT(gas, 0.0);
  const double codIn = flow(w, kInfluent) * electron_equivalents(w, kInfluent);
  EXPECT_NEAR(leaving(w, electron_equivalents) + oxygen_uptake(w) - 1.71 * gas, codIn,
              1e-6 * codIn);
}

// ---- every stage aerated and no anoxic growth, so that no nitrogen leaves as gas:
// COD, nitrogen and phosphorus each close over the whole flowsheet ----

TEST(Asm2dWorksBalances, CodNitrogenAndPhosphorusCloseOverTheWholeFlowsheet) {
  Options o;
  o.model = Model::Asm2d;
  o.anoxicFirstStage = false;
  o.anoxicHeterotrophs = 0.0;
  o.anoxicPao = 0.0;
  o.wastageFlow = 10.0;
  Works w(o);
  ASSERT_TRUE(w.run_to(150 * kDay));
  settle(w);
  const double nIn = flow(w, kInfluent) * nitrogen(w, kInfluent);
  EXPECT_NEAR(leaving(w, nitrogen), nIn, 1e-6 * nIn);
  const double pIn = flow(w, kInfluent) * phosphorus(w, kInfluent);
  EXPECT_NEAR(leaving(w, phosphorus), pIn, 1e-6 * pIn);
  const double codIn = flow(w, kInfluent) * electron_equivalents(w, kInfluent);
  EXPECT_NEAR(leaving(w, electron_equivalents) + oxygen_uptake(w), codIn, 1e-6 * codIn);
  EXPECT_GT(w.stream(kEffluent, 12), 20.0);  // nitrified
}

// ---- what a start call refuses of the lane, with status 3 and nothing changed ----

double& lane_parameter(Works& w, int k) { return w.ec.parameters[w.lanePar - 1 + k - 1]; }

struct Refusal {
  const char* what;
  void (*spoil)(Works&);
};

const Refusal kRefusals[] = {
    {"no stages", [](Works& w) { lane_parameter(w, 1) = 0.0; }},
    {"more stages than the slices hold", [](Works& w) { lane_parameter(w, 1) = 40.0; }},
    {"stage count not a number", [](Works& w) { lane_parameter(w, 1) = std::nan(""); }},
    {"volume 0", [](Works& w) { lane_parameter(w, 2) = 0.0; }},
    {"stage volume fraction 0", [](Works& w) { lane_parameter(w, 8 + 1) = 0.0; }},
    {"negative feed fraction", [](Works& w) { lane_parameter(w, 8 + 3) = -0.5; }},
    {"return sludge fraction not a number",
     [](Works& w) { lane_parameter(w, 8 + 2 * 3) = std::nan(""); }},
    {"aeration control stage beyond the lane",
     [](Works& w) { lane_parameter(w, 8 + 3 * 3 + 1) = 4.0; }},
    {"aeration control stage 0", [](Works& w) { lane_parameter(w, 8 + 3 * 3) = 0.0; }},
    {"recirculation from no stage", [](Works& w) { lane_parameter(w, 8 + 4 * 3) = 0.0; }},
    {"recirculation to no stage", [](Works& w) { lane_parameter(w, 8 + 4 * 3 + 1) = 5.0; }},
    {"more recirculations than the slices hold", [](Works& w) { lane_parameter(w, 6) = 30.0; }},
    {"wastage without a solids control stage",
     [](Works& w) {
       lane_parameter(w, 3) = 1.0;
       lane_parameter(w, 5) = 0.0;
     }},
    {"wastage from no stage",
     [](Works& w) {
       lane_parameter(w, 3) = 2.0;
       lane_parameter(w, 4) = 7.0;
     }},
    {"solids control stage beyond the lane", [](Works& w) { lane_parameter(w, 5) = 4.0; }},
    {"wastage without a waste outlet",
     [](Works& w) {
       lane_parameter(w, 3) = 1.0;
       w.ec.processes[11 * (kLane - 1) + 4] = 0;
     }},
    {"no return sludge inlet", [](Works& w) { w.ec.processes[11 * (kLane - 1) + 1] = 0; }},
};

TEST(Asm2dWorksInput, StartChecksRefuseStageCountsFractionsRecycleEndsAndStages) {
  {
    Options o;
    o.model = Model::Asm2d;
    Works w(o);
    w.ec.tEnd = w.ec.tStart + 1.0;
    w.ec.call();
    ASSERT_EQ(w.ec.status(), -2);
  }
  for (const Refusal& r : kRefusals) {
    Options o;
    o.model = Model::Asm2d;
    Works w(o);
    r.spoil(w);
    const std::vector<double> states = w.ec.states, streams = w.ec.streams;
    w.ec.tEnd = w.ec.tStart + 1.0;
    w.ec.call();
    EXPECT_EQ(w.ec.status(), 3) << r.what;
    EXPECT_EQ(w.ec.states, states) << r.what;
  }
}

}  // namespace
