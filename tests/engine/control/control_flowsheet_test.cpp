#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

// A pumped balancing tank (model 1) fed 100 m3/h, whose volume a PID controller holds
// by its pump rate: the controller measures the tank's volume (code 1) and sets its
// pump rate (code 1). With Sign -1 the pump runs faster as the volume rises:
//   u = K (V - SP) (+ K I / Ti), V' = 100 - u.
constexpr double kInflow = 100.0, kSetpoint = 500.0, kStartVolume = 600.0, kGain = 2.0;

std::vector<double> pid_parameters(int action, std::vector<double> in, std::vector<double> out) {
  std::vector<double> p(19, 0.0);
  for (int k = 0; k < 4; ++k) {
    p[k] = in[k];
    p[4 + k] = out[k];
  }
  const double rest[11] = {double(action), 1e6, 0.0, -1.0, 0, 0, -1e9, 1e9, 0, 0, 0};
  for (int k = 0; k < 11; ++k) p[8 + k] = rest[k];
  return p;
}

void add_feed(EngineCase& w) { w.add_feed(1, 2, kInflow, kInflow); }

void add_controlled_tank(EngineCase& w, int32_t pidCode, int action, double interval) {
  w.add_streams(2);
  add_feed(w);
  std::vector<double> x = {0, pidCode >= 1003 ? 0.0 : -1.0, 0, 0, 0, 0, 0, interval};
  w.add_unit(pidCode, {}, {}, pid_parameters(action, {2, 2, 0, 1}, {2, 2, 0, 1}),
             {kGain, 0.5, 0.0, kSetpoint, 0, 0, 0, 0}, {0.0}, x);
  std::vector<double> y(26, 0.0);
  y[0] = kStartVolume;
  w.add_unit(21, {1}, {2}, {1.0, 1e6, 1.0}, {0.0}, y, {0.0});
  w.rc(1) = 1e-9;
  w.rc(2) = 1e-9;
}

// Proportional control: V = 550 + 50 e^(-2t), the closed loop's time constant 1/K.
TEST(ControlFlowsheet, ProportionalControlOfATankFollowsTheClosedLoop) {
  for (double tEnd : {0.25, 0.5, 2.0}) {
    EngineCase w;
    add_controlled_tank(w, 1001, 1, 0.0);
    w.tEnd = tEnd;
    w.call();
    ASSERT_EQ(w.status(), -2);
    const double V = kSetpoint + kInflow / kGain +
                     (kStartVolume - kSetpoint - kInflow / kGain) * std::exp(-kGain * tEnd);
    EXPECT_NEAR(w.states[1], V, 1e-4 * V) << tEnd;
    EXPECT_EQ(w.states[0], 0.0);  // no integral action
  }
}

// PI control: x = V - SP obeys x'' + K x' + (K/Ti) x = 0 with x(0) = 100 and
// x'(0) = 100 - 200, so x = 100 e^(-t) cos(sqrt(3) t); the integral settles at
// Qin Ti / K = 25 and the volume at the set point.
TEST(ControlFlowsheet, ProportionalIntegralControlReachesTheSetPoint) {
  for (double tEnd : {0.5, 1.0, 3.0, 12.0}) {
    EngineCase w;
    add_controlled_tank(w, 1001, 2, 0.0);
    w.tEnd = tEnd;
    w.call();
    ASSERT_EQ(w.status(), -2);
    const double x = 100.0 * std::exp(-tEnd) * std::cos(std::sqrt(3.0) * tEnd);
    EXPECT_NEAR(w.states[1], kSetpoint + x, 1e-3) << tEnd;
  }
  EngineCase w;
  add_controlled_tank(w, 1001, 2, 0.0);
  w.tEnd = 20.0;
  w.call();
  EXPECT_NEAR(w.states[0], 25.0, 1e-4);
  EXPECT_NEAR(w.operations[8], kInflow, 1e-4);  // the pump matches the inflow
}

// Sampled every 0.25 h with the output held between samples, the volume falls along
// straight lines: 600, 575, 562.5, 556.25, 553.125; the sample due at the end of the
// call waits for the next one.
TEST(ControlFlowsheet, SampledControllerHoldsItsOutputBetweenSamples) {
  EngineCase w;
  add_controlled_tank(w, 1003, 1, 0.25);
  w.tEnd = 1.0;
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_NEAR(w.states[1], 553.125, 1e-6);
  EXPECT_NEAR(w.operations[8], 112.5, 1e-9);  // the pump rate chosen at 0.75 h
  EXPECT_DOUBLE_EQ(w.outputs[6], 1.0);        // next sampling time
  EXPECT_NEAR(w.outputs[0], 112.5, 1e-9);
}

