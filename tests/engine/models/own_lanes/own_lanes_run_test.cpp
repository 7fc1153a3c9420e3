// The lanes and ditches on the engine's own kinetics through the engine call: a three-
// stage generation-3 lane with a recycle and a waste draw settles with its water and its
// phosphate balanced, with one feed and with a step feed into a lane with two; every
// other code runs a day; a lane feeding the reactive settler on the same kinetics runs;
// the start call refuses what a lane would index outside its arrays or divide by zero.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "own_lane_works.h"

namespace {

using namespace own_lane_works;
constexpr double kDay = 24.0;

double daily_change(LaneWorks& w) {
  const std::vector<double> before = w.ec.states;
  EXPECT_TRUE(w.run_to(w.ec.tStart + kDay));
  double change = 0.0;
  for (std::size_t k = 0; k < before.size(); ++k)
    change = std::max(change, std::fabs(w.ec.states[k] - before[k]) / (std::fabs(before[k]) + 1.0));
  return change;
}

double load(const LaneWorks& w, int32_t s, int e) { return w.stream(s, 1) * w.stream(s, e); }

TEST(OwnLaneRun, ThirdGenerationLaneSettlesWithWaterAndPhosphateBalanced) {
  for (int32_t code : {503, 4503}) {
    SCOPED_TRACE(code);
    LaneWorks w(code);
    ASSERT_TRUE(w.run_to(10 * kDay));
    w.ec.rc(1) = w.ec.rc(2) = 1e-8;
    w.ec.status() = -1;
    ASSERT_TRUE(w.run_to(11 * kDay));
    EXPECT_LT(daily_change(w), 1e-7);
    const std::vector<int32_t> inlets =
        w.twoFeed() ? std::vector<int32_t>{kFeed, kSecondFeed, kReturn} : std::vector<int32_t>{kFeed, kReturn};
    double water = 0.0, phosphate = 0.0;
    for (int32_t s : inlets) water += w.stream(s, 1), phosphate += load(w, s, 15);
    EXPECT_EQ(w.stream(kWaste, 1), 10.0);
    EXPECT_EQ(w.stream(kMixedLiquor, 1) + w.stream(kWaste, 1), water);
    EXPECT_NEAR(load(w, kMixedLiquor, 15) + load(w, kWaste, 15), phosphate, 1e-6 * phosphate);
    for (int i = 1; i <= kStages; ++i) EXPECT_NEAR(w.lane(i, 4), 2.0, 1e-3) << i;
    EXPECT_NEAR(w.stream(kMixedLiquor, 2), 15.0, 1e-9);  // every inlet at 15 degrees
  }
}

// Every code runs six hours on the small works, its outlets carrying the inflow.
TEST(OwnLaneRun, EveryCodeRunsSixHours) {
  for (int32_t code : {501, 502, 503, 504, 505, 506, 507, 509, 560, 561, 601, 602, 603, 604, 605, 4501,
                       4502, 4503, 4505, 4506, 4507, 4508, 4509}) {
    SCOPED_TRACE(code);
    LaneWorks w(code);
    ASSERT_TRUE(w.run_to(kDay / 4)) << w.ec.status();
    const double water = w.stream(kFeed, 1) + w.stream(kReturn, 1) + (w.twoFeed() ? w.stream(kSecondFeed, 1) : 0.0);
    EXPECT_NEAR(w.stream(kMixedLiquor, 1) + w.stream(kWaste, 1), water, 1e-9 * water);
    for (double y : w.ec.states) ASSERT_TRUE(std::isfinite(y));
  }
}

// The reactive settler on the third generation takes its kinetics from the lane upstream.
TEST(OwnLaneRun, LaneFeedsTheReactiveSettlerOnItsKinetics) {
  for (int32_t code : {503, 4503}) {
  SCOPED_TRACE(code);
  LaneWorks w(code);
  const int32_t first = w.twoFeed() ? 6 : 5;
  w.ec.add_streams(3);  // effluent, underflow, settler waste
  std::vector<double> P = {400.0, 1600.0, 6, 3, 10.0, 0.0004, 0.0025, 8.0, 0.002, 1e9, 1, 1, 3, 0.01, 24, 0};
  const std::vector<double> U = {1.0, 10.0, 24.0, 0.0, 3000.0, 0.0};
  w.ec.add_unit(715, {kMixedLiquor}, {first, first + 1, first + 2}, P, U, std::vector<double>(6 * 12 + 2, 0.0), {});
  w.ec.states.back() = 0.0;
  w.ec.states[w.ec.states.size() - 2] = 15.0;  // the settler's temperature
  ASSERT_TRUE(w.run_to(6.0)) << w.ec.status();
  const double in = w.stream(kMixedLiquor, 1);
  EXPECT_NEAR(w.stream(first, 1) + w.stream(first + 1, 1) + w.stream(first + 2, 1), in, 1e-9 * in);
  EXPECT_GT(w.stream(first + 1, 9), w.stream(kMixedLiquor, 9));  // the underflow thickened
  }
}

TEST(OwnLaneRun, StartChecksRefuseWhatALaneWouldIndexOrDivideBy) {
  const struct {
    const char* what;
    int32_t code;
    void (*spoil)(LaneWorks&);
  } refusals[] = {
      {"oxygen control stage outside the lane", 503, [](LaneWorks& w) { w.parameter(w.TANK + 1) = 4; }},
      {"oxygen control stage 0", 501, [](LaneWorks& w) { w.parameter(w.TANK) = 0; }},
      {"a recycle from no whole stage", 503, [](LaneWorks& w) { w.parameter(w.FROM) = 2.5; }},
      {"a recycle to no whole stage", 4503, [](LaneWorks& w) { w.parameter(w.FROM + 1) = 1.5; }},
      {"a recycle to a stage outside the lane", 502, [](LaneWorks& w) { w.parameter(w.FROM + 1) = 4; }},
      {"wastage from a stage outside the lane", 505, [](LaneWorks& w) { w.parameter(4) = 4; }},
      {"wastage measured outside the lane", 4502, [](LaneWorks& w) { w.parameter(5) = 0; }},
      {"generation 4 measures whatever the method", 504,
       [](LaneWorks& w) { w.parameter(3) = 0, w.parameter(5) = 9; }},
      {"wastage method 2 without a waste stream", 503,
       [](LaneWorks& w) { w.parameter(3) = 2, w.ec.processes[4] = 0; }},
      {"a stage of no volume", 501, [](LaneWorks& w) { w.parameter(w.FV + 1) = 0; }},
      {"a lane of no volume", 603, [](LaneWorks& w) { w.parameter(2) = 0; }},
      {"no stages", 503, [](LaneWorks& w) { w.parameter(1) = 0; }},
      {"a zero divisor of generation 4", 504, [](LaneWorks& w) { w.parameter(w.PAR + 63) = 0; }},
      {"a zero nitrate divisor of generation 4", 504, [](LaneWorks& w) { w.parameter(w.PAR + 56) = 0; }},
      {"a zero yield of generation 4", 604, [](LaneWorks& w) { w.parameter(w.PAR + 52) = 0; }},
      {"no BOD of volatile solids to divide by", 502, [](LaneWorks& w) { w.ec.rc(7) = 0; }},
      {"a state slice a value short", 503, [](LaneWorks& w) { w.ec.processes[8] += 1; }},
      {"an operation slice a value short", 561, [](LaneWorks& w) { w.ec.processes[7] += 1; }},
      {"an output slice a stage short", 4505, [](LaneWorks& w) { w.ec.processes[9] += 4; }},
      {"more recycles than the slices hold", 503, [](LaneWorks& w) { w.parameter(8) = 30; }},
      {"no return sludge at the third inlet", 4503, [](LaneWorks& w) { w.ec.processes[2] = 0; }},
      {"no mixed-liquor outlet", 601, [](LaneWorks& w) { w.ec.processes[3] = 0; }},
  };
  for (const auto& r : refusals) {
    LaneWorks w(r.code);
    r.spoil(w);
    const std::vector<double> states = w.ec.states, streams = w.ec.streams;
    w.ec.call();
    EXPECT_EQ(w.ec.status(), 3) << r.what;
    EXPECT_EQ(w.ec.states, states) << r.what;
    EXPECT_EQ(w.ec.streams, streams) << r.what;
  }
  // Without wastage neither wastage stage is read (but in generation 4), and the lane
  // needs no waste outlet.
  for (int32_t code : {501, 503, 4503}) {
    LaneWorks w(code, 0);
    w.parameter(4) = 0, w.parameter(5) = 0;
    w.ec.processes[4] = 0;
    w.ec.tEnd = 1.0;
    w.ec.call();
    EXPECT_EQ(w.ec.status(), -2) << code;
  }
}

}  // namespace
