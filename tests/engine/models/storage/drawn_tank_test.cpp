// A balancing tank drawn down to its lower volume and a storm tank drawn empty, each fed
// while its pump draws it and filled again to its overflow, judged against a tight run at
// the end of every call, as the run's results are.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine_fixture.h"

namespace {

// What a tank writes at the end of a call: the flow its pump draws, its overflow, its volume
// and one thing it holds.
struct Line {
  double drawn, spilled, volume, held;
};
using TankRun = std::function<bool(int method, double rtol, double atol, std::vector<Line>& lines)>;

Line largest_of(const std::vector<Line>& lines) {
  Line largest{0.0, 0.0, 0.0, 0.0};
  for (const Line& l : lines)
    largest = {std::max(largest.drawn, l.drawn), std::max(largest.spilled, l.spilled),
               std::max(largest.volume, l.volume), std::max(largest.held, l.held)};
  return largest;
}

// `calls` quarter-hour calls of `w` from 0 h on the method and tolerances, `feed(k)` setting
// the k-th call's feeds before it and `read(w)` taking the line its end saves; false at the
// first call that does not succeed.
template <class Feed, class Read, class Lines>
bool quarter_hour_calls(EngineCase& w, int method, double rtol, double atol, size_t calls,
                        Feed feed, Read read, Lines& lines) {
  w.method() = method;
  w.rc(1) = rtol;
  w.rc(2) = atol;
  for (size_t k = 0; k < calls; ++k) {
    feed(k);
    w.tStart = 0.25 * static_cast<double>(k);
    w.tEnd = w.tStart + 0.25;
    w.call();
    if (w.status() != -2) return false;
    lines.push_back(read(w));
  }
  return true;
}

// The line of an in-line or off-line tank (states 12 its volume, 17 its age) whose inlet is
// stream 1: its return, its overflow, its volume and its age.
Line tank_line(const EngineCase& w) {
  return {w.stream_value(2, 1), w.stream_value(3, 1), w.states[11], w.states[16]};
}

// A works of one tank (its inlet stream 1, its pumped outlet 2, its overflow 3) fed a held
// `inflow` m3/h at 12 degrees: `setUp` adds the tank, whose pump, operation `pump` (counted
// from 0), draws `drawing` m3/h until 1.5 h and `filling` from there. Run at the method and
// tolerances over `calls` quarter hours from 0, each call's end read into `lines` (its
// pump's flow and overflow, and its states `volume` and `held`, counted from 0).
template <class SetUp>
bool run_drawn_tank(SetUp setUp, int method, double rtol, double atol, double inflow, size_t pump,
                    double drawing, double filling, int calls, size_t volume, size_t held,
                    std::vector<Line>& lines) {
  EngineCase w;
  w.add_streams(3);
  const auto start = w.influent.size();
  w.add_feed(1, 2, inflow, inflow);
  w.influent[start + 1] = 12.0;
  w.influent[start + 2] = 7.2;
  for (int e = 4; e <= 93; ++e) w.influent[start + e - 1] = 10.0 + (e - 4);
  setUp(w);
  w.default_order();
  return quarter_hour_calls(
      w, method, rtol, atol, static_cast<size_t>(calls),
      [&](size_t k) {
        w.operations[pump] = 0.25 * static_cast<double>(k) >= 1.5 ? filling : drawing;
      },
      [&](const EngineCase& c) {
        return Line{c.stream_value(2, 1), c.stream_value(3, 1), c.states[volume], c.states[held]};
      },
      lines);
}

// Every method of the table at both pairs of tolerances (but those of `skipFine` at 1e-6),
// and those of `alsoFine` at 1e-6, against a tight run at every call's end, each line within
// 10 of the run's tolerances scaled by the largest the tight run takes
// (|a - b| <= 10 (atol + rtol max |b|)).
void expect_along_the_run(const TankRun& run, const std::vector<Line>& tight,
                          std::vector<int> skipFine, std::vector<int> alsoFine = {}) {
  const Line largest = largest_of(tight);
  struct Row {
    int method;
    double rtol, atol;
  };
  std::vector<Row> rows;
  for (const int method : {7, 9, 13, 15, 20, 21, 27, 32, 33, 34}) {
    rows.push_back({method, 1e-3, 1e-2});
    if (std::find(skipFine.begin(), skipFine.end(), method) == skipFine.end())
      rows.push_back({method, 1e-6, 1e-6});
  }
  for (const int method : alsoFine) rows.push_back({method, 1e-6, 1e-6});
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "method " << row.method << " at " << row.rtol);
    std::vector<Line> lines;
    ASSERT_TRUE(run(row.method, row.rtol, row.atol, lines));
    ASSERT_EQ(lines.size(), tight.size());
    const auto within = [&row](double scale) { return 10.0 * (row.atol + row.rtol * scale); };
    for (size_t k = 0; k < lines.size(); ++k) {
      SCOPED_TRACE(testing::Message() << "at " << 0.25 * static_cast<double>(k + 1) << " h");
      EXPECT_NEAR(lines[k].drawn, tight[k].drawn, within(largest.drawn));
      EXPECT_NEAR(lines[k].spilled, tight[k].spilled, within(largest.spilled));
      EXPECT_NEAR(lines[k].volume, tight[k].volume, within(largest.volume));
      EXPECT_NEAR(lines[k].held, tight[k].held, within(largest.held));
    }
  }
}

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
  constexpr double kInflow = 1000.0;
  const auto run = [](int method, double rtol, double atol, std::vector<Line>& lines) {
    const auto setUp = [](EngineCase& w) {
      std::vector<double> y(26, 0.0);
      y[0] = 100.0;
      y[1] = 12.0;
      y[3] = 50.0;
      w.add_unit(1101, {1}, {2, 3}, {2.0, 400.0, 0.5}, {1100.0}, y, {0.0});
    };
    return run_drawn_tank(setUp, method, rtol, atol, kInflow, 0, 1100.0, 600.0, 12, 0, 3, lines);
  };
  std::vector<Line> tight;
  ASSERT_TRUE(run(21, 1e-10, 1e-10, tight));
  // The law's own figures: at 1 h the exponential's 0.015 h, full from 2.49 h.
  ASSERT_NEAR(tight[3].drawn, kInflow + 100.0 * std::exp(-1.5), 0.5);
  ASSERT_NEAR(tight[11].spilled, 400.0, 1.0);
  // SODEX at 1e-6 meets the overflow's band by its own crossing of it.
  expect_along_the_run(run, tight, {32});
}

