// The industrial client's lane (code 541) through the engine call: the iron dose of
// either type, the loads of a lane with its layered settler (731) from the feed to the
// outlets of the works, what it passes on from its return sludge, and the set-ups its
// start check refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "flowsheet/eqn.h"
#include "industrial_fixture.h"
#include "industrial_parameters.h"
#include "run_block.h"

namespace {

using namespace industrial_test;

constexpr int kStride = 39;
constexpr int kKinetics = 133;
constexpr double kF = 0.9;  // solids per COD of biomass, kinetic parameter 64

// Every rate 0, the divisors of the kinetics positive: nothing reacts.
std::vector<double> inert_kinetics() {
  std::vector<double> K(kKinetics, 0.0);
  for (int k = 25; k <= 46; ++k) K[k - 1] = 0.5;
  K[49 - 1] = 1.0;
  K[50 - 1] = 0.63, K[51 - 1] = 0.54, K[52 - 1] = 0.85, K[53 - 1] = 0.8;
  K[54 - 1] = 0.18, K[55 - 1] = 0.06;
  K[57 - 1] = 0.01, K[58 - 1] = 0.03, K[59 - 1] = 0.02, K[60 - 1] = 0.04, K[61 - 1] = 0.07;
  K[62 - 1] = 0.75, K[63 - 1] = 0.75, K[64 - 1] = kF, K[65 - 1] = 0.2, K[66 - 1] = 0.1;
  return K;
}

struct Lane {
  int N;
  std::vector<double> P1, P2, y;
  // N stages of volume V in all, feed and return sludge into stage 1, no recirculation,
  // no wastage, no aeration (method 1 with KLa 0) and no dose.
  Lane(int n, double V) : N(n) {
    P1 = {double(N), V, 0, 1, 0, 0, 9.0};
    for (int i = 0; i < N; ++i) P1.push_back(1.0 / N);             // FV
    for (int i = 0; i < N; ++i) P1.push_back(i == 0 ? 1.0 : 0.0);  // FF
    for (int i = 0; i < N; ++i) P1.push_back(i == 0 ? 1.0 : 0.0);  // FR
    for (int i = 0; i < N; ++i) P1.push_back(i + 1);               // TANK
    const std::vector<double> K = inert_kinetics();
    P1.insert(P1.end(), K.begin(), K.end());
    P2 = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
    for (int b = 1; b <= 8; ++b)
      for (int i = 0; i < N; ++i) P2.push_back(b == 1 ? 1.0 : b == 4 ? 5.0 : 0.0);
    y.assign(kStride * N + 2, 0.0);
    y[0] = 12.0;
  }
  void dose(double stage, double type, double dose, double flow, double concentration) {
    P2[6] = stage, P2[7] = type, P2[8] = dose, P2[9] = flow, P2[10] = concentration;
  }
  void kinetics(const std::vector<double>& K) {
    std::copy(K.begin(), K.end(), P1.end() - kKinetics);
  }
  // A fixed KLa in every stage.
  void aerate(double KLa) {
    for (int i = 0; i < N; ++i) P2[11 + N + i] = KLa;
  }
  int add(EngineCase& w, int feed, int ret, int effluent, int waste) {
    return w.add_unit(541, {feed, ret}, {effluent, waste}, P1, P2, y,
                      std::vector<double>(3 * N, 0.0));
  }
};

// A feed whose particulate BOD covers its biomass and stored polymer, so that the lane
// takes it in whole.
void add_lane_feed(EngineCase& w, int stream, double Q, double base) {
  add_held_feed(w, stream, Q, 7.2, base);
  set_feed(w, 1 + (stream - 1), C(4), 200.0);
}

TEST(IndustrialLane, DosesIronIntoItsStageByEitherTypeOutsideTheFlow) {
  struct Case {
    double stage, type, added;  // g/h of iron
  };
  const double Q1 = 10.0, Q2 = 4.0, FF2 = 0.6;
  const std::vector<Case> cases = {
      {2, 1, Q1 * FF2 * 3.0}, {2, 2, 0.5 * 40.0}, {1, 3, 0.0}, {3, 1, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage) + " type " + std::to_string(c.type));
    Lane lane(2, 60.0);
    lane.P1[7 + 2] = 1.0 - FF2, lane.P1[7 + 3] = FF2;  // feed split over the two stages
    lane.dose(c.stage, c.type, 3.0, 0.5, 40.0);
    EngineCase w;
    w.add_streams(4);
    add_lane_feed(w, 1, Q1, 10.0);
    add_lane_feed(w, 2, Q2, 5.0);
    w.rc(7) = 0.8, w.rc(8) = 1.42, w.rc(1) = 1e-10, w.rc(2) = 1e-10;
    lane.add(w, 1, 2, 3, 4);
    w.tEnd = 600.0;
    w.call();
    ASSERT_EQ(w.status(), -2);
    EXPECT_DOUBLE_EQ(w.stream_value(3, 1), Q1 + Q2);
    EXPECT_EQ(w.stream_value(4, 1), 0.0);
    const double fed = Q1 * feed_value(w, 1, C(29)) + Q2 * feed_value(w, 2, C(29));
    EXPECT_NEAR(w.stream_value(3, C(29)) * (Q1 + Q2), fed + c.added, 1e-9 * fed);
    EXPECT_EQ(w.stream_value(3, 3), 7.2);  // the feed's pH
  }
}

