// A lane on the engine's own kinetics gives a feed that brings next to no biomass a
// little of its volatile solids as biomass to grow from, by a law of the biomass the feed
// brings, smooth through none: a feed that brings a round-off of it (1e-30 g/m3, or a
// round-off below 0) is the feed that brings none, and a balancing tank whose biomass
// washes out ahead of the lane hands on a round-off that every stiff method's tight run
// takes alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "models/own_lanes/own_inflow.h"
#include "own_lane_works.h"

namespace {

using namespace own_lane_works;

// The largest difference of two runs' states, relative to the states and 1.
double largest_difference(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0.0;
  for (std::size_t k = 0; k < a.size(); ++k)
    d = std::max(d, std::fabs(a[k] - b[k]) / (std::fabs(a[k]) + 1.0));
  return d;
}

// The lane's states after a day on a feed that brings `biomass` g/m3 of each group it seeds
// (viable autotrophs, heterotrophs and phosphorus removers), at a tight tolerance.
std::vector<double> lane_after_a_day(int32_t code, double biomass) {
  LaneWorks w(code);
  for (std::size_t k : {std::size_t{0}, std::size_t{93}})
    for (int e : {VELDA_SR_V_AUTO, VELDA_SR_V_HET, VELDA_SR_VP_REM})
      w.ec.influent[k + e - 1] = biomass;
  w.ec.method() = 21;
  w.ec.rc(1) = w.ec.rc(2) = 1e-10;
  EXPECT_TRUE(w.run_to(24.0)) << code << ": status " << w.ec.status();
  return w.ec.states;
}

TEST(FeedSeed, AFeedOfARoundOffOfBiomassIsTheFeedOfNone) {
  // The first generation, the third and the fifth, whose seed holds phosphorus removers too.
  for (int32_t code : {501, 503, 505}) {
    const std::vector<double> none = lane_after_a_day(code, 0.0);
    for (double roundOff : {1e-30, 1e-15, -1e-22}) {
      SCOPED_TRACE(code);
      SCOPED_TRACE(roundOff);
      EXPECT_LT(largest_difference(lane_after_a_day(code, roundOff), none), 1e-9);
    }
  }
}

// The seed of each group by what the feed brings of it, on a feed of 150 g/m3 of volatile
// solids: at none the seed given where a feed carried none (0.1 g/m3 of autotrophs and
// phosphorus removers, 1 of heterotrophs); from twice that on the feed as it comes, so a
// lane fed biomass of its own runs as it did; between, more fed is never less taken in.
// A feed of little solids is seeded with no more than those.
TEST(FeedSeed, TheSeedIsTheSeedAtNoneAndNothingFromTwiceItOn) {
  struct Case {
    int element;
    double seed;
  };
  for (const Case c :
       {Case{VELDA_SR_V_AUTO, 0.1}, Case{VELDA_SR_V_HET, 1.0}, Case{VELDA_SR_VP_REM, 0.1}}) {
    SCOPED_TRACE(c.element);
    const auto taken = [&c](double fed, double solids) {
      double r[93] = {};
      r[VELDA_SR_VOL_S - 1] = solids;
      r[c.element - 1] = fed;
      velda::engine::seed_own_feed(r, true);
      return r[c.element - 1];
    };
    EXPECT_EQ(taken(0.0, 150.0), c.seed);
    EXPECT_NEAR(taken(1e-30, 150.0), c.seed, 1e-15);
    EXPECT_NEAR(taken(-1e-22, 150.0), c.seed, 1e-15);
    EXPECT_EQ(taken(0.0, 0.04), 0.04);  // a feed of fewer solids than the seed
    for (double fed : {2.0 * c.seed, 2.5, 40.0}) EXPECT_EQ(taken(fed, 150.0), fed);
    double before = taken(-1e-3, 150.0);
    for (int k = 0; k <= 200; ++k) {
      const double now = taken(0.01 * k * c.seed, 150.0);
      EXPECT_GE(now, before) << 0.01 * k * c.seed;
      before = now;
    }
  }
  // Phosphorus removers are seeded only where the lane's kinetics keep them.
  double r[93] = {};
  r[VELDA_SR_VOL_S - 1] = 150.0;
  velda::engine::seed_own_feed(r, false);
  EXPECT_EQ(r[VELDA_SR_VP_REM - 1], 0.0);
}

// The lane fed through a balancing tank of a fixed 4 m3, a hundredth of an hour of the
// feed, which starts with 5 g/m3 of viable autotrophs and heterotrophs that the feed
// washes out; its return sludge brings no autotrophs, so that those the lane keeps grow
// from what its feed is seeded with. The stiff methods step over the tank's washing out
// in steps of many of its hundredths of an hour, and round what is left of its biomass
// each its own way: RADAU5 and RADAU to 0, SDIRK4 to a few subnormals, which a seed given
// only where a feed carried none left unseeded (its lane's autotrophs washed out to 1e-8
// g/m3 in three days, RADAU5's held 0.05).
std::vector<double> washed_out_feed(int32_t method) {
  LaneWorks w(501);
  const int32_t tankOutlet = 5;
  w.ec.add_streams(1);
  std::vector<double> y(26, 0.0);
  y[0] = 4.0, y[1] = 15.0;
  y[2 + VELDA_SR_V_AUTO - 3] = y[2 + VELDA_SR_V_HET - 3] = 5.0;
  for (int e : {VELDA_SR_SOL_BOD, VELDA_SR_PART_BOD, VELDA_SR_VOL_S, VELDA_SR_NON_VOL_S,
                VELDA_SR_SOL_NH3, VELDA_SR_SOL_PO4, VELDA_SR_SOL_O2})
    y[2 + e - 3] = w.ec.influent[e - 1];
  w.ec.add_unit(1101, {kFeed}, {tankOutlet}, {0.0, 4.0, 0.0}, {0.0}, y, {0.0});
  w.ec.processes[0] = tankOutlet;  // the lane's feed is the tank's outlet
  w.ec.order = {2, 1};
  for (std::size_t k : {std::size_t{186}, std::size_t{279}})
    w.ec.influent[k + VELDA_SR_V_AUTO - 1] = 0.0;
  w.ec.method() = method;
  w.ec.rc(1) = w.ec.rc(2) = 1e-10;
  EXPECT_TRUE(w.run_to(72.0)) << method << ": status " << w.ec.status();
  return w.ec.states;
}

TEST(FeedSeed, TheStiffMethodsTightRunsAgreeOnAFeedWhoseBiomassWashesOut) {
  const std::vector<double> radau5 = washed_out_feed(21);
  for (int32_t method : {20, 27}) {
    SCOPED_TRACE(method);
    EXPECT_LT(largest_difference(washed_out_feed(method), radau5), 1e-7);
  }
}

}  // namespace
