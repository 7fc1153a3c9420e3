// The digester's hours since its exchanger was cleaned (its operation slot 34), which its
// caller moves on at every call as the time moves, change nothing of the works: RADAU5 in
// the quarter-hour calls of a new run's tolerances goes on with the Jacobian and factors
// of the call before as it does with the clock standing, and ends on the same states.
// Compared as the other operations are, the clock dropped the Jacobian at every call (79
// Jacobians in 12 h where 57 serve).

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "digester_runs.h"
#include "driver/driver_state.h"

namespace {

using namespace adm1_works;

TEST(DigesterClock, Radau5GoesOnWithItsJacobianWhileTheCallerMovesTheClock) {
  struct Run {
    int64_t jacobians = 0;
    std::vector<double> states;
  };
  const auto run_of = [](bool clockMoves) {
    EngineCase w = digester(851);
    w.method() = 21;
    w.rc(1) = 1e-3;
    w.rc(2) = 1e-2;
    const int32_t status = quarter_hours(w, 12.0, [clockMoves](EngineCase& c) {
      if (clockMoves) c.operations.at(33) += 0.25;
    });
    EXPECT_TRUE(success(status)) << "status " << status << " at " << w.tStart;
    return Run{velda::engine::run_step_counts().jacobians, w.states};
  };
  const Run standing = run_of(false), moving = run_of(true);
  EXPECT_GT(standing.jacobians, 0);
  EXPECT_EQ(moving.jacobians, standing.jacobians);
  EXPECT_EQ(moving.states, standing.states);
}

}  // namespace
