// The benchmark plant for 14 days in hourly engine calls with each of the multistep
// integrators MEBDF (8), STINT (30) and ZODE2 (31): every call reaches its stop, and the
// plant ends where DVODE at a tight tolerance takes it.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "benchmark_plant.h"

namespace {

using benchmark_plant::Plant;

std::vector<double> fourteen_days(int32_t method, double rtol, double atol) {
  Plant p;
  p.ec.method() = method;
  p.ec.rc(1) = rtol;
  p.ec.rc(2) = atol;
  for (int hour = 1; hour <= 24 * 14; ++hour) {
    p.ec.tEnd = p.ec.tStart + 1.0;
    p.ec.call();
    const int32_t s = p.ec.status();
    EXPECT_TRUE(s == -2) << "method " << method << ", hour " << hour << ": status " << s;
    if (s != -2) return {};
    EXPECT_EQ(p.ec.tStart, p.ec.tEnd);
  }
  return p.ec.states;
}

TEST(MultistepPlant, FourteenDaysInHourlyCallsWithEachMethod) {
  const std::vector<double> reference = fourteen_days(9, 1e-9, 1e-9);
  ASSERT_FALSE(reference.empty());
  for (const int32_t method : {8, 30, 31}) {
    SCOPED_TRACE(method);
    const std::vector<double> y = fourteen_days(method, 1e-6, 1e-6);
    ASSERT_EQ(y.size(), reference.size());
    for (size_t i = 0; i < y.size(); ++i) {
      ASSERT_TRUE(std::isfinite(y[i])) << "state " << i + 1;
      EXPECT_NEAR(y[i], reference[i], 2e-3 * std::fabs(reference[i]) + 1e-3) << "state " << i + 1;
    }
  }
}

}  // namespace
