// A controller acting on a cyclic activated-sludge tank through the engine call: it
// measures the solids of the tank's last stage and sets its wastage flow, which the tank
// draws in the waste window of each cycle, over several cycles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../models/idea/idea_unit.h"
#include "control/batch_control.h"
#include "engine_fixture.h"

namespace {

constexpr int kN = 4, kM = 2, kV = 5, kStride = 12;
enum Stream : int32_t { kInfluent = 1, kDecant, kWaste, kBypass };

// Unit 1: a proportional controller, u = 0.05 y between 0 and 1e6, of y the solids of the
// top layer of stage 4 (which the settle clears); unit 2: an
// own-model cyclic tank of two mixed and two layered stages, a 4 h cycle that wastes from
// 3.1 h to 3.15 h from the bottom of stage 4.
struct ControlledCass {
  EngineCase ec;
  // The controller's measured and manipulated targets: kind, unit, stage, code.
  std::vector<double> in = {2, 2, kN, 5}, out = {2, 2, kN, 9};
  int operationsStart = 0, parametersStart = 0, outputsStart = 0;  // the tank's, 0-based
  explicit ControlledCass(std::vector<double> measured = {}, std::vector<double> manipulated = {}) {
    if (!measured.empty()) in = measured;
    if (!manipulated.empty()) out = manipulated;
    ec.add_streams(4);
    ec.add_feed(kInfluent, 1, 150.0, 150.0);
    std::vector<double> controller = in;
    controller.insert(controller.end(), out.begin(), out.end());
    for (double v : {1.0, 1e6, 0.0, -1.0, 0.0, 0.0, -1e9, 1e9, 0.0, 0.0, 0.0})
      controller.push_back(v);
    ec.add_unit(1001, {}, {}, controller, {0.05, 1.0, 0.0, 0.0, 0, 0, 0, 0}, {0.0},
                {0, -1.0, 0, 0, 0, 0, 0, 0});
    std::vector<double> P = {kN,  kM,   kV,  100.0,  1000.0, 500.0, 0.0,   0.0,
                             0.5, 10.0, 6.0, 0.0004, 0.003,  0.002, 3000.0};
    // The own model's kinetics.
    for (double k : std::initializer_list<double>{
             0.25,  0.07, 0.03, 0.1,  15,     20,  0.1,    1,   0.5,   10,
             0.66,  0.12, 0.5,  1.1,  0.0001, 0.5, 0.0001, 0.5, 0.005, 0.07,
             0.005, 0.07, 4e-6, 0.05, 0.07,   0.1, 0.1,    0.5, 0.36,  0.08})
      P.push_back(k);
    for (double f : {0.1, 0.15, 0.35, 0.4}) P.push_back(f);
    std::vector<double> U(28 + 9 * kN, 0.0);
    const auto u = [&](int k) -> double& { return U[k - 1]; };
    u(1) = 4.0, u(3) = 0.4, u(5) = 0.2, u(6) = 0.2, u(7) = 0.4;
    u(8) = 2.0, u(9) = 3.0, u(10) = 3.0, u(11) = 3.1, u(12) = 3.1, u(13) = 3.15;
    u(15) = 4, u(17) = 100.0, u(18) = 100.0, u(19) = -1.0;
    for (int k = 1; k <= kN; ++k) {
      u(20 + k) = 1;             // fixed KLa
      u(20 + kN + k) = 10.0;     // MaxKLa
      u(20 + 3 * kN + k) = 5.0;  // Gain
      u(20 + 8 * kN + k) = 4.0;  // AerobicKLa
    }
    u(21 + 9 * kN) = 50.0, u(23 + 9 * kN) = 20.0;
    operationsStart = static_cast<int>(ec.operations.size());
    parametersStart = static_cast<int>(ec.parameters.size());
    outputsStart = static_cast<int>(ec.outputs.size());
    std::vector<double> Y(2 + (kM + (kN - kM) * kV) * kStride, 0.0);
    Y[0] = 1060.0, Y[1] = 15.0;
    for (int b = 0; b < kM + (kN - kM) * kV; ++b) {
      for (int c = 0; c < 11; ++c) Y[2 + b * kStride + c] = c == 9 ? 2500.0 + 100.0 * b : 10.0;
    }
    ec.add_unit(2001, {kInfluent}, {kDecant, kWaste, kBypass}, P, U, Y,
                std::vector<double>(3 + 3 * kN, 0.0));
    ec.default_order();
    ec.method() = 34;
    ec.rc(1) = ec.rc(2) = 1e-8;
    ec.rc(7) = 1.42, ec.rc(8) = 1.48;
  }
  double wastage_setting() const { return ec.operations[operationsStart + 18 - 1]; }
  // What the tank's read-back gives for code 9 on stage L.
  double read_back(int L) {
    using velda::engine::CheckedSlice;
    const auto slice = [](std::vector<double>& a, int start) {
      return CheckedSlice(a.data(), static_cast<int32_t>(a.size()), start + 1);
    };
    return velda::engine::GETCONTROLCASS(9, L, slice(ec.outputs, outputsStart),
                                         slice(ec.parameters, parametersStart),
                                         slice(ec.operations, operationsStart));
  }
  // The solids of stage 4's top layer, the block after ((4 - 1 - 2) 5 + 2) 12 + 2.
  double last_stage_solids() const {
    return ec.states[1 + ((kN - 1 - kM) * kV + kM) * kStride + 2 + 10 - 1];
  }
};

TEST(BatchControlFlowsheet, ControllerOnACyclicTankSetsItsWastageOverSeveralCycles) {
  ControlledCass w;
  double t = 0.0;
  double previous = -1.0;
  for (double end : {3.12, 4.0, 7.12, 8.0, 11.12, 12.0}) {
    w.ec.tStart = t;
    w.ec.tEnd = end;
    w.ec.call();
    for (size_t k = 0; k < w.ec.states.size(); ++k) ASSERT_TRUE(std::isfinite(w.ec.states[k])) << k;
    for (size_t k = 0; k < w.ec.outputs.size(); ++k)
      ASSERT_TRUE(std::isfinite(w.ec.outputs[k])) << k;
    ASSERT_EQ(std::abs(w.ec.status()), 2) << end;
    w.ec.status() = 2;
    t = end;
    const double written = w.wastage_setting();
    // The controller's output is what it wrote, from the end state's solids.
    EXPECT_NEAR(written, 0.05 * w.last_stage_solids(), 1e-9 * written) << end;
    EXPECT_EQ(w.ec.outputs[0], written) << end;
    // The read-back returns it.
    EXPECT_EQ(w.read_back(1), written);
    EXPECT_EQ(w.read_back(kN), written);
    // Inside the waste window the tank draws it.
    if (std::fmod(end, 4.0) > 3.1) {
      EXPECT_EQ(w.ec.stream_value(kWaste, 1), written) << end;
      EXPECT_GT(written, 0.0);
      EXPECT_NE(written, previous);
      previous = written;
    }
  }
}

TEST(BatchControlFlowsheet, StartChecksRefuseTargetsNoRoutineServes) {
  const struct {
    const char* what;
    std::vector<double> in, out;
  } cases[] = {
      {"a measured code beyond the own model's list", {2, 2, 1, 11}, {}},
      {"a stage beyond the reactor", {2, 2, kN + 1, 5}, {}},
      {"a metal dose on a tank without one", {}, {2, 2, 1, 10}},
      {"a stage beyond the reactor, manipulated", {}, {2, 2, kN + 1, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ControlledCass w(c.in, c.out);
    const std::vector<double> states = w.ec.states, outputs = w.ec.outputs, streams = w.ec.streams,
                              operations = w.ec.operations;
    w.ec.tEnd = 1.0;
    w.ec.call();
    EXPECT_EQ(w.ec.status(), 3);
    EXPECT_EQ(w.ec.states, states);
    EXPECT_EQ(w.ec.outputs, outputs);
    EXPECT_EQ(w.ec.streams, streams);
    EXPECT_EQ(w.ec.operations, operations);
  }
  // A "Fill KLa" of an intermittent-decant tank (code 7): its cycle table holds none. The
  // KLa of the same period (code 6) is accepted.
  for (double code : {7.0, 6.0}) {
    SCOPED_TRACE(code);
    EngineCase ec;
    ec.add_streams(4);
    ec.add_feed(kInfluent, 1, 100.0, 100.0);
    const std::vector<double> controller = {2, 2,  0, 1, 2,    2,   1, code, 1, 1e6,
                                            0, -1, 0, 0, -1e9, 1e9, 0, 0,    0};
    ec.add_unit(1001, {}, {}, controller, {0.0, 1.0, 0.0, 0.0, 0, 0, 0, 0}, {0.0},
                {0, -1.0, 0, 0, 0, 0, 0, 0});
    idea_test::IdeaUnit u(2051, 2, 1, 2);
    const std::vector<double> K = idea_test::own_kinetics();
    std::copy(K.begin(), K.end(), u.P.begin() + 22);
    u.set_all({10, 10, 10, 10, 10, 10, 10, 10, 10, 3000, 10});
    ec.add_unit(2051, {kInfluent}, {kDecant, kWaste, kBypass}, u.P, u.U, u.Y, u.X);
    ec.default_order();
    ec.method() = 34;
    ec.rc(1) = ec.rc(2) = 1e-6;
    ec.rc(7) = 1.42, ec.rc(8) = 1.48;
    const std::vector<double> operations = ec.operations;
    ec.tEnd = 0.1;
    ec.call();
    if (code == 7.0) {
      EXPECT_EQ(ec.status(), 3);
      EXPECT_EQ(ec.operations, operations);
    } else {
      EXPECT_EQ(std::abs(ec.status()), 2);
    }
  }
}

}  // namespace