// A storm tank of 500 m3 (its mixed fill a fifth of it, its draw level half), fed a held
// 1,000 m3/h, starting at 100 m3: its pump of 1,100 m3/h draws it down at 100 m3/h and
// keeps its rate until 0.01 h of its 100 m3/h beyond the inflow, 1 m3, is left (at 0.99 h),
// then follows the inflow and the volume over 0.01 h, the tank emptying in an exponential
// of 0.01 h, its return 1,000 + 100 e^(-(t - 0.99) / 0.01) m3/h. From 1.5 h the pump's 700
// m3/h fills it at 300 m3/h to its maximum, where it spills the 300 from 3.17 h. Its
// return, its spill, its volume and its age at every quarter hour follow a tight run. The
// band of the pump's last draw reaches 11 m3 up, and an integration entering it there was
// ended where the rate's own pace takes the tank empty: ROCK2 and SEULEX at 1e-3, all of
// their stages above the corner, emptied it at the rate and wrote a return of 1,000 at 1 h
// against the tight run's 1,036.9, 33 of its tolerances off.
TEST(StorageFlowsheet, AStormTankDrawnEmptyWhileFedFollowsATightRunAlongTheRun) {
  constexpr double kInflow = 1000.0;
  const auto run = [](int method, double rtol, double atol, std::vector<Line>& lines) {
    const auto setUp = [](EngineCase& w) {
      const std::vector<double> P = {1.0, 0.25, 0.6, 0.5, 0.4,   1.0,   2.0, 3.0, 0.5,
                                     0.5, 0.5,  0.2, 0.5, 500.0, 100.0, 0.0, 0.0, 0.0};
      std::vector<double> y(17, 0.0);
      y[11] = 100.0;
      y[15] = 12.0;
      // Its control stream is its inlet, below the control flow of 5,000 m3/h: the pump runs.
      w.add_unit(101, {1}, {2, 3}, P, {5000.0, 1100.0}, y, {});
    };
    return run_drawn_tank(setUp, method, rtol, atol, kInflow, 1, 1100.0, 700.0, 14, 11, 16, lines);
  };
  std::vector<Line> tight;
  ASSERT_TRUE(run(21, 1e-10, 1e-10, tight));
  // The law's own figures: at 1 h the exponential's 0.01 h, spilling from 3.17 h.
  ASSERT_NEAR(tight[3].drawn, kInflow + 100.0 * std::exp(-1.0), 0.5);
  ASSERT_NEAR(tight[13].spilled, 300.0, 1.0);
  expect_along_the_run(run, tight, {});
}

