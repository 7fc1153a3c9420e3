// The start checks of the sludge-processing and polishing units: each bad set-up is
// refused with status 3 and leaves states and streams as they were.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine_fixture.h"

namespace {

// Every row is one unit on its own in a fresh case, and each is built to fail on the one thing its
// label names, with the other values kept plausible. A new row should follow that: a second fault
// in it would hide a check that has stopped working.
TEST(ProcessingStartChecks, BadSetUpsAreRefused) {
  struct Case {
    const char* what;
    int32_t code;
    std::vector<int32_t> inlets, outlets;
    // Parameters, operation values, states and output slots, in the order add_unit takes them. All
    // four have the same type, so a row with two of them swapped still compiles.
    std::vector<double> p, u, y, o;
  };
  // Element 0 is the number of stages and element 1 the volume; the ones after them are fillers
  // the checks accept.
  const std::vector<double> P10 = {2.0, 50.0, 1, 1, 1, 1, 1, 1, 1, 1};
  // Takes the vector by value, so a row changes its own copy and the shared base stays good for
  // the rows after it. The index k counts from 0: with(P10, 1, 0.0) sets the volume to 0.
  auto with = [](std::vector<double> v, size_t k, double x) {
    v[k] = x;
    return v;
  };
  // The first four are what the two stages of P10 need on codes 1501 to 1504: 26, 27, 47 and 48
  // states a stage give 52, 54, 94 and 96. Code 1502 is therefore refused with y52, and code 1503
  // with 93 values. The dryer rows reuse y52 as enough for one stage of 46 states but not for two,
  // which need 92.
  const std::vector<double> y52(52, 1.0), y54(54, 1.0), y94(94, 1.0), y96(96, 1.0), y44(44, 1.0);
  const std::vector<double> u7(7, 1.0), u11(11, 1.0);
  // The row with NAN matters because NaN makes every ordered comparison false: a check that only
  // asked whether the volume is <= 0 would let it pass. The row of 21 dryer stages brings all 46 x
  // 21 states, so that the stage count is what fails and not the length of the states.
  for (const Case& c : std::vector<Case>{
           {"degritter: no outlet", 4801, {1}, {}, {}, {1.0}, {}, {0.0}},
           {"degritter: no output slot", 4801, {1}, {2}, {}, {1.0}, {}, {}},
           {"kill 5: volume 0", 1505, {1}, {2}, with(P10, 1, 0.0), {1, 1}, {}, {0, 0}},
           {"kill 6: volume not a number", 1506, {1}, {2}, with(P10, 1, NAN), {1, 1}, {}, {0, 0}},
           {"kill 6: 6 parameters", 1506, {1}, {2}, {1, 50, 1, 1, 1, 1}, {1, 1}, {}, {0, 0}},
           {"ultraviolet: negative volume", 4701, {1}, {2}, {-1.0}, u7, {}, {0}},
           {"ultraviolet: 6 operation values", 4701, {1}, {2}, {10.0}, {1, 1, 1, 1, 1, 1}, {}, {0}},
           {"chlorine: no output slot", 4201, {1}, {2}, {10.0}, {1, 1}, {}, {}},
           {"contact 1: no stages", 1501, {1}, {2}, with(P10, 0, 0.5), {1, 1}, y52, {}},
           {"contact 1: negative stages", 1501, {1}, {2}, with(P10, 0, -2.0), {1, 1}, y52, {}},
           {"contact 1: volume 0", 1501, {1}, {2}, with(P10, 1, 0.0), {1, 1}, y52, {}},
           {"contact 2: 26 states a stage", 1502, {1}, {2}, P10, {1, 1}, y52, {}},
           {"contact 1A: one stage short",
            1503,
            {1},
            {2},
            P10,
            {1, 1},
            std::vector<double>(93, 1.0),
            {}},
           {"contact 2A: one operation value", 1504, {1}, {2}, P10, {1}, y96, {}},
           {"humus: area 0", 401, {1}, {2, 3}, {3.0, 0.0, 1.0}, {}, {}, {}},
           {"humus: no sludge outlet", 401, {1}, {2}, {3.0, 100.0, 1.0}, {}, {}, {}},
           {"sand 1: one operation value", 4301, {1}, {2, 3}, {}, {0.5}, {}, {}},
           {"sand 2: no bypass", 4302, {1}, {2, 3}, {}, u11, y44, {0}},
           {"sand 2: 43 states", 4302, {1}, {2, 3, 4}, {}, u11, std::vector<double>(43, 1.0), {0}},
           {"sand 2: no clock slot", 4302, {1}, {2, 3, 4}, {}, u11, y44, {}},
           {"flotation: no layers", 261, {1}, {2, 3}, {0.0, 3.0, 30.0}, u7, {}, {}},
           {"flotation: volume 0",
            261,
            {1},
            {2, 3},
            {1.0, 3.0, 0.0},
            u7,
            std::vector<double>(45, 1.0),
            {}},
           {"flotation: bubble diameter 0",
            261,
            {1},
            {2, 3},
            {1.0, 3.0, 30.0},
            with(u7, 2, 0.0),
            std::vector<double>(45, 1.0),
            {}},
           {"flotation: 2 layers, states of 1",
            261,
            {1},
            {2, 3},
            {2.0, 3.0, 30.0},
            u7,
            std::vector<double>(45, 1.0),
            {}},
           {"indirect dryer: 21 stages",
            3401,
            {1},
            {2, 3},
            {21, 200, 10, 1, 1},
            {1, 1, 1, 1, 1, 1},
            std::vector<double>(46 * 21, 1.0),
            {0}},
           {"indirect dryer: no stages",
            3401,
            {1},
            {2, 3},
            {0.5, 200, 10, 1, 1},
            {1, 1, 1, 1, 1, 1},
            y52,
            {0}},
           {"indirect dryer: area 0",
            3401,
            {1},
            {2, 3},
            {1, 200, 0, 1, 1},
            {1, 1, 1, 1, 1, 1},
            y52,
            {0}},
           {"indirect dryer: sludge volume 0",
            3401,
            {1},
            {2, 3},
            {1, 200, 10, 0, 1},
            {1, 1, 1, 1, 1, 1},
            y52,
            {0}},
           {"indirect dryer: 5 operation values",
            3401,
            {1},
            {2, 3},
            {1, 200, 10, 1, 1},
            {1, 1, 1, 1, 1},
            y52,
            {0}},
           {"direct dryer: no gas inlet",
            3301,
            {1},
            {2, 3},
            {1, 0, 10, 1, 1, 0.5, 0.3},
            {1},
            y52,
            {0}},
           {"direct dryer: gas volume 0",
            3301,
            {1, 4},
            {2, 3},
            {1, 0, 10, 1, 0, 0.5, 0.3},
            {1},
            y52,
            {0}},
           {"direct dryer: cross-section 0",
            3301,
            {1, 4},
            {2, 3},
            {1, 0, 10, 1, 1, 0, 0.3},
            {1},
            y52,
            {0}},
           {"direct dryer: 2 stages, states of 1",
            3301,
            {1, 4},
            {2, 3},
            {2, 0, 10, 1, 1, 0.5, 0.3},
            {1},
            y52,
            {0}},
           {"incinerator: fuel kind 3",
            3501,
            {1, 2, 3},
            {2, 3, 4},
            {2, 100},
            with(std::vector<double>(20, 1.0), 11, 3.0),
            {},
            {}},
           {"incinerator: fuel kind -1",
            3501,
            {1, 2, 3},
            {2, 3, 4},
            {2, 100},
            with(std::vector<double>(20, 1.0), 11, -1.0),
            {},
            {}},
           {"incinerator: wall area 0",
            3501,
            {1, 2, 3},
            {2, 3, 4},
            {2, 0},
            std::vector<double>(20, 1.0),
            {},
            {}},
           {"incinerator: no cooling gas",
            3501,
            {1, 2},
            {2, 3, 4},
            {2, 100},
            std::vector<double>(20, 1.0),
            {},
            {}},
           {"incinerator: 19 operation values",
            3501,
            {1, 2, 3},
            {2, 3, 4},
            {2, 100},
            std::vector<double>(19, 1.0),
            {},
            {}},
           {"dewatering: 4 output slots", 1601, {1}, {2, 3}, {}, u7, {}, {0, 0, 0, 0}},
           {"dewatering: no filtrate", 1601, {1}, {2}, {}, u7, {}, {0, 0, 0, 0, 0}},
       }) {
    EngineCase w;
    // Four streams cover the highest stream number a row names.
    w.add_streams(4);
    // The values run 0.5, 1.5, 2.5 and so on, none of them 0 and no two alike, so a unit that
    // cleared an outlet or copied its inlet there before the refusal would show in the comparison
    // below.
    for (size_t i = 0; i < w.streams.size(); ++i) w.streams[i] = 0.5 + static_cast<double>(i);
    w.add_unit(c.code, c.inlets, c.outlets, c.p, c.u, c.y, c.o);
    // Copies, taken once the unit has added its states and before the call, so they hold what the
    // engine was handed.
    const std::vector<double> states = w.states, streams = w.streams;
    w.default_order();
    w.call();
    EXPECT_EQ(w.status(), 3) << c.what;
    EXPECT_EQ(w.states, states) << c.what;
    EXPECT_EQ(w.streams, streams) << c.what;
  }
}

// Guards the table above against passing for the wrong reason: if a code were refused whatever its
// set-up, the bad rows would still succeed, but its row here would not.
TEST(ProcessingStartChecks, GoodSetUpsRun) {
  // The smallest set-up of each code that the checks accept, so that the table above
  // refuses each case for its own fault.
  struct Case {
    // There is no label here; the code identifies the row in a failure message.
    int32_t code;
    std::vector<int32_t> outlets;
    std::vector<double> p, u, y, o;
  };
  // 2.9 stages must count as 2, since the rows below bring states for two: 52 is 2 x 26, where
  // rounding up to 3 would ask for 78. The 2.5 layers of code 261 work the same way, with 89 = 2 x
  // 44 + 1 states.
  const std::vector<double> P10 = {2.9, 50.0, 1, 1, 1, 1, 1, 1, 1, 1};
  for (const Case& c : std::vector<Case>{
           {4801, {2}, {}, {1.0}, {}, {0.0}},
           {1505, {2}, P10, {1}, {}, {0}},
           {1506, {2}, P10, {1}, {}, {0}},
           {4701, {2}, {10.0}, std::vector<double>(7, 1.0), {}, {0}},
           {4201, {2}, {10.0}, {1, 1}, {}, {0}},
           {1501, {2}, P10, {1, 1}, std::vector<double>(52, 1.0), {}},
           {1502, {2}, P10, {1, 1}, std::vector<double>(54, 1.0), {}},
           {1503, {2}, P10, {1, 1}, std::vector<double>(94, 1.0), {}},
           {1504, {2}, P10, {1, 1}, std::vector<double>(96, 1.0), {}},
           {401, {2, 3}, {3.0, 10.0, 1.0}, {}, {}, {}},
           {4301, {2, 3}, {}, {0.5, 0.5}, {}, {}},
           {4302, {2, 3, 4}, {}, std::vector<double>(7, 1.0), std::vector<double>(44, 0.0), {0}},
           {1601, {2, 3}, {}, std::vector<double>(7, 1.0), {}, {0, 0, 0, 0, 0}},
           {261,
            {2, 3},
            {2.5, 3.0, 30.0},
            std::vector<double>(7, 1.0),
            std::vector<double>(89, 1.0),
            {}},
       }) {
    EngineCase w;
    w.add_streams(4);
    // The same flow at both ends of the feed, so the inflow is steady over the run.
    w.add_feed(1, 1, 10.0, 10.0);
    w.add_unit(c.code, {1}, c.outlets, c.p, c.u, c.y, c.o);
    w.default_order();
    w.method() = 34;
    // A short run is enough, as only its acceptance and completion are tested, not its results.
    w.tEnd = 0.1;
    w.call();
    // Both 2 and -2 count as success, hence the absolute value; a refused set-up would give 3.
    EXPECT_EQ(std::abs(w.status()), 2) << c.code;
  }
}

}  // namespace
