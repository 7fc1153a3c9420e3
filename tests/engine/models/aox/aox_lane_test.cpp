// The halogen-carrying lane (code 540) through the engine call: steady states of its
// balances worked by hand, the loads of the compounds from feed to outlets, and the
// set-ups its start check refuses.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/models/industrial/industrial_fixture.h"

namespace {

using namespace industrial_test;

constexpr int kStride = 27;
constexpr double kB = 1.42;  // BODOfBiomass

// A kinetic block in the lane's order (muH, bH, muA, bA, ...) with every rate 0 but
// the heterotrophs' decay bH.
std::vector<double> kinetics(double bH = 0.0) {
  std::vector<double> K(26, 0.0);
  K[2] = bH;
  K[12] = 20, K[13] = 0.2, K[14] = 0.5, K[15] = 1.0, K[16] = 0.4, K[17] = 0.03;
  K[19] = 0.67, K[20] = 0.24, K[21] = 0.8, K[22] = 0.4;
  K[23] = 0.086, K[24] = 0.06, K[25] = 0.08;
  return K;
}

struct Lane {
  int N;
  std::vector<double> P1, P2, y;
  // N stages of volume V in all, the feed into stage 1 and the return sludge too; no
  // recirculation, no wastage, a fixed KLa of 2 (method 1) and a saturation of 9.
  Lane(int n, double V, std::vector<double> K) : N(n) {
    P1 = {double(N), V, 0, 1, 0, 0, 9.0};
    for (int i = 0; i < N; ++i) P1.push_back(1.0 / N);             // FV
    for (int i = 0; i < N; ++i) P1.push_back(i == 0 ? 1.0 : 0.0);  // FF
    for (int i = 0; i < N; ++i) P1.push_back(i == 0 ? 1.0 : 0.0);  // FR
    for (int i = 0; i < N; ++i) P1.push_back(i + 1);               // TANK
    P1.insert(P1.end(), K.begin(), K.end());
    P2 = {0, 0, 0, 0, 0, 0};
    for (int b = 1; b <= 8; ++b)
      for (int i = 0; i < N; ++i) P2.push_back(b == 1 ? 1.0 : b == 2 ? 2.0 : b == 4 ? 5.0 : 0.0);
    y.assign(kStride * N + 2, 0.0);
    y[0] = 12.0;
  }
  int add(EngineCase& w, int feed, int ret, int effluent, int waste) {
    return w.add_unit(540, {feed, ret}, {effluent, waste}, P1, P2, y,
                      std::vector<double>(3 * N, 0.0));
  }
};

EngineCase lane_works(Lane& lane, double Q, double Qr) {
  EngineCase w;
  w.add_streams(4);
  add_held_feed(w, 1, Q, 7.3);
  add_held_feed(w, 2, Qr, 6.9, 5.0);
  w.rc(7) = 0.8;  // BODOfVolatileSolids
  w.rc(8) = kB;
  w.rc(1) = 1e-10;
  w.rc(2) = 1e-10;
  lane.add(w, 1, 2, 3, 4);
  return w;
}

TEST(AoxLane, HalogenDecaysAtItsRateAndTheChlorinatedCompoundsOnlyWithIt) {
  for (bool halogen : {true, false}) {
    SCOPED_TRACE(halogen ? "halogen fed" : "no halogen");
    Lane lane(1, 100.0, kinetics());
    EngineCase w = lane_works(lane, 10.0, 0.0);
    if (!halogen) set_feed(w, 1, C(45), 0.0);
    w.tEnd = 400.0;
    w.call();
    ASSERT_EQ(w.status(), -2);
    const double keep = 10.0 / (10.0 + 0.113 * 100.0);
    const double in45 = feed_value(w, 1, C(45));
    EXPECT_NEAR(w.stream_value(3, C(45)), keep * in45, 1e-7);
    EXPECT_NEAR(w.stream_value(3, C(46)), feed_value(w, 1, C(46)), 1e-7);  // inert halogen
    for (int c = 47; c <= 57; ++c) {
      const double expected = (halogen ? keep : 1.0) * feed_value(w, 1, C(c));
      EXPECT_NEAR(w.stream_value(3, C(c)), expected, 1e-7) << c;
    }
    // Compounds 14 to 20 and the digestion components are not the lane's: they pass on.
    for (int c : {58, 64, 65, 90})
      EXPECT_NEAR(w.stream_value(3, C(c)), feed_value(w, 1, C(c)), 1e-12) << c;
    EXPECT_EQ(w.stream_value(3, 3), 7.3);  // the feed's pH
    EXPECT_NEAR(w.stream_value(3, 2), 12.0, 1e-9);
    EXPECT_EQ(w.stream_value(4, 1), 0.0);  // no wastage
  }
}

TEST(AoxLane, FedBiomassDecaysByTheSecondRateOfTheBlockAndNitrogenIsClipped) {
  // bH 0.3 is element 3 of the block. The feed names more biomass than its PartBOD holds:
  // the lane takes it as far as the PartBOD holds it, in its own proportions, and feeds no
  // XS; XND fed is PartOrgN less the nitrogen of the biomass taken, iXB of its COD.
  const double bH = 0.3, V = 50.0, Q = 10.0, iXB = 0.086, iXP = 0.06, fP = 0.08;
  Lane lane(1, V, kinetics(bH));
  EngineCase w = lane_works(lane, Q, 0.0);
  w.tEnd = 400.0;
  w.call();
  ASSERT_EQ(w.status(), -2);
  const auto in = [&](int c) { return feed_value(w, 1, C(c)); };
  const double named = kB * (in(18) + in(20));
  ASSERT_LT(1.01 * in(4), named);
  const double held = in(4) / named, biomass = in(4);
  const double XNDin = in(11) - biomass * iXB;
  ASSERT_GT(XNDin, 0.0);
  const double XBH = Q * held * kB * in(20) / (Q + bH * V), XBA = held * kB * in(18);
  const double rho4 = bH * XBH;
  const double XS = V * (1 - fP) * rho4 / Q, XI = in(5) + V * fP * rho4 / Q;
  const double XND = XNDin + V * (iXB - fP * iXP) * rho4 / Q;
  EXPECT_NEAR(w.stream_value(3, C(20)), XBH / kB, 1e-7);
  EXPECT_NEAR(w.stream_value(3, C(18)), XBA / kB, 1e-7);
  EXPECT_NEAR(w.stream_value(3, C(4)), XS + XBH + XBA, 1e-6);
  EXPECT_NEAR(w.stream_value(3, C(5)), XI, 1e-6);
  EXPECT_NEAR(w.stream_value(3, C(11)), XND + (XBH + XBA) * iXB, 1e-6);
  // The feed's phosphorus that the fed components do not carry at the lane's contents (its
  // biomass 0.05, S_S 0.00035, no X_S) comes in as phosphate: its phosphate, poly-phosphate
  // and organic phosphorus. Its metal phosphate, with its hydroxide and dissolved metal,
  // passes the lane by: the lane keeps no precipitates.
  double feedP = 0.0;
  for (int c : {12, 16, 17, 41, 42, 43, 44}) feedP += in(c);
  for (int c : {24, 25, 29}) EXPECT_NEAR(w.stream_value(3, C(c)), in(c), 1e-12) << c;
  const double settled = feedP - 0.05 * biomass - 0.00035 * (in(1) + in(2));
  EXPECT_NEAR(w.stream_value(3, C(12)), settled + V * (0.05 - 0.005 * (1 - fP)) * rho4 / Q, 1e-6);
  EXPECT_NEAR(w.stream_value(3, C(41)), 0.05 * (XBH + XBA) + 0.005 * XS, 1e-6);
  // S_S holds the feed's fermentation products (VFA, determinand 1) with its soluble BOD.
  EXPECT_NEAR(w.stream_value(3, C(43)), 0.00035 * (in(1) + in(2)), 1e-9);
  EXPECT_EQ(w.stream_value(3, C(1)), 0.0);
  EXPECT_NEAR(w.stream_value(3, C(6)), (XI + XS) / 0.8 + (XBH + XBA) / kB, 1e-6);
  // The KLa of the fixed method is written as the stage's output.
  EXPECT_EQ(w.outputs[0], 2.0);
}

TEST(AoxLane, CompoundsKeepTheirLoadsThroughRecirculationAndWastage) {
  // Two stages with a recirculation from 2 to 1, waste drawn from stage 2 at 3 m3/h
  // (method 1, always on); no halogen fed, so nothing reacts.
  Lane lane(2, 80.0, kinetics(0.2));
  lane.P1[2] = 1, lane.P1[3] = 2, lane.P1[4] = 2;  // wastage method, stage, control stage
  lane.P1.insert(lane.P1.end() - 26, {2.0, 1.0});  // FROM, TO
  lane.P1[5] = 1;
  lane.P2[3] = 3.0, lane.P2[4] = 1.0;  // waste flow, run time (no cycle)
  lane.P2.push_back(20.0);             // QR
  EngineCase w = lane_works(lane, 10.0, 4.0);
  set_feed(w, 1, C(45), 0.0);
  set_feed(w, 2, C(45), 0.0);
  w.tEnd = 600.0;
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_NEAR(w.stream_value(4, 1), 3.0, 1e-12);
  EXPECT_NEAR(w.stream_value(3, 1), 11.0, 1e-12);
  for (int c = 45; c <= 57; ++c) {
    const double fed = 10.0 * feed_value(w, 1, C(c)) + 4.0 * feed_value(w, 2, C(c));
    const double out = w.stream_value(3, 1) * w.stream_value(3, C(c)) +
                       w.stream_value(4, 1) * w.stream_value(4, C(c));
    EXPECT_NEAR(out, fed, 1e-9 * fed) << c;
  }
}

TEST(AoxLane, StartCheckRefusesWhatTheLaneCannotIndex) {
  struct Case {
    const char* what;
    std::function<void(Lane&)> spoil;
  };
  const std::vector<Case> cases = {
      {"no stages", [](Lane& l) { l.P1[0] = 0; }},
      {"aeration measured in stage 3 of 2", [](Lane& l) { l.P1[7 + 3 * 2] = 3; }},
      {"waste stage 0 under wastage", [](Lane& l) { l.P1[2] = 1, l.P1[3] = 0, l.P1[4] = 1; }},
      {"no volume", [](Lane& l) { l.P1[1] = 0.0; }},
      {"a stage of 26 values", [](Lane& l) { l.y.resize(26 * 2 + 2); }},
      {"a kinetic block of 25", [](Lane& l) { l.P1.pop_back(); }},
  };
  for (const Case& c : cases) {
    Lane lane(2, 80.0, kinetics());
    c.spoil(lane);
    EngineCase w = lane_works(lane, 10.0, 0.0);
    // Wastage needs the waste outlet, which is connected.
    const std::vector<double> states = w.states, streams = w.streams, outputs = w.outputs;
    w.call();
    EXPECT_EQ(w.status(), 3) << c.what;
    EXPECT_EQ(w.states, states) << c.what;
    EXPECT_EQ(w.streams, streams) << c.what;
    EXPECT_EQ(w.outputs, outputs) << c.what;
  }
}

}  // namespace