// A controller naming a stream, a unit or a variable that the works do not have is
// refused at the start call, before anything is computed.
TEST(ControlFlowsheet, TargetsOutsideTheWorksAreRefused) {
  const struct {
    std::string what;
    std::vector<double> in, out;
  } cases[] = {
      {"measured stream beyond the table", {1, 9, 0, 1}, {2, 2, 0, 1}},
      {"measured unit beyond the table", {2, 7, 0, 1}, {2, 2, 0, 1}},
      {"manipulated unit 0", {2, 2, 0, 1}, {2, 0, 0, 1}},
      {"Kjeldahl nitrogen of a tank, which it does not serve", {2, 2, 0, 11}, {2, 2, 0, 1}},
      {"pH of a stream set", {2, 2, 0, 1}, {1, 1, 0, 3}},
      {"unknown kind", {6, 2, 0, 1}, {2, 2, 0, 1}},
      {"the time set", {2, 2, 0, 1}, {3, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EngineCase w;
    add_controlled_tank(w, 1001, 2, 0.0);
    for (int k = 0; k < 4; ++k) {
      w.parameters[k] = c.in[k];
      w.parameters[4 + k] = c.out[k];
    }
    const std::vector<double> states = w.states;
    w.call();
    EXPECT_EQ(w.status(), 3) << c.what;
    EXPECT_EQ(w.states, states) << c.what;
  }
  EngineCase w;
  add_controlled_tank(w, 1003, 2, 0.0);  // a sampled controller without an interval
  w.call();
  EXPECT_EQ(w.status(), 3);
}

// A second-order transfer function following a held feed of 100 m3/h, critically damped
// (damping 2): x = K u (1 - (1 + t/tau) e^(-t/tau)); its reading is what a controller
// measuring the unit sees.
TEST(ControlFlowsheet, TransferFunctionFollowsAMeasuredStream) {
  const double K = 0.5, tau = 0.25;
  for (double tEnd : {0.25, 1.0}) {
    EngineCase w;
    w.add_streams(1);
    add_feed(w);
    w.add_unit(1902, {}, {}, {K, tau, 2.0, 1, 1, 0, 1}, {}, {0.0, 0.0}, {});
    w.tEnd = tEnd;
    w.rc(1) = 1e-9;
    w.rc(2) = 1e-9;
    w.call();
    ASSERT_EQ(w.status(), -2);
    const double x = K * kInflow * (1.0 - (1.0 + tEnd / tau) * std::exp(-tEnd / tau));
    EXPECT_NEAR(w.states[1], x, 1e-5) << tEnd;
  }
  EngineCase w;
  w.add_streams(1);
  w.add_unit(1902, {}, {}, {K, tau, 2.0, 1, 2, 0, 1}, {}, {0.0, 0.0}, {});  // no stream 2
  w.call();
  EXPECT_EQ(w.status(), 3);
}

}  // namespace

namespace {

// A parameter setter (5401) is a signal unit ahead of the others: the start call
// accepts it and the engine computes nothing for it, so the controlled tank runs as
// without it; a setter whose 150 operation values do not fit is refused.
TEST(ControlFlowsheet, AParameterSetterIsASignalUnitWithNothingToCompute) {
  EngineCase alone;
  add_controlled_tank(alone, 1001, 2, 0.0);
  alone.tEnd = 3.0;
  alone.call();
  ASSERT_EQ(alone.status(), -2);

  EngineCase w;
  add_controlled_tank(w, 1001, 2, 0.0);
  const std::size_t first = w.operations.size();
  std::vector<double> slots(150, 0.0);
  slots[0] = 4;  // the row the setter applied last
  w.add_unit(5401, {}, {}, {}, slots, {}, {0, 0, 0});
  w.tEnd = 3.0;
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_EQ(w.states, alone.states);
  EXPECT_EQ(w.operations[first], 4) << "its slots are the front end's";

  EngineCase shortSlice;
  add_controlled_tank(shortSlice, 1001, 2, 0.0);
  shortSlice.add_unit(5401, {}, {}, {}, std::vector<double>(10, 0.0), {}, {0, 0, 0});
  shortSlice.call();
  EXPECT_EQ(shortSlice.status(), 3);
}

}  // namespace

namespace {

// A PID controller measuring a cycling sand filter (4302) reads its present removal,
// max(Best e^(-Foul (t - T0)), Worst), whatever the code, and sets the filter's feed: the
// pump of a balancing tank ahead of it. Proportional, with Sign -1: u = K (e - SP), so
// the pump at the end shows the removal the controller read there. The cycle (24 h) is
// longer than the run: no backwash.
TEST(ControlFlowsheet, APidControllerMeasuresASandFiltersRemoval) {
  const double best = 0.9, worst = 0.2, foul = 0.1, K = 100.0, SP = 0.1;
  for (double tEnd : {1.0, 4.0, 20.0}) {
    SCOPED_TRACE(tEnd);
    EngineCase w;
    w.add_streams(5);
    add_feed(w);
    std::vector<double> x = {0, -1.0, 0, 0, 0, 0, 0, 0};
    w.add_unit(1001, {}, {}, pid_parameters(1, {2, 3, 0, 7}, {2, 2, 0, 1}),
               {K, 0.5, 0.0, SP, 0, 0, 0, 0}, {0.0}, x);
    std::vector<double> tank(26, 0.0);
    tank[0] = 600.0;
    w.add_unit(21, {1}, {2}, {1.0, 1e6, 1.0}, {0.0}, tank, {0.0});
    w.add_unit(4302, {2}, {3, 4, 5}, {1.0, 1.0, 1.0}, {best, worst, foul, 24.0, 100.0, 1.0, 0.0},
               std::vector<double>(44, 0.0), {0.0});
    w.rc(1) = 1e-9;
    w.rc(2) = 1e-9;
    w.tEnd = tEnd;
    w.call();
    ASSERT_EQ(w.status(), -2) << "a measured sand filter is a served target";
    const double e = std::max(best * std::exp(-foul * tEnd), worst);
    EXPECT_NEAR(w.operations[8], K * (e - SP), 1e-6);
    EXPECT_NEAR(w.stream_value(3, 1), K * (e - SP), 1e-6) << "the filtrate is the feed set";
    EXPECT_EQ(w.operations[3], SP);
  }
}

}  // namespace
