// The halogen settler (code 730) through the engine call, alone and under the halogen
// lane: flows, loads from the feed to the outlets, and the set-ups it refuses.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/models/industrial/industrial_fixture.h"

namespace {

using namespace industrial_test;

constexpr int kLayer = 59;

struct Settler {
  int N;
  std::vector<double> P, U, y;
  // Layers of area 100 and 4 m depth in all; a fixed waste flow under method 1.
  Settler(int n, int feedLayer) : N(n) {
    P = {100.0, 400.0,  double(N), double(feedLayer),
         6.0,   0.0004, 0.0025,    5.0,
         0.002, 3000.0, 1.0,       0.0,
         0.0,   0.0,    0.0};
    U = {0.5, 1.0, 1.0, 0.0, 0.0, 0.0};  // return ratio 0.5, waste 1 m3/h always on
    y.assign(kLayer * N + 1, 0.0);
    for (int i = 0; i < N; ++i) y[kLayer * i + 58] = 12.0;
  }
  int add(EngineCase& w, int feed, std::vector<int> outlets) {
    return w.add_unit(730, {feed}, outlets, P, U, y, {});
  }
};

// Loads leaving through the settler's three outlets.
double out_load(const EngineCase& w, int first, int e) {
  double L = 0.0;
  for (int s = first; s < first + 3; ++s) L += w.stream_value(s, 1) * w.stream_value(s, e);
  return L;
}

TEST(AoxSettler, SplitsTheFlowsAndKeepsEveryLoad) {
  for (int N : {1, 4}) {
    SCOPED_TRACE("layers " + std::to_string(N));
    EngineCase w;
    w.add_streams(4);
    add_held_feed(w, 1, 30.0, 7.1, 100.0);
    Settler s(N, N == 1 ? 1 : 2);
    s.add(w, 1, {2, 3, 4});
    w.rc(1) = 1e-10;
    w.rc(2) = 1e-10;
    w.tEnd = 3000.0;
    w.call();
    ASSERT_EQ(w.status(), -2);
    EXPECT_DOUBLE_EQ(w.stream_value(3, 1), 0.5 * 30.0 / 1.5);
    EXPECT_DOUBLE_EQ(w.stream_value(4, 1), 1.0);
    EXPECT_DOUBLE_EQ(w.stream_value(2, 1), 30.0 - 10.0 - 1.0);
    // Dissolved components and the halogens move with the water.
    for (int c : {1, 2, 3, 8, 9, 10, 12, 26, 45, 46, 50, 57}) {
      const double in = 30.0 * feed_value(w, 1, C(c));
      EXPECT_NEAR(out_load(w, 2, C(c)), in, 1e-7 * in) << c;
    }
    // So do the solids, with the non-settleable share returned to the particulates.
    const double solids = 30.0 * (feed_value(w, 1, C(6)) + feed_value(w, 1, C(7)));
    EXPECT_NEAR(out_load(w, 2, C(6)) + out_load(w, 2, C(7)), solids, 1e-7 * solids);
    EXPECT_EQ(w.stream_value(2, 3), 7.1);
    EXPECT_NEAR(w.stream_value(2, 2), 12.0, 1e-9);
    if (N > 1) EXPECT_GT(w.stream_value(3, C(6)), 3.0 * w.stream_value(2, C(6)));
    else EXPECT_EQ(w.stream_value(2, C(6)), w.stream_value(3, C(6)));
  }
}

// A lane of one stage whose settler returns its sludge to the lane's second inlet.
TEST(AoxSettler, UnderItsLaneReachesASteadyStateThatKeepsTheCompoundLoads) {
  EngineCase w;
  w.add_streams(6);
  add_held_feed(w, 1, 20.0, 7.2, 10.0);
  set_feed(w, 1, C(45), 0.0);  // no degradable halogen: nothing reacts with the compounds
  w.rc(7) = 0.8;
  w.rc(8) = 1.42;
  w.rc(1) = 1e-9;
  w.rc(2) = 1e-9;
  // Lane: 1 stage of 200 m3, kinetics with heterotrophic decay, fixed KLa 2.
  std::vector<double> K(26, 0.0);
  K[2] = 0.05;
  K[12] = 20, K[13] = 0.2, K[14] = 0.5, K[15] = 1.0, K[16] = 0.4, K[17] = 0.03;
  K[19] = 0.67, K[20] = 0.24, K[21] = 0.8, K[22] = 0.4, K[23] = 0.086, K[24] = 0.06, K[25] = 0.08;
  std::vector<double> P1 = {1, 200.0, 0, 1, 0, 0, 9.0, 1.0, 1.0, 1.0, 1.0};
  P1.insert(P1.end(), K.begin(), K.end());
  std::vector<double> P2 = {0, 0, 0, 0, 0, 0, 1, 2, 0, 5, 0, 0, 0, 0};
  std::vector<double> y(29, 0.0);
  y[0] = 12.0;
  w.add_unit(540, {1, 5}, {2, 0}, P1, P2, y, {0, 0, 0});
  Settler s(4, 2);
  s.P[11] = 1, s.P[12] = 1;  // the lane's stage 1 as the measured MLSS
  s.add(w, 2, {3, 5, 4});
  w.tEnd = 2000.0;
  w.call();
  ASSERT_EQ(w.status(), -2);
  // Steady: what the feed brings leaves through the effluent and the waste.
  const auto leaving = [&](int e) {
    return w.stream_value(3, 1) * w.stream_value(3, e) +
           w.stream_value(4, 1) * w.stream_value(4, e);
  };
  EXPECT_NEAR(w.stream_value(3, 1) + w.stream_value(4, 1), 20.0, 1e-9);
  for (int c = 45; c <= 57; ++c) {
    const double in = 20.0 * feed_value(w, 1, C(c));
    EXPECT_NEAR(leaving(C(c)), in, 1e-9 * std::max(in, 1.0)) << c;
  }
  // The lane and the settler exchange the return sludge at the settler's rate.
  EXPECT_NEAR(w.stream_value(5, 1), 0.5 * w.stream_value(2, 1) / 1.5, 1e-9);
}

TEST(AoxSettler, StartCheckRefusesLayersFeedsAndOutletsItCannotUse) {
  struct Case {
    const char* what;
    std::function<void(Settler&)> spoil;
    std::vector<int> outlets = {2, 3, 4};
  };
  const std::vector<Case> cases = {
      {"feed layer 0", [](Settler& s) { s.P[3] = 0; }},
      {"feed layer 5 of 4", [](Settler& s) { s.P[3] = 5; }},
      {"21 layers", [](Settler& s) { s.P[2] = 21, s.y.resize(kLayer * 21 + 1); }},
      {"no layers", [](Settler& s) { s.P[2] = 0; }},
      {"no volume", [](Settler& s) { s.P[1] = 0; }},
      {"a layer short", [](Settler& s) { s.y.resize(kLayer * 3 + 1); }},
      {"MLSS from unit 9", [](Settler& s) { s.P[11] = 9; }},
      {"no overflow", [](Settler&) {}, {0, 3, 4}},
      {"no return", [](Settler&) {}, {2, 0, 4}},
      {"no waste outlet under wastage", [](Settler&) {}, {2, 3, 0}},
  };
  for (const Case& c : cases) {
    EngineCase w;
    w.add_streams(4);
    add_held_feed(w, 1, 30.0, 7.0, 100.0);
    Settler s(4, 2);
    c.spoil(s);
    s.add(w, 1, c.outlets);
    const std::vector<double> states = w.states, streams = w.streams;
    w.call();
    EXPECT_EQ(w.status(), 3) << c.what;
    EXPECT_EQ(w.states, states) << c.what;
    EXPECT_EQ(w.streams, streams) << c.what;
  }
}

}  // namespace
