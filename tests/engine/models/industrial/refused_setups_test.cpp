// Set-ups of the industrial units that the start check refuses with status 3, leaving
// the arrays as they were.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "industrial_fixture.h"

namespace {

using namespace industrial_test;

// One refused set-up: `what` labels a failed check, and `build` adds the unit to a case that
// already has its streams and feed.
struct Refused {
  const char* what;
  std::function<void(EngineCase&)> build;
};

// Each case gets a fresh engine with three streams, so no set-up sees what an earlier one left.
void refused(const std::vector<Refused>& cases) {
  for (const Refused& c : cases) {
    EngineCase w;
    w.add_streams(3);
    add_held_feed(w, 1, 20.0, 7.0);
    c.build(w);
    // A marked stream table shows that nothing was written.
    for (std::size_t k = 0; k < w.streams.size(); ++k) w.streams[k] = 0.5 + k;
    // Copied after `build` and the marking, so the comparisons below cover only what the call
    // changes. The marks run 0.5, 1.5, 2.5 and so on, so even a written zero shows.
    const std::vector<double> streams = w.streams, states = w.states, outputs = w.outputs;
    w.call();
    EXPECT_EQ(w.status(), 3) << c.what;
    EXPECT_EQ(w.streams, streams) << c.what;
    EXPECT_EQ(w.states, states) << c.what;
    EXPECT_EQ(w.outputs, outputs) << c.what;
  }
}

TEST(IndustrialStartChecks, DosingUnitsRefuseWhatTheyCannotIndex) {
  const std::vector<double> kill = {0, 0.1, 0.1, 0.1, 0.05, 0.2};
  refused({
      {"kill unit without an outlet",
       [&](EngineCase& w) {
         w.add_unit(5101, {1}, {}, kill, {1.0, 1.0}, {}, {});
       }},
      {"kill unit with five parameters",
       [&](EngineCase& w) {
         // The values of `kill` without the last, 0.2, so that only the count differs.
         w.add_unit(5101, {1}, {2}, {0, 0.1, 0.1, 0.1, 0.05}, {1.0, 1.0}, {}, {});
       }},
      {"kill unit on stream 4 of 3",
       [&](EngineCase& w) {
         // `refused` adds three streams, so 4 is the first number past them.
         w.add_unit(5101, {4}, {2}, kill, {1.0, 1.0}, {}, {});
       }},
      {"pH adjuster with four operation values",
       [](EngineCase& w) {
         w.add_unit(5201, {1}, {2}, {}, {1.0, 1.0, 1.0, 0.0}, {}, {});
       }},
      {"second pH adjuster without a dosing stream",
       [](EngineCase& w) { w.add_unit(5301, {1}, {2}, {}, {}, {}, {}); }},
      {"peroxone model 0",
       [](EngineCase& w) {
         // The first parameter is the model number, tried here at 0 and below at 4.
         w.add_unit(5501, {1}, {2}, {0, 1, 0, 0, 0, 0}, {1, 1, 0}, {}, {});
       }},
      {"peroxone model 4",
       [](EngineCase& w) {
         w.add_unit(5501, {1}, {2}, {4, 1, 0, 0, 0, 0}, {1, 1, 0}, {}, {});
       }},
      {"peroxone without its operations",
       [](EngineCase& w) {
         w.add_unit(5501, {1}, {2}, {2, 1, 0, 0, 0, 0}, {}, {}, {});
       }},
  });
}

}  // namespace