// A balancing tank with overflow (mode 2) of 400 m3 held full by a feed of 1,000 m3/h that
// its pump of 900 m3/h does not take: it spills the 100 just below its maximum. From
// 0.25 h to 0.5 h the feed falls to 800 m3/h, through the pump's rate at 0.375 h. The
// spill's positive part is rounded over a hundredth of the inflow, within which it falls
// short of the excess: the tank rises a little as the spill goes off, then draws down at
// 100 m3/h. Its largest volume to date, which the run saves, is that rise's top. The
// tight run of the method tables (RADAU5 at 1e-9) stepped over the corner with no stage
// inside the rounding and never saw the rise, 12 of a loose run's tolerances below the
// largest volume that shorter steps kept; and RV kept the largest volume of each coarser
// pass it integrated again and threw away, above any volume the tank held. Judged
// against explicit steps no longer than 0.0001 h, on the tight run and on methods at 1e-7.
TEST(StorageFlowsheet, AFullBalancingTankWhoseFeedFallsThroughItsPumpKeepsTheRiseItsSpillLeaves) {
  struct Kept {
    double largest, volume;
  };
  const auto run = [](int method, double tol, double maxStep, std::vector<Kept>& kept) {
    EngineCase w;
    w.add_streams(3);
    w.add_feed(1, 1, 1000.0, 1000.0);
    std::vector<double> y(26, 0.0);
    y[0] = 399.99;
    y[1] = 12.0;
    w.add_unit(1101, {1}, {2, 3}, {2.0, 400.0, 0.5}, {900.0}, y, {0.0});
    w.default_order();
    w.method() = method;
    w.rc(1) = tol;
    w.rc(2) = tol;
    w.rc(5) = maxStep;
    const double flows[] = {1000.0, 1000.0, 800.0, 800.0};
    for (int k = 0; k < 3; ++k) {
      w.influent[0] = flows[k];
      w.influent[93] = flows[k + 1];
      w.tStart = 0.25 * k;
      w.tEnd = w.tStart + 0.25;
      w.call();
      if (w.status() != -2) return false;
      kept.push_back({w.outputs[0], w.states[0]});
    }
    return true;
  };
  std::vector<Kept> fine;
  ASSERT_TRUE(run(34, 1e-10, 1e-4, fine));
  // The rise: above the volume the tank held full before the fall and after it.
  ASSERT_GT(fine[1].largest, fine[0].volume + 1e-4);
  ASSERT_GT(fine[1].largest, fine[1].volume);
  for (const auto& [method, tol] : std::vector<std::pair<int, double>>{
           {21, 1e-9}, {7, 1e-7}, {9, 1e-7}, {13, 1e-7}, {14, 1e-7}, {21, 1e-7}, {34, 1e-7}}) {
    SCOPED_TRACE(testing::Message() << "method " << method << " at " << tol);
    std::vector<Kept> kept;
    ASSERT_TRUE(run(method, tol, 0.0, kept));
    for (size_t k = 0; k < kept.size(); ++k) {
      EXPECT_NEAR(kept[k].largest, fine[k].largest, 10.0 * tol * (1.0 + 400.0))
          << "after call " << k;
      EXPECT_NEAR(kept[k].volume, fine[k].volume, 10.0 * tol * (1.0 + 400.0)) << "after call " << k;
    }
  }
}

