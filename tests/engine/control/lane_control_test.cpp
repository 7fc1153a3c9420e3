#include <gtest/gtest.h>

#include <numeric>

#include "control/lane_control.h"
#include "control_works.h"

namespace velda::engine::testing {
namespace {

// A lane whose slices hold distinct values: Y(k) = k, X(k) = 100 + k, P2(k) = 1000 + k.
struct Lane {
  ControlWorks w;
  int32_t q = 0;
  Lane(int32_t code, int N, int M = 0, bool ownModel = true) {
    w.add_streams(1);
    std::vector<double> P1(120, 0.0), P2(120), Y(120), X(60);
    P1[0] = N;
    P1[(ownModel ? 8 : 6) - 1] = M;
    std::iota(P2.begin(), P2.end(), 1001.0);
    std::iota(Y.begin(), Y.end(), 1.0);
    std::iota(X.begin(), X.end(), 101.0);
    q = w.add_unit(code, P1, P2, Y, X, 1);
  }
  UnitSlices u() {
    fb = w.block();
    return unit_slices(ControlArrays{fb, w.Y.data()}, q);
  }
  double measure(int code, int s, double bodvs = 0.0, double bodbio = 0.0) {
    fb = w.block();
    return CONTASAL(code, u(), s, ControlArrays{fb, w.Y.data(), bodvs, bodbio});
  }
  double& P1(int k) { return w.P[k - 1]; }
  double& P2(int k) { return w.U[k - 1]; }
  double& X(int k) { return w.X[k - 1]; }
  FlowsheetBlock fb;
};

TEST(LaneControl, MeasurementsByLayout) {
  Lane own1(501, 3);
  EXPECT_EQ(own1.measure(6, 2), 15.0);   // DO: Y(11 + 4)
  EXPECT_EQ(own1.measure(9, 2), 102.0);  // X(2)
  Lane own3(503, 3);
  EXPECT_EQ(own3.measure(1, 1), 2.0);  // past the leading value
  Lane own2(502, 2);
  EXPECT_EQ(own2.measure(2, 2), (12.0 + 1) + (12.0 + 11));
  Lane asm1(510, 2, 0, false);
  EXPECT_DOUBLE_EQ(asm1.measure(3, 1, 1.2, 1.42), (4.0 + 5.0) / 1.2 + (6.0 + 7.0) / 1.42);
  EXPECT_EQ(asm1.measure(7, 2), 1.0 + 14 + 7);
  Lane asm3(530, 2, 0, false);
  EXPECT_EQ(asm3.measure(3, 2), 1.0 + 15 + 13);
  // Each code reads what the unit's list names at its place: total BOD on models 2 and 3,
  // not on 7; no viable organisms on the ASM3 lane, so its 8 to 10 are the KLa and CODs.
  EXPECT_EQ(own3.measure(2, 1), 2.0 + 12.0);  // total BOD: Y(1 + 1) + Y(1 + 11)
  EXPECT_EQ(own3.measure(7, 1), 5.0);         // DO: Y(1 + 4)
  Lane own7(507, 3);
  EXPECT_EQ(own7.measure(6, 1), 4.0);    // DO: Y(0 + 4)
  EXPECT_EQ(asm3.measure(8, 2), 102.0);  // KLa: X(2)
  EXPECT_EQ(asm3.measure(9, 2), 18.0 + 19.0);
  EXPECT_EQ(asm3.measure(10, 2), 18.0 + 19.0 + 24.0 + 25.0);
}

TEST(LaneControl, BenchmarkUptakesAndBrouwerIndex) {
  Lane bench(511, 4, 0, false);
  bench.w.stream(1, 1) = 100.0;
  bench.w.stream(1, 11) = 20.0;
  bench.w.stream(1, 13) = 2.0;
  bench.w.stream(1, 14) = 3.0;
  EXPECT_EQ(bench.measure(17, 3), 123.0);  // X(5N + 3) = X(23)
  EXPECT_EQ(bench.measure(14, 3), 111.0);  // X(2N + 3)
  EXPECT_DOUBLE_EQ(bench.measure(18, 3), 100.0 * 25.0 / 123.0);
  for (double nur : {0.0, -1.0}) {
    bench.X(23) = nur;
    EXPECT_EQ(bench.measure(18, 3), 1.0e10);
  }
}

// Own generation 1, N = 5, M = 2: the recycle lists start after L = 4N + 8 = 28.
TEST(LaneControl, StageNumbersAreClampedWholeNumbers) {
  Lane lane(501, 5, 2);
  const struct {
    double value, stored;
  } cases[] = {{7.9, 5.0}, {0.5, 1.0}, {-3.0, 1.0}, {3.7, 3.0}};
  for (const auto& c : cases) {
    SETASAL(10, lane.u(), 2, c.value);  // TO stage of recycle 2
    EXPECT_EQ(lane.P1(32), c.stored) << c.value;
    EXPECT_EQ(GETCONTROLASAL(10, lane.u(), 2), c.stored);
  }
  SETASAL(11, lane.u(), 1, 4.0);  // FROM stage of recycle 1
  EXPECT_EQ(lane.P1(29), 4.0);
  const std::vector<double> P = lane.w.P;
  SETASAL(10, lane.u(), 3, 2.0);  // there is no recycle 3
  EXPECT_EQ(lane.w.P, P);

  Lane asm2(520, 6, 0, false);
  const struct { double value, stored; } dosing[] = {{0.0, 1.0}, {12.0, 6.0}, {4.2, 4.0}};
  for (const auto& c : dosing) {
    SETASAL(12, asm2.u(), 1, c.value);
    EXPECT_EQ(asm2.P2(9), c.stored) << c.value;
  }
}

TEST(LaneControl, RecycleFlowGoesToTheFirstRecycleFromTheStage) {
  Lane lane(501, 5, 2);
  lane.P1(29) = 3, lane.P1(30) = 3;  // both recycles start at stage 3
  SETASAL(9, lane.u(), 3, 42.0);
  EXPECT_EQ(lane.P2(3 * 5 + 4 + 1), 42.0);
  EXPECT_EQ(lane.P2(3 * 5 + 4 + 2), 1000.0 + 3 * 5 + 4 + 2);
  EXPECT_EQ(GETCONTROLASAL(9, lane.u(), 3), 42.0);
  const std::vector<double> U = lane.w.U;
  SETASAL(9, lane.u(), 4, 7.0);  // no recycle from stage 4
  EXPECT_EQ(lane.w.U, U);
}

// The bounds of the oxygen transfer coefficient lie in opposite orders in the two own
// layouts; every settable code reads back what it wrote.
TEST(LaneControl, ActuationElementsAndReadBack) {
  const int N = 5, s = 2;
  const struct {
    int32_t code;
    int setCode;
    int element;
  } cases[] = {{501, 3, 2 * N + 4 + s},
               {501, 4, N + 4 + s},
               {503, 3, N + 4 + s},
               {503, 4, 2 * N + 4 + s},
               {510, 1, 5 * N + 6 + s},
               {510, 3, 3 * N + 6 + s},
               {530, 4, 4 * N + 6 + s},
               {520, 1, 5 * N + 9 + s},
               {520, 6, 4},
               {501, 6, 2},
               {520, 10, 7},
               {620, 11, 8},
               {610, 5, 3}};
  for (const auto& c : cases) {
    Lane lane(c.code, N, 2, c.code < 510 || (c.code > 600 && c.code < 610));
    SETASAL(c.setCode, lane.u(), s, 0.125);
    EXPECT_EQ(lane.P2(c.element), 0.125) << c.code << " code " << c.setCode;
  }
  for (int32_t code :
       {501, 502, 503, 505, 510, 511, 512, 513, 520, 523, 526, 530, 601, 603, 610, 620}) {
    const bool own = code < 510 || (code > 600 && code < 610);
    for (int setCode = 1; setCode <= 14; ++setCode) {
      Lane lane(code, N, 2, own);
      lane.P1(4 * N +
              (code == 503 || code == 603 ? 10
               : own                      ? 8
                                          : 7) +
              1) = s;  // recycle 1 from stage s
      if (lane_control_family(code)->manipulated >= setCode) {
        SETASAL(setCode, lane.u(), s, 3.0);
        EXPECT_EQ(GETCONTROLASAL(setCode, lane.u(), s), 3.0) << code << " code " << setCode;
      }
    }
  }
}

// A stage's KLa (code 2) set by a controller changes the stage's own aeration law to
// give that KLa, as each layout keeps it, and nothing else: a fixed coefficient of that
// value with it as the maximum (the method, coefficient and maximum lists), or for the
// own-model lanes without methods no set point and the value as the maximum. The
// present KLa reads back the value; a negative one sets 0.
TEST(LaneControl, AStagesKlaSetsTheStagesOwnLawToGiveIt) {
  const int N = 4, M = 2, s = 3;
  struct Element {
    bool parameter;
    int k;
    double value;
  };
  const int own3 = 4 * N + 11 + 2 * M;  // the own third generation's fixed coefficients
  const struct {
    int32_t code;
    bool own;
    std::vector<Element> law;
  } cases[] = {
      {501, true, {{false, 4 + s, 0.0}, {false, 2 * N + 4 + s, 4.5}}},
      {601, true, {{false, 4 + s, 0.0}, {false, 2 * N + 4 + s, 4.5}}},
      {503,
       true,
       {{true, own3 + s - 1, 4.5}, {true, own3 + 2 * N + s - 1, 1.0}, {false, N + 4 + s, 4.5}}},
      // A ditch has no recycle lists: its P1(8) is the recirculation flow.
      {603,
       true,
       {{true, own3 - 2 * M + s - 1, 4.5},
        {true, own3 - 2 * M + 2 * N + s - 1, 1.0},
        {false, N + 4 + s, 4.5}}},
      // Two feeds: one stage list more before them.
      {4503,
       true,
       {{true, own3 + N + s - 1, 4.5}, {true, own3 + 3 * N + s - 1, 1.0}, {false, N + 4 + s, 4.5}}},
      {510, false, {{false, 6 + s, 1.0}, {false, 6 + N + s, 4.5}, {false, 6 + 3 * N + s, 4.5}}},
      {610, false, {{false, 6 + s, 1.0}, {false, 6 + N + s, 4.5}, {false, 6 + 3 * N + s, 4.5}}},
      {530, false, {{false, 6 + s, 1.0}, {false, 6 + N + s, 4.5}, {false, 6 + 3 * N + s, 4.5}}},
      {630, false, {{false, 6 + s, 1.0}, {false, 6 + N + s, 4.5}, {false, 6 + 3 * N + s, 4.5}}},
      {520, false, {{false, 9 + s, 1.0}, {false, 9 + N + s, 4.5}, {false, 9 + 3 * N + s, 4.5}}},
      {622, false, {{false, 9 + s, 1.0}, {false, 9 + N + s, 4.5}, {false, 9 + 3 * N + s, 4.5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Lane lane(c.code, N, M, c.own);
    std::vector<double> P = lane.w.P, U = lane.w.U, X = lane.w.X;
    SETASAL(2, lane.u(), s, 4.5);
    for (const Element& e : c.law)
      (e.parameter ? P : U)[static_cast<std::size_t>(e.k - 1)] = e.value;
    X[s - 1] = 4.5;
    EXPECT_EQ(lane.w.P, P);
    EXPECT_EQ(lane.w.U, U);
    EXPECT_EQ(lane.w.X, X);
    SETASAL(2, lane.u(), s, -2.0);
    EXPECT_EQ(lane.X(s), 0.0);
    // A stage the unit does not have changes nothing.
    const std::vector<double> before = lane.w.U;
    SETASAL(2, lane.u(), N + 1, 4.5);
    EXPECT_EQ(lane.w.U, before);
  }
}

TEST(LaneControl, DitchRecirculationAndUnservedCodes) {
  Lane ditch(601, 3, 0);
  for (int s : {1, 2, 3}) {
    SETASAL(9, ditch.u(), s, 10.0 * s);
    EXPECT_EQ(ditch.P1(8), 10.0 * s);
  }
  Lane lane(501, 3, 1);
  const std::vector<double> P = lane.w.P, U = lane.w.U, X = lane.w.X;
  SETASAL(12, lane.u(), 1, 5.0);  // no code 12 for an own-model lane
  EXPECT_EQ(lane.w.P, P);
  EXPECT_EQ(lane.w.U, U);
  EXPECT_EQ(lane.w.X, X);
  // Ditches 621-624 are set but neither measured nor read back.
  ASSERT_NE(lane_control_family(621), nullptr);
  EXPECT_EQ(lane_control_family(621)->measure, nullptr);
  EXPECT_EQ(lane_control_family(621)->get, nullptr);
  EXPECT_EQ(lane_control_family(504), nullptr);
  // The ASM3 ditch: measured on the ASM3 lane's list, its recirculation P1(6) set by code
  // 9 whatever the stage, nothing past code 9.
  const ControlFamily* asm3 = lane_control_family(630);
  ASSERT_NE(asm3, nullptr);
  EXPECT_EQ(asm3->measured, 10);  // its list offers no viable organisms
  EXPECT_EQ(asm3->manipulated, 9);
  Lane ditch3(630, 2, 0, false);
  EXPECT_EQ(ditch3.measure(3, 2), 1.0 + 15 + 13);  // "Solids" of stage 2
  SETASAL(9, ditch3.u(), 2, 700.0);
  EXPECT_EQ(ditch3.P1(6), 700.0);
  EXPECT_EQ(GETCONTROLASAL(9, ditch3.u(), 1), 700.0);
}

// A lane with two feeds keeps its recycle lists one stage list further on than its
// single-feed twin: the controls find them there and never at the twin's positions; the
// states and the operations lie as in the twin.
TEST(LaneControl, TwoFeedLanesFindTheirRecycleListsOneStageListOn) {
  const struct {
    int32_t code;
    bool own;
    int header;
  } cases[] = {{4501, true, 8}, {4502, true, 8},  {4503, true, 10},
               {4505, true, 8}, {4509, true, 10}, {4510, false, 7}};
  const int N = 4, M = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Lane lane(c.code, N, M, c.own);
    const int L = 5 * N + c.header;  // the FROM list follows the five stage lists
    const std::vector<double> before = lane.w.P;
    SETASAL(10, lane.u(), 2, 3.0);  // TO stage of recycle 2
    EXPECT_EQ(lane.P1(L + M + 2), 3.0);
    SETASAL(11, lane.u(), 1, 4.0);  // FROM stage of recycle 1
    EXPECT_EQ(lane.P1(L + 1), 4.0);
    std::vector<double> expected = before;
    expected[L + M + 1] = 3.0;
    expected[L] = 4.0;
    EXPECT_EQ(lane.w.P, expected) << "nothing at the single-feed positions";
    EXPECT_EQ(GETCONTROLASAL(11, lane.u(), 1), 4.0);
    ASSERT_NE(lane_control_family(c.code), nullptr);
  }
  Lane own(4501, 3);
  EXPECT_EQ(own.measure(6, 2), 15.0);  // DO of stage 2, as in the twin
}

}  // namespace
}  // namespace velda::engine::testing
