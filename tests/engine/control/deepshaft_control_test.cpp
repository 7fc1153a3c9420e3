// The deep shafts' control routines: where each code reads a stage, the air
// flows set and read back, and the targets the start call refuses.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "control/control_families.h"
#include "control/deepshaft_control.h"
#include "control_works.h"

namespace velda::engine::testing {
namespace {

// A shaft of 3 + 2 + 4 stages with a degasser of 1 + 1 stages (11 stages with
// its depth, 9 without); states 1, 2, 3, ...; compressor power 77 in X(2);
// operations 1001, ...
struct Shaft {
  ControlWorks w;
  int32_t q = 0;
  FlowsheetBlock fb;
  explicit Shaft(int32_t code, double degasserDepth = 5.0) {
    std::vector<double> P1(18, 0.0), P2(13), Y(1 + 11 * 22), X(200, 0.0);
    P1[0] = 50;
    P1[1] = P1[2] = 1;  // c1, c5
    P1[3] = 3;          // c2
    P1[4] = 2;          // c3
    P1[5] = 4;          // c4
    P1[12] = degasserDepth;
    std::iota(P2.begin(), P2.end(), 1001.0);
    std::iota(Y.begin(), Y.end(), 1.0);
    X[1] = 77.0;
    q = w.add_unit(code, P1, P2, Y, X);
  }
  ControlArrays arrays() {
    fb = w.block();
    return ControlArrays{fb, w.Y.data(), 1.42, 1.48};
  }
  ControlTarget at(int stage, int code) const { return {2, q, stage, code}; }
};

TEST(DeepShaftControl, EachCodeReadsItsStageBlock) {
  // States 1, 2, 3, ...: position k holds k. Stage s of W values per stage
  // starts at position W (s - 1) + 2; the temperature (position 1) is never a
  // stage value.
  std::vector<double> y(1 + 22 * 3);
  std::iota(y.begin(), y.end(), 1.0);
  std::vector<double> x = {0.0, 77.0};
  const CheckedSlice Y(y.data(), static_cast<int32_t>(y.size()), 1);
  const CheckedSlice X(x.data(), 2, 1);
  const auto p = [](int W, int stage, int k) { return double(W * (stage - 1) + 1 + k); };
  struct Case {
    int W, stage, code;
    double expected;
  } cases[] = {
      // Own model (11): soluble BOD s1, total BOD s1 + s11, dissolved oxygen
      // s4.
      {11, 1, 1, 2.0},
      {11, 1, 2, 2.0 + 12.0},
      {11, 1, 7, 5.0},
      {11, 2, 3, p(11, 2, 10)},
      // ASM1 (13): stage 1 from position 2, stage 3 from positions 28 to 40.
      {13, 1, 1, 3.0},
      {13, 3, 1, 29.0},
      {13, 3, 7, 34.0},
      {13, 3, 3, (32.0 + 33.0) / 1.48 + (30.0 + 31.0) / 1.42},
      {13, 3, 12, 28.0 + 29.0 + 30.0 + 31.0},
      {13, 3, 13, 36.0 + 37.0 + 38.0},
      // ASM2 (22): soluble BOD b2 + b3, oxygen b1, heterotrophs and PAO,
      // Kjeldahl nitrogen.
      {22, 1, 1, 3.0 + 4.0},
      {22, 1, 7, 2.0},
      {22, 2, 9, p(22, 2, 10) + p(22, 2, 11)},
      {22, 2, 13, p(22, 2, 4) + p(22, 2, 19) + p(22, 2, 20) + p(22, 2, 21) + p(22, 2, 22)},
      // Code 10, the compressor power, whatever the stage.
      {11, 1, 10, 77.0},
      {13, 3, 10, 77.0},
      {22, 2, 10, 77.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(CONTDEEP(c.code, c.W, Y, X, c.stage, 1.42, 1.48), c.expected)
        << c.W << " stage " << c.stage << " code " << c.code;
  }
}

TEST(DeepShaftControl, TheRiserAirSetIsTheRiserAirReadBack) {
  Shaft s(2710);
  SETVALUE(s.at(1, 2), s.arrays(), 42.0);
  EXPECT_EQ(GETCONTROLVALUE(s.at(1, 2), s.arrays()), 42.0);
  EXPECT_EQ(s.w.U[4], 42.0);
  EXPECT_EQ(s.w.U[3], 1004.0);  // the downcomer air is left alone
  SETVALUE(s.at(7, 1), s.arrays(), 9.0);
  EXPECT_EQ(GETCONTROLVALUE(s.at(3, 1), s.arrays()), 9.0);
  EXPECT_EQ(s.w.U[4], 42.0);
  // Through the layer a measurement reads the pass's states with the run's
  // factors.
  EXPECT_EQ(GETVALUE(0.0, s.at(3, 7), s.arrays()), double(13 * 2 + 1 + 7));
}

TEST(DeepShaftControl, TheStartCallRefusesTargetsNoRoutineServes) {
  struct Case {
    const char* what;
    int32_t model;
    double degasserDepth;
    bool measured;
    int stage, code;
    TargetRefusal refusal;
  } cases[] = {
      {"an ASM1 shaft's last stage", 2710, 5.0, true, 11, 13, TargetRefusal::None},
      {"an own-model shaft's air", 2703, 5.0, false, 0, 2, TargetRefusal::None},
      {"an ASM2 shaft's Kjeldahl nitrogen", 2720, 5.0, true, 1, 13, TargetRefusal::None},
      {"code 14", 2710, 5.0, true, 1, 14, TargetRefusal::CodeNotServed},
      {"code 0", 2710, 5.0, true, 1, 0, TargetRefusal::CodeNotServed},
      {"COD on the own model", 2703, 5.0, true, 1, 11, TargetRefusal::CodeNotServed},
      {"manipulated code 3", 2710, 5.0, false, 1, 3, TargetRefusal::CodeNotServed},
      {"a stage beyond the shaft", 2710, 5.0, true, 12, 1, TargetRefusal::StageOutOfRange},
      {"stage 0", 2710, 5.0, true, 0, 7, TargetRefusal::StageOutOfRange},
      {"degasser stages without a degasser depth", 2710, 0.0, true, 10, 7,
       TargetRefusal::StageOutOfRange},
      {"an ASM3 shaft", 2730, 5.0, true, 1, 7, TargetRefusal::NoControlRoutine},
      {"an ASM3 shaft's air", 2730, 5.0, false, 1, 1, TargetRefusal::NoControlRoutine},
      {"a variant-A shaft", 2721, 5.0, true, 1, 7, TargetRefusal::NoControlRoutine},
      {"a variant-D shaft's air", 2724, 5.0, false, 1, 1, TargetRefusal::NoControlRoutine},
  };
  for (const Case& c : cases) {
    Shaft s(c.model, c.degasserDepth);
    const FlowsheetBlock fb = s.w.block();
    EXPECT_EQ(c.measured ? measured_target_refusal(fb, s.at(c.stage, c.code))
                         : manipulated_target_refusal(fb, s.at(c.stage, c.code)),
              c.refusal)
        << c.what;
  }
}

}  // namespace
}  // namespace velda::engine::testing
