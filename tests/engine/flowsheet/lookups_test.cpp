#include <gtest/gtest.h>

#include <vector>

#include "common/upstream_lookups.h"
#include "flowsheet/feeds.h"

namespace {

using namespace velda::engine;

std::vector<int32_t> record(int32_t code, int32_t parameterStart, int32_t stateStart) {
  return {0, 0, 0, 0, 0, 0, parameterStart, 0, stateStart, 0, code};
}

TEST(UpstreamLookups, MixedLiquorSolidsByFamily) {
  std::vector<double> Y(200);
  for (size_t i = 0; i < Y.size(); ++i) Y[i] = static_cast<double>(i + 1);  // Y(i) = i
  const double r1 = 1.5, r2 = 2.5;
  // ASM1 lane, StateStart 101, stage 2: b = 115.
  EXPECT_DOUBLE_EQ(ASMLSS(record(510, 1, 101).data(), 2.0, Y.data(), r1, r2),
                   (118.0 + 119.0) / r1 + (120.0 + 121.0) / r2 + 128.0);
  // A stage of 2.9 is stage 2.
  EXPECT_DOUBLE_EQ(ASMLSS(record(510, 1, 101).data(), 2.9, Y.data(), r1, r2),
                   ASMLSS(record(510, 1, 101).data(), 2.0, Y.data(), r1, r2));
  EXPECT_EQ(ASMLSS(record(501, 1, 40).data(), 3.0, Y.data(), r1, r2), 71.0);
  // Generation 4 keeps its MLSS in value 21 of its block (value 22 is never moved).
  EXPECT_EQ(ASMLSS(record(504, 1, 40).data(), 1.0, Y.data(), r1, r2), 60.0);
  EXPECT_EQ(ASMLSS(record(530, 1, 10).data(), 1.0, Y.data(), 9.0, 9.0), 23.0);
  // The metals lane: X_TSS, component 15 of its 38-value stage blocks.
  EXPECT_EQ(ASMLSS(record(528, 1, 10).data(), 1.0, Y.data(), r1, r2), 25.0);
  EXPECT_EQ(ASMLSS(record(528, 1, 10).data(), 2.0, Y.data(), r1, r2), 63.0);
  // The industrial client's lane: XSS, component 15 of its 39-value stage blocks.
  EXPECT_EQ(ASMLSS(record(541, 1, 10).data(), 1.0, Y.data(), r1, r2), 25.0);
  EXPECT_EQ(ASMLSS(record(541, 1, 10).data(), 2.0, Y.data(), r1, r2), 64.0);
}

TEST(UpstreamLookups, KineticBlockStart) {
  std::vector<double> Q(10, 0.0);
  Q[0] = 3.0;
  Q[5] = 2.0;
  EXPECT_EQ(ASKINETICS(record(510, 200, 1).data(), Q.data()), 223);
  Q[0] = 4.0;
  EXPECT_EQ(ASKINETICS(record(603, 10, 1).data(), Q.data()), 48);
  EXPECT_EQ(ASKINETICS(record(520, 77, 1).data(), Q.data()), 77);
  Q[0] = 3.0;
  EXPECT_EQ(ASKINETICS(record(541, 200, 1).data(), Q.data()), 223);
  // A deep shaft's kinetics follow its 18 leading parameters, whatever its counts.
  for (int32_t code : {2703, 2710, 2720, 2724, 2730})
    EXPECT_EQ(ASKINETICS(record(code, 301, 1).data(), Q.data()), 319) << code;
}

TEST(UpstreamLookups, DeepShaftStagesAfterTheLiquidTemperature) {
  std::vector<double> Y(400);
  for (size_t i = 0; i < Y.size(); ++i) Y[i] = static_cast<double>(i + 1);
  // StateStart 10 holds the temperature; stage 2 of C components begins at 11 + C.
  EXPECT_EQ(ASMLSS(record(2703, 1, 10).data(), 2.0, Y.data(), 1.0, 1.0), 10.0 + 11 + 10);
  EXPECT_DOUBLE_EQ(ASMLSS(record(2710, 1, 10).data(), 2.0, Y.data(), 1.5, 2.5),
                   (26.0 + 27.0) / 1.5 + (28.0 + 29.0) / 2.5 + 36.0);
  EXPECT_EQ(ASMLSS(record(2720, 1, 10).data(), 3.0, Y.data(), 1.0, 1.0), 10.0 + 44 + 15);
  EXPECT_EQ(ASMLSS(record(2723, 1, 10).data(), 3.0, Y.data(), 1.0, 1.0), 10.0 + 34 + 15);
  EXPECT_EQ(ASMLSS(record(2730, 1, 10).data(), 1.0, Y.data(), 1.0, 1.0), 23.0);
}

TEST(Feeds, InterpolationIsNotLimitedToTheCall) {
  std::vector<double> data(186, 0.0);
  data[0] = 10.0;
  data[93] = 20.0;
  data[2] = 7.0;
  data[95] = 6.0;
  double X[93] = {};
  const int32_t n = 93;
  const double cases[][3] = {
      {1.0, 10.0, 7.0}, {2.0, 20.0, 6.0}, {1.5, 15.0, 6.5}, {3.0, 30.0, 5.0}, {0.0, 0.0, 8.0}};
  for (const auto& c : cases) {
    INF6(X, data.data(), c[0], n, 1.0, 2.0);
    EXPECT_DOUBLE_EQ(X[0], c[1]) << c[0];
    EXPECT_DOUBLE_EQ(X[2], c[2]) << c[0];
  }
  INF6(X, data.data(), 5.0, n, 2.0, 2.0);
  EXPECT_EQ(X[0], 10.0);
  INF7(X, data.data(), n);
  EXPECT_EQ(X[0], 10.0);
}

}  // namespace
