// The benchmark plant through the engine call with each stabilised explicit method: one
// day in hourly calls from a settled state under a step in load, every call a success
// that ends at its stop, and the plant where the default method takes it, within the
// run's tolerances.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "benchmark_plant.h"

namespace {

using benchmark_plant::Plant;

constexpr double kRtol = 1e-5, kAtol = 1e-6;

// The plant after a settling run with the default method: the states of a day-long
// stretch in which little changes any more.
const std::vector<double>& settled() {
  static const std::vector<double> states = [] {
    Plant p;
    EXPECT_TRUE(p.run_to(24.0 * 20, 24.0 * 10));
    return p.ec.states;
  }();
  return states;
}

// A day from the settled state under half as much load again: the plant moves.
std::vector<double> one_day(int32_t method) {
  Plant p;
  p.ec.states = settled();
  p.ec.tStart = 0.0;
  std::array<double, 93> load = benchmark_plant::influent_record();
  for (size_t i = 3; i < load.size(); ++i) load[i] *= 1.5;
  p.set_influent(load, load);
  p.ec.method() = method;
  p.ec.rc(1) = kRtol;
  p.ec.rc(2) = kAtol;
  for (int hour = 1; hour <= 24; ++hour) {
    p.ec.tEnd = p.ec.tStart + 1.0;
    p.ec.call();
    const int32_t s = p.ec.status();
    EXPECT_EQ(s, -2) << "method " << method << ", hour " << hour;
    if (s != -2) return {};
    EXPECT_EQ(p.ec.tStart, p.ec.tEnd);
  }
  return p.ec.states;
}

class StabilisedPlant : public ::testing::TestWithParam<int32_t> {};

TEST_P(StabilisedPlant, OneDayInHourlyCallsMatchesTheDefaultMethod) {
  static const std::vector<double> reference = one_day(0);
  ASSERT_FALSE(reference.empty());
  // The day moves the plant well beyond the tolerance of the comparison.
  double moved = 0.0;
  for (size_t i = 0; i < reference.size(); ++i)
    moved =
        std::max(moved, std::fabs(reference[i] - settled()[i]) / (std::fabs(reference[i]) + 1.0));
  ASSERT_GT(moved, 0.1);
  const auto started = std::chrono::steady_clock::now();
  const std::vector<double> y = one_day(GetParam());
  ASSERT_EQ(y.size(), reference.size());
  // SERK2 and M3RK hold an absolute error against the relative tolerance (M3RK scaled by
  // 1 + the RMS of the states): ten times that is their margin on the small states.
  double squares = 0.0;
  for (double r : reference) squares += r * r;
  const double rms = std::sqrt(squares / reference.size());
  const bool absolute = GetParam() == 19 || GetParam() == 25;
  const double margin = absolute ? 10.0 * kRtol * (1.0 + rms) : 1e-3;
  for (size_t i = 0; i < y.size(); ++i) {
    ASSERT_TRUE(std::isfinite(y[i])) << "state " << i + 1;
    EXPECT_NEAR(y[i], reference[i], 1e-3 * std::fabs(reference[i]) + margin) << "state " << i + 1;
  }
  RecordProperty(
      "seconds",
      std::to_string(
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()));
}

std::string method_name(const ::testing::TestParamInfo<int32_t>& info) {
  switch (info.param) {
  case 15: return "ROCK2";
  case 16: return "ROCK4";
  case 19: return "SERK2";
  case 25: return "M3RK";
  default: return "DUMKA3";
  }
}

INSTANTIATE_TEST_SUITE_P(Methods, StabilisedPlant, ::testing::Values(15, 16, 19, 25, 29),
                         method_name);

}  // namespace
