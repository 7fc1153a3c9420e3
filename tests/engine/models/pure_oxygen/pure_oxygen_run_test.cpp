// No model code selects the pure-oxygen lanes yet: a unit of a code that no family
// registers is refused at the start call with status 3, its works untouched.

#include <gtest/gtest.h>

#include <vector>

#include "own_lane_works.h"

namespace {

TEST(PureOxygenCodes, AUnitOfAnUnregisteredCodeIsRefusedAtTheStartCall) {
  // 4400 and 4600, the pure-oxygen tanks' type codes, are no model codes of the engine.
  for (int32_t code : {4400, 4600}) {
    own_lane_works::LaneWorks w(503);
    w.ec.processes[10] = code;
    const std::vector<double> states = w.ec.states, streams = w.ec.streams;
    w.ec.call();
    EXPECT_EQ(w.ec.status(), 3) << code;
    EXPECT_EQ(w.ec.states, states) << code;
    EXPECT_EQ(w.ec.streams, streams) << code;
  }
}

}  // namespace
