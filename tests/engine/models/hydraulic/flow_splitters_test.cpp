// The splitters on small stream tables: stream 1 the inlet, streams 2 to 4 the outlets.

#include <gtest/gtest.h>

#include <vector>

#include "hydraulic_fixture.h"
#include "models/hydraulic/flow_splitters.h"

namespace {

using namespace velda::engine;
using hydraulic_test::StreamTable;
using hydraulic_test::Unit;

// The outlet carries flow Q and the inlet's temperature, pH and composition.
void expect_inlet_quality(StreamTable& s, int out, double Q, const char* what) {
  EXPECT_DOUBLE_EQ(s(out, 1), Q) << what;
  for (int e = 2; e <= 93; ++e) ASSERT_EQ(s(out, e), s(1, e)) << what << ", element " << e;
}

void expect_cleared(StreamTable& s, int out, const char* what) {
  for (int e = 1; e <= 93; ++e) ASSERT_EQ(s(out, e), 0.0) << what << ", element " << e;
}

TEST(FlowSplitters, FixedFractionsAreAppliedUncheckedAndOnlyAZeroFlowIsCleared) {
  StreamTable s(4);
  s.set(1, 100.0, 14.0, 7.2);
  s.mark(4, 5.0);
  const Unit two({1}, {2, 3});
  const std::vector<double> over{0.6, 0.6};
  DIV1(s.data(), two.pr(), over.data());
  expect_inlet_quality(s, 2, 60.0, "0.6");
  expect_inlet_quality(s, 3, 60.0, "0.6");
  EXPECT_EQ(s(4, 1), 5.0);  // no third outlet: untouched

  const Unit three({1}, {2, 3, 4});
  const std::vector<double> odd{-0.1, 0.0, 1.1};
  DIV1(s.data(), three.pr(), odd.data());
  expect_inlet_quality(s, 2, -10.0, "negative fraction");
  expect_cleared(s, 3, "zero fraction");
  expect_inlet_quality(s, 4, 110.0, "third outlet");
}

TEST(FlowSplitters, AlternatingDividerFollowsItsCycle) {
  // Phase a 2 h of a 6 h cycle from hour 10, sending 0.7/0.3; phase b 0.2/0.8.
  const std::vector<double> U{2.0, 6.0, 0.7, 0.3, 0.0, 0.2, 0.8, 0.0, 10.0};
  const Unit unit({1}, {2, 3});
  struct Case {
    double t;
    bool phaseA;
  };
  for (const Case c : {Case{10.0, true}, Case{11.9, true}, Case{12.0, false}, Case{15.9, false},
                       Case{16.0, true}, Case{5.0, true}}) {
    StreamTable s(3);
    s.set(1, 100.0, 14.0, 7.2);
    DIV2(c.t, s.data(), unit.pr(), U.data());
    EXPECT_NEAR(s(2, 1), c.phaseA ? 70.0 : 20.0, 1e-12) << c.t;
    EXPECT_NEAR(s(3, 1), c.phaseA ? 30.0 : 80.0, 1e-12) << c.t;
    EXPECT_EQ(s(2, 4), s(1, 4)) << c.t;
  }

  // A cycle time of 0 keeps phase a at every time instead of dividing by zero; a
  // negative fraction clears its outlet.
  const std::vector<double> still{0.0, 0.0, -0.5, 1.0, 0.0, 0.2, 0.8, 0.0, 0.0};
  for (double t : {0.0, 3.0, 1000.0}) {
    StreamTable s(3);
    s.set(1, 100.0, 14.0, 7.2);
    DIV2(t, s.data(), unit.pr(), still.data());
    expect_cleared(s, 2, "negative fraction");
    expect_inlet_quality(s, 3, 100.0, "cycle 0");
  }
}

TEST(FlowSplitters, SludgeDividerSendsAStreamAtTheLimitToOutlet1) {
  const std::vector<double> U{0.5};  // 0.5 % dry solids: 5000 g/m3
  const Unit unit({1}, {2, 3});
  for (double solids : {5000.0, 5000.5}) {
    StreamTable s(3);
    s.set(1, 40.0, 14.0, 7.2);
    s(1, 9) = solids - 1000.0;
    s(1, 10) = 1000.0;
    DIV3(s.data(), unit.pr(), U.data());
    const int to = solids <= 5000.0 ? 2 : 3;
    expect_inlet_quality(s, to, 40.0, "chosen");
    expect_cleared(s, to == 2 ? 3 : 2, "other");
  }
}

TEST(FlowSplitters, TimetableUsesTheRowInForceUpToTheLastRow) {
  // Three rows from 0, 4 and 8 h, each sending everything to one outlet.
  const std::vector<double> U{3.0, 0.0, 1.0, 0.0, 0.0, 4.0, 0.0, 1.0, 0.0, 8.0, 0.0, 0.0, 1.0};
  const Unit unit({1}, {2, 3, 4});
  struct Case {
    double t;
    int outlet;
  };
  for (const Case c : {Case{-1.0, 2}, Case{4.0, 2}, Case{4.001, 3}, Case{8.0, 3}, Case{8.001, 4},
                       Case{100.0, 4}}) {
    StreamTable s(4);
    s.set(1, 10.0, 14.0, 7.2);
    DIV4(c.t, s.data(), unit.pr(), U.data());
    for (int out = 2; out <= 4; ++out) {
      if (out == c.outlet) expect_inlet_quality(s, out, 10.0, "row in force");
      else expect_cleared(s, out, "other rows' outlets");
    }
  }
  // A table of one row holds at every time.
  const std::vector<double> one{1.0, 5.0, 0.25, 0.75, 0.0};
  StreamTable s(4);
  s.set(1, 10.0, 14.0, 7.2);
  DIV4(0.0, s.data(), unit.pr(), one.data());
  EXPECT_DOUBLE_EQ(s(2, 1), 2.5);
  EXPECT_DOUBLE_EQ(s(3, 1), 7.5);
  expect_cleared(s, 4, "zero fraction");
}

TEST(FlowSplitters, ReferenceDividerMakesUpTheShortfallAndKeepsTheOutletsPH) {
  const Unit unit({1}, {2, 3});
  const std::vector<double> P{4.0};  // the reference is stream 4
  const std::vector<double> U{50.0};
  struct Case {
    double reference, outlet1, outlet2;
  };
  for (const Case c : {Case{30.0, 70.0, 30.0}, Case{60.0, 0.0, 100.0}, Case{-10.0, 100.0, 0.0}}) {
    StreamTable s(4);
    s.set(1, 100.0, 14.0, 8.0);
    s(2, 3) = 6.5;
    s(3, 3) = 6.5;
    s(4, 1) = c.reference;
    DIV5(s.data(), unit.pr(), P.data(), U.data());
    for (int out : {2, 3}) {
      const double Q = out == 2 ? c.outlet1 : c.outlet2;
      if (Q > 0.0) {
        EXPECT_DOUBLE_EQ(s(out, 1), Q) << c.reference;
        EXPECT_EQ(s(out, 2), 14.0);
        EXPECT_EQ(s(out, 3), 6.5);  // not the inlet's pH
        EXPECT_EQ(s(out, 50), s(1, 50));
      } else {
        expect_cleared(s, out, "no flow");
      }
    }
  }
}

TEST(FlowSplitters, OverflowPassesUpToTheLimit) {
  const Unit unit({1}, {2, 3});
  struct Case {
    double limit, inflow, outlet1, outlet2;
  };
  for (const Case c : {Case{100.0, 250.0, 100.0, 150.0}, Case{100.0, 80.0, 80.0, 0.0},
                       Case{-999.0, 250.0, 0.0, 250.0}}) {
    StreamTable s(3);
    s.set(1, c.inflow, 14.0, 7.2);
    const std::vector<double> U{c.limit};
    OVER1(s.data(), unit.pr(), U.data());
    for (int out : {2, 3}) {
      const double Q = out == 2 ? c.outlet1 : c.outlet2;
      if (Q > 0.0) expect_inlet_quality(s, out, Q, "carries flow");
      else expect_cleared(s, out, "no flow");
    }
  }
}

TEST(FlowSplitters, SeparatorDividesEachStandardComponentsLoad) {
  const Unit unit({1}, {2, 3});
  std::vector<double> P(45, 0.75);
  P[0] = 0.25;
  StreamTable s(3);
  s.set(1, 80.0, 14.0, 7.2);
  SEP1(s.data(), unit.pr(), P.data());
  EXPECT_DOUBLE_EQ(s(2, 1), 20.0);
  EXPECT_DOUBLE_EQ(s(3, 1), 60.0);
  for (int out : {2, 3}) {
    EXPECT_EQ(s(out, 2), 14.0);
    EXPECT_EQ(s(out, 3), 7.2);
  }
  for (int e = 4; e <= 47; ++e) {
    EXPECT_NEAR(s(2, e), 3.0 * s(1, e), 1e-12 * s(1, e)) << e;
    EXPECT_NEAR(s(3, e), s(1, e) / 3.0, 1e-12 * s(1, e)) << e;
    EXPECT_NEAR(20.0 * s(2, e) + 60.0 * s(3, e), 80.0 * s(1, e), 1e-10 * s(1, e)) << e;
  }
  // Components without fractions divide with the flow: both outlets at the inlet's
  // concentration.
  for (int e = 48; e <= 93; ++e) {
    EXPECT_EQ(s(2, e), s(1, e)) << e;
    EXPECT_EQ(s(3, e), s(1, e)) << e;
  }

  // Nothing to outlet 1: it is cleared, outlet 2 takes all of the flow and of each
  // load that the fractions leave it.
  P[0] = 0.0;
  SEP1(s.data(), unit.pr(), P.data());
  expect_cleared(s, 2, "f = 0");
  EXPECT_DOUBLE_EQ(s(3, 1), 80.0);
  EXPECT_NEAR(s(3, 10), 0.25 * s(1, 10), 1e-12 * s(1, 10));
}

}  // namespace
