// The heat exchangers through the engine call: the steady models' pass-through and
// exchange, and the heat balance of a dynamic exchanger at steady state.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "site_energy_works.h"

namespace {

using site_energy_works::held_feed;
using site_energy_works::hot_water;

EngineCase steady(int code, double T1, double T2, double Q1 = 10.0, double Q2 = 10.0) {
  EngineCase w;
  w.add_streams(4);
  std::vector<double> a = hot_water(Q1, T1), b = hot_water(Q2, T2);
  a[10] = 25.0, b[10] = 3.0;  // a determinand that passes through
  held_feed(w, 1, a);
  held_feed(w, 2, b);
  w.add_unit(code, {1, 2}, {3, 4}, {}, {10.0, 200.0, 0.0, 0.0, 86400.0}, {}, {0.0});
  w.method() = 34;
  return w;
}

TEST(HeatExchangers, InletsWithinATenthOfAKelvinPassBothStreamsThrough) {
  for (int code : {2101, 2102}) {
    EngineCase w = steady(code, 50.0, 50.05);
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
    for (int e = 1; e <= 93; ++e) {
      EXPECT_EQ(w.stream_value(3, e), w.stream_value(1, e)) << code << " " << e;
      EXPECT_EQ(w.stream_value(4, e), w.stream_value(2, e)) << code << " " << e;
    }
  }
}

TEST(HeatExchangers, SteadyModelsGiveOneSideTheHeatTheOtherLoses) {
  for (int code : {2101, 2102}) {
    EngineCase w = steady(code, 80.0, 20.0, 10.0, 8.0);
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
    const double x = w.stream_value(3, 2), y = w.stream_value(4, 2);
    EXPECT_NEAR(10.0 * (80.0 - x), 8.0 * (y - 20.0), 1e-9) << code;
    EXPECT_LT(x, 80.0);
    EXPECT_GT(x, 20.0);
    EXPECT_EQ(w.stream_value(3, 11), 25.0);
    // The exchange matches the coefficient's duty to within the search's tolerance.
    const double a = code == 2101 ? 80.0 - y : 80.0 - 20.0, b = code == 2101 ? x - 20.0 : x - y;
    const double D = (a - b) / std::log(a / b);
    EXPECT_NEAR(10.0 * (80.0 - x), 200.0 * 3.6 * 10.0 * D / 4180.0, 0.2 * 10.0) << code;
  }
  // Equal flows in counter-current: the two sides change by the same amount.
  EngineCase w = steady(2101, 80.0, 20.0);
  w.call();
  EXPECT_NEAR(w.stream_value(4, 2) - 20.0, 80.0 - w.stream_value(3, 2), 1e-9);
}

TEST(HeatExchangers, ADynamicExchangerAtSteadyStateBalancesItsHeat) {
  for (int code : {2103, 2104}) {
    EngineCase w;
    w.add_streams(4);
    held_feed(w, 1, hot_water(10.0, 80.0));
    held_feed(w, 2, hot_water(8.0, 10.0));
    const int n = 3;
    std::vector<double> y(90 * n, 0.0);
    for (int j = 0; j < n; ++j) y[90 * j] = 40.0, y[90 * j + 45] = 40.0;
    // Sides of unequal volumes: each side's stage volume carries its share of the exchange.
    w.add_unit(code, {1, 2}, {3, 4}, {double(n)}, {100.0, 20.0, 5.0, 200.0, 200.0, 0.0, 86400.0}, y,
               {0.0});
    w.method() = 34;
    w.rc(1) = 1e-12, w.rc(2) = 1e-12;
    w.tEnd = 80.0;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
    const double lost = 10.0 * (80.0 - w.stream_value(3, 2));
    const double gained = 8.0 * (w.stream_value(4, 2) - 10.0);
    EXPECT_GT(lost, 1.0);
    EXPECT_NEAR(gained, lost, 1e-9 * lost) << code;
    EXPECT_EQ(w.stream_value(3, 1), 10.0);
  }
}

}  // namespace
