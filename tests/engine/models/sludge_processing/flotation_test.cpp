// Dissolved-air flotation through K5404: the steady state conserves every determinand
// between float and effluent; no air without recycle; the desludge rate held to 100 %.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "processing_fixture.h"

namespace {

using processing_testing::load;
using processing_testing::steady_feed;

struct Flotation {
  EngineCase w;
  int N;
  Flotation(int layers, std::vector<double> u, double Q = 10.0) : N(layers) {
    w.add_streams(3);
    steady_feed(w, 1, Q, 18.0,
                {{5, 20.0},
                 {7, 60.0},
                 {9, 150.0},
                 {10, 50.0},
                 {11, 25.0},
                 {21, 40.0},
                 {50, 1.5},
                 {70, 3.0}});
    std::vector<double> y(1 + 44 * layers, 0.0);
    y[0] = 18.0;
    w.add_unit(261, {1}, {2, 3}, {double(layers), 3.0, 30.0}, u, y, {});
    w.default_order();
    w.method() = 34;
    w.rc(1) = 1e-12;
    w.rc(2) = 1e-12;
  }
  void run(double hours) {
    w.tEnd = hours;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
  }
  double layer(int k, int element) const { return w.states[1 + 44 * (k - 1) + element - 4]; }
};

// Pressure, saturator efficiency, bubble, attachment, floc, desludge, recycle.
const std::vector<double> kWorking = {5.0, 80.0, 60.0, 50.0, 30.0, 6.0, 25.0};

TEST(Flotation, SteadyStateConservesBetweenFloatAndEffluent) {
  Flotation f(3, kWorking);
  f.run(400.0);
  const EngineCase& w = f.w;
  const double Q = 10.0;
  EXPECT_NEAR(w.stream_value(2, 1) + w.stream_value(3, 1), Q, 1e-12);
  EXPECT_NEAR(w.stream_value(3, 1), 0.06 * Q, 1e-12);
  // The layers treat the 44 standard determinands; the industrial compounds and the
  // digestion components pass on as the water splits.
  for (int e = 4; e <= 93; ++e) {
    const double in = Q * w.stream_value(1, e);
    EXPECT_NEAR(load(w, 2, e) + load(w, 3, e), in, 1e-9 * in + 1e-12) << e;
  }
  // Flotation removes solids: the effluent is clearer than the feed, its solubles not.
  EXPECT_LT(w.stream_value(2, 9), 0.5 * 150.0);
  EXPECT_NEAR(w.stream_value(2, 5), 20.0, 1e-9);
  EXPECT_EQ(w.stream_value(3, 70), 3.0);
  EXPECT_EQ(w.stream_value(2, 70), 3.0);
  EXPECT_EQ(w.stream_value(2, 50), 1.5);
  EXPECT_EQ(w.stream_value(2, 3), 7.0);
}

TEST(Flotation, WithoutRecycleNoAirIsReleased) {
  std::vector<double> u = kWorking;
  u[6] = 0.0;
  Flotation f(1, u);
  f.run(200.0);
  // The tank only mixes and splits: the layer is the feed, the float the layer.
  EXPECT_NEAR(f.layer(1, 9), 150.0, 1e-9);
  EXPECT_NEAR(f.w.stream_value(3, 9), 150.0, 1e-9);
  EXPECT_NEAR(f.w.stream_value(2, 9), 150.0, 1e-9);
}

TEST(Flotation, DesludgeBeyondTheWholeFeedTakesTheWholeFeed) {
  std::vector<double> u = kWorking;
  u[5] = 130.0;
  Flotation f(3, u);
  f.run(50.0);
  const EngineCase& w = f.w;
  EXPECT_EQ(w.stream_value(3, 1), 10.0);
  for (int e = 1; e <= 93; ++e) EXPECT_EQ(w.stream_value(2, e), 0.0) << e;
  for (size_t i = 0; i < w.states.size(); ++i) EXPECT_GE(w.states[i], 0.0) << i;
  // The layers treat the 44 standard determinands; the industrial compounds and the
  // digestion components pass on as the water splits.
  for (int e = 4; e <= 93; ++e) {
    const double in = 10.0 * w.stream_value(1, e);
    EXPECT_NEAR(load(w, 3, e), in, 1e-6 * in + 1e-12) << e;
  }
}

}  // namespace
