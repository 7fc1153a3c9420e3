// A controller acting on a generic layered final settler through the engine call: the
// return sludge it sets as a flow or a ratio, and the wastage flow, split the feed as
// the settler's operation values say; a layer value it measures is the end state's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

constexpr double kFeed = 1000.0;
constexpr int kLayers = 3, kLayerValues = 25;

// A proportional controller (1001) measuring `in` and setting `out`, u = K (y - 0)
// with Sign -1, between 0 and 1e6.
std::vector<double> controller(std::vector<double> in, std::vector<double> out) {
  std::vector<double> p = in;
  p.insert(p.end(), out.begin(), out.end());
  const std::vector<double> rest = {1, 1e6, 0.0, -1.0, 0, 0, -1e9, 1e9, 0, 0, 0};
  p.insert(p.end(), rest.begin(), rest.end());
  return p;
}

// Streams: 1 feed, 2 effluent, 3 return sludge, 4 wastage. Unit 1 the controller,
// unit 2 the settler (its operations from element 9 on).
struct ControlledSettler {
  EngineCase w;
  ControlledSettler(std::vector<double> in, std::vector<double> out, double gain, int wastage,
                    double returnSetting) {
    w.add_streams(4);
    w.add_feed(1, 2, kFeed, kFeed);
    w.add_unit(1001, {}, {}, controller(in, out), {gain, 1.0, 0.0, 0.0, 0, 0, 0, 0}, {0.0},
               {0, -1.0, 0, 0, 0, 0, 0, 0});
    std::vector<double> y(kLayerValues * kLayers + 1, 0.0);
    for (int i = 0; i < kLayers; ++i) y[kLayerValues * i + 7] = 20.0 + i;  // ammonia by layer
    w.add_unit(710, {1}, {2, 3, 4},
               {1500.0, 6000.0, kLayers, 2, 0, 0, 0, 0, 0, 0, double(wastage), 0.0, 0.0, 1.0, 1.0},
               {returnSetting, 0.0, 24.0, 24.0, 0.0, 0.0}, y, {});
    w.rc(1) = 1e-9;
    w.rc(2) = 1e-9;
    w.tEnd = 0.5;
  }
  double settler_operation(int k) const { return w.operations[8 + k - 1]; }
};

TEST(SettlerControlFlowsheet, ReturnSludgeAndWastageSetByAController) {
  const struct {
    std::string what;
    double gain;
    int code, wastage;
    double stored, returnFlow, wasteFlow;
  } cases[] = {
      // 0.4 x the feed as a return flow: stored negated, the tank on flow operation.
      {"return sludge flow", 0.4, 1, 0, -400.0, 400.0, 0.0},
      // 0.003 x the feed as a ratio of 3: three quarters of the feed return.
      {"return sludge ratio", 0.003, 2, 0, 3.0, 750.0, 0.0},
      // A fixed waste flow of 0.02 x the feed beside a return ratio of 1.
      {"wastage flow", 0.02, 3, 1, 20.0, 500.0, 20.0},
  };
  for (const auto& c : cases) {
    ControlledSettler s({1, 1, 0, 1}, {2, 2, 0, double(c.code)}, c.gain, c.wastage, 1.0);
    s.w.call();
    ASSERT_EQ(s.w.status(), -2) << c.what;
    const int element = c.code <= 2 ? 1 : 2;
    EXPECT_NEAR(s.settler_operation(element), c.stored, 1e-9) << c.what;
    EXPECT_NEAR(s.w.stream_value(3, 1), c.returnFlow, 1e-6) << c.what;
    EXPECT_NEAR(s.w.stream_value(4, 1), c.wasteFlow, 1e-6) << c.what;
    EXPECT_NEAR(s.w.stream_value(2, 1), kFeed - c.returnFlow - c.wasteFlow, 1e-6) << c.what;
  }
}

// The controller reads layer 2's ammonia (code 4) and writes it as the return flow: at
// the end of the call its output, the return flow and the end state agree.
TEST(SettlerControlFlowsheet, MeasuredLayerValueIsTheEndStates) {
  ControlledSettler s({2, 2, 2, 4}, {2, 2, 0, 1}, 1.0, 0, 1.0);
  s.w.call();
  ASSERT_EQ(s.w.status(), -2);
  const double ammonia = s.w.states[1 + kLayerValues + 7];
  EXPECT_GT(ammonia, 0.0);
  EXPECT_NEAR(s.w.outputs[0], ammonia, 1e-9);
  EXPECT_NEAR(s.w.stream_value(3, 1), ammonia, 1e-9);
}

// Layers outside 1..N, codes the settler does not serve and a settler that is not built
// are refused at the start call with the states untouched.
TEST(SettlerControlFlowsheet, BadTargetsAreRefusedAtTheStart) {
  const struct {
    std::string what;
    std::vector<double> in, out;
  } cases[] = {
      {"layer 0", {2, 2, 0, 4}, {2, 2, 0, 1}},
      {"layer below the bottom", {2, 2, kLayers + 1, 4}, {2, 2, 0, 1}},
      {"an eleventh quantity", {2, 2, 1, 11}, {2, 2, 0, 1}},
      {"a seventh setting", {1, 1, 0, 1}, {2, 2, 0, 7}},
      {"the settler as unit 3", {1, 1, 0, 1}, {2, 3, 0, 1}},
  };
  for (const auto& c : cases) {
    ControlledSettler s(c.in, c.out, 1.0, 0, 1.0);
    const std::vector<double> states = s.w.states, operations = s.w.operations;
    s.w.call();
    EXPECT_EQ(s.w.status(), 3) << c.what;
    EXPECT_EQ(s.w.states, states) << c.what;
    EXPECT_EQ(s.w.operations, operations) << c.what;
    // The run's diagnostics say which target was refused.
    int32_t length = 0;
    EngineMessages(nullptr, &length);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    EngineMessages(text.data(), &length);
    EXPECT_NE(text.find("Control target refused"), std::string::npos) << c.what;
  }
  // A quantity the settler does not serve: the quantity, the unit and its model code.
  ControlledSettler s({2, 2, 1, 11}, {2, 2, 0, 1}, 1.0, 0, 1.0);
  s.w.call();
  char text[400];
  int32_t length = sizeof text;
  EngineMessages(text, &length);
  // Its own line first; the start check's line of the unit it refuses follows.
  EXPECT_EQ(
      std::string(text).rfind(
          "Control target refused: Measured quantity 11 of unit 2 (model code 710), stage 1: the "
          "model does not serve this quantity\nRefused: unit 1 of the ProcessTable (model code "
          "1001)",
          0),
      0u)
      << text;
}

}  // namespace