// The layered settler of the client's works under a fixed waste flow of 1 m3/h from its
// floor and a return of half its feed; N layers of 100 m3.
std::vector<double> settler_parameters(int N) {
  std::vector<double> P = {100.0,  100.0 * N, double(N), 2.0, 6.0, 0.0004, 0.0025, 5.0, 0.002,
                           3000.0, 1.0,       0.0,       0.0, 0.0, 0.0,    0.5,    2.0, 1.0};
  for (int i = 0; i < N; ++i) P.push_back(100.0 - 10.0 * i);
  for (int i = 0; i < N; ++i) P.push_back(100.0);
  for (int i = 0; i < N + 5; ++i) P.push_back(0.0);
  return P;
}

TEST(IndustrialLane, WithItsSettlerKeepsTheWaterAndEveryLoadOfTheWorks) {
  // Streams: 1 feed, 2 lane to settler, 3 the lane's waste line (none), 4 overflow,
  // 5 return sludge, 6 waste sludge.
  EngineCase w;
  w.add_streams(6);
  add_lane_feed(w, 1, 10.0, 10.0);
  w.rc(7) = 0.8, w.rc(8) = 1.42, w.rc(1) = 1e-11, w.rc(2) = 1e-11;
  Lane lane(3, 90.0);
  lane.add(w, 1, 5, 2, 3);
  const int N = 4;
  std::vector<double> y(66 * N + 1, 0.0);
  for (int i = 0; i < N; ++i) y[66 * i + 65] = 12.0;
  w.add_unit(731, {2}, {4, 5, 6}, settler_parameters(N), {0.5, 1.0, 1.0, 0, 0, 0, 0, 0, 0, 0}, y,
             {});
  w.tEnd = 4000.0;
  w.call();
  ASSERT_EQ(w.status(), -2);
  const double Q = 10.0;
  EXPECT_NEAR(w.stream_value(4, 1) + w.stream_value(6, 1), Q, 1e-12);
  EXPECT_NEAR(w.stream_value(6, 1), 1.0, 1e-12);
  EXPECT_GT(w.stream_value(5, 1), 0.0);
  const auto out = [&](int e) {
    return w.stream_value(4, 1) * w.stream_value(4, e) +
           w.stream_value(6, 1) * w.stream_value(6, e);
  };
  // Every industrial compound (1 to 14 in the lane's states, chloride the fourth; 15 to 20
  // passed on), the digestion components it passes on, and the determinands that the lane
  // takes in and gives back unchanged (not the oxygen, which the settler holds where it
  // stands below its feed layer, nor the ammonia, which takes the feed's organic nitrogen
  // that the contents of the lane's COD fractions do not carry).
  std::vector<int> kept = {1, 2, 3, 4, 5, 9, 12, 14, 18, 19, 20, 24, 25, 26, 28, 29};
  for (int c = 45; c <= 90; ++c) kept.push_back(c);
  for (int c : kept) {
    const double in = Q * feed_value(w, 1, C(c));
    EXPECT_NEAR(out(C(c)), in, 1e-9 * in) << c;
  }
  // Its nitrogen in every form: ammonia, nitrate, organic, nitrite, the inert organic.
  double nitrogen = 0.0, nitrogenOut = 0.0;
  for (int c : {8, 9, 10, 11, 28, 39, 40}) {
    nitrogen += Q * feed_value(w, 1, C(c));
    nitrogenOut += out(C(c));
  }
  EXPECT_NEAR(nitrogenOut, nitrogen, 1e-9 * nitrogen);
  const double solids = Q * (feed_value(w, 1, C(6)) + feed_value(w, 1, C(7)));
  EXPECT_NEAR(out(C(6)) + out(C(7)), solids, 1e-9 * solids);
  // The settler thickens what the lane sends it.
  EXPECT_GT(w.stream_value(6, C(4)), 2.0 * w.stream_value(4, C(4)));
}

