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

// An exchanger that fouls from 200 towards 50 W/(m2 K) at 0.2 per hour and is cleaned
// every 10 h from 0 h. The cleanings are stops of the time loop: a 25 h call ends with the
// last cleaning at 20 h itself (an output pass that cleaned once the interval was exceeded
// put it at whatever time an evaluation first passed it, a trial one among them) and on
// the outlet of the same run in 1 h calls; the steady models' coefficient at 25 h is the
// one 5 h after a cleaning.
TEST(HeatExchangers, ExchangersAreCleanedAtStopsOfTheTimeLoop) {
  struct Case {
    int code;
    std::vector<double> p, u;
  };
  const int n = 3;
  std::vector<double> y(90 * n, 0.0);
  for (int j = 0; j < n; ++j) y[90 * j] = 40.0, y[90 * j + 45] = 40.0;
  const std::vector<Case> cases{{2101, {}, {10.0, 200.0, 50.0, 0.2, 10.0}},
                                {2102, {}, {10.0, 200.0, 50.0, 0.2, 10.0}},
                                {2103, {double(n)}, {100.0, 20.0, 5.0, 200.0, 50.0, 0.2, 10.0}},
                                {2104, {double(n)}, {100.0, 20.0, 5.0, 200.0, 50.0, 0.2, 10.0}}};
  for (const Case& c : cases) {
    auto run = [&](double callHours) {
      EngineCase w;
      w.add_streams(4);
      held_feed(w, 1, hot_water(10.0, 80.0));
      held_feed(w, 2, hot_water(8.0, 10.0));
      w.add_unit(c.code, {1, 2}, {3, 4}, c.p, c.u, c.p.empty() ? std::vector<double>{} : y, {0.0});
      w.method() = c.p.empty() ? 34 : 21;
      w.rc(1) = w.rc(2) = 1e-9;
      for (double t = 0.0; t < 25.0 - 1e-9; t += callHours) {
        w.tStart = t;
        w.tEnd = t + callHours;
        w.call();
        EXPECT_EQ(std::abs(w.status()), 2) << c.code << " at " << t;
        w.status() = 2;
      }
      return std::pair{w.outputs[0], w.stream_value(3, 2)};
    };
    SCOPED_TRACE(c.code);
    const auto [cleaned, T] = run(25.0);
    const auto [cleanedHourly, THourly] = run(1.0);
    EXPECT_EQ(cleaned, 20.0);
    EXPECT_EQ(cleanedHourly, 20.0);
    EXPECT_NEAR(T, THourly, 1e-6);
    EXPECT_LT(T, 80.0);
    if (!c.p.empty()) continue;
    // The steady models' duty at 25 h is that of their coefficient 5 h after a cleaning.
    EngineCase fresh = steady(c.code, 80.0, 10.0, 10.0, 8.0);
    fresh.operations[1] = 50.0 + 150.0 * std::exp(-0.2 * 5.0);
    fresh.call();
    EXPECT_NEAR(T, fresh.stream_value(3, 2), 1e-9);
  }
}

}  // namespace
