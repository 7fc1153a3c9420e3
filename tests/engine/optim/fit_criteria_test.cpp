// The fit criteria against sums worked by hand.

#include <gtest/gtest.h>

#include <vector>

#include "velda32v5.h"

namespace {

CriterionPoint point(double observed, double simulated, double lower, double upper, double weight) {
  CriterionPoint p{};
  p.observed = observed;
  p.simulated = simulated;
  p.lower = lower;
  p.upper = upper;
  p.weight = weight;
  return p;
}

// observed, simulated, band, weight
const std::vector<CriterionPoint> kPoints = {
    point(2, 3, 0, 2.5, 1),   // outside its band
    point(5, 1, 0, 10, 0.5),  // inside
    point(1, 4, 4, 6, 2),     // on the lower end of its band
    point(0, -2, -1, 1, 3),   // outside
    point(7, 100, 0, 1, 0),   // weight 0: removed from every measure
};

double criteria(int32_t type, const std::vector<CriterionPoint>& points) {
  const int32_t m = static_cast<int32_t>(points.size());
  return Criteria(&type, points.empty() ? nullptr : points.data(), &m);
}

TEST(Criteria, EachMeasureOverATableWorkedByHand) {
  struct Case {
    int32_t type;
    double expected;
  };
  // 1*1 + 0.5*16 + 2*9 + 3*4; 1 + 2 + 6 + 6; max(1, 2, 6, 6); 1*|3-2| + 3*|-2-0|
  for (const Case c : {Case{0, 39.0}, Case{1, 15.0}, Case{2, 6.0}, Case{3, 7.0}})
    EXPECT_DOUBLE_EQ(criteria(c.type, kPoints), c.expected) << "type " << c.type;
}

TEST(Criteria, TheBoundedMeasureTakesBothEndsOfTheBandAsInside) {
  // A band of [4, 6]: either end costs nothing, just beyond either costs the distance
  // from the observed value times the weight.
  EXPECT_EQ(criteria(3, {point(1, 4, 4, 6, 2)}), 0.0);
  EXPECT_EQ(criteria(3, {point(1, 6, 4, 6, 2)}), 0.0);
  EXPECT_DOUBLE_EQ(criteria(3, {point(1, 6.5, 4, 6, 2)}), 11.0);
  EXPECT_DOUBLE_EQ(criteria(3, {point(1, 3.5, 4, 6, 2)}), 5.0);
}

TEST(Criteria, UnknownTypeNoPointsAndNegativeWeights) {
  EXPECT_EQ(criteria(4, kPoints), 0.0);
  EXPECT_EQ(criteria(-1, kPoints), 0.0);
  CriterionPoint none{};
  for (int32_t type = 0; type <= 3; ++type) {
    int32_t m = 0;
    EXPECT_EQ(Criteria(&type, &none, &m), 0.0);
    m = -3;
    EXPECT_EQ(Criteria(&type, &none, &m), 0.0);
  }
  // A negative weight is used as it stands; the min-max measure stays at least 0.
  const std::vector<CriterionPoint> negative = {point(1, 3, 0, 1, -2)};
  EXPECT_EQ(criteria(0, negative), -8.0);
  EXPECT_EQ(criteria(1, negative), -4.0);
  EXPECT_EQ(criteria(2, negative), 0.0);
  EXPECT_EQ(criteria(3, negative), -4.0);
}

TEST(OptCriteria, ViolationsAndParameterCosts) {
  std::vector<OptConstraint> constraints(3);
  auto set = [](OptConstraint& c, double value, double lower, double upper, double weight) {
    c.value = value;
    c.lower = lower;
    c.upper = upper;
    c.weight = weight;
  };
  set(constraints[0], 12, 0, 10, 2);   // 2 above: 4
  set(constraints[1], -3, 1, 5, 0.5);  // 4 below: 2
  set(constraints[2], 3, 1, 5, 7);     // inside: 0
  std::vector<OptimParameter> params(3);
  params[0].costWeight = 1.5;
  params[1].costWeight = 0.0;
  params[2].costWeight = 0.25;
  const std::vector<double> value = {2, 4, 100};  // costs 3 + 0 + 25
  int32_t m = 3, n = 3;
  EXPECT_DOUBLE_EQ(OptCriteria(constraints.data(), &m, params.data(), value.data(), &n), 34.0);
  m = 0;  // as the optimisation driver calls it
  EXPECT_DOUBLE_EQ(OptCriteria(constraints.data(), &m, params.data(), value.data(), &n), 28.0);
  n = 0;
  EXPECT_EQ(OptCriteria(constraints.data(), &m, params.data(), value.data(), &n), 0.0);
  for (auto& p : params) p.costWeight = 0.0;
  n = 3;
  EXPECT_EQ(OptCriteria(constraints.data(), &m, params.data(), value.data(), &n), 0.0);
}

}  // namespace