// An in-line tank of 300 m3 (its mixed fill a fifth of it, its draw level half) forwarding
// its inflow and what empties it in `emptyTime`, O(1) = V / emptyTime at each call's start
// (none at an emptying time of 0), up to its limit of 400 m3/h, starting at 200 m3, fed a
// flow that rises from 100 to 500 m3/h over 1.25 h, falls to 150 m3/h by 3.25 h and holds
// there, each call's inflow a line between its ends. The forward flow leaves the inflow
// for the limit where the inflow comes to the limit less O(1). Emptied in an hour: in the
// second call (O(1) = 150, the inflow from 180 to 260 m3/h) at 0.46875 h, the volume
// falling at 150 m3/h until then and at 400 less the inflow after, 112.65625 m3 at 0.5 h.
// Not emptied: in the fourth call (the inflow from 340 to 420 m3/h) at 0.9375 h, the
// volume held until then and filling at the inflow less 400 after, 200.625 m3 at 1 h. An
// off-line tank of the same size fed the same flow, its inflow its control stream, returns
// what lifts that to its control flow of 330 m3/h and nothing once the inflow reaches it:
// in the third call (the inflow from 260 to 340 m3/h) at 0.71875 h, the volume filling at
// twice the inflow less 330 until then and at the inflow after, 282.34375 m3 at 0.75 h.
// Their return, overflow, volume and age at every quarter hour follow a tight run.
// Unlocated, a step over that corner left the volume 24 of its tolerances off at 0.5 h on
// SODEX at 1e-6 as the in-line tank emptied, 19 off at 2.25 h on SEULEX at 1e-6 with no
// emptying, and the off-line tank's 24 off at 0.75 h on SEULEX at 1e-6; held to its own
// size, the in-line tank's age, whose law lets an error go at the inflow over the volume,
// was 15 of its tolerances off on RADAU at 1e-6 at 5 h as the tank emptied towards 10 m3.
TEST(StorageFlowsheet,
     DetentionTanksWhoseInflowCrossesTheirReturnsCornerFollowATightRunAlongTheRun) {
  struct Case {
    const char* tank;
    int32_t code;
    std::vector<double> operations, outputs;
    size_t call;  // the call whose end the law's own figures give
    double volume, returned;
  };
  const Case cases[] = {
      {"in-line, emptied in an hour", 31, {0.0, 400.0}, {0.0, 1.0}, 1, 112.65625, 400.0},
      {"in-line, not emptied", 31, {0.0, 400.0}, {0.0, 0.0}, 3, 200.625, 400.0},
      {"off-line", 41, {330.0, 0.0}, {}, 2, 282.34375, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tank);
    const auto run = [&c](int method, double rtol, double atol, std::vector<Line>& lines) {
      const std::vector<double> inflow = {100, 180, 260, 340, 420, 500, 500, 500, 440,
                                          380, 320, 260, 200, 150, 150, 150, 150, 150,
                                          150, 150, 150, 150, 150, 150, 150};
      EngineCase w;
      w.add_streams(3);
      w.add_feed(1, 1, inflow[0], inflow[0]);
      for (size_t at : {size_t{0}, size_t{93}}) {
        w.influent[at + 1] = 12.0;
        w.influent[at + 2] = 7.2;
        for (size_t e = 4; e <= 93; ++e) w.influent[at + e - 1] = 10.0 + static_cast<double>(e - 4);
      }
      std::vector<double> P(18, 0.5);
      P[0] = 1.0;  // the off-line tank's control stream: its inlet
      P[11] = 0.2, P[13] = 300.0, P[14] = 50.0;
      std::vector<double> y(17, 0.0);
      y[11] = 200.0, y[15] = 12.0;
      w.add_unit(c.code, {1}, {2, 3}, P, c.operations, y, c.outputs);
      w.default_order();
      return quarter_hour_calls(
          w, method, rtol, atol, inflow.size() - 1,
          [&](size_t k) {
            w.influent[0] = inflow[k];
            w.influent[93] = inflow[k + 1];
          },
          tank_line, lines);
    };
    std::vector<Line> tight;
    ASSERT_TRUE(run(21, 1e-10, 1e-10, tight));
    // The law's own figures, past the corner.
    ASSERT_NEAR(tight[c.call].volume, c.volume, 1e-6);
    ASSERT_NEAR(tight[c.call].drawn, c.returned, 1e-6);
    expect_along_the_run(run, tight, {});
  }
}

