#include <gtest/gtest.h>

#include "control/rule_control.h"
#include "control_works.h"

namespace velda::engine::testing {
namespace {

// A rule-based unit whose input 1 is the flow of stream 1 and whose output is the flow of
// stream 2; rows are given as (Greater, Lesser) of input 1 and the row's Output.
struct RuleUnit : ::testing::Test {
  ControlWorks w;
  int32_t q = 0;
  std::vector<double> U = std::vector<double>(145, 0.0);
  void input(int i, ControlTarget t) {
    U[4 * (i - 1) + 0] = t.kind, U[4 * (i - 1) + 1] = t.object;
    U[4 * (i - 1) + 2] = t.stage, U[4 * (i - 1) + 3] = t.code;
  }
  void row(int r, int i, double greater, double lesser, double out) {
    U[24 + 11 * (r - 1) + 2 * (i - 1)] = greater;
    U[24 + 11 * (r - 1) + 2 * (i - 1) + 1] = lesser;
    U[24 + 11 * (r - 1) + 10] = out;
  }
  void make(int32_t code, double firstSample = 0.0, double interval = 1.0) {
    w.add_streams(2);
    U[20] = 1, U[21] = 2, U[22] = 0, U[23] = 1;
    q = w.add_unit(code, {}, U, {}, {0.0, firstSample, interval});
    w.stream(2, 1) = -1.0;
  }
  double applied() { return w.stream(2, 1); }
  void pass(double t) {
    FlowsheetBlock fb = w.block();
    CSOCONTROL(t, ControlArrays{fb, w.Y.data()}, fb.process(q), true);
  }
  double stop(double T) {
    FlowsheetBlock fb = w.block();
    double tStop = 100.0;
    rule_unit_event(T, ControlArrays{fb, w.Y.data()}, fb.process(q), tStop);
    return tStop;
  }
};

TEST_F(RuleUnit, FirstMatchingRowWithOpenLowerAndClosedUpperBounds) {
  input(1, {1, 1, 0, 1});
  row(1, 1, 0, 100, 1);
  row(2, 1, 100, 1000, 2);
  row(3, 1, 100, 2000, 3);  // also matches 150, but row 2 comes first
  make(1052);
  const struct { double flow, out; } cases[] = {{150, 2}, {100, 1}, {1000, 2}, {1500, 3}, {0, -1}};
  for (const auto& c : cases) {
    w.stream(2, 1) = -1.0;
    w.stream(1, 1) = c.flow;
    pass(0.0);
    EXPECT_DOUBLE_EQ(applied(), c.out) << c.flow;  // 0 equals row 1's Greater: no row
  }
}

TEST_F(RuleUnit, NoInputInUseDoesNothing) {
  row(1, 1, -1e9, 1e9, 5);
  make(1052);
  pass(0.0);
  EXPECT_DOUBLE_EQ(applied(), -1.0);
  EXPECT_DOUBLE_EQ(w.X[0], 0.0);
}

// "Mod time" with period 24 (row 1's Greater) and row 1's Lesser 6.
TEST_F(RuleUnit, ModTimeCyclesThroughTheDay) {
  input(1, {4, 0, 0, 0});
  row(1, 1, 24, 6, 1);
  row(2, 1, 6, 24, 2);
  make(1052);
  const struct {
    double t, out;
  } cases[] = {{0, 1}, {6, 1}, {6.5, 2}, {23.9, 2}, {30, 1}, {47, 2}, {48, 1}};
  for (const auto& c : cases) {
    pass(c.t);
    EXPECT_DOUBLE_EQ(applied(), c.out) << c.t;
  }
}

TEST_F(RuleUnit, SampledUnitHoldsItsChoiceBetweenSamples) {
  input(1, {1, 1, 0, 1});
  row(1, 1, 0, 100, 1);
  row(2, 1, 100, 1000, 2);
  make(1051, 0.0, 1.0);
  w.stream(1, 1) = 50;
  EXPECT_DOUBLE_EQ(stop(0.0), 1.0);  // a sample; the next is on the grid at 1
  EXPECT_DOUBLE_EQ(applied(), 1.0);
  w.stream(1, 1) = 150;  // into row 2, between samples: row 1's choice is re-applied
  w.stream(2, 1) = -1.0;
  EXPECT_DOUBLE_EQ(stop(0.5), 1.0);
  EXPECT_DOUBLE_EQ(applied(), 1.0);
  w.stream(1, 1) = 5000;  // no row, between samples: not touched
  w.stream(2, 1) = -1.0;
  stop(0.7);
  EXPECT_DOUBLE_EQ(applied(), -1.0);
  w.stream(1, 1) = 150;
  EXPECT_DOUBLE_EQ(stop(1.2), 2.0);  // late stop: the grid stays at whole intervals
  EXPECT_DOUBLE_EQ(applied(), 2.0);
  EXPECT_DOUBLE_EQ(w.X[0], 2.0);
}

}  // namespace
}  // namespace velda::engine::testing
