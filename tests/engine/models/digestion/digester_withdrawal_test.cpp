// A digester of the algebraic form fed 7.1 m3/h and drawn on a schedule: 60 m3/h for 2 h
// of every 12 h from 1 h on, so each draw takes it down to its working volume (3,350 m3),
// where it holds passing its feed, and each pause fills it into the last hundredth of its
// overflow volume (3,420 m3), where its feed overflows. Every method that runs it
// completes, no value falls below 0, and each ends on the states of a tight run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

}  // namespace
