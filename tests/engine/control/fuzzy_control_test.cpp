#include <gtest/gtest.h>

#include "control/fuzzy_control.h"
#include "control_works.h"

namespace velda::engine::testing {
namespace {

// Two inputs (the flow and the temperature of stream 1) with five sets each, one output
// (the flow of stream 2, limits 0 to 1000, changes -20 -10 0 10 20 for LD..LI).
struct Fuzzy : ::testing::Test {
  ControlWorks w;
  int32_t q = 0;
  std::vector<double> U;
  void make(int method, int outputRule, std::vector<std::vector<int>> rules) {
    w.add_streams(2);
    U = {0.5, 2, 1, double(rules.size()), double(method), double(outputRule)};
    for (int code : {1, 26}) {
      // domain, then object, stage, code, kind, then the sets [0,10] [5,15] [10,20] [15,25] [20,30]
      std::vector<double> rec = {0, 30, 1, 0, double(code), 1};
      for (int j = 0; j < 5; ++j) rec.insert(rec.end(), {5.0 * j, 5.0 * j + 10});
      U.insert(U.end(), rec.begin(), rec.end());
    }
    U.insert(U.end(), {0, 1000, 2, 0, 1, 1, -20, -10, 0, 10, 20});
    for (const auto& r : rules) U.insert(U.end(), r.begin(), r.end());
    q = w.add_unit(6501, {}, U, {}, std::vector<double>(101, 0.0));
    w.stream(2, 1) = 200.0;
  }
  double run(double v1, double v2) {
    w.stream(1, 1) = v1;
    w.stream(1, 2) = v2;
    FlowsheetBlock fb = w.block();
    FUZZYCONTROL(1.0, ControlArrays{fb, w.Y.data()}, fb.process(q));
    return w.stream(2, 1);
  }
  double aggregate() const { return w.X[1]; }
};

// Triangles: input 1 at 7.5 has grade 0.5 in "VS" ([0,10]); input 2 at 6 has grade 0.8
// in "VS" and 0.2 in "S"; at 1.5 it has 0.3 in "VS".
TEST_F(Fuzzy, RelativeRuleWeightsLabelsByStrength) {
  make(1, 1, {{1, 0, 1, 4}, {1, 1, 1, 5}});
  // Strengths 0.5 and 0.5 x 0.8 = 0.4: A = 4 x 0.5 + 5 x 0.4 = 4.0, label "SI", +10 %.
  EXPECT_NEAR(run(7.5, 6.0), 220.0, 1e-9);
  EXPECT_NEAR(aggregate(), 4.0, 1e-12);
}

TEST_F(Fuzzy, SmallAggregateActsAsAChangeOfItsOwnSize) {
  make(1, 1, {{1, 6, 1, 1}});
  EXPECT_NEAR(run(1.5, 99.0), 200.0 * 100.3 / 100.0, 1e-9);  // A = 0.3 rounds to 0
  EXPECT_NEAR(aggregate(), 0.3, 1e-12);
}

TEST_F(Fuzzy, AggregateHalfRoundsUp) {
  make(1, 1, {{1, 0, 1, 5}});
  EXPECT_NEAR(run(2.5, 0.0), 200.0 * 1.0, 1e-9);  // 0.5 x 5 = 2.5 -> label 3 ("N", 0 %)
  EXPECT_NEAR(aggregate(), 2.5, 1e-12);
}

TEST_F(Fuzzy, AbsoluteRuleTakesTheStrongestAndTheEarlierOnATie) {
  make(1, 2, {{1, 0, 1, 2}, {0, 1, 1, 5}, {0, 2, 1, 4}});
  // Input 1 at 7.5: 0.5 in VS (rule 1 -> SD); input 2 at 5: grade 1 in VS at its centre
  // (rule 2 -> LI) and 0 in S at its limit (rule 3 does not fire).
  EXPECT_DOUBLE_EQ(run(7.5, 5.0), 220.0);
  EXPECT_DOUBLE_EQ(aggregate(), 5.0);
  // Both inputs at 7: 0.6 in VS for rules 1 and 2 (0.4 in S for rule 3): on the tie the
  // earlier rule's label, SD, -10.
  w.stream(2, 1) = 200.0;
  EXPECT_DOUBLE_EQ(run(7.0, 7.0), 190.0);
  EXPECT_DOUBLE_EQ(aggregate(), 2.0);
}

TEST_F(Fuzzy, NoRuleFiresResetsThePresentValueWithinLimits) {
  for (int rule : {1, 2}) {
    ControlWorks fresh;
    w = fresh;
    make(1, rule, {{5, 5, 1, 5}});
    w.stream(2, 1) = 2000.0;
    FlowsheetBlock fb = w.block();
    w.stream(1, 1) = 0.0;
    FUZZYCONTROL(1.0, ControlArrays{fb, w.Y.data()}, fb.process(q));
    EXPECT_DOUBLE_EQ(w.stream(2, 1), 1000.0);
    EXPECT_DOUBLE_EQ(aggregate(), 0.0);
  }
}

TEST_F(Fuzzy, RectangularSetsTakeTheFirstTopNotPassed) {
  make(2, 2, {{2, 0, 1, 5}, {5, 0, 1, 1}});
  EXPECT_DOUBLE_EQ(run(15.0, 0.0), 220.0);  // 15 is the top of "S": it belongs to "S"
  w.stream(2, 1) = 200.0;
  EXPECT_DOUBLE_EQ(run(31.0, 0.0), 200.0);  // above every set: no rule with it fires
}

TEST_F(Fuzzy, StartCheckRefusesRulesAndCountsOutsideTheTable) {
  make(1, 1, {{1, 0, 1, 4}});
  FlowsheetBlock fb = w.block();
  EXPECT_TRUE(fuzzy_fits(fb, fb.process(q)));
  const size_t rule = U.size() - 4;
  const struct {
    size_t at;
    double value;
  } bad[] = {{rule + 2, 2}, {rule + 2, 0}, {rule + 3, 6}, {rule, 7}, {1, 21}, {0, 0.0}, {8, 9}};
  for (const auto& b : bad) {
    const double keep = w.U[b.at];
    w.U[b.at] = b.value;
    EXPECT_FALSE(fuzzy_fits(fb, fb.process(q))) << b.at;
    w.U[b.at] = keep;
  }
}

}  // namespace
}  // namespace velda::engine::testing
