// The block Fehlberg pair called directly on what a tank holds as a pump draws it empty:
// its volume falls at the rate q and a content leaves at the pumped share of it, a / V of
// what is there, so V' = -q, c' = -a c / V and c = c0 (V / V0)^(a / q), the rate growing
// without bound as the tank empties.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "integrators/brkf45.h"

namespace velda::engine {
namespace {

class DrawnTank : public OdeSystem {
public:
  DrawnTank(double q, double a) : q_(q), a_(a) {}
  int32_t size() const override { return 2; }
  void derivatives(double, const double* y, double* dy) override {
    dy[0] = -q_;
    dy[1] = -a_ * y[1] / y[0];
  }

private:
  double q_, a_;
};

// From 17 m3 to 3 m3 at rtol 1e-3 and atol 1e-2, the call's stop near where the volume
// meets a band's edge: one block of 0.07 h passed both its tests and left 0.5755 of the
// 0.4277 there, its half-step three and a half times the rate's inverse at its end.
TEST(DrawnTank, TheBlockPairFollowsAContentDrawnOutAsTheTankEmpties) {
  const double q = 200.0, a = 300.0, V0 = 17.0, c0 = 5.77;
  for (double end : {0.069, 0.07}) {
    SCOPED_TRACE(end);
    DrawnTank sys(q, a);
    std::vector<double> work(9 * 2 + 6, 0.0);
    int32_t istate[5] = {};
    double y[2] = {V0, c0}, yp[2] = {};
    double T = 0.0, rtol = 1e-3, hmin = 0.0;
    const double atol = 1e-2;
    int32_t flag = 1;
    BRKF45(2, y, T, end, end, yp, rtol, atol, flag, work.data(), istate, sys, hmin);
    ASSERT_EQ(flag, 2);
    EXPECT_EQ(T, end);
    const double V = V0 - q * end;
    EXPECT_NEAR(y[0], V, atol + rtol * V);
    const double exact = c0 * std::pow(V / V0, a / q);
    EXPECT_NEAR(y[1], exact, atol + rtol * exact);
  }
}

}  // namespace
}  // namespace velda::engine
