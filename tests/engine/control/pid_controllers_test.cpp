#include <gtest/gtest.h>

#include <algorithm>

#include "control/pid_controllers.h"
#include "control_works.h"

namespace velda::engine::testing {
namespace {

// One controller measuring the flow of stream 1 and driving the flow of stream 2.
// Parameters: targets, Action, limits, Sign, then hysteresis, range and bias.
struct PidUnit : ::testing::Test {
  ControlWorks w;
  int32_t q = 0;
  void make(int32_t code, int action, double maxOut = 100.0, double minOut = 0.0) {
    w.add_streams(2);
    std::vector<double> p = {1, 1, 0, 1,    1,   2, 0, 1, double(action), maxOut, minOut,
                             1, 0, 0, -1e9, 1e9, 0, 0, 0};
    // Gain 2, integral time 0.5 h, derivative time 0.1 h, setpoint 3.
    q = w.add_unit(code, p, {2.0, 0.5, 0.1, 3.0, 0, 0, 0, 0}, {0.0}, {0, -1, 0, 0, 0, 0, 0, 0});
  }
  double& P(int k) { return w.P[k - 1]; }
  double& X(int k) { return w.X[k - 1]; }
  double& I() { return w.Y[0]; }
  double& measured() { return w.stream(1, 1); }
  double applied() { return w.stream(2, 1); }
  void rates(double t) {
    FlowsheetBlock fb = w.block();
    const ControlArrays a{fb, w.Y.data()};
    if (w.processes[10] == 1001) PID1(t, a, fb.process(q), w.DY.data());
    else PID2(t, a, fb.process(q), w.DY.data());
  }
  void outputs(double t) {
    FlowsheetBlock fb = w.block();
    const ControlArrays a{fb, w.Y.data()};
    if (w.processes[10] == 1001) PID1S(t, a, fb.process(q));
    else PID2S(t, a, fb.process(q));
  }
  void sample(double t) {
    FlowsheetBlock fb = w.block();
    const ControlArrays a{fb, w.Y.data()};
    if (w.processes[10] == 1003) PID3(t, a, fb.process(q));
    else PID4(t, a, fb.process(q));
  }
  double event(double T, double tStop) {
    FlowsheetBlock fb = w.block();
    const ControlArrays a{fb, w.Y.data()};
    sampled_pid_event(T, a, fb.process(q), w.processes[10] == 1004, tStop);
    return tStop;
  }
};

// e = 1, u = 2 (0.25 / 0.5 + 1) = 3, dI/dt = e unless the output is at a limit.
TEST_F(PidUnit, ProportionalIntegralTermsAndAntiWindup) {
  make(1001, 2);
  measured() = 2.0;
  I() = 0.25;
  outputs(0.0);
  EXPECT_DOUBLE_EQ(applied(), 3.0);
  EXPECT_DOUBLE_EQ(X(1), 3.0);
  rates(0.0);
  EXPECT_DOUBLE_EQ(w.DY[0], 1.0);

  const struct {
    double maxOut, minOut, y, I;
    double dI, u;
  } cases[] = {
      {2.5, 0.0, 2.0, 0.25, 0.0, 2.5},    // u above the top, e > 0: the integral stops
      {3.0, 0.0, 2.0, 0.25, 0.0, 3.0},    // exactly at the top
      {1.0, 0.0, 4.0, 2.0, -1.0, 1.0},    // above the top with e < 0: it keeps integrating
      {100, 0.0, 4.0, 0.25, 0.0, 0.0},    // u = 2 (0.5 - 1) < 0 at the bottom, e < 0: stops
      {100, -5.0, 2.0, -4.0, 1.0, -5.0},  // below the bottom with e > 0: keeps integrating
  };
  for (const auto& c : cases) {
    P(10) = c.maxOut;
    P(11) = c.minOut;
    measured() = c.y;
    I() = c.I;
    X(2) = -1.0;
    rates(0.0);
    outputs(0.0);
    SCOPED_TRACE(c.y);
    EXPECT_DOUBLE_EQ(w.DY[0], c.dI);
    EXPECT_DOUBLE_EQ(applied(), std::max(c.u, c.minOut));
  }
}

TEST_F(PidUnit, ProportionalOnlyAndOffStates) {
  make(1001, 1, 5.0, 0.5);
  const struct { double y, u; } cases[] = {{2.0, 2.0}, {0.0, 5.0}, {3.5, 0.5}};
  for (const auto& c : cases) {
    measured() = c.y;
    rates(1.0);
    outputs(1.0);
    EXPECT_DOUBLE_EQ(w.DY[0], 0.0);
    EXPECT_DOUBLE_EQ(applied(), c.u) << c.y;
  }
  P(9) = 0;  // off: slot 1 marked, integral frozen, the manipulated flow left alone
  w.stream(2, 1) = 77.0;
  rates(2.0);
  outputs(2.0);
  EXPECT_DOUBLE_EQ(X(1), -1.0);
  EXPECT_DOUBLE_EQ(w.DY[0], 0.0);
  EXPECT_DOUBLE_EQ(applied(), 77.0);
}

// The derivative term is the slope of the measurement between the stored history and
// now; an integrator stepping back in time uses the entry before.
TEST_F(PidUnit, DerivativeSlopeFromTheHistory) {
  make(1001, 3, 1e9, -1e9);
  X(2) = 0.0;  // a run starting at 0 with slots 2 and 4 both 0: slope 0
  measured() = 2.0;
  outputs(0.0);
  EXPECT_DOUBLE_EQ(applied(), 2.0 * (0.0 + 1.0));
  rates(0.0);
  EXPECT_DOUBLE_EQ(X(2), 0.0);
  EXPECT_DOUBLE_EQ(X(3), 2.0);
  // At t = 0.5 with y = 2.5: s = 1, e = 0.5, u = 2 (0 + 0.5 + 0.1) = 1.2.
  measured() = 2.5;
  outputs(0.5);
  EXPECT_NEAR(applied(), 1.2, 1e-12);
  rates(0.5);
  EXPECT_DOUBLE_EQ(X(4), 0.0);
  EXPECT_DOUBLE_EQ(X(5), 2.0);
  // A second evaluation at the same time overwrites the latest entry only.
  measured() = 2.6;
  rates(0.5);
  EXPECT_DOUBLE_EQ(X(3), 2.6);
  EXPECT_DOUBLE_EQ(X(5), 2.0);
  // Back in time to 0.25: slope against the entry before, (y - 2) / 0.25.
  measured() = 2.25;
  outputs(0.25);
  EXPECT_NEAR(applied(), 2.0 * (0.0 + 0.75 + 1.0 * 0.1), 1e-12);
}

TEST_F(PidUnit, RangeHysteresisAndBias) {
  make(1002, 1, 1e9, -1e9);
  P(15) = 5.0;  // Zero above Top: the measurement reads Top
  P(16) = 4.0;
  P(17) = 10.0;  // Offset
  measured() = 0.0;
  outputs(0.0);
  EXPECT_DOUBLE_EQ(applied(), 2.0 * (3.0 - 4.0) + 10.0);

  P(15) = -1e9, P(16) = 1e9;
  P(13) = 0.2, P(14) = 0.2;  // measurement hysteresis
  measured() = 2.0;
  rates(0.0);         // stores y = 2 and u = 12
  measured() = 2.15;  // inside the band: counts as 2
  outputs(1.0);
  EXPECT_DOUBLE_EQ(applied(), 12.0);
  P(18) = 1.0, P(19) = 1.0;  // output hysteresis around the stored 12
  measured() = 2.4;          // u = 2 (0.6) + 10 = 11.2, within 1 of 12
  outputs(1.0);
  EXPECT_DOUBLE_EQ(applied(), 12.0);
  measured() = 3.0;  // u = 10, outside
  outputs(1.0);
  EXPECT_DOUBLE_EQ(applied(), 10.0);
}

TEST_F(PidUnit, SampledIntegralStepsAndHold) {
  make(1003, 2, 100.0, 0.0);
  X(2) = 0.0;
  X(7) = 0.0;
  X(8) = 0.25;
  measured() = 1.0;  // e = 2, u = 2 (0 + 2) = 4, then I += 2 x 0.25
  sample(0.0);
  EXPECT_DOUBLE_EQ(I(), 0.5);
  EXPECT_DOUBLE_EQ(X(1), 4.0);
  EXPECT_DOUBLE_EQ(X(3), 1.0);
  P(10) = 4.0;  // saturated with e > 0: the integral stays
  sample(0.25);
  EXPECT_DOUBLE_EQ(I(), 0.5);
  EXPECT_DOUBLE_EQ(X(1), 4.0);
  P(10) = 1.0;
  P(11) = 2.0;  // minimum above maximum: the clamp ends at the maximum
  sample(0.5);
  EXPECT_DOUBLE_EQ(X(1), 1.0);
}

TEST_F(PidUnit, SampledDerivativeUsesTheSamplingInterval) {
  make(1003, 3, 1e9, -1e9);
  X(2) = 0.0;
  X(8) = 0.5;
  measured() = 2.0;
  sample(0.0);
  EXPECT_DOUBLE_EQ(X(2), 1.0);
  EXPECT_DOUBLE_EQ(X(1), 2.0 * (0.0 + 1.0));  // slope 0 at the first sample
  measured() = 2.5;                           // s = 0.5 / 0.5 = 1; I = 0.5
  sample(0.5);
  EXPECT_NEAR(X(1), 2.0 * (0.5 / 0.5 + 0.5 + 1.0 * 0.1), 1e-12);
}

// Samples at the first event stop at or after the sampling time, on the grid of the
// first time plus whole intervals; between samples the held output is re-applied.
TEST_F(PidUnit, SampleAndHoldAtTheEventStops) {
  make(1003, 2, 100.0, 0.0);
  X(7) = 0.0;
  X(8) = 0.25;
  const struct {
    double T;
    double y;
    bool samples;
    double nextSample;
  } stops[] = {{0.0, 1.0, true, 0.25},
               {0.1, 2.0, false, 0.25},
               {0.3, 2.0, true, 0.5},
               {0.45, 0.0, false, 0.5},
               {0.5, 2.5, true, 0.75}};
  double held = -1.0;
  for (const auto& s : stops) {
    measured() = s.y;
    const double Ibefore = I();
    w.stream(2, 1) = -99.0;  // something else changed the manipulated flow
    EXPECT_DOUBLE_EQ(event(s.T, 10.0), s.nextSample) << s.T;
    if (s.samples) held = 2.0 * (Ibefore / 0.5 + (3.0 - s.y));
    EXPECT_DOUBLE_EQ(X(7), s.nextSample);
    EXPECT_DOUBLE_EQ(applied(), held) << s.T;
    EXPECT_EQ(I() != Ibefore, s.samples && s.y != 3.0) << s.T;
  }
}

TEST_F(PidUnit, SampledWithBiasAndHysteresis) {
  make(1004, 1, 1e9, -1e9);
  P(17) = 1.0;  // Offset
  P(13) = 0.5, P(14) = 0.5;
  X(2) = 0.0;
  X(8) = 0.25;
  measured() = 2.0;
  sample(0.0);  // no sample yet: no measurement hysteresis, p = Offset
  EXPECT_DOUBLE_EQ(X(1), 2.0 * 1.0 + 1.0);
  EXPECT_DOUBLE_EQ(X(6), 3.0);
  EXPECT_DOUBLE_EQ(X(2), 0.0);  // only the slope step marks a sample
  measured() = 2.3;
  sample(0.25);  // still unmarked: hysteresis not applied, u = 2 (0.7) + 1
  EXPECT_NEAR(X(1), 2.4, 1e-12);
  X(2) = 1.0;
  measured() = 2.6;  // within 0.5 of the stored 2.3
  sample(0.5);
  EXPECT_NEAR(X(1), 2.4, 1e-12);
}

}  // namespace
}  // namespace velda::engine::testing
