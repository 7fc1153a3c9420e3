// A controller that reads a digester through the control access layer.

#include <gtest/gtest.h>

#include <vector>

#include "engine_fixture.h"

namespace {

TEST(DigesterControlFlowsheet, ControllerReadsTheDigestersQuantities) {
  // A proportional controller sets a divider's split from the digester's quantity q,
  // split = K (reading - 0): for MAD1, quantity 1 is its BOD and 3 its total solids
  // (both kinds of volatile solids and the non-volatile).
  struct Case {
    int quantity;
    double reading;
  };
  for (const Case& c : {Case{1, 1000.0}, Case{3, 300.0 + 50.0 + 200.0}}) {
    EngineCase w;
    w.add_streams(5);
    w.add_feed(1, 1, 100.0, 100.0);
    std::vector<double> p(19, 0.0);
    const double in[4] = {2, 2, 0, double(c.quantity)}, out[4] = {2, 3, 0, 1};
    for (int k = 0; k < 4; ++k) p[k] = in[k], p[4 + k] = out[k];
    const double rest[11] = {1.0, 1e6, 0.0, -1.0, 0, 0, -1e9, 1e9, 0, 0, 0};
    for (int k = 0; k < 11; ++k) p[8 + k] = rest[k];
    const double K = 1e-4;
    w.add_unit(1001, {}, {}, p, {K, 1.0, 0.0, 0.0, 0, 0, 0, 0}, {0.0}, {0, -1.0, 0, 0, 0, 0, 0, 0});
    // A digester without feed or destruction: its states hold.
    w.add_unit(801, {4}, {5}, {100.0, 0.0, 0.6}, {}, {1000.0, 300.0, 50.0, 40.0, 5.0, 20.0, 200.0},
               {});
    w.add_unit(10001, {1}, {2, 3}, {}, {0.9, 0.1}, {}, {});
    w.default_order();
    w.method() = 34;
    w.rc(7) = 1.42;
    w.tEnd = 0.5;
    w.call();
    ASSERT_EQ(w.status(), -2) << c.quantity;
    EXPECT_NEAR(w.stream_value(2, 1), 100.0 * K * c.reading, 1e-6) << c.quantity;
  }
}

}  // namespace
