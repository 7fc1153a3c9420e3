// A storm tank whose storms come and go as a profile's steps, each drawn as a ramp of
// 0.0001 h that the caller hands as a call of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine_fixture.h"

namespace {

// The feed's record at t: 100 m3/h of sewage, 400 m3/h of storm water from 2 h and from
// 10 h for 1.5 h, each step ramped over kRamp.
constexpr double kRamp = 1e-4;
constexpr int kElements = 13;  // the components 4 to 16 of a record
constexpr double kDry[kElements] = {0, 100, 30, 150, 40, 200, 50, 50, 2, 5, 10, 8, 0};
constexpr double kStorm[kElements] = {0, 40, 20, 60, 16, 80, 20, 20, 8, 2, 4, 3, 0};

double storm_share(double t) {
  for (const double from : {2.0, 10.0}) {
    const double to = from + 1.5;
    if (t <= from || t >= to + kRamp) continue;
    if (t < from + kRamp) return (t - from) / kRamp;
    if (t > to) return 1.0 - (t - to) / kRamp;
    return 1.0;
  }
  return 0.0;
}

void put_record(double* record, double t) {
  const double s = storm_share(t);
  record[0] = 100.0 + 300.0 * s;
  record[1] = 15.0;
  record[2] = 7.0;
  for (int e = 0; e < kElements; ++e) record[3 + e] = kDry[e] + (kStorm[e] - kDry[e]) * s;
}

// A storm tank of 500 m3, empty, its pump off until 4 h and from 10 h, 300 m3/h between
// and from 12 h: it fills, spills from 2.75 h and from 11.25 h and is drawn empty between.
// Its spill carries the tank's contents, diluted by the storm and then, at the storm's
// ramped end, by the sewage again. The calls are of a quarter hour, and each ramp a call
// of its own (a profile's rows at 11.5 and 11.5001 h). A multistep method carried the
// history of the storm's steps into the ramp's call, whose one step of order 4 passed the
// whole change of the feed: its estimate, made for a smooth solution, let it pass, and
// DVODE at 1e-6 left the spill's contents 12 of their tolerances off a tight run a
// quarter hour later. On DVODE and VODPK, at the new run's tolerances and at 1e-6, each
// of the spill's contents lies within 10 of the run's tolerances of the tight run at every
// call's end, each scaled by the largest the tight run takes.
TEST(StorageFlowsheet, AFullStormTankFollowsATightRunAcrossAStormsRampedEnd) {
  std::vector<double> ends;
  for (int k = 1; k <= 50; ++k) ends.push_back(0.25 * k);
  for (const double t : {2.0, 3.5, 10.0, 11.5}) ends.push_back(t + kRamp);
  std::sort(ends.begin(), ends.end());
  // The spill's components at every call's end.
  const auto run = [&ends](int method, double rtol, double atol,
                           std::vector<std::vector<double>>& lines) {
    EngineCase w;
    w.add_streams(3);
    w.add_feed(1, 1, 100.0, 100.0);
    const std::vector<double> P = {1.0, 0.25, 0.6, 0.5, 0.4,   1.0,   2.0, 3.0, 0.5,
                                   0.5, 0.5,  0.2, 0.5, 500.0, 100.0, 0.0, 0.0, 0.0};
    std::vector<double> y(17, 0.0);
    y[15] = 12.0;
    w.add_unit(101, {1}, {2, 3}, P, {1000.0, 0.0}, y, {});
    w.default_order();
    w.method() = method;
    w.rc(1) = rtol;
    w.rc(2) = atol;
    double t = 0.0;
    for (const double end : ends) {
      put_record(w.influent.data(), t);
      put_record(w.influent.data() + 93, end);
      w.operations[1] = (t >= 4.0 - 1e-9 && t < 10.0 - 1e-9) || t >= 12.0 - 1e-9 ? 300.0 : 0.0;
      w.tStart = t;
      w.tEnd = end;
      w.call();
      if (w.status() != -2) return false;
      std::vector<double> line;
      for (int e = 5; e <= 15; ++e) line.push_back(w.stream_value(3, e));
      lines.push_back(line);
      t = end;
    }
    return true;
  };
  std::vector<std::vector<double>> tight;
  ASSERT_TRUE(run(21, 1e-10, 1e-10, tight));
  std::vector<double> largest(tight.front().size(), 0.0);
  for (const auto& line : tight)
    for (size_t e = 0; e < line.size(); ++e) largest[e] = std::max(largest[e], line[e]);
  ASSERT_GT(largest[0], 50.0);  // the spill carries the tank's contents
  for (const int method : {9, 10, 11, 12, 13})
    for (const auto& tol : {std::pair{1e-3, 1e-2}, std::pair{1e-6, 1e-6}}) {
      SCOPED_TRACE(testing::Message() << "method " << method << " at " << tol.first);
      std::vector<std::vector<double>> lines;
      ASSERT_TRUE(run(method, tol.first, tol.second, lines));
      for (size_t k = 0; k < lines.size(); ++k)
        for (size_t e = 0; e < lines[k].size(); ++e)
          EXPECT_NEAR(lines[k][e], tight[k][e], 10.0 * (tol.second + tol.first * largest[e]))
              << "element " << e + 5 << " at " << ends[k] << " h";
    }
}

}  // namespace
