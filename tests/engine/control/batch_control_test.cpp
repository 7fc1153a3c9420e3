// The control routines of the batch reactors through the access layer: which block each
// stage is read from, the lists' formulas on known states, the actuation and read-back
// of every family, and the start checks of their targets.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "control/batch_control.h"
#include "control/control_families.h"
#include "control_works.h"

namespace velda::engine::testing {
namespace {

// A batch reactor with Y(k) = k, X(k) = 500 + k and P2(k) = 1000 + k. P1: N stages (or
// layers), M mixed stages, V layers of each later stage.
struct Reactor {
  ControlWorks w;
  int32_t q = 0;
  FlowsheetBlock fb;
  Reactor(int32_t code, int N, int M, int V, int operations = 800) {
    std::vector<double> P1(10, 0.0), P2(operations), Y(2000), X(60);
    P1[0] = N, P1[1] = M, P1[2] = V;
    std::iota(P2.begin(), P2.end(), 1001.0);
    std::iota(Y.begin(), Y.end(), 1.0);
    std::iota(X.begin(), X.end(), 501.0);
    q = w.add_unit(code, P1, P2, Y, X);
  }
  ControlArrays arrays(double bv = 1.0, double bb = 1.0) {
    fb = w.block();
    return ControlArrays{fb, w.Y.data(), bv, bb};
  }
  ControlTarget at(int stage, int code) const { return {2, q, stage, code}; }
  double measure(int stage, int code) { return GETVALUE(0.0, at(stage, code), arrays()); }
  // Block value k of the block that starts after b.
  void set_block(int b, std::vector<std::pair<int, double>> values) {
    for (auto [k, v] : values) w.Y[b + k - 1] = v;
  }
};

TEST(BatchControl, EachStageIsReadFromItsBlock) {
  // A cyclic reactor of W 12 (own model), M 2, V 5: the blocks after b = 14, 26 and 86;
  // "Soluble BOD" is the block's first value, Y(b + 1).
  Reactor cass(2001, 4, 2, 5);
  EXPECT_EQ(cass.measure(2, 3), 15.0);
  EXPECT_EQ(cass.measure(3, 3), 27.0);
  EXPECT_EQ(cass.measure(4, 3), 87.0);
  // Codes 1 and 2 are the tank's volume and temperature, whatever the stage.
  EXPECT_EQ(cass.measure(4, 1), 1.0);
  EXPECT_EQ(cass.measure(1, 2), 2.0);
  // Layer L of a sequencing batch reactor on ASM1, its 13 components, six values carried and
  // the controller's integral, W 20, after b = (L - 1) 20 + 2: "Ammonia" s(9).
  Reactor sbr(1702, 5, 0, 0);
  EXPECT_EQ(sbr.measure(3, 8), 2 * 20 + 2 + 9);
  // On ASM3 a layer carries the six after its 14 components and before the controller's
  // integral, W 21: "Ammonia" s(4) of layer 3 after b = 2 * 21 + 2.
  Reactor sbrAsm3(1720, 5, 0, 0);
  EXPECT_EQ(sbrAsm3.measure(3, 8), 2 * 21 + 2 + 4);
  // The cyclic and intermittent-decant tanks' blocks carry the same six: on ASM1 W 20 and,
  // with eight integrals, W 27; on ASM3 W 21 and W 28. M 1, V 2: stage 2's top layer after
  // b = W + 2.
  Reactor cassAsm1(2002, 3, 1, 2), ideaAsm1(2052, 3, 1, 2);
  EXPECT_EQ(cassAsm1.measure(2, 8), 20 + 2 + 9);
  EXPECT_EQ(ideaAsm1.measure(2, 8), 27 + 2 + 9);
  Reactor cassAsm3(2020, 3, 1, 2), ideaAsm3(2070, 3, 1, 2);
  EXPECT_EQ(cassAsm3.measure(2, 8), 21 + 2 + 4);
  EXPECT_EQ(ideaAsm3.measure(2, 8), 28 + 2 + 4);
  // The intermittent-decant tank: W 30 on ASM2, M 1, V 3; stage 2 is read at its top layer
  // after b = 1 * 30 + 2, its KLa at X(L + 8). ASM2 "Total COD" s(2)+s(3)+s(7)+s(8)+s(9).
  Reactor idea(2053, 3, 1, 3);
  EXPECT_EQ(idea.measure(2, 6), 5 * 32.0 + 2 + 3 + 7 + 8 + 9);
  EXPECT_EQ(idea.measure(3, 15), 500.0 + 3 + 8);
  // The cyclic tank's KLa at X(L + 3), the batch reactor's at X(1).
  EXPECT_EQ(cass.measure(2, 10), 505.0);
  EXPECT_EQ(sbr.measure(4, 15), 501.0);
}

TEST(BatchControl, ListFormulasOnKnownBlocks) {
  // The ASM3 "Total BCOD": s(2) 30, s(3) 50, s(9) 100 give 150 (stage 1 of a cyclic tank).
  Reactor asm3(2020, 2, 2, 1);
  asm3.set_block(2, {{2, 30.0}, {3, 50.0}, {9, 100.0}});
  EXPECT_EQ(asm3.measure(1, 5), 150.0);
  // The ASM1 "Solids": s(3) 40, s(4) 60, s(5) 120, s(6) 30 with BODvs 2 and BODbio 1.5.
  Reactor asm1(1702, 2, 0, 0);
  asm1.set_block(2, {{3, 40.0}, {4, 60.0}, {5, 120.0}, {6, 30.0}});
  EXPECT_DOUBLE_EQ(GETVALUE(0.0, asm1.at(1, 7), asm1.arrays(2.0, 1.5)), 150.0);
  // "TKN": the organic nitrogen of the 22-component models, ammonia alone with 17.
  Reactor full(2054, 1, 1, 0), shortList(2057, 1, 1, 0);
  EXPECT_EQ(full.measure(1, 12), 6.0 + 21 + 22 + 23 + 24);
  EXPECT_EQ(shortList.measure(1, 12), 6.0);
  EXPECT_EQ(shortList.measure(1, 7), 17.0);  // solids s(15)
  EXPECT_EQ(shortList.measure(1, 15), 509.0);
}

TEST(BatchControl, ActuationAndReadBack) {
  // SETSBR code 1 and GETCONTROLSBR code 2 share P2(14).
  Reactor sbr(1703, 4, 0, 0);
  SETVALUE(sbr.at(1, 1), sbr.arrays(), 3.5);
  EXPECT_EQ(sbr.w.U[13], 3.5);
  EXPECT_EQ(GETCONTROLVALUE(sbr.at(1, 2), sbr.arrays()), 3.5);
  // The KLa (code 6) sets the react phase's law to a fixed KLa of the value: method 1 at
  // P2(9), read as min(P2(10), P2(10)). The present KLa stays the tank's to write. Until
  // then the read-back is the present KLa; a negative value sets 0.
  EXPECT_EQ(GETCONTROLVALUE(sbr.at(1, 6), sbr.arrays()), 501.0);
  std::vector<double> U = sbr.w.U;
  const std::vector<double> X = sbr.w.X;
  SETVALUE(sbr.at(1, 6), sbr.arrays(), 7.0);
  U[8] = 1.0, U[9] = 7.0;
  EXPECT_EQ(sbr.w.U, U);
  EXPECT_EQ(sbr.w.X, X);
  EXPECT_EQ(GETCONTROLVALUE(sbr.at(1, 6), sbr.arrays()), 7.0);
  SETVALUE(sbr.at(1, 6), sbr.arrays(), -3.0);
  EXPECT_EQ(sbr.w.U[9], 0.0);
  EXPECT_EQ(GETCONTROLVALUE(sbr.at(1, 6), sbr.arrays()), 0.0);
  SETVALUE(sbr.at(1, 14), sbr.arrays(), 0.25);  // metal flowrate
  EXPECT_EQ(sbr.w.U[25], 0.25);
  // SETCASS code 9 writes P2(18) whatever the stage; code 4 and code 1 share a stage's
  // first switching level P2(5N + 20 + L).
  Reactor cass(2003, 3, 1, 2);
  for (int stage : {1, 3}) {
    SETVALUE(cass.at(stage, 9), cass.arrays(), 40.0 + stage);
    EXPECT_EQ(cass.w.U[17], 40.0 + stage);
  }
  SETVALUE(cass.at(2, 4), cass.arrays(), 2.5);
  EXPECT_EQ(cass.w.U[5 * 3 + 20 + 2 - 1], 2.5);
  EXPECT_EQ(GETCONTROLVALUE(cass.at(2, 1), cass.arrays()), 2.5);
  SETVALUE(cass.at(1, 11), cass.arrays(), 0.5);
  EXPECT_EQ(cass.w.U[9 * 3 + 25 - 1], 0.5);
  // A stage's KLa (code 6) sets that stage's controller to a fixed KLa: its method
  // P2(20 + L) 1, its maximum P2(N + 20 + L) and gain P2(3N + 20 + L) the value.
  U = cass.w.U;
  SETVALUE(cass.at(2, 6), cass.arrays(), 6.5);
  U[20 + 2 - 1] = 1.0, U[3 + 20 + 2 - 1] = 6.5, U[3 * 3 + 20 + 2 - 1] = 6.5;
  EXPECT_EQ(cass.w.U, U);
  EXPECT_EQ(GETCONTROLVALUE(cass.at(2, 6), cass.arrays()), 6.5);
  EXPECT_EQ(GETCONTROLVALUE(cass.at(3, 6), cass.arrays()), 500.0 + 3 + 3);  // still its own
  // SETIDEA then GETCONTROLIDEA for every code the list offers, each on its own element:
  // NZ 3, NP 2 rows, so period h starts after 25 + 36 + 21 (h - 1). A period's KLa sets
  // the stage's law in that period to a fixed KLa: method 1, the maximum and the gain.
  for (int code = 1; code <= 59; ++code) {
    if (code <= 56 && code % 7 == 0) continue;  // "Fill KLa": no element
    SCOPED_TRACE(code);
    Reactor idea(2057, 3, 1, 2, 318 + 56 * 3);
    idea.w.U[6] = 2.0;  // NP
    const std::vector<double> U0 = idea.w.U, X0 = idea.w.X;
    const int stage = 2;
    const bool kla = code <= 56 && (code - 1) % 7 + 1 == 6;
    const double value = kla ? 5.0 : -5.0;
    SETVALUE(idea.at(stage, code), idea.arrays(), value);
    EXPECT_EQ(GETCONTROLVALUE(idea.at(stage, code), idea.arrays()), value);
    std::vector<double> U1 = U0;
    if (code <= 56) {
      const int h = (code - 1) / 7 + 1, j = (code - 1) % 7 + 1;
      const int period = 25 + 36 + 21 * (h - 1);
      if (kla) {
        U1[period + stage - 1] = 1.0;
        U1[period + 3 + stage - 1] = U1[period + 5 * 3 + stage - 1] = 5.0;
      } else {
        U1[period + (j == 3 || j == 5 ? 4 : 3) * 3 + stage - 1] = -5.0;
      }
    } else {
      U1[(code == 57 ? 1 : 26 + 36 + 56 * 3 + (code - 58)) - 1] = -5.0;
    }
    EXPECT_EQ(idea.w.U, U1);
    EXPECT_EQ(idea.w.X, X0);
  }
}

TEST(BatchControl, StartChecksRefuseWhatNoRoutineServes) {
  using R = TargetRefusal;
  const struct {
    const char* what;
    int32_t model;
    bool measured;
    int stage, code;
    R refusal;
  } cases[] = {
      {"a sound measurement", 2053, true, 3, 7, R::None},
      {"a sound wastage flow, stage not read", 2053, false, 0, 57, R::None},
      {"a 'Fill KLa' target", 2053, false, 1, 14, R::CodeNotServed},
      {"a measured code beyond the ASM3 list", 2070, true, 1, 14, R::CodeNotServed},
      {"a measured code beyond the own list", 1701, true, 1, 11, R::CodeNotServed},
      {"a stage beyond the reactor", 2003, true, 4, 7, R::StageOutOfRange},
      {"a layer beyond the batch reactor", 1703, true, 4, 7, R::StageOutOfRange},
      {"a stage beyond the reactor, set", 2056, false, 4, 1, R::StageOutOfRange},
      {"a KLa of a stage beyond the reactor", 2003, false, 4, 6, R::StageOutOfRange},
      {"a stage's KLa", 2003, false, 3, 6, R::None},
      {"the batch tank's KLa, stage not read", 1702, false, 0, 6, R::None},
      {"metal on a model without a dose", 2002, false, 1, 10, R::CodeNotServed},
      {"metal on a dosing model", 1706, false, 0, 14, R::None},
      {"the volume of any stage", 2020, true, 0, 1, R::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reactor r(c.model, 3, 1, 2, 318 + 56 * 3);
    const FlowsheetBlock fb = r.w.block();
    const R got = c.measured ? measured_target_refusal(fb, r.at(c.stage, c.code))
                             : manipulated_target_refusal(fb, r.at(c.stage, c.code));
    EXPECT_EQ(got, c.refusal);
  }
}

}  // namespace
}  // namespace velda::engine::testing
