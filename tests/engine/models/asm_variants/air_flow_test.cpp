// Air flow and oxygen transfer of a diffused-air tank, both ways.

#include <gtest/gtest.h>

#include <cmath>

#include "models/asm_variants/air_flow.h"

namespace velda::engine {
namespace {

TEST(AirFlow, TransferCoefficientOfAnAirFlow) {
  // V = 1000 m3, A = 200 m2 (a 5 m deep tank): worked from the gas velocity, hold-up,
  // expansion power, bubble size and film coefficient.
  EXPECT_NEAR(KLA(1000.0, 1000.0, 200.0), 1.4904649694235905, 1e-12);
  EXPECT_NEAR(KLA(10000.0, 1000.0, 200.0), 20.73706661922863, 1e-11);
  // The sign of the flow does not matter; no air transfers nothing.
  EXPECT_DOUBLE_EQ(KLA(-1000.0, 1000.0, 200.0), KLA(1000.0, 1000.0, 200.0));
  EXPECT_EQ(KLA(0.0, 1000.0, 200.0), 0.0);
  // It rises with the air flow.
  double last = 0.0;
  for (double Q = 100.0; Q <= 50000.0; Q *= 1.7) {
    const double k = KLA(Q, 1000.0, 200.0);
    EXPECT_GT(k, last) << Q;
    last = k;
  }
}

TEST(AirFlow, AirFlowForAWantedCoefficientInvertsIt) {
  const struct {
    double V, A;
  } tanks[] = {{1000.0, 200.0}, {250.0, 50.0}, {6000.0, 1500.0}, {90.0, 10.0}, {3000.0, 1000.0}};
  for (const auto& t : tanks) {
    for (double KT : {0.5, 2.0, 5.0, 12.0, 40.0, 150.0}) {
      const double Q = QGAS(KT, t.V, t.A);
      ASSERT_GT(Q, 0.0);
      // The bracket is at most 1 % of QL + QH wide around Q, with KLA(QL) < KT <= KLA(QH):
      // the coefficient at Q is within that bracket's coefficients.
      const double half = 0.005 * 2.0 * Q;
      EXPECT_LT(KLA(Q - half, t.V, t.A), KT) << t.V << " " << KT;
      EXPECT_GE(KLA(Q + half, t.V, t.A), KT) << t.V << " " << KT;
      EXPECT_NEAR(KLA(Q, t.V, t.A) / KT, 1.0, 0.02) << t.V << " " << KT;
    }
    // And back: the air flow of a given flow's coefficient is that flow to 1 %.
    for (double Q : {30.0, 400.0, 2500.0, 20000.0}) {
      EXPECT_NEAR(QGAS(KLA(Q, t.V, t.A), t.V, t.A) / Q, 1.0, 0.01) << t.V << " " << Q;
    }
  }
}

TEST(AirFlow, AirFlowEdgeCases) {
  EXPECT_EQ(QGAS(5.0, 0.0, 200.0), 0.0);     // no volume: the bracket is [0, 0]
  EXPECT_EQ(QGAS(0.0, 1000.0, 200.0), 0.0);  // nothing wanted
  EXPECT_EQ(QGAS(-3.0, 1000.0, 200.0), 0.0);
  // A coefficient far above that of V / 60: the bracket doubles up to it first.
  const double Q = QGAS(20.73706661922863, 1000.0, 200.0);
  EXPECT_NEAR(Q / 10000.0, 1.0, 0.01);
  // A wanted coefficient that is exactly that of a doubled upper end (6000 / 60 * 4 =
  // 400 m3/h) is found there, without the bracket moving up and down for ever.
  EXPECT_NEAR(QGAS(KLA(400.0, 6000.0, 1500.0), 6000.0, 1500.0) / 400.0, 1.0, 0.01);
  // A wanted coefficient that is not a number ends at once instead of narrowing for ever.
  EXPECT_TRUE(std::isnan(QGAS(std::nan(""), 1000.0, 200.0)));
}

}  // namespace
}  // namespace velda::engine
