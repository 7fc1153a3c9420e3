// The industrial client's layered settler (code 731) through the engine call: flows,
// loads from the feed to the outlets with the coagulant dose, layers of their own
// areas and volumes, and the set-ups it refuses.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "industrial_fixture.h"

namespace {

using namespace industrial_test;

constexpr int kLayer = 66;

struct Settler {
  int N;
  std::vector<double> P, U, y;
  // Layers of floor areas shrinking to the bottom, volumes 100 each; a fixed waste flow
  // under method 1 and the coagulant dose of the given type.
  Settler(int n, int feedLayer, double doseType) : N(n) {
    P = {100.0, 100.0 * N, double(N), double(feedLayer),
         6.0,   0.0004,    0.0025,    5.0,
         0.002, 3000.0,    1.0,       0.0,
         0.0,   0.0,       0.0,       0.5,
         2.0,   1.0};
    for (int i = 0; i < N; ++i) P.push_back(100.0 - 10.0 * i);  // floor areas
    for (int i = 0; i < N; ++i) P.push_back(100.0);             // volumes
    for (int i = 0; i < N + 5; ++i) P.push_back(0.0);           // the lamella form's plates
    U = {0.5, 1.0, 1.0, 0.0, 0.0, 0.0, doseType, 2.0, 3.0, 4.0};
    y.assign(kLayer * N + 1, 0.0);
    for (int i = 0; i < N; ++i) y[kLayer * i + 65] = 12.0;
  }
  int add(EngineCase& w, int feed, std::vector<int> outlets) {
    return w.add_unit(731, {feed}, outlets, P, U, y, {});
  }
};

double out_load(const EngineCase& w, int e) {
  double L = 0.0;
  for (int s = 2; s <= 4; ++s) L += w.stream_value(s, 1) * w.stream_value(s, e);
  return L;
}

TEST(IndustrialSettler, KeepsEveryLoadAndAddsTheCoagulantDose) {
  for (double doseType : {0.0, 1.0, 2.0}) {
    SCOPED_TRACE("dose type " + std::to_string(doseType));
    EngineCase w;
    w.add_streams(4);
    add_held_feed(w, 1, 30.0, 7.1, 100.0);
    Settler s(4, 2, doseType);
    s.add(w, 1, {2, 3, 4});
    w.rc(1) = 1e-10;
    w.rc(2) = 1e-10;
    w.tEnd = 3000.0;
    w.call();
    ASSERT_EQ(w.status(), -2);
    EXPECT_DOUBLE_EQ(w.stream_value(3, 1), 10.0);
    EXPECT_DOUBLE_EQ(w.stream_value(4, 1), 1.0);
    EXPECT_DOUBLE_EQ(w.stream_value(2, 1), 19.0);
    for (int c : {1, 2, 3, 8, 9, 12, 26, 45, 52, 60, 64}) {
      const double in = 30.0 * feed_value(w, 1, C(c));
      EXPECT_NEAR(out_load(w, C(c)), in, 1e-7 * in) << c;
    }
    const double dose = doseType == 1.0 ? 2.0 * 30.0 : doseType == 2.0 ? 3.0 * 4.0 : 0.0;
    const double metal = 30.0 * feed_value(w, 1, C(29)) + dose;
    EXPECT_NEAR(out_load(w, C(29)), metal, 1e-7 * metal);
    const double solids = 30.0 * (feed_value(w, 1, C(6)) + feed_value(w, 1, C(7)));
    EXPECT_NEAR(out_load(w, C(6)) + out_load(w, C(7)), solids, 1e-7 * solids);
    EXPECT_GT(w.stream_value(3, C(6)), 3.0 * w.stream_value(2, C(6)));
    EXPECT_EQ(w.stream_value(2, 3), 7.1);
    // Beyond the 64 determinands the components pass on as the water splits.
    for (int c : {65, 90})
      EXPECT_NEAR(out_load(w, C(c)), 30.0 * feed_value(w, 1, C(c)),
                  1e-9 * 30.0 * feed_value(w, 1, C(c)))
          << c;
  }
}

// A proportional controller (1001) measuring `in` of the settler (unit 2) and setting
// its item `out`, u = K (y - 0) with Sign -1, between 0 and 1e6.
void add_controller(EngineCase& w, std::vector<double> in, std::vector<double> out, double gain) {
  std::vector<double> p = in;
  p.insert(p.end(), out.begin(), out.end());
  const std::vector<double> rest = {1, 1e6, 0.0, -1.0, 0, 0, -1e9, 1e9, 0, 0, 0};
  p.insert(p.end(), rest.begin(), rest.end());
  w.add_unit(1001, {}, {}, p, {gain, 1.0, 0.0, 0.0, 0, 0, 0, 0}, {0.0},
             {0, -1.0, 0, 0, 0, 0, 0, 0});
}

TEST(IndustrialSettler, AControllerSetsItsReturnFlowFromALayerAndBadTargetsAreRefused) {
  // Suspended solids (code 3) of the bottom layer, 0.01 of them as the return flow (item 1).
  {
    EngineCase w;
    w.add_streams(4);
    add_held_feed(w, 1, 30.0, 7.0, 100.0);
    add_controller(w, {2, 2, 4, 3}, {2, 2, 0, 1}, 0.01);
    Settler s(4, 2, 0.0);
    for (int i = 0; i < 4; ++i) s.y[kLayer * i + 5] = 100.0 * (i + 1), s.y[kLayer * i + 6] = 50.0;
    s.add(w, 1, {2, 3, 4});
    w.tEnd = 0.01;
    w.call();
    ASSERT_EQ(w.status(), -2);
    const double bottom = w.states[1 + kLayer * 3 + 5] + w.states[1 + kLayer * 3 + 6];
    EXPECT_NEAR(w.operations[8], -0.01 * bottom, 1e-6 * bottom);  // stored negated
    EXPECT_NEAR(w.stream_value(3, 1), 0.01 * bottom, 1e-6 * bottom);
  }
  const struct {
    const char* what;
    std::vector<double> in, out;
  } cases[] = {
      {"an eleventh quantity", {2, 2, 1, 11}, {2, 2, 0, 1}},
      {"layer 5 of 4", {2, 2, 5, 3}, {2, 2, 0, 1}},
      {"a seventh setting", {2, 2, 1, 3}, {2, 2, 0, 7}},
  };
  for (const auto& c : cases) {
    EngineCase w;
    w.add_streams(4);
    add_held_feed(w, 1, 30.0, 7.0, 100.0);
    add_controller(w, c.in, c.out, 0.01);
    Settler s(4, 2, 0.0);
    s.add(w, 1, {2, 3, 4});
    const std::vector<double> states = w.states, operations = w.operations;
    w.call();
    EXPECT_EQ(w.status(), 3) << c.what;
    EXPECT_EQ(w.states, states) << c.what;
    EXPECT_EQ(w.operations, operations) << c.what;
  }
}

TEST(IndustrialSettler, StartCheckRefusesLayersFeedsAndOutletsItCannotUse) {
  struct Case {
    const char* what;
    std::function<void(Settler&)> spoil;
    std::vector<int> outlets = {2, 3, 4};
  };
  const std::vector<Case> cases = {
      {"feed layer 0", [](Settler& s) { s.P[3] = 0; }},
      {"feed layer 5 of 4", [](Settler& s) { s.P[3] = 5; }},
      {"21 layers", [](Settler& s) { s.P[2] = 21; }},
      {"a layer of no volume", [](Settler& s) { s.P[18 + 4 + 2] = 0.0; }},
      {"a parameter short", [](Settler& s) { s.P.pop_back(); }},
      {"a layer short", [](Settler& s) { s.y.resize(kLayer * 3 + 1); }},
      {"no overflow", [](Settler&) {}, {0, 3, 4}},
      {"no return", [](Settler&) {}, {2, 0, 4}},
      {"no waste outlet under wastage", [](Settler&) {}, {2, 3, 0}},
  };
  for (const Case& c : cases) {
    EngineCase w;
    w.add_streams(4);
    add_held_feed(w, 1, 30.0, 7.0, 100.0);
    Settler s(4, 2, 1.0);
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
