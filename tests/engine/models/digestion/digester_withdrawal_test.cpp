// A digester of the algebraic form fed 7.1 m3/h and drawn on a schedule: 60 m3/h for 2 h
// of every 12 h from 1 h on, so each draw takes it down to its working volume (3,350 m3),
// where it holds passing its feed, and each pause fills it into the last hundredth of its
// overflow volume (3,420 m3), where its feed overflows. Every method that runs it
// completes, no value falls below 0, and each ends on the states of a tight run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "adm1_works.h"

namespace {

using namespace adm1_works;

struct DrawnEnding {
  bool succeeded = true;
  double reached = 0.0, lowest = 1e300, volume = 0.0, lowestVolume = 1e300, highestVolume = -1e300;
  std::vector<double> states;
};

DrawnEnding run(int code, int32_t method, double tol, double hours) {
  EngineCase w = digester(code);
  w.operations[0] = 3420.0, w.operations[1] = 3350.0;  // overflow and working volumes
  w.operations[2] = 0.0;                               // scheduled
  w.operations[3] = 60.0, w.operations[4] = 2.0, w.operations[5] = 12.0, w.operations[6] = 1.0;
  w.method() = method;
  w.rc(1) = w.rc(2) = tol;
  DrawnEnding r;
  for (int call = 0; call < static_cast<int>(hours); ++call) {
    w.tStart = call;
    w.tEnd = call + 1.0;
    w.call();
    if (std::abs(w.status()) != 2) {
      r.succeeded = false;
      r.reached = w.tStart;
      break;
    }
    w.status() = 2;
    for (double y : w.states) r.lowest = std::min(r.lowest, y);
    r.lowest = std::min(r.lowest, w.stream_value(2, 1));
    r.lowestVolume = std::min(r.lowestVolume, w.states[0]);
    r.highestVolume = std::max(r.highestVolume, w.states[0]);
  }
  r.volume = w.states[0];
  r.states = w.states;
  return r;
}

TEST(DigesterWithdrawal, EveryMethodRunsTheScheduledDrawsToTheTightRun) {
  const double hours = 24.0;
  const DrawnEnding tight = run(853, 21, 1e-9, hours);
  ASSERT_TRUE(tight.succeeded) << tight.reached;
  // Both levels reached: held at the working volume in the draws, and in the pauses
  // filled into the last hundredth of the overflow volume, where the feed overflows.
  EXPECT_NEAR(tight.lowestVolume, 3350.0, 0.01);
  EXPECT_GT(tight.highestVolume, 0.99 * 3420.0);
  EXPECT_LT(tight.highestVolume, 3420.0);
  for (const int32_t method : {7, 9, 13, 21}) {
    for (const double tol : {1e-3, 1e-7}) {
      SCOPED_TRACE(testing::Message() << "method " << method << ", tol " << tol);
      const DrawnEnding r = run(853, method, tol, hours);
      ASSERT_TRUE(r.succeeded) << "stopped at " << r.reached;
      EXPECT_GE(r.lowest, 0.0);
      EXPECT_NEAR(r.volume, tight.volume, 10.0 * tol * tight.volume);
      // The digestion components, within ten times the tolerance of the tight run.
      for (size_t i = 2; i < 30; ++i)
        EXPECT_NEAR(r.states[i], tight.states[i], 10.0 * tol * (std::fabs(tight.states[i]) + 1.0))
            << i;
    }
  }
}

// Far from both levels the draws are the schedule's alone: 20 m3/h for 2 h of every 12 h
// from 1 h on. The time loop stops at each window's opening and close, so no step spans
// one, and one 24 h call ends on the volume the schedule gives, 3,400 + 24 x 170 / 24 -
// 2 x 2 x 20 = 3,490 m3, to the rounding, at a loose tolerance.
TEST(DigesterWithdrawal, TheTimeLoopStopsAtEachWindowsEnds) {
  for (const int32_t method : {7, 9, 13, 21}) {
    SCOPED_TRACE(method);
    EngineCase w = digester(853);
    w.operations[1] = 3000.0;
    w.operations[2] = 0.0;
    w.operations[3] = 20.0, w.operations[4] = 2.0, w.operations[5] = 12.0, w.operations[6] = 1.0;
    w.method() = method;
    w.rc(1) = w.rc(2) = 1e-3;
    w.tStart = 0.0;
    w.tEnd = 24.0;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
    EXPECT_NEAR(w.states[0], 3490.0, 1e-6);
  }
}

// A digester heated by 5 m3/h of water at 80 degrees through an exchanger that fouls from
// 500 towards 100 W/(m2 K) at 0.1 per hour and is cleaned every 5 h from 0 h. The
// cleanings are stops of the time loop: one 12 h call ends with the last cleaning at
// 10 h itself (where an output pass that cleaned once the interval was exceeded put it
// at whatever time a trial evaluation first passed it), and on the temperature of the
// same run in 1 h calls.
TEST(DigesterWithdrawal, TheExchangerIsCleanedAtStopsOfTheTimeLoop) {
  auto heated = [](int32_t method, double callHours) {
    EngineCase w;
    w.add_streams(5);
    w.add_feed(1, 1, kFeedFlow, kFeedFlow);
    w.add_feed(3, 1, 5.0, 5.0);
    for (int half : {0, 93}) {
      w.influent[half + 1] = 35.0;
      w.influent[half + 2] = 7.0;
      for (int j = 0; j < 26; ++j) w.influent[half + 67 + j] = kFeed[j];
      w.influent[186 + half + 1] = 80.0;
    }
    std::vector<double> U = operations();
    U[14] = 0.0, U[16] = 1.0;  // the temperature computed, the circuit counted
    U[17] = 50.0, U[18] = 500.0, U[30] = 100.0, U[31] = 0.1, U[32] = 5.0;
    w.add_unit(853, {1, 3}, {2, 5, 4}, parameters(), U, states(), std::vector<double>(17, 0.0));
    w.default_order();
    w.method() = method;
    w.rc(1) = w.rc(2) = 1e-7;
    for (double t = 0.0; t < 12.0 - 1e-9; t += callHours) {
      w.tStart = t;
      w.tEnd = t + callHours;
      w.call();
      EXPECT_EQ(std::abs(w.status()), 2) << t;
      w.status() = 2;
    }
    return std::pair{w.outputs[9], w.states[1]};
  };
  for (const int32_t method : {9, 21}) {
    SCOPED_TRACE(method);
    const auto [cleaned, T] = heated(method, 12.0);
    EXPECT_EQ(cleaned, 10.0);
    const auto [cleanedHourly, THourly] = heated(method, 1.0);
    EXPECT_EQ(cleanedHourly, 10.0);
    EXPECT_NEAR(T, THourly, 1e-5);
    EXPECT_GT(T, 35.0);  // heated
  }
}

}  // namespace
