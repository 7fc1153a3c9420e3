// The interpolant of the Fehlberg block method over its last block: the quintic that
// matches the solution and its derivative at the block's start, midpoint and end.

#include <gtest/gtest.h>

#include <cmath>

#include "integrators/brkf45.h"

namespace velda::engine {
namespace {

struct Quintic {
  double c[6];
  double value(double t) const {
    double v = 0.0;
    for (int k = 5; k >= 0; --k) v = v * t + c[k];
    return v;
  }
  double slope(double t) const {
    double v = 0.0;
    for (int k = 5; k >= 1; --k) v = v * t + k * c[k];
    return v;
  }
};

TEST(BlockInterpolant, ReproducesAQuinticAndItsDerivativeAnywhere) {
  // Two components, each a quintic in time, over a block from 9.0 to 10.0 (h = 0.5).
  const Quintic q[2] = {{{1.0, -2.0, 0.5, 3.0, -1.5, 0.25}}, {{-4.0, 0.0, 1.0, -0.5, 0.0, 2.0}}};
  const double tInt = 10.0, h = 0.5;
  double W[2], WP[2], Y1[2], F1[2], Y2[2], F2[2];
  for (int i = 0; i < 2; ++i) {
    W[i] = q[i].value(tInt);
    WP[i] = q[i].slope(tInt);
    Y1[i] = q[i].value(tInt - h);
    F1[i] = q[i].slope(tInt - h);
    Y2[i] = q[i].value(tInt - 2 * h);
    F2[i] = q[i].slope(tInt - 2 * h);
  }
  for (double tout : {9.0, 9.2, 9.5, 9.75, 10.0, 10.3}) {
    double y[2], yp[2];
    BRKF45_EXTRA(2, W, WP, tInt, h, Y1, Y2, F1, F2, tout, y, yp);
    for (int i = 0; i < 2; ++i) {
      const double scale = 1.0 + std::fabs(q[i].value(tout));
      EXPECT_NEAR(y[i], q[i].value(tout), 1e-12 * scale) << "at " << tout << ", component " << i;
      EXPECT_NEAR(yp[i], q[i].slope(tout), 1e-10 * scale) << "at " << tout << ", component " << i;
    }
  }
}

}  // namespace
}  // namespace velda::engine