// A weir passing up to 400 m3/h and spilling the rest into an empty off-line tank of 300 m3
// (its control stream the weir's forward flow, its control flow 400 m3/h), fed a flow that
// rises from 300 to 600 m3/h in the second quarter hour, holds, and falls back to 300 by
// 1.5 h, each call's inflow a line between its ends, its concentrations rising a tenth of
// their first value at every record. The weir starts spilling where the inflow passes its
// limit, at 1/3 h: the tank fills from empty by 0.5 * 200 * (1/6) = 16.667 m3 to 0.5 h,
// and at 200 m3/h from there. As the inflow falls back through the limit, at 4/3 h, the
// spill stops and the tank returns what lifts the forward flow to 400 m3/h. The return,
// the spill, the tank's volume and its soluble BOD at every quarter hour follow a tight
// run. Unlocated, a step over the weir's corner began the tank's fill and the mixing of
// what it holds at one of the step's stages: M3RK at 1e-6 wrote its soluble BOD at 0.5 h
// 5,862 of its tolerances off, and its volume at 1.75 h 3,223 off; ROCK2 at 1e-6 542 and
// 65. RKC at 1e-6 stops on the fill from empty with its corner located or not.
TEST(StorageFlowsheet, AnOffLineTankFilledFromEmptyByAWeirFollowsATightRunAlongTheRun) {
  const auto run = [](int method, double rtol, double atol, std::vector<Line>& lines) {
    const std::vector<double> inflow = {300, 300, 600, 600, 600, 450, 300, 300, 300, 300, 300};
    EngineCase w;
    w.add_streams(5);
    w.add_feed(1, 1, inflow[0], inflow[0]);
    const auto record = [&w](size_t at, size_t k) {
      w.influent[at + 1] = 12.0;
      w.influent[at + 2] = 7.2;
      for (size_t e = 4; e <= 93; ++e)
        w.influent[at + e - 1] =
            (10.0 + static_cast<double>(e - 4)) * (1.0 + 0.1 * static_cast<double>(k));
    };
    w.add_unit(10601, {1}, {2, 3}, {}, {400.0}, {}, {});
    std::vector<double> P(18, 0.5);
    P[0] = 2.0;  // the control stream: the weir's forward flow
    P[11] = 0.2, P[13] = 300.0, P[14] = 50.0;
    std::vector<double> y(17, 0.0);
    w.add_unit(41, {3}, {4, 5}, P, {400.0, 0.0}, y, {});
    w.default_order();
    return quarter_hour_calls(
        w, method, rtol, atol, inflow.size() - 1,
        [&](size_t k) {
          record(0, k);
          record(93, k + 1);
          w.influent[0] = inflow[k];
          w.influent[93] = inflow[k + 1];
        },
        [](const EngineCase& c) {
          return Line{c.stream_value(4, 1), c.stream_value(3, 1), c.states[11], c.states[0]};
        },
        lines);
  };
  std::vector<Line> tight;
  ASSERT_TRUE(run(21, 1e-10, 1e-10, tight));
  // The law's own figures: the fill from 1/3 h, then at 200 m3/h.
  ASSERT_NEAR(tight[1].volume, 50.0 / 3.0, 1e-6);
  ASSERT_NEAR(tight[2].volume, 50.0 / 3.0 + 50.0, 1e-6);
  expect_along_the_run(run, tight, {7}, {25});
}

// An off-line tank of 300 m3 holding 60 m3 of water 12 h old, with nothing flowing in, its
// control stream (its inlet) below its control flow of 240 m3/h: it returns 240 m3/h until
// 0.01 h of that draw, 2.4 m3, is left (at 0.24 h), then empties in an exponential of
// 0.01 h. Its age grows at an hour per hour while it holds water, and stops as it comes to
// the volume at which it counts as emptied, a millionth of that last draw (2.4e-6 m3, at
// 0.24 + 0.01 ln 1e6 h), over which it slows as the share of the mixed law does (smooth_on,
// its integral 5/6 of 0.01 h on the way down): 12.386488 h at 0.5 h. The tank's return,
// overflow, volume and age at every quarter hour follow a tight run. Stopped at a
// billionth of its maximum instead, 3e-7 m3, where an error of a few hundredths of that
// volume, far below the run's absolute tolerance, moves the stop by a few ten-thousandths of
// an hour, its age was 19 of its tolerances off at 0.5 h on DVODE and VODPK Krylov at 1e-6.
TEST(StorageFlowsheet, AnOffLineTankDrawnEmptyStopsItsAgeWhereItCountsAsEmptied) {
  const auto run = [](int method, double rtol, double atol, std::vector<Line>& lines) {
    EngineCase w;
    w.add_streams(3);
    w.add_feed(1, 1, 0.0, 0.0);
    std::vector<double> P(18, 0.5);
    P[0] = 1.0;  // the control stream: its inlet
    P[11] = 0.2, P[13] = 300.0, P[14] = 50.0;
    std::vector<double> y(17, 0.0);
    y[0] = 20.0, y[11] = 60.0, y[15] = 12.0, y[16] = 12.0;
    w.add_unit(41, {1}, {2, 3}, P, {240.0, 0.0}, y, {});
    w.default_order();
    return quarter_hour_calls(
        w, method, rtol, atol, 3, [](size_t) {}, tank_line, lines);
  };
  std::vector<Line> tight;
  ASSERT_TRUE(run(21, 1e-10, 1e-10, tight));
  // The law's own figures: the return at its control flow, then the age's stop.
  ASSERT_NEAR(tight[0].drawn, 240.0 * std::exp(-0.01 / 0.01), 2.0);
  ASSERT_NEAR(tight[1].held, 12.0 + 0.24 + 0.01 * std::log(1e6) + 0.01 * 5.0 / 6.0, 1e-3);
  expect_along_the_run(run, tight, {});
}

}  // namespace
