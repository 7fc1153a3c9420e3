// The settling tanks' control routines through the access layer: each measured value
// of a known state by model and layer, the sludge age per volume, the return sludge's
// sign convention and the start checks' refusals.

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "control/control_families.h"
#include "control/settler_control.h"
#include "control_works.h"

namespace velda::engine::testing {
namespace {

// A tank whose slices hold distinct values Y(k) = k, P2(k) = 1000 + k, with N layers
// counted in P1(layerSlot); inlet 1 is stream 1, outlet 3 stream 2.
struct Tank {
  ControlWorks w;
  int32_t q = 0;
  FlowsheetBlock fb;
  Tank(int32_t code, int N, int layerSlot = 3) {
    w.add_streams(2);
    std::vector<double> P1(15, 0.0), P2(10), Y(46 * N + 1);
    P1[layerSlot - 1] = N;
    std::iota(P2.begin(), P2.end(), 1001.0);
    std::iota(Y.begin(), Y.end(), 1.0);
    q = w.add_unit(code, P1, P2, Y, {}, 1);
    w.processes[11 * (q - 1) + 5] = 2;
  }
  ControlArrays arrays() {
    fb = w.block();
    return ControlArrays{fb, w.Y.data()};
  }
  ControlTarget at(int stage, int code) const { return {2, q, stage, code}; }
  double measure(int stage, int code) { return GETVALUE(0.0, at(stage, code), arrays()); }
  TargetRefusal measured(int stage, int code) {
    fb = w.block();
    return measured_target_refusal(fb, at(stage, code));
  }
  TargetRefusal manipulated(int stage, int code) {
    fb = w.block();
    return manipulated_target_refusal(fb, at(stage, code));
  }
};

TEST(SettlerControl, MeasuredValuesOfAKnownState) {
  const struct {
    int32_t model;
    int layer, code;
    double value;  // from Y(k) = k and the layer base (L - 1) W
  } cases[] = {
      {702, 2, 1, 12},
      {702, 2, 2, 12},  // 702's total BOD is its soluble BOD
      {702, 2, 3, 13 + 22},
      {702, 2, 4, 14},
      {702, 2, 5, 15},
      {702, 2, 6, 21},
      {703, 3, 2, 25 + 36},
      {703, 1, 3, 2 + 11},
      {703, 3, 6, 34},
      {706, 2, 1, 13},
      {706, 2, 2, 14 + 23},
      {706, 2, 3, 15},
      {706, 2, 4, 16},
      {706, 2, 5, 22},
      {710, 2, 1, 27},
      {710, 2, 2, 27 + 29},
      {710, 2, 3, 31 + 32},
      {710, 2, 4, 33},
      {710, 2, 5, 34},
      {710, 2, 6, 37},
      {710, 2, 7, 27 + 28},
      {710, 2, 8, 27 + 28 + 29 + 30},
      {710, 2, 9, 33 + 35 + 36},
      // The third version keeps 46 values a layer in the same order.
      {711, 2, 1, 48},
      {711, 2, 3, 52 + 53},
      {711, 3, 6, 104},
      {711, 1, 9, 8 + 10 + 11},
      // The industrial settler keeps 66 values a layer in the same order.
      {731, 2, 1, 68},
      {731, 2, 3, 72 + 73},
      {731, 2, 8, 68 + 69 + 70 + 71},
      {731, 1, 9, 8 + 10 + 11},
      // The benchmark settler keeps the generic settler's 25 values a layer.
      {712, 3, 3, 56 + 57},
      {712, 2, 9, 33 + 35 + 36},
      {712, 1, 8, 2 + 3 + 4 + 5},
  };
  for (const auto& c : cases) {
    Tank t(c.model, 3);
    EXPECT_DOUBLE_EQ(t.measure(c.layer, c.code), c.value)
        << c.model << " layer " << c.layer << " code " << c.code;
  }
  const struct {
    int32_t model;
    int stage, code;
    double value;
  } primary[] = {
      {201, 2, 1, 13},
      {201, 2, 2, 13 + 14 + 15},
      {201, 2, 3, 19 + 20 + 21 + 22},
      {201, 2, 4, 16},
      {201, 2, 5, 17},
      {201, 2, 6, 23},
      {202, 2, 1, 20},
      {202, 2, 2, 20 + 22 + 23},
      {202, 2, 3, 29 + 30 + 31 + 32},
      {202, 2, 4, 26},
      {202, 2, 5, 27},
      {202, 2, 6, 33},
      {202, 2, 7, 20 + 21},
      {202, 2, 8, 20 + 21 + 22 + 23 + 24 + 25},
      {202, 2, 9, 26 + 35 + 36 + 37},
  };
  for (const auto& c : primary) {
    Tank t(c.model, 3, 1);
    EXPECT_DOUBLE_EQ(t.measure(c.stage, c.code), c.value)
        << c.model << " stage " << c.stage << " code " << c.code;
  }
}

// Feed 2500 + 500 mg/l, wastage 5 m3/h at 6000 + 1500 mg/l: 3000 / (24 x 5 x 7500) d/m3,
// the same for every layer; no wastage flow, or wasted sludge without solids, 1e10.
TEST(SettlerControl, SludgeAgePerVolume) {
  for (int32_t model : {702, 703, 706, 710, 711, 731}) {
    Tank t(model, 3);
    const int code = model == 706 ? 6 : model <= 703 ? 7 : 10;
    t.w.stream(1, 9) = 2500.0;
    t.w.stream(1, 10) = 500.0;
    t.w.stream(2, 1) = 5.0;
    t.w.stream(2, 9) = 6000.0;
    t.w.stream(2, 10) = 1500.0;
    for (int layer : {1, 3})
      EXPECT_DOUBLE_EQ(t.measure(layer, code), 3000.0 / (24.0 * 5.0 * 7500.0)) << model;
    t.w.stream(2, 9) = t.w.stream(2, 10) = 0.0;
    EXPECT_EQ(t.measure(1, code), 1.0e10) << model;
    t.w.stream(2, 9) = 6000.0;
    t.w.stream(2, 1) = 0.0;
    EXPECT_EQ(t.measure(1, code), 1.0e10) << model;
  }
  Tank unwasted(710, 3);
  unwasted.w.processes[5] = 0;  // no waste outlet at all
  unwasted.w.stream(2, 1) = 5.0;
  unwasted.w.stream(2, 9) = 6000.0;
  EXPECT_EQ(unwasted.measure(1, 10), 1.0e10);
}

TEST(SettlerControl, TheIndustrialSettlerStoresAReturnFlowNegated) {
  Tank t(731, 3);
  SETVALUE(t.at(0, 1), t.arrays(), 50.0);
  EXPECT_EQ(t.w.U[0], -50.0);
  EXPECT_EQ(GETCONTROLVALUE(t.at(0, 1), t.arrays()), 50.0);
  EXPECT_EQ(GETCONTROLVALUE(t.at(0, 2), t.arrays()), -50.0);
}

TEST(SettlerControl, ReturnSludgeSignAndWastageSettings) {
  Tank t(710, 3);
  auto set = [&](int code, double v) { SETVALUE(t.at(0, code), t.arrays(), v); };
  auto get = [&](int code) { return GETCONTROLVALUE(t.at(0, code), t.arrays()); };
  set(1, 150.0);  // a return flow is stored negated: the tank now runs on a flow
  EXPECT_EQ(t.w.U[0], -150.0);
  EXPECT_EQ(get(1), 150.0);
  EXPECT_EQ(get(2), -150.0);
  set(2, 1.5);  // a ratio as it stands
  EXPECT_EQ(t.w.U[0], 1.5);
  EXPECT_EQ(get(1), -1.5);
  EXPECT_EQ(get(2), 1.5);
  for (int code = 3; code <= 6; ++code) {
    set(code, 10.0 * code);
    EXPECT_EQ(t.w.U[code - 2], 10.0 * code);
    EXPECT_EQ(get(code), 10.0 * code);
  }
  const std::vector<double> before = t.w.U;
  set(7, 99.0);
  set(0, 99.0);
  EXPECT_EQ(t.w.U, before);
}

TEST(SettlerControl, StartChecksRefuseWhatTheTanksDoNotServe) {
  using R = TargetRefusal;
  const struct {
    std::string what;
    int32_t model;
    int layerSlot;
    bool measured;
    int stage, code;
    R refusal;
  } cases[] = {
      {"layer 0", 710, 3, true, 0, 1, R::StageOutOfRange},
      {"layer below the bottom", 710, 3, true, 4, 1, R::StageOutOfRange},
      {"last layer", 710, 3, true, 3, 1, R::None},
      {"layers counted in P1(3), not P1(1)", 702, 1, true, 1, 1, R::StageOutOfRange},
      {"code beyond 710's ten", 710, 3, true, 1, 11, R::CodeNotServed},
      {"code beyond 706's six", 706, 3, true, 1, 7, R::CodeNotServed},
      {"code beyond 702's seven", 702, 3, true, 1, 8, R::CodeNotServed},
      {"code 0", 711, 3, true, 1, 0, R::CodeNotServed},
      {"MLSS set point", 711, 3, false, 0, 6, R::None},
      {"a seventh setting", 710, 3, false, 0, 7, R::CodeNotServed},
      {"primary tank stage beyond its count", 201, 1, true, 4, 1, R::StageOutOfRange},
      {"primary tank code beyond 201's six", 201, 1, true, 1, 7, R::CodeNotServed},
      {"Kjeldahl nitrogen of 202", 202, 1, true, 3, 9, R::None},
      {"a primary tank has nothing to set", 201, 1, false, 1, 1, R::NoControlRoutine},
      {"reactive settler", 713, 3, true, 1, 1, R::NoControlRoutine},
      {"four-layer settler", 701, 3, false, 0, 1, R::NoControlRoutine},
      {"industrial final settler's return flow", 731, 3, false, 0, 1, R::None},
      {"code 11 of the industrial settler", 731, 3, true, 1, 11, R::CodeNotServed},
      {"code 0 of the industrial settler", 731, 3, true, 1, 0, R::CodeNotServed},
      {"layer below the industrial settler's bottom", 731, 3, true, 4, 3, R::StageOutOfRange},
      {"sludge age of the industrial settler", 731, 3, true, 1, 10, R::None},
      {"cost-benchmark settler, bottom layer", 712, 3, true, 3, 3, R::None},
      {"cost-benchmark settler below its layers", 712, 3, true, 4, 3, R::StageOutOfRange},
      {"cost-benchmark settler's wastage flow", 712, 3, false, 0, 3, R::None},
      {"code beyond 712's ten", 712, 3, true, 1, 11, R::CodeNotServed},
  };
  for (const auto& c : cases) {
    Tank t(c.model, 3, c.layerSlot);
    EXPECT_EQ(c.measured ? t.measured(c.stage, c.code) : t.manipulated(c.stage, c.code), c.refusal)
        << c.what;
  }
  Tank t(710, 3);
  EXPECT_EQ(measured_target_refusal(t.w.block(), {2, 2, 1, 1}), R::OutsideWorks);
}

}  // namespace
}  // namespace velda::engine::testing
