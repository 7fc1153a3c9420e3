// The generation-5 lane with anoxic growth in every stage (model code 508) through the
// engine call: a three-stage lane fed with settled sewage and a return sludge of fixed
// make-up settles under its oxygen controllers with water, phosphorus and (where no
// stage denitrifies) nitrogen balanced; a start call refuses what the lane would index
// outside its slices.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "generation5_works.h"

namespace {

using namespace generation5_works;
constexpr double kDay = 24.0;

double daily_change(LaneWorks& w) {
  const std::vector<double> before = w.ec.states;
  EXPECT_TRUE(w.run_to(w.ec.tStart + kDay));
  double change = 0.0;
  for (std::size_t k = 0; k < before.size(); ++k)
    change = std::max(change, std::fabs(w.ec.states[k] - before[k]) / (std::fabs(before[k]) + 1.0));
  return change;
}

// Mass flow of a sum of stream values.
double load(const LaneWorks& w, int32_t s, const std::vector<int>& elements) {
  double c = 0.0;
  for (int e : elements) c += w.stream(s, e);
  return w.stream(s, 1) * c;
}

double switch_of(double c, double K) { return c > 0.0 ? c / (c + K) : 0.0; }

// Every stage aerated: no stage grows on nitrate, and after a settling-in the lane is
// taken on at a tight tolerance to a steady state that balances to rounding.
TEST(Generation5LaneRun, AeratedLaneSettlesWithWaterPhosphorusAndNitrogenBalanced) {
  LaneWorks w;
  ASSERT_TRUE(w.run_to(10 * kDay));
  w.ec.rc(1) = w.ec.rc(2) = 1e-8;
  w.ec.status() = -1;
  ASSERT_TRUE(w.run_to(11 * kDay));
  EXPECT_LT(daily_change(w), 1e-8);
  for (int i = 1; i <= kStages; ++i) {
    EXPECT_NEAR(w.lane(i, O2), kSetPoint, 1e-6) << i;
    EXPECT_GT(w.kla(i), 0.0) << i;
    EXPECT_GT(w.oxygen(i), 0.0) << i;
  }
  // The waste leaves the last stage at its fixed flow; the rest is the mixed liquor.
  EXPECT_EQ(w.stream(kWaste, 1), 10.0);
  EXPECT_NEAR(w.stream(kMixedLiquor, 1) + w.stream(kWaste, 1), 800.0, 1e-12);
  for (int e : {5, 7, 9, 10, 11, 12, 15, 16, 19, 20, 21, 22, 23, 24})
    EXPECT_EQ(w.stream(kWaste, e), w.stream(kMixedLiquor, e)) << e;
  // Phosphorus only moves between the liquor and the sludge; ammonia is nitrified, and
  // nitrate leaves as gas only where heterotrophs grow on it, which none does here.
  const struct {
    const char* what;
    std::vector<int> elements;
  } balances[] = {{"phosphorus", {15, 19, 20}}, {"nitrogen", {11, 12}}};
  for (const auto& b : balances) {
    const double in = load(w, kFeed, b.elements) + load(w, kReturn, b.elements);
    EXPECT_NEAR(load(w, kMixedLiquor, b.elements) + load(w, kWaste, b.elements), in, 1e-9 * in)
        << b.what;
  }
  EXPECT_LT(w.stream(kMixedLiquor, 11), 1.0);
  EXPECT_GT(w.stream(kMixedLiquor, 12), 15.0);
}

// An unaerated first stage takes the nitrate recirculated from the last and the oxygen
// that comes with it. With nitrate allowed everywhere, its heterotrophs turn to nitrate
// as the nitrate switch reaches the oxygen switch, and to oxygen again when it falls
// behind: the stage settles where the two switches meet, within the band of 0.01 about
// that point in which their growth passes from one acceptor to the other.
TEST(Generation5LaneRun, UnaeratedFirstStageSettlesWhereItsSwitchesMeet) {
  LaneWorks w({true, 1});
  ASSERT_TRUE(w.run_to(10 * kDay));
  EXPECT_LT(daily_change(w), 1e-4);
  EXPECT_EQ(w.kla(1), 0.0);
  EXPECT_EQ(w.oxygen(1), 0.0);
  EXPECT_GT(w.lane(1, O2), 0.0);
  const double fO = switch_of(w.lane(1, O2), 0.1), fN = switch_of(w.lane(1, NO3), 10.0);
  EXPECT_NEAR(fO, fN, 0.01);
  for (int i = 2; i <= kStages; ++i) EXPECT_NEAR(w.lane(i, O2), kSetPoint, 1e-3) << i;
  EXPECT_LT(w.lane(1, NO3), 0.2 * w.lane(kStages, NO3));
  EXPECT_NEAR(w.stream(kMixedLiquor, 1) + w.stream(kWaste, 1), 800.0, 1e-12);
  const std::vector<int> P = {15, 19, 20}, Nitrogen = {11, 12};
  const double pIn = load(w, kFeed, P) + load(w, kReturn, P);
  EXPECT_NEAR(load(w, kMixedLiquor, P) + load(w, kWaste, P), pIn, 1e-6 * pIn);
  // Denitrification in the first stage takes more than a third of the nitrogen.
  const double nIn = load(w, kFeed, Nitrogen) + load(w, kReturn, Nitrogen);
  EXPECT_LT(load(w, kMixedLiquor, Nitrogen) + load(w, kWaste, Nitrogen), 0.66 * nIn);
}

TEST(Generation5LaneRun, StartChecksRefuseWhatTheLaneWouldIndex) {
  // Parameter 9 onwards: FV 9-11, FF 12-14, FR 15-17, TANK 18-20, FROM 21, TO 22.
  const struct {
    const char* what;
    void (*spoil)(LaneWorks&);
  } refusals[] = {
      {"no stages", [](LaneWorks& w) { w.parameter(1) = 0.0; }},
      {"a stage count that is not a number", [](LaneWorks& w) { w.parameter(1) = std::nan(""); }},
      {"more stages than the slices hold", [](LaneWorks& w) { w.parameter(1) = 40.0; }},
      {"volume 0", [](LaneWorks& w) { w.parameter(2) = 0.0; }},
      {"a stage of no volume", [](LaneWorks& w) { w.parameter(10) = 0.0; }},
      {"oxygen control stage beyond the lane", [](LaneWorks& w) { w.parameter(20) = 4.0; }},
      {"recirculation from no stage", [](LaneWorks& w) { w.parameter(21) = 0.0; }},
      {"recirculation to a stage beyond the lane", [](LaneWorks& w) { w.parameter(22) = 4.0; }},
      {"a second recirculation that the slices do not hold",
       [](LaneWorks& w) { w.parameter(8) = 2.0; }},
      {"a negative recirculation count", [](LaneWorks& w) { w.parameter(8) = -1.0; }},
      {"wastage from no stage", [](LaneWorks& w) { w.parameter(4) = 0.0; }},
      {"wastage measured beyond the lane", [](LaneWorks& w) { w.parameter(5) = 4.0; }},
      {"wastage without a waste outlet", [](LaneWorks& w) { w.ec.processes[4] = 0; }},
      {"a waste outlet that is no stream", [](LaneWorks& w) { w.ec.processes[4] = 9; }},
      {"no return sludge inlet", [](LaneWorks& w) { w.ec.processes[1] = 0; }},
      {"a state slice a value short", [](LaneWorks& w) { w.ec.processes[8] += 1; }},
      {"an output slice a stage short", [](LaneWorks& w) { w.ec.processes[9] += 4; }},
  };
  for (const auto& r : refusals) {
    LaneWorks w;
    r.spoil(w);
    const std::vector<double> states = w.ec.states;
    w.ec.call();
    EXPECT_EQ(w.ec.status(), 3) << r.what;
    EXPECT_EQ(w.ec.states, states) << r.what;
  }
  // Without wastage neither wastage stage is read, and the lane needs no waste outlet.
  LaneWorks w({false, 0});
  w.parameter(4) = 0.0;
  w.parameter(5) = 0.0;
  w.ec.processes[4] = 0;
  w.ec.tEnd = 1.0;
  w.ec.call();
  EXPECT_EQ(w.ec.status(), -2);
}

}  // namespace