// What the lane passes on (compounds 15 to 20, which its settler holds in its layers, and
// the digestion components, which both pass on) comes from its return sludge as the
// settler leaves it at the same states, not from the evaluation before: with one output
// pass at each evaluation, the works' derivatives at given states are the same whatever
// states were evaluated before, and the lane's outlet holds the feed's load and the
// return's over its outflow. Were they not, an implicit method's difference Jacobian
// would miss the coupling and its Newton iteration fail (the 4000 h run above took six
// times as long).
TEST(IndustrialLane, PassesOnFromItsReturnSludgeAtTheSameStates) {
  EngineCase w;
  w.add_streams(6);
  add_lane_feed(w, 1, 10.0, 10.0);
  w.rc(7) = 0.8, w.rc(8) = 1.42, w.rc(1) = 1e-8, w.rc(2) = 1e-8;
  Lane lane(2, 40.0);
  lane.add(w, 1, 5, 2, 3);
  const int N = 3;
  std::vector<double> y(66 * N + 1, 0.0);
  for (int i = 0; i < N; ++i) y[66 * i + 65] = 12.0;
  const int32_t settler = w.add_unit(731, {2}, {4, 5, 6}, settler_parameters(N),
                                     {0.5, 1.0, 1.0, 0, 0, 0, 0, 0, 0, 0}, y, {});
  w.integerControl[4] = 0;  // one output pass
  w.tEnd = 2.0;
  w.call();
  ASSERT_EQ(w.status(), -2);
  const velda::engine::FlowsheetBlock fb = run_block(w);
  const std::vector<double> at = w.states;
  std::vector<double> other = at, f0(at.size()), f1(at.size()), scratch(at.size());
  const int32_t first = w.processes[11 * (settler - 1) + 8] - 1;
  for (int i = 0; i < N; ++i)
    for (int c = 59; c <= 64; ++c) other[first + 66 * i + c - 1] *= 3.0;  // compounds 15 to 20
  velda::engine::EQN(w.tStart, fb, at.data(), f0.data());
  velda::engine::EQN(w.tStart, fb, other.data(), scratch.data());
  velda::engine::EQN(w.tStart, fb, at.data(), f1.data());
  EXPECT_EQ(f1, f0);
  const double Q1 = w.stream_value(1, 1), Q5 = w.stream_value(5, 1);
  const double out = w.stream_value(2, 1) + w.stream_value(3, 1);
  ASSERT_GT(Q5, 0.0);
  for (int c = 59; c <= 90; ++c) {
    const double load = Q1 * w.stream_value(1, C(c)) + Q5 * w.stream_value(5, C(c));
    EXPECT_NEAR(w.stream_value(2, C(c)) * out, load, 1e-12 * load) << c;
  }
  // Still filling: the return sludge carries less of a compound than the feed.
  EXPECT_LT(w.stream_value(5, C(59)), 0.9 * w.stream_value(1, C(59)));
}

