// A balancing tank run through its levels against a tight run of the same tank: the
// values it holds at every call's end, not only at the run's end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine_fixture.h"

namespace {

// A balancing tank with overflow (mode 2) of 400 m3 and a lower volume of 0.5 m3, fed
// 1,000 m3/h, its pump switched between 600 and 1,100 m3/h every 4 h: it fills to its
// overflow and is drawn down to its lower volume three times in 24 h, in quarter-hour
// calls. Its hydraulic age at every call's end; none where a call fails.
std::vector<double> ages_along(int32_t method, double tol) {
  EngineCase w;
  w.add_streams(3);
  w.add_feed(1, 2, 1000.0, 1000.0);
  w.influent[1] = 15.0;
  w.influent[2] = 7.0;
  for (int e = 4; e <= 26; ++e) w.influent[static_cast<size_t>(e - 1)] = 10.0 + e;
  std::vector<double> y(26, 0.0);
  y[0] = 200.0;
  y[1] = 15.0;
  w.add_unit(1101, {1}, {2, 3}, {2.0, 400.0, 0.5}, {600.0}, y, {0.0});
  w.method() = method;
  w.rc(1) = w.rc(2) = tol;
  std::vector<double> along;
  for (int q = 1; q <= 96; ++q) {
    w.operations[0] = (q - 1) / 16 % 2 == 0 ? 600.0 : 1100.0;
    w.tStart = 0.25 * (q - 1);
    w.tEnd = 0.25 * q;
    w.call();
    if (w.status() != -2) return {};
    along.push_back(w.states[2]);
  }
  return along;
}

// The age lies within 10 tolerances of a tight run at every quarter hour (scaled by its
// largest), on the implicit, extrapolation and multistep methods at 1e-6: as the tank is
// drawn down, its age falls to its volume over its inflow, and RADAU, held to the run's
// tolerance in it, left it 140 of them off, SODEX 17.
TEST(BalancingAlong, TheAgeFollowsATightRunAsTheTankIsDrawnDown) {
  constexpr double kTol = 1e-6;
  const std::vector<double> tight = ages_along(21, 1e-10);
  ASSERT_FALSE(tight.empty());
  double largest = 0.0;
  for (double a : tight) largest = std::max(largest, std::fabs(a));
  for (int32_t method : {8, 9, 13, 20, 21, 27, 30, 32, 33}) {
    SCOPED_TRACE(method);
    const std::vector<double> run = ages_along(method, kTol);
    ASSERT_EQ(run.size(), tight.size());
    double worst = 0.0;
    for (size_t k = 0; k < run.size(); ++k)
      worst = std::max(worst, std::fabs(run[k] - tight[k]) / (kTol + kTol * largest));
    EXPECT_LE(worst, 10.0);
  }
}

}  // namespace
