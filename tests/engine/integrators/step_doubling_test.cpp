// The step-doubling integrator called directly: on a substance that is at rest where the
// call starts and is taken up from then on, faster as the time goes by,
// y' = -c t y from y(0) = 1, so y = exp(-c t^2 / 2); and on a tank whose inflow rises
// steeply over a call of a ten-thousandth of an hour.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "integrators/rv.h"

namespace velda::engine {
namespace {

class StartingUptake : public OdeSystem {
public:
  explicit StartingUptake(double c) : c_(c) {}
  int32_t size() const override { return 1; }
  void derivatives(double t, const double* y, double* dy) override { dy[0] = -c_ * t * y[0]; }

private:
  double c_;
};

// Over a quarter hour at rtol 1e-3 and atol 1e-2 from the scale a new run starts with.
// Counting the fall of the midpoint rate as a rate against the state's rise threw away
// every retry, and each pass went to the stop in one step that kept the state at 1 for its
// midpoint: 1 - c / 32 at every scale (0.5 for exp(-0.5), -1 for exp(-2)), the passes
// agreeing with each other and not with the substance.
TEST(StepDoubling, AStateAtRestWhereTheCallStartsFollowsItsRate) {
  for (double c : {16.0, 64.0}) {
    SCOPED_TRACE(c);
    StartingUptake sys(c);
    std::vector<double> v(8, 0.0);
    const RvVectors w{&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], nullptr, nullptr};
    RvMemory memory;
    double T = 0.0, H = 0.0, HUSED = 0.0, y = 1.0;
    int32_t flag = 1;
    const double rtol = 1e-3, atol = 1e-2;
    RV(T, 0.25, sys, &y, flag, rtol, atol, H, 1e-12, 0.25, HUSED, w, memory);
    ASSERT_EQ(flag, -2);
    EXPECT_EQ(T, 0.25);
    const double exact = std::exp(-c * 0.25 * 0.25 / 2.0);
    EXPECT_NEAR(y, exact, atol + rtol * exact);
  }
}

// A tank filled from empty at 100 m3/h whose contents' law comes in over its first 1 m3:
// V' = 100, A' = min(V, 1), so that at 0.01 h, as the tank holds its first 1 m3,
// A = 50 t^2 = 0.005. A call of 0.01 h is one step to the stop at the scales a run starts
// with; its midpoint lay at half the volume's target change, past the stop (5 m3 and then
// 2.5 m3 for a step of 1 m3), where the law was in full at every scale, and the passes
// agreed on 0.01.
class FilledFromEmpty : public OdeSystem {
public:
  int32_t size() const override { return 2; }
  void derivatives(double, const double* y, double* dy) override {
    dy[0] = 100.0;
    dy[1] = std::min(y[0], 1.0);
  }
};

TEST(StepDoubling, AStepCutAtTheStopTakesItsMidpointHalfwayToTheStop) {
  FilledFromEmpty sys;
  std::vector<double> v(16, 0.0);
  const RvVectors w{&v[0], &v[2], &v[4], &v[6], &v[8], &v[10], nullptr, nullptr};
  for (const double tol : {1e-3, 1e-6}) {
    SCOPED_TRACE(tol);
    RvMemory memory;
    double T = 0.0, H = 0.0, HUSED = 0.0, y[2] = {0.0, 0.0};
    int32_t flag = 1;
    RV(T, 0.01, sys, y, flag, tol, tol, H, 1e-12, 0.01, HUSED, w, memory);
    ASSERT_EQ(flag, -2);
    EXPECT_EQ(T, 0.01);
    EXPECT_NEAR(y[0], 1.0, 1e-12);
    EXPECT_NEAR(y[1], 0.005, 10.0 * (tol + tol * 0.005));
  }
}

// A tank of volume V, fed with a substance at CIN, whose inflow rises in a straight line
// from Q0 to Q1 over the call: V' = q(t), C' = q(t) / V (CIN - C). The tank holds what
// came in, V = V0 + the inflow's integral, and C = CIN + (C0 - CIN) V0 / V.
class RisingInflow : public OdeSystem {
public:
  RisingInflow(double t0, double span) : t0_(t0), span_(span) {}
  int32_t size() const override { return 2; }
  void derivatives(double t, const double* y, double* dy) override {
    const double q = inflow(t);
    dy[0] = q;
    dy[1] = q / y[0] * (kCin - y[1]);
  }
  double inflow(double t) const { return kQ0 + (kQ1 - kQ0) * (t - t0_) / span_; }

  static constexpr double kQ0 = 100.0, kQ1 = 4000.0, kCin = 100.0;

private:
  double t0_, span_;
};

// A call of 1e-4 h from 2 h, at the run's smallest step of a millisecond, from the scale
// a new run starts with and from one a tight run had grown to. The midpoint's state lay
// a whole sub-step on where the call was shorter than it, and the midpoint's rate stood
// for steps that the rising rate cut short of twice its time: a first-order error, 2.6
// to 4 tolerances off at 1e-8 when the doubling ran out of scales ("accuracy not
// reached").
TEST(StepDoubling, AVeryShortCallUnderASteepRiseIsCrossedToItsTolerance) {
  const double t0 = 2.0, span = 1e-4, V0 = 200.0, C0 = 50.0;
  const double V = V0 + span * (RisingInflow::kQ0 + RisingInflow::kQ1) / 2.0;
  const double C = RisingInflow::kCin + (C0 - RisingInflow::kCin) * V0 / V;
  struct Case {
    int32_t scale;
    double rtol, atol;
  };
  for (const Case& k : {Case{10, 1e-3, 1e-2}, Case{10, 1e-6, 1e-6}, Case{10, 1e-8, 1e-8},
                        Case{65536, 1e-6, 1e-6}, Case{65536, 1e-8, 1e-8}}) {
    SCOPED_TRACE(testing::Message() << "scale " << k.scale << ", rtol " << k.rtol);
    RisingInflow sys(t0, span);
    std::vector<double> v(12, 0.0);
    const RvVectors w{&v[0], &v[2], &v[4], &v[6], &v[8], &v[10], nullptr, nullptr};
    RvMemory memory;
    memory.N = k.scale;
    double T = t0, H = 0.0, HUSED = 0.0;
    double y[2] = {V0, C0};
    int32_t flag = 1;
    RV(T, t0 + span, sys, y, flag, k.rtol, k.atol, H, 1.0 / 3600.0 / 1000.0, 0.25, HUSED, w,
       memory);
    ASSERT_EQ(flag, -2);
    EXPECT_EQ(T, t0 + span);
    EXPECT_NEAR(y[0], V, k.atol + k.rtol * V);
    EXPECT_NEAR(y[1], C, k.atol + k.rtol * C);
  }
}

}  // namespace
}  // namespace velda::engine