TEST(IndustrialLane, KeepsItsLoadsThroughRecirculationAndWastage) {
  // Two stages: the feed into stage 2, the return sludge into stage 1, a recirculation of
  // 20 m3/h from 2 to 1 (its flow after the dosing values and the aeration blocks) and
  // waste drawn from stage 1 at 3 m3/h. Nothing reacts, so stage 1 holds
  // (Q2 c2 + 20 y2) / 24 and stage 2 y2 = (10 c1 + 3.5 c2) / 13.5.
  Lane lane(2, 80.0);
  lane.P1[2] = 1, lane.P1[3] = 1, lane.P1[4] = 1;  // wastage method, stage, control stage
  lane.P1[5] = 1;
  lane.P1[7 + 2] = 0.0, lane.P1[7 + 3] = 1.0;             // FF
  lane.P1.insert(lane.P1.end() - kKinetics, {2.0, 1.0});  // FROM, TO
  lane.P2[3] = 3.0, lane.P2[4] = 1.0;                     // waste flow, run time
  lane.P2.push_back(20.0);                                // QR
  EngineCase w;
  w.add_streams(4);
  add_lane_feed(w, 1, 10.0, 10.0);
  add_lane_feed(w, 2, 4.0, 5.0);
  w.rc(7) = 0.8, w.rc(8) = 1.42, w.rc(1) = 1e-10, w.rc(2) = 1e-10;
  lane.add(w, 1, 2, 3, 4);
  w.tEnd = 600.0;
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_NEAR(w.stream_value(4, 1), 3.0, 1e-12);
  EXPECT_NEAR(w.stream_value(3, 1), 11.0, 1e-12);
  for (int c : {2, 3, 5, 29, 45, 48, 58}) {
    const double c1 = feed_value(w, 1, C(c)), c2 = feed_value(w, 2, C(c));
    const double y2 = (10.0 * c1 + 3.5 * c2) / 13.5, y1 = (4.0 * c2 + 20.0 * y2) / 24.0;
    EXPECT_NEAR(w.stream_value(3, C(c)), y2, 1e-9 * y2) << c;
    EXPECT_NEAR(w.stream_value(4, C(c)), y1, 1e-9 * y1) << c;
  }
}

// A feed that names more biomass than its organic nitrogen (with its ammonia) carries at
// the lane's contents, a settled sludge's: 1,000 g COD/m3 of heterotrophs in 1,200 of
// particulate BOD beside 30 g/m3 of organic nitrogen and 0.5 of ammonia. The lane takes the
// biomass only as far as that nitrogen holds it, the rest as substrate, so what leaves
// carries the nitrogen that came in every form, and none is made.
TEST(IndustrialLane, TakesAFeedsBiomassOnlyAsFarAsItsNitrogenHoldsIt) {
  EngineCase w;
  w.add_streams(4);
  for (int feed : {1, 2}) {
    add_lane_feed(w, feed, feed == 1 ? 10.0 : 4.0, 10.0);
    set_feed(w, feed, C(4), 1200.0);                                  // particulate BOD
    set_feed(w, feed, C(20), kF * 1000.0);                            // heterotrophs, as solids
    for (int c : {14, 17, 18, 19, 21}) set_feed(w, feed, C(c), 0.0);  // stores, other biomass
    set_feed(w, feed, C(8), 0.5);                                     // ammonia
    set_feed(w, feed, C(10), 15.0);  // soluble and particulate organic nitrogen
    set_feed(w, feed, C(11), 15.0);
  }
  w.rc(7) = 0.8, w.rc(8) = 1.42, w.rc(1) = 1e-10, w.rc(2) = 1e-10;
  Lane lane(2, 80.0);
  lane.add(w, 1, 2, 3, 4);
  w.tEnd = 600.0;
  w.call();
  ASSERT_EQ(w.status(), -2);
  double in = 0.0, out = 0.0;
  for (int c : {8, 9, 10, 11, 28, 39, 40}) {
    in += 10.0 * feed_value(w, 1, C(c)) + 4.0 * feed_value(w, 2, C(c));
    out += w.stream_value(3, 1) * w.stream_value(3, C(c)) +
           w.stream_value(4, 1) * w.stream_value(4, C(c));
  }
  EXPECT_NEAR(out, in, 1e-9 * in);
}

