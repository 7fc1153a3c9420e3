// Work areas that follow the works' structure: a method that holds its Jacobian compressed
// lays out no whole matrix for a works whose structure serves the sparse factorisation,
// so its work area grows with the lanes of the works, not with their square, and a works
// of 100 benchmark lanes starts where the whole matrices would not fit.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "benchmark_plant.h"
#include "lane_works.h"
#include "velda32v5.h"

namespace {

using benchmark_plant::Plant;

struct Sized {
  int32_t status;
  double bytes;
};

// The start call of k lanes for an hour (for 100 lanes a minute only: the point is the
// size and that the method runs).
Sized start(int32_t method, int k, double hours) {
  Plant p;
  EngineCase w = lanes(p.ec, k);
  w.method() = method;
  w.tEnd = w.tStart + hours;
  w.call();
  Sized s{w.status(), 0.0};
  WorkAreaSize(&s.bytes);
  return s;
}

TEST(HeldMatrices, TheWorkAreaGrowsWithTheLanesNotTheirSquare) {
  for (const int32_t method : {8, 9, 20, 21, 27, 30, 31, 32, 33}) {
    SCOPED_TRACE(method);
    const Sized one = start(method, 1, 1.0), five = start(method, 5, 1.0);
    EXPECT_EQ(one.status, -2);
    EXPECT_EQ(five.status, -2);
    // Well under the whole matrices of the 323 states (the structure reaches a quarter of
    // the matrix; RADAU has 22 of them, RADAU5 four, ZODE2 one, the others two), and five lanes take
    // five times as much.
    const double n = 323.0,
                 whole = (method == 20 ? 22.0 : method == 21 ? 4.0 : method == 31 ? 1.0 : 2.0) * n * n *
                                    sizeof(double);
    EXPECT_LT(one.bytes, 0.6 * whole);
    EXPECT_NEAR(five.bytes / one.bytes, 5.0, 0.2);
    // 100 lanes: 32 300 states, whose whole matrices would take 33 GB.
    const Sized hundred = start(method, 100, 1.0 / 60.0);
    EXPECT_EQ(hundred.status, -2);
    EXPECT_NEAR(hundred.bytes / one.bytes, 100.0, 4.0);
  }
}

}  // namespace
