// The floor of the states that cannot go below 0 in the explicit methods that judge a
// step by comparing two integrations of it, and in the Adams method that judges it by its
// predictor's difference from its corrector, called directly on one equation whose every
// overshoot stays where it lands: a substance taken up at a constant rate while any of it
// is left (a settling layer's solids), none once it is gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "integrators/adams_ode.h"
#include "integrators/brkf45.h"
#include "integrators/rkf45.h"
#include "integrators/rv.h"

namespace velda::engine {
namespace {

// y' = -k while y > 0, 0 from there; y cannot go below 0. The lowest value of an
// accepted step is kept.
class Uptake : public OdeSystem {
public:
  explicit Uptake(double k) : k_(k) {}
  int32_t size() const override { return 1; }
  void derivatives(double, const double* y, double* dy) override { dy[0] = y[0] > 0.0 ? -k_ : 0.0; }
  void accepted(double, const double* y, int64_t) override { lowest = std::min(lowest, y[0]); }
  double lowest = 0.0;
  const uint8_t* nonnegative() const override { return &kept_; }

private:
  double k_;
  uint8_t kept_ = 1;
};

// From 1 at 100 an hour over a quarter hour at rtol 1e-3 and atol 1e-2: the step doubling's
// passes of scale 80 and 160 both end at -0.25, each taking the state past 0 in its last
// step, and agreed there.
TEST(ExplicitFloor, StepDoublingTakesNoStateBelowItsFloor) {
  Uptake sys(100.0);
  std::vector<double> v(8, 0.0);
  const RvVectors w{&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], nullptr, nullptr};
  RvMemory memory;
  memory.N = 80;
  double T = 0.0, H = 0.0, HUSED = 0.0, y = 1.0;
  int32_t flag = 1;
  RV(T, 0.25, sys, &y, flag, 1e-3, 1e-2, H, 1e-12, 0.25, HUSED, w, memory);
  ASSERT_EQ(flag, -2);
  EXPECT_EQ(T, 0.25);
  EXPECT_GE(y, -1e-2);
}

// The Fehlberg pairs from 1 at 1,000 and 20,000 an hour over a quarter hour at rtol 1e-3
// and atol 1e-2: a step or block that passed its error test as the state ran out took it
// to -0.44 (RKF45) and -0.25 (BRKF45), where its rate stops and nothing brings it back (a
// shaft's stage was left at -0.11 g/m3 at a new run's tolerances).
TEST(ExplicitFloor, TheFehlbergPairsTakeNoStateBelowItsFloor) {
  for (double k : {1000.0, 20000.0}) {
    SCOPED_TRACE(k);
    {
      Uptake sys(k);
      std::vector<double> v(8, 0.0);
      const Rkf45Vectors w{&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], nullptr, nullptr};
      double T = 0.0, H = 0.01, y = 1.0;
      sys.derivatives(T, &y, w.YP);
      int32_t flag = 1;
      RKF45(T, 0.25, sys, &y, flag, 1e-3, 1e-2, H, 1e-12, 0.25, w, nullptr);
      EXPECT_EQ(flag, -2);
      EXPECT_GE(std::min(sys.lowest, y), -1e-2) << "RKF45";
    }
    {
      Uptake sys(k);
      std::vector<double> work(9 + 6, 0.0);
      int32_t istate[5] = {};
      double T = 0.0, y = 1.0, yp = 0.0, rtol = 1e-3, hmin = 0.0;
      int32_t flag = 1;
      BRKF45(1, &y, T, 0.25, 0.25, &yp, rtol, 1e-2, flag, work.data(), istate, sys, hmin);
      EXPECT_EQ(flag, 2);
      EXPECT_GE(std::min(sys.lowest, y), -1e-2) << "BRKF45";
    }
  }
}

// The Adams method from 1 at 20 to 1,000 an hour over a quarter hour at rtol 1e-3 and atol
// 1e-2: its polynomials, fitted to the straight fall, carried the state past 0 in the step
// where it ran out (to -0.0133 at 100 an hour), and the corrector's difference from the
// predictor passed that step.
TEST(ExplicitFloor, TheAdamsMethodTakesNoStateBelowItsFloor) {
  for (double k : {20.0, 100.0, 1000.0}) {
    SCOPED_TRACE(k);
    Uptake sys(k);
    std::vector<double> work(100 + 21, 0.0);
    OdeMemory memory;
    double T = 0.0, H = 0.0, HUSED = 0.0, y = 1.0, rtol = 1e-3, atol = 1e-2;
    int32_t flag = -1;
    ODE(T, 0.25, sys, &y, flag, rtol, atol, H, 1e-12, 0.25, HUSED, work.data(), nullptr, memory);
    EXPECT_EQ(flag, -2);
    EXPECT_EQ(T, 0.25);
    EXPECT_GE(std::min(sys.lowest, y), -1e-2);
  }
}

}  // namespace
}  // namespace velda::engine
