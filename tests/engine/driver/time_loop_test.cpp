// Units with discrete behaviour act at the stops of the time loop.

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

TEST(TimeLoop, EmptiedTankHoldsNoContents) {
  // A balancing tank (volume, temperature, age, 23 components) with no inflow and no
  // pumping: one that holds water ages by the hour; an emptied one starts at age 0.
  for (double level : {0.0, -0.5, 0.1}) {
    EngineCase w;
    w.add_streams(2);
    std::vector<double> y(26, 0.0);
    y[0] = level;
    y[1] = 3.0;
    y[2] = 9.0;
    w.add_unit(21, {1}, {2}, {1.0, 10.0, 0.0}, {0.0}, y, {0.0});
    w.call();
    EXPECT_NEAR(w.states[2], level <= 0.0 ? 0.0 : 10.0, 1e-9) << level;
  }
}

TEST(TimeLoop, StreamMonitorRestartsOnWholePeriods) {
  // Calls of one hour: the monitor's 129 states are cleared at the start of the calls
  // that begin at 0 and 24 hours, and kept otherwise.
  EngineCase w;
  w.add_unit(5601, {}, {}, {24.0}, {}, std::vector<double>(129, 1.0), {});
  for (double start : {0.0, 1.0, 23.0, 24.0, 25.0}) {
    w.tStart = start;
    w.tEnd = start + 1.0;
    w.states.assign(129, 1.0);
    w.call();
    const bool cleared = start == 0.0 || start == 24.0;
    EXPECT_EQ(w.states[0], cleared ? 0.0 : 1.0) << start;
    EXPECT_EQ(w.states[128], cleared ? 0.0 : 1.0) << start;
  }
}

TEST(TimeLoop, EventUnitsWhoseStatesDoNotFitAreRefused) {
  EngineCase w;
  w.add_unit(5601, {}, {}, {24.0}, {}, std::vector<double>(128, 1.0), {});
  w.call();
  EXPECT_EQ(w.status(), 3);
}

}  // namespace