TEST(IndustrialLane, ReactingLaneNitrifiesAndDecaysItsDegradableAox) {
  // One aerated stage fed without return sludge; the feed carries no compounds 5 to 14,
  // so degradable AOX only decays: Q in / (Q + k V) at the steady state.
  const double Q = 10.0, V = 100.0;
  Lane lane(1, V);
  lane.kinetics(parameters());
  lane.aerate(4.0);
  lane.P1[6] = -1.0;  // saturation from the stage's temperature and chloride
  EngineCase w;
  w.add_streams(4);
  add_lane_feed(w, 1, Q, 10.0);
  add_lane_feed(w, 2, 0.0, 5.0);
  for (int c = 49; c <= 58; ++c) set_feed(w, 1, C(c), 0.0);
  set_feed(w, 1, C(8), 40.0);  // ammonia
  set_feed(w, 1, C(26), 8.0);  // alkalinity, mol/m3
  w.rc(7) = 0.8, w.rc(8) = 1.42, w.rc(1) = 1e-10, w.rc(2) = 1e-10;
  lane.add(w, 1, 2, 3, 4);
  w.tEnd = 3000.0;
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_NEAR(w.stream_value(3, C(45)), Q * feed_value(w, 1, C(45)) / (Q + 0.113 * V), 1e-8);
  EXPECT_NEAR(w.stream_value(3, C(46)), feed_value(w, 1, C(46)), 1e-8);  // inert AOX
  EXPECT_NEAR(w.stream_value(3, C(48)), feed_value(w, 1, C(48)), 1e-8);  // chloride
  EXPECT_LT(w.stream_value(3, C(8)), 0.5 * 40.0);
  EXPECT_GT(w.stream_value(3, C(9)), feed_value(w, 1, C(9)) + 5.0);
  EXPECT_LT(w.stream_value(3, C(26)), 8.0);  // nitrification consumes alkalinity
  // Oxygen is transferred and taken up at the same rate.
  const double transferred = w.outputs[1] * 1000.0 / V, uptake = w.outputs[2];
  EXPECT_GT(uptake, 0.0);
  EXPECT_NEAR(transferred, uptake - Q * (feed_value(w, 1, C(13)) - w.stream_value(3, C(13))) / V,
              1e-6 * uptake);
}

TEST(IndustrialLane, StartCheckRefusesWhatTheLaneCannotIndexOrDivideBy) {
  struct Case {
    const char* what;
    std::function<void(Lane&)> spoil;
  };
  const int K = 8 + 4 * 2;  // first kinetic parameter, 0-based, of two stages
  const std::vector<Case> cases = {
      {"no stages", [](Lane& l) { l.P1[0] = 0; }},
      {"operations without the dosing values", [](Lane& l) { l.P2.resize(6 + 8 * 2); }},
      {"no solids per biomass", [K](Lane& l) { l.P1[K - 1 + 63] = 0.0; }},
      {"a yield of 0", [K](Lane& l) { l.P1[K - 1 + 54] = 0.0; }},
      {"a nitrite half-rate of 0", [K](Lane& l) { l.P1[K - 1 + 26] = 0.0; }},
      {"a stage of 38 values", [](Lane& l) { l.y.resize(38 * 2 + 2); }},
      {"a kinetic block of 132", [](Lane& l) { l.P1.pop_back(); }},
      {"aeration measured in stage 3 of 2", [](Lane& l) { l.P1[7 + 3 * 2] = 3; }},
  };
  for (const Case& c : cases) {
    Lane lane(2, 80.0);
    c.spoil(lane);
    EngineCase w;
    w.add_streams(4);
    add_lane_feed(w, 1, 10.0, 10.0);
    add_lane_feed(w, 2, 4.0, 5.0);
    lane.add(w, 1, 2, 3, 4);
    const std::vector<double> states = w.states, streams = w.streams, outputs = w.outputs;
    w.call();
    EXPECT_EQ(w.status(), 3) << c.what;
    EXPECT_EQ(w.states, states) << c.what;
    EXPECT_EQ(w.streams, streams) << c.what;
    EXPECT_EQ(w.outputs, outputs) << c.what;
  }
}

}  // namespace
