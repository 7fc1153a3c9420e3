// A balancing tank drawn down to its lower volume and filled again to its overflow,
// judged against a tight run at the end of every call, as the run's results are.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine_fixture.h"

namespace {

// A balancing tank with overflow (mode 2) of 400 m3, its lower volume 0.5 m3, fed a held
// 1,000 m3/h, starting at 100 m3 holding 50 of a component the feed brings at 10: its pump
// of 1,100 m3/h draws it down at 100 m3/h and keeps its rate until 0.01 h of its 100 m3/h
// beyond the inflow, 1 m3, is left above the lower volume (at 0.985 h); from there the
// draw follows the inflow and the room over 0.01 h, and the tank comes to its lower volume
// in an exponential of 0.01 h, its pumped flow 1,000 + 100 e^(-(t - 0.985) / 0.01) m3/h.
// From 1.5 h the pump's 600 m3/h fills it at 400 m3/h to its overflow, which takes the 400
// from 2.49 h. Its pumped flow, its overflow, its volume and that component at every
// quarter hour lie within 10 of the run's tolerances of a tight run, each scaled by the
// largest the tight run takes (|a - b| <= 10 (atol + rtol max |b|)). The band of the last
// draw reaches from the lower volume up by 0.01 h of the pump's rate (11 m3), and an
// integration entering it there was ended where the rate's own pace would take the tank to
// the lower volume: SEULEX and ROCK2, all of their stages above the corner at 1.5 m3,
// landed on 0.5 m3 at 0.995 h and wrote a pumped flow of 1,000 at 1 h against the tight
// run's 1,022.4, 20 of its tolerances off.
TEST(StorageFlowsheet, ABalancingTankDrawnToItsLowerVolumeFollowsATightRunAlongTheRun) {
  struct Line {
    double pumped, spilled, volume, held;
  };
  constexpr double kInflow = 1000.0;
  const auto run = [](int method, double rtol, double atol, std::vector<Line>& lines) {
    EngineCase w;
    w.add_streams(3);
    const auto start = w.influent.size();
    w.add_feed(1, 2, kInflow, kInflow);
    w.influent[start + 1] = 12.0;
    w.influent[start + 2] = 7.2;
    for (int e = 4; e <= 93; ++e) w.influent[start + e - 1] = 10.0 + (e - 4);
    std::vector<double> y(26, 0.0);
    y[0] = 100.0;
    y[1] = 12.0;
    y[3] = 50.0;
    w.add_unit(1101, {1}, {2, 3}, {2.0, 400.0, 0.5}, {1100.0}, y, {0.0});
    w.default_order();
    w.method() = method;
    w.rc(1) = rtol;
    w.rc(2) = atol;
    for (int k = 0; k < 12; ++k) {
      const double t = 0.25 * k;
      w.operations[0] = t >= 1.5 ? 600.0 : 1100.0;
      w.tStart = t;
      w.tEnd = t + 0.25;
      w.call();
      if (w.status() != -2) return false;
      lines.push_back({w.stream_value(2, 1), w.stream_value(3, 1), w.states[0], w.states[3]});
    }
    return true;
  };
  std::vector<Line> tight;
  ASSERT_TRUE(run(21, 1e-10, 1e-10, tight));
  Line largest{0.0, 0.0, 0.0, 0.0};
  for (const Line& l : tight)
    largest = {std::max(largest.pumped, l.pumped), std::max(largest.spilled, l.spilled),
               std::max(largest.volume, l.volume), std::max(largest.held, l.held)};
  // The law's own figures: at 1 h the exponential's 0.015 h, full from 2.49 h.
  ASSERT_NEAR(tight[3].pumped, kInflow + 100.0 * std::exp(-1.5), 0.5);
  ASSERT_NEAR(tight[11].spilled, 400.0, 1.0);
  // Every method of the table at both pairs of tolerances, but SODEX at 1e-6, which meets
  // the overflow's band by its own crossing of it.
  struct Row {
    int method;
    double rtol, atol;
  };
  std::vector<Row> rows;
  for (const int method : {7, 9, 13, 15, 20, 21, 27, 32, 33, 34}) {
    rows.push_back({method, 1e-3, 1e-2});
    if (method != 32) rows.push_back({method, 1e-6, 1e-6});
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "method " << row.method << " at " << row.rtol);
    std::vector<Line> lines;
    ASSERT_TRUE(run(row.method, row.rtol, row.atol, lines));
    const auto within = [&row](double scale) { return 10.0 * (row.atol + row.rtol * scale); };
    for (size_t k = 0; k < lines.size(); ++k) {
      SCOPED_TRACE(testing::Message() << "at " << 0.25 * static_cast<double>(k + 1) << " h");
      EXPECT_NEAR(lines[k].pumped, tight[k].pumped, within(largest.pumped));
      EXPECT_NEAR(lines[k].spilled, tight[k].spilled, within(largest.spilled));
      EXPECT_NEAR(lines[k].volume, tight[k].volume, within(largest.volume));
      EXPECT_NEAR(lines[k].held, tight[k].held, within(largest.held));
    }
  }
}

}  // namespace
