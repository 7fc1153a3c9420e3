// Primary sedimentation tank, model 3.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/settlers/particulate_flags.h"
#include "models/settlers/primary_tank3.h"

namespace velda::engine {
namespace {

// Streams: 1 feed, 2 overflow, 3 sludge.
struct Tank {
  int N;
  std::vector<double> S = std::vector<double>(3 * 93, 0.0);
  std::vector<double> P, U = {0.05}, Y, DY;
  int32_t record[11] = {1, 0, 0, 2, 3, 0, 1, 1, 1, 0, 203};

  explicit Tank(int n) : N(n) {
    // stages, area, volume, K, h, scouring, settleable shares, sludge specific gravity
    P = {double(n), 100.0, 400.0, 7.2, 1.3, 0.0, 0.6, 0.75, 0.75, 0.75, 1.05};
    Y.assign(73 * n, 0.0);
    DY.assign(73 * n, 0.0);
    feed(1);
  }
  double& at(int stream, int e) { return S[93 * (stream - 1) + e - 1]; }
  double& y(int stage, int j) { return Y[73 * (stage - 1) + j - 1]; }
  // A feed in which determinand c holds 10 c, flow 100, temperature 14, pH 7.2.
  void feed(int s) {
    at(s, 1) = 100.0;
    at(s, 2) = 14.0;
    at(s, 3) = 7.2;
    for (int c = 1; c <= 44; ++c) at(s, c + 3) = 10.0 * c;
  }
  void outputs() { PSED3S(S.data(), ProcessRecord(record), P.data(), U.data(), Y.data()); }
  void derivatives() { PSED3(S.data(), ProcessRecord(record), P.data(), Y.data(), DY.data()); }
  double settling_rate(int stage) {
    const double X = y(stage, 6) + y(stage, 7);
    return X > 0 ? 100.0 / N * 7.2 * std::pow(0.001 * X, 1.3) * (1 - P[5]) : 0.0;
  }
};

// The 28 particulate determinands' non-settleable states, in ascending order.
int non_settleable_state(int c) {
  int k = 44;
  for (int j = 1; j <= c; ++j) k += particulate(j) ? 1 : 0;
  return k;
}

TEST(PrimaryTank3, OneStageDerivativesSettleTheSettleableShares) {
  Tank t(1);
  for (int j = 1; j <= 72; ++j) t.y(1, j) = 5.0 + j;
  t.y(1, 73) = 11.0;
  t.at(2, 1) = 90.0;  // overflow flow of the output pass
  t.derivatives();
  const double V = 400.0, Q = 90.0, r = t.settling_rate(1);
  for (int c = 1; c <= 44; ++c) {
    const double in = 10.0 * c;
    double share = 1.0;
    if (particulate(c)) share = (c == 4 || c == 5) ? 0.6 : 0.75;
    const double C = t.y(1, c);
    const double expected = (Q * (share * in - C) - (particulate(c) ? r * C : 0.0)) / V;
    EXPECT_NEAR(t.DY[c - 1], expected, 1e-12 * std::fabs(expected) + 1e-12) << c;
    if (particulate(c)) {
      const int k = non_settleable_state(c);
      EXPECT_NEAR(t.DY[k - 1], Q * ((1 - share) * in - t.y(1, k)) / V, 1e-12) << k;
    }
  }
  EXPECT_NEAR(t.DY[72], Q * (14.0 - 11.0) / V, 1e-15);
}

TEST(PrimaryTank3, NothingSettlesWithoutSettleableSolidsOrUnderFullScouring) {
  for (bool scour : {false, true}) {
    Tank t(2);
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 73; ++j) t.y(i, j) = j;
    if (scour) {
      t.P[5] = 1.0;
    } else {
      t.y(1, 6) = t.y(1, 7) = t.y(2, 6) = t.y(2, 7) = 0.0;
    }
    t.at(3, 1) = 9.0;
    t.outputs();
    for (int e = 1; e <= 93; ++e) EXPECT_EQ(t.at(3, e), 0.0) << e;
    EXPECT_EQ(t.at(2, 1), 100.0);
    EXPECT_EQ(t.at(2, 2), 73.0);
    EXPECT_EQ(t.at(2, 3), 7.2);
    for (int c = 1; c <= 44; ++c) {
      const double expected = t.y(2, c) + (particulate(c) ? t.y(2, non_settleable_state(c)) : 0.0);
      EXPECT_EQ(t.at(2, c + 3), expected) << c;
    }
  }
}

TEST(PrimaryTank3, SludgeFlowBetweenNoneAndTheWholeInflow) {
  const struct {
    double solidsFraction, stageSolids;
    double sludge;  // < 0: the whole inflow
  } cases[] = {
      {0.05, 2000.0, 0.0},             // worked below
      {1e-4, 2000.0, -1.0},            // sludge thinner than the feed: everything withdrawn
      {131.0 / 1.05e6, 2000.0, -1.0},  // a sludge flow above the inflow is cut to it
  };
  for (const auto& c : cases) {
    Tank t(1);
    t.U[0] = c.solidsFraction;
    t.y(1, 6) = c.stageSolids;
    t.outputs();
    const double M = t.settling_rate(1) * c.stageSolids;
    const double expected = c.sludge < 0 ? 100.0 : M / (0.05 * 1.05e6 - 60.0 - 70.0);
    EXPECT_NEAR(t.at(3, 1), expected, 1e-12 * expected) << c.solidsFraction;
    EXPECT_NEAR(t.at(2, 1), 100.0 - expected, 1e-9);
    if (c.sludge < 0) {
      for (int e = 1; e <= 93; ++e) EXPECT_EQ(t.at(2, e), 0.0) << e;
    } else {
      EXPECT_NEAR(t.at(3, 9), 60.0 + M / expected, 1e-9);  // feed VolS and the settled solids
      EXPECT_EQ(t.at(3, 5), 20.0);                         // soluble: the feed's
      EXPECT_EQ(t.at(3, 2), 14.0);
    }
  }
}

// Sludge no thicker than the feed and nothing settling: no sludge flow, not 0/0.
TEST(PrimaryTank3, SludgeAsThinAsTheFeedWithNothingSettling) {
  Tank t(1);
  t.P[10] = 1.0;
  t.U[0] = 0.125;  // sludge solids 125000 g/m3, equal to the feed's VolS + NonVolS
  t.at(1, 9) = 100000.0;
  t.at(1, 10) = 25000.0;
  t.outputs();
  EXPECT_EQ(t.at(3, 1), 0.0);
  EXPECT_EQ(t.at(2, 1), 100.0);
  Tank dry(1);
  dry.at(1, 1) = 0.0;
  dry.at(2, 1) = dry.at(3, 1) = 5.0;
  dry.outputs();
  EXPECT_EQ(dry.at(2, 1), 0.0);
  EXPECT_EQ(dry.at(3, 1), 0.0);
}

// At steady state under a constant feed every particulate determinand balances over the
// tank: what comes in leaves in the overflow and the sludge.
TEST(PrimaryTank3, SteadyStateBalancesEveryDeterminand) {
  Tank t(3);
  t.P[2] = 300.0;
  for (int i = 1; i <= 3; ++i) t.y(i, 73) = 14.0;
  const double dt = 0.01;
  for (int step = 0; step < 40000; ++step) {
    t.outputs();
    t.derivatives();
    for (std::size_t k = 0; k < t.Y.size(); ++k) t.Y[k] += dt * t.DY[k];
  }
  t.outputs();
  const double Qs = t.at(3, 1), Qo = t.at(2, 1);
  ASSERT_GT(Qs, 0.0);
  ASSERT_LT(Qs, 100.0);
  EXPECT_NEAR(Qs + Qo, 100.0, 1e-12);
  for (int c = 1; c <= 44; ++c) {
    const double in = 100.0 * t.at(1, c + 3);
    EXPECT_NEAR(Qo * t.at(2, c + 3) + Qs * t.at(3, c + 3), in, 1e-7 * in) << c;
  }
}

// Model 6 holding its precipitates at its own K5 = 2 and K6 = 3 (no precipitation or
// dose, K1 = K3 = 0): the feed's are read into that measure before they split, its
// outlets carry them in the stream's (3.45 g of hydroxide into 4.87 g per g of P), the
// phosphorus and the metal unchanged and the solids moved by 1.42 - 1 g per g of P.
TEST(PrimaryTank3, ModelSixReweighsThePrecipitatesBetweenItsMeasureAndTheStreams) {
  Tank t(1);
  t.record[10] = 206;
  t.U = {0.05, 0.0, 0.0, 0.0, 0.0, 0.0, 2.0, 3.0, 0.0, 0.0, 0.0};
  const auto derivatives = [&t] {
    PSED4(t.S.data(), ProcessRecord(t.record), t.P.data(), t.U.data(), t.Y.data(), t.DY.data());
  };
  const auto outputs = [&t] {
    PSED4S(t.S.data(), ProcessRecord(t.record), t.P.data(), t.U.data(), t.Y.data());
  };
  // An empty stage: its derivatives are the feed's concentrations in the overflow's flow.
  t.at(2, 1) = 90.0;
  derivatives();
  const double fedP = 250.0 / 4.87, inflow = 90.0 / 400.0;
  EXPECT_NEAR(t.DY[23], inflow * 0.75 * (240.0 + 1.45 * fedP), 1e-12);  // settleable MeOH
  EXPECT_NEAR(t.DY[non_settleable_state(24) - 1], inflow * 0.25 * (240.0 + 1.45 * fedP), 1e-12);
  EXPECT_NEAR(t.DY[24], inflow * 0.75 * 3.0 * fedP, 1e-12);  // settleable MeP
  EXPECT_NEAR(t.DY[non_settleable_state(25) - 1], inflow * 0.25 * 3.0 * fedP, 1e-12);
  EXPECT_NEAR(t.DY[6], inflow * 0.75 * (70.0 - 0.42 * fedP), 1e-12);  // settleable NonVolS
  EXPECT_NEAR(t.DY[non_settleable_state(7) - 1], inflow * 0.25 * (70.0 - 0.42 * fedP), 1e-12);
  EXPECT_NEAR(t.DY[11], inflow * 120.0, 1e-12);  // the hydroxide holds all the phosphate

  // A settling stage: 30 + 10 g/m3 of hydroxide and 12 + 6 of metal phosphate, 6 g P.
  t.y(1, 6) = 600.0;
  t.y(1, 7) = 300.0;
  t.y(1, 24) = 30.0;
  t.y(1, non_settleable_state(24)) = 10.0;
  t.y(1, 25) = 12.0;
  t.y(1, non_settleable_state(25)) = 6.0;
  t.y(1, non_settleable_state(7)) = 50.0;
  t.y(1, 12) = 4.0;
  outputs();
  EXPECT_NEAR(t.at(2, 28), 4.87 * 6.0, 1e-12);
  EXPECT_NEAR(t.at(2, 27), 40.0 - 1.45 * 6.0, 1e-12);
  EXPECT_NEAR(t.at(2, 10), 350.0 + 0.42 * 6.0, 1e-12);
  EXPECT_EQ(t.at(2, 15), 4.0);
  // The sludge: the feed's share as it came, the settled part re-weighed.
  const double Qs = t.at(3, 1), r = t.settling_rate(1), settledP = r * 12.0 / 3.0 / Qs;
  ASSERT_GT(Qs, 0.0);
  EXPECT_NEAR(t.at(3, 28), 250.0 + 4.87 * settledP, 1e-9);
  EXPECT_NEAR(t.at(3, 27), 240.0 + r * 30.0 / Qs - 1.45 * settledP, 1e-9);
  EXPECT_NEAR(t.at(3, 10), 70.0 + r * 300.0 / Qs + 0.42 * settledP, 1e-9);
  EXPECT_EQ(t.at(3, 15), 120.0);
}

}  // namespace
}  // namespace velda::engine
