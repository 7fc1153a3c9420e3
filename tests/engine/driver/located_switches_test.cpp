// Which pieces of an integration end with a state come to a band's edge, so that the
// next starts afresh on the law beyond it, and which end with a state resting there; and
// to which of the cuts an integration found it is made again.

#include "driver/located_switches.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "common/model_descriptor.h"

namespace {

using velda::engine::arrives_at_an_edge;
using velda::engine::first_entry;
using velda::engine::soonest_cut;
using velda::engine::StateBand;

// A tank's volume (state 1) in the band of its lower volume, 0.5 to 11.5 m3: within a
// thousandth of the band's width, 0.011 m3, of an edge it lies at that edge.
TEST(LocatedSwitches, AStateRestingOnItsEdgeHasNotArrivedAtIt) {
  const std::vector<StateBand> bands = {{1, 0.5, 11.5}};
  struct Case {
    const char* what;
    double from, to;
    bool arrives;
  } cases[] = {
      {"rests a few roundings off its edge", 0.5 + 4e-16, 0.5 - 2e-16, false},
      {"rests within the share of the band's width", 0.5 + 0.009, 0.5 - 0.009, false},
      {"comes to the lower edge from inside the band", 3.0, 0.5, true},
      {"comes to the lower edge from below the band", 0.2, 0.5 - 0.005, true},
      {"comes to the upper edge from the lower", 0.5, 11.5, true},
      {"leaves the edge into the band", 0.5, 3.0, false},
      {"stays inside the band", 2.0, 3.0, false},
      {"comes back to the edge just beyond the share", 0.5 + 0.02, 0.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(arrives_at_an_edge(bands, &c.from, &c.to), c.arrives);
  }
}

// With one state resting on its edge, another that comes to its own still makes the next
// piece start afresh; with no start known, any state on an edge does.
TEST(LocatedSwitches, AnotherStateComingToItsEdgeStillCounts) {
  const std::vector<StateBand> bands = {{1, 0.5, 11.5}, {2, 396.0, 400.0}};
  const double start[] = {0.5, 380.0}, resting[] = {0.5, 390.0}, arrived[] = {0.5, 396.0};
  EXPECT_FALSE(arrives_at_an_edge(bands, start, resting));
  EXPECT_TRUE(arrives_at_an_edge(bands, start, arrived));
  EXPECT_TRUE(arrives_at_an_edge(bands, nullptr, resting));
  EXPECT_FALSE(arrives_at_an_edge({}, start, arrived));
}

// Where an integration from 0 to 1 h is made again to, by the line between its ends, for a
// settler's lower layer's solids (state 1) and its threshold band, 349.65 to 350 g/m3, over
// which the flux limit from the layer above comes in (a thousandth of its width, 0.00035,
// counts as on an edge); and for a corner band, a layer's flux difference from its corner
// at 0 up to 56, whose smooth edge is no switch. An integration that the start's rate
// ended where it foretold the edge, but that the layer filled faster, ended inside the
// band: the limit came in within the method's last step, unlocated.
TEST(LocatedSwitches, AnIntegrationEndsWhereAStateEntersABand) {
  constexpr double none = std::numeric_limits<double>::infinity();
  StateBand threshold{1, 349.65, 350.0}, fromAbove = threshold, flux{1, 0.0, 56.0};
  fromAbove.fromAboveOnly = true;
  flux.corner = -1;
  struct Case {
    const char* what;
    const StateBand& band;
    double from, to, at;
  } cases[] = {
      {"ends inside past the edge it entered by", threshold, 349.15, 349.9, 2.0 / 3.0},
      {"ends inside, entered from above", threshold, 351.0, 349.8, 1.0 / 1.2},
      {"crosses the band whole", threshold, 349.0, 351.0, 0.325},
      {"ends within a thousandth of the width past the edge", threshold, 349.0, 349.6502, none},
      {"ends short of the band", threshold, 349.0, 349.5, none},
      {"starts inside the band", threshold, 349.7, 349.9, none},
      {"enters a band watched from above from below", fromAbove, 349.15, 349.9, none},
      {"enters a band watched from above from above", fromAbove, 351.0, 349.8, 1.0 / 1.2},
      {"enters a corner band by its smooth edge", flux, 80.0, 30.0, none},
      {"crosses a corner band's corner into it", flux, -5.0, 30.0, 1.0 / 7.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double at = first_entry({c.band}, &c.from, &c.to, 0.0, 1.0);
    if (c.at == none) EXPECT_EQ(at, none);
    else EXPECT_NEAR(at, c.at, 1e-12);
  }
}

// An integration from 12.0376712 h to 12.25 h. One made again to where two flows cross, by
// the line between its ends, stops a rounding short of the crossing, and the integration
// after it finds the crossing at its start: that is no cut, and a state's entry into a
// band later in the integration is still the one it is made again to.
TEST(LocatedSwitches, TheSoonestCutPastARoundingOfTheStartIsTaken) {
  constexpr double t0 = 12.0376712, t1 = 12.25, none = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    double entry, crossing, cut;
  } cases[] = {
      {"a crossing a rounding past the start, an entry later", 12.063151, t0 + 1e-13, 12.063151},
      {"an entry at the start, a crossing later", t0, 12.070154, 12.070154},
      {"both inside, the crossing first", 12.063151, 12.05, 12.05},
      {"an entry alone", 12.1, none, 12.1},
      {"both within a rounding of the start", t0 + 1e-13, t0, none},
      {"the entry at the end, the crossing past it", t1, 12.3, none},
      {"neither", none, none, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(soonest_cut({c.entry, c.crossing}, t0, t1), c.cut);
  }
}

// A band that marks where its law has a corner, at one edge (a controller's output meeting
// its limit), is smooth at the other: that edge only helps the time loop close in on the
// corner from the band's far side. A state that comes to it goes on on the same law, and
// a multistep method that started afresh there threw its history away for nothing.
TEST(LocatedSwitches, OnlyTheCornerOfACornerBandCounts) {
  StateBand limit{1, -0.2615, -0.2308};  // an integral's band below its lower limit
  limit.corner = 1;                      // the limit itself is the band's high edge
  StateBand flux{1, 0.0, 56.0};          // a settler layer's flux difference
  flux.corner = -1;                      // the lesser flux is taken from 0 down
  struct Case {
    const char* what;
    const StateBand& band;
    double from, to;
    bool arrives;
  } cases[] = {
      {"comes to the limit from within its output's range", limit, -0.2, -0.2308, true},
      {"comes back to the limit from past it", limit, -0.25, -0.2308, true},
      {"leaves the band through its smooth edge", limit, -0.25, -0.2615, false},
      {"comes back into the band through its smooth edge", limit, -0.3, -0.2615, false},
      {"comes to the flux corner from above the band", flux, 80.0, 0.0, true},
      {"comes to the flux corner from below it", flux, -5.0, 0.0, true},
      {"comes to the band's smooth edge from the corner", flux, 0.0, 56.0, false},
      {"enters the band through its smooth edge", flux, 80.0, 56.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(arrives_at_an_edge({c.band}, &c.from, &c.to), c.arrives);
  }
}

}  // namespace
