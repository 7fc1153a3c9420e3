// A works on the metals models through K5404 on a stiff method: a metals lane, its
// layered settler with metals returning and wasting sludge, and storm tanks with metals
// collecting the effluent and the waste over a storm day; each metal (dissolved, sorbed
// and third form) and an unreactive compound are conserved over the whole works.
// Also the layered settler's return flows and its refused set-ups.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine_fixture.h"

namespace {

constexpr int kStages = 2, kStride = 38, kLayers = 5, kLayerValues = 66;
constexpr int kInd1 = 48;
enum Stream : int32_t {
  kFeed = 1,
  kReturn,
  kMixedLiquor,
  kLaneWaste,
  kEffluent,
  kWaste,
  kStoreOutlets
};
enum Unit : int32_t { kLane = 1, kSettler, kEffluentStore, kWasteStore };

std::vector<double> kinetics() {
  return {0.176776, 0.069314, 0.034105, 0.040047, 0.02465,  0.104982, 0.011785, 0.06934,  0.005892,
          0.06934,  0.003608, 0.109861, 0.005892, 0.069314, 0.005892, 0.069314, 0.102062, 0.040546,
          0.007216, -0.10986, 0.088388, 0.069314, 0.102062, 0.040546, 0.051031, 0.040546, 0.041666,
          0.0,      0.025,    0.0,      0.2,      0.2,      0.2,      0.5,      0.5,      0.5,
          0.5,      0.05,     0.05,     1.0,      4.0,      20.0,     4.0,      4.0,      0.01,
          0.2,      0.01,     0.01,     0.01,     0.34,     0.02,     0.01,     0.6,      0.1,
          0.8,      0.6,      0.63,     0.63,     0.24,     0.1,      0.1,      0.1,      0.0,
          0.2,      0.4,      0.07,     0.02,     0.01,     0.03,     0.02,     0.04,     0.0,
          0.01,     0.01,     0.01,     0.75,     0.75,     0.9,      3.45,     4.87};
}

// Layered settler with metals: 800 m2, 3200 m3, fed at layer 3, no non-settleable share,
// wasting a fixed 10 m3/h (method 1) under the lane's stage 2. In the works it returns a
// fixed 400 m3/h, so that the recycle's flow does not change with the storm.
std::vector<double> settler_parameters(double layers = kLayers, double feedLayer = 3.0) {
  return {800.0, 3200.0, layers, feedLayer,     19.75, 0.000576, 0.00286, 10.42,
          0.0,   3000.0, 1.0,    double(kLane), 2.0,   0.005,    48.0};
}

struct Works {
  EngineCase ec;
  int32_t laneStates = 0, settlerStates = 0, storeStates[2] = {0, 0};
  double laneVolume = 3000.0;

  Works() {
    EngineCase& w = ec;
    w.add_streams(10);  // 7 to 10 the collectors' return and overflow, never flowing
    std::vector<double> P = {double(kStages), laneVolume, 0.0, 2.0, 2.0, 0.0, -1.0};
    P.insert(P.end(), {0.5, 0.5, 1, 0, 1, 0, 1, 2});
    const auto k = kinetics();
    P.insert(P.end(), k.begin(), k.end());
    std::vector<double> O = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 4, 4};
    O.insert(O.end(), 18, 0.0);
    std::vector<double> Y = {15.0};
    for (int i = 1; i <= kStages; ++i) {
      std::vector<double> c = {2, 2, 1, 2, 6, 3, 30, 1200, 60, 1500, 200, 40, 10, 90, 2800, 0, 0};
      c.resize(kStride, 0.0);
      c[18] = 20.0;  // metal 1 sorbed
      Y.insert(Y.end(), c.begin(), c.end());
    }
    Y.push_back(0.0);
    w.add_unit(528, {kFeed, kReturn}, {kMixedLiquor, kLaneWaste}, P, O, Y,
               std::vector<double>(3 * kStages, 0.0));
    w.add_unit(721, {kMixedLiquor}, {kEffluent, kReturn, kWaste}, settler_parameters(),
               {-400.0, 10.0, 24.0, 24.0, 3000.0, 0.0},
               std::vector<double>(kLayerValues * kLayers + 1, 0.0), {});
    // Collectors: storm tanks that neither settle while filling, return nor spill.
    std::vector<double> storeP = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                                  0.0, 0.0, 1.0, 0.0, 1e9, 1.0, 0.0, 0.0};
    std::vector<double> store(123, 0.0);
    store[0] = 10.0, store[2] = 15.0;
    w.add_unit(104, {kEffluent}, {kStoreOutlets, kStoreOutlets + 1}, storeP, {0.0, 0.0}, store, {});
    w.add_unit(104, {kWaste}, {kStoreOutlets + 2, kStoreOutlets + 3}, storeP, {0.0, 0.0}, store,
               {});
    laneStates = w.processes[8];
    settlerStates = w.processes[11 + 8];
    storeStates[0] = w.processes[22 + 8];
    storeStates[1] = w.processes[33 + 8];
    w.add_feed(kFeed, 1, 400.0, 400.0);
    feed(400.0);
    w.integerControl[4] = 1;  // recycle passes until the flows agree
    w.integerControl[5] = 6;
    w.method() = 21;  // RADAU5: sorption and settling are stiff
    w.rc(1) = 1e-10, w.rc(2) = 1e-10;
    w.rc(7) = 1.42, w.rc(8) = 1.48;
    w.rc(10) = 1e-12;
    // The settler starts full of the lane's mixed liquor.
    w.tEnd = w.tStart;
    w.call();
    for (int i = 0; i < kLayers; ++i) {
      double* layer = w.states.data() + settlerStates - 1 + kLayerValues * i;
      for (int c = 1; c <= 64; ++c) layer[c - 1] = w.stream_value(kMixedLiquor, c + 3);
      layer[65] = 15.0;
    }
    w.status() = -1;
  }

  void feed(double Q) {
    for (int base : {0, 93}) {
      double* in = ec.influent.data() + base;
      in[0] = Q, in[1] = 15.0;
      in[4] = 100.0, in[5] = 30.0, in[6] = 200.0, in[7] = 50.0, in[8] = 176.0, in[9] = 40.0,
      in[10] = 30.0, in[14] = 6.0;
      in[kInd1 - 1] = 0.5, in[kInd1] = 0.2, in[kInd1 + 1] = 0.1, in[kInd1 + 11] = 1.0;
    }
  }

  // Metal 1 (its three forms) or, with ind13, Ind13 held in the whole works (g).
  double held(bool ind13) const {
    const double* y = ec.states.data();
    double total = 0.0;
    for (int i = 0; i < kStages; ++i) {
      const double* c = y + laneStates + kStride * i;  // component 1 at c[0]
      total += 0.5 * laneVolume * (ind13 ? c[29] : c[17] + c[18] + c[19]);
    }
    for (int i = 0; i < kLayers; ++i) {
      const double* l = y + settlerStates - 1 + kLayerValues * i;
      total += 3200.0 / kLayers * (ind13 ? l[56] : l[44] + l[45] + l[46]);
    }
    for (int s : storeStates) {
      const double* t = y + s - 1;
      total += t[0] * (ind13 ? t[115] : t[103] + t[104] + t[105]);
    }
    return total;
  }
};

TEST(MetalsWorks, AStormDayConservesEachMetal) {
  Works w;
  const double metal0 = w.held(false), ind0 = w.held(true);
  double metalIn = 0.0, indIn = 0.0, t = 0.0;
  // Dry weather, a storm of three times the flow for 4 h, dry weather again.
  for (int h = 0; h < 24; ++h) {
    const double Q = h >= 8 && h < 12 ? 1200.0 : 400.0;
    w.feed(Q);
    w.ec.tStart = t, w.ec.tEnd = t + 1.0;
    w.ec.call();
    ASSERT_EQ(std::abs(w.ec.status()), 2) << h;
    w.ec.status() = 2;
    t += 1.0;
    metalIn += Q * 0.8;
    indIn += Q * 1.0;
  }
  EXPECT_GT(w.ec.stream_value(kWaste, kInd1 + 1), 0.0) << "sorbed metal leaves with the waste";
  EXPECT_NEAR(w.held(false), metal0 + metalIn, 1e-9 * (metal0 + metalIn));
  EXPECT_NEAR(w.held(true), ind0 + indIn, 1e-9 * (ind0 + indIn));
}

TEST(LayeredSettlerWithMetals, ReturnFlowsAndRefusedSetUps) {
  for (const auto& [setting, expected] :
       {std::pair{-500.0, 500.0}, std::pair{1.0, 500.0}, std::pair{0.25, 200.0}}) {
    EngineCase w;
    w.add_streams(4);
    w.add_feed(1, 1, 1000.0, 1000.0);
    std::vector<double> P = settler_parameters(1.0, 1.0);
    P[10] = 0.0;  // no wastage
    w.add_unit(721, {1}, {2, 3, 4}, P, {setting, 0.0, 24.0, 24.0, 3000.0, 0.0},
               std::vector<double>(kLayerValues + 1, 0.0), {});
    w.method() = 21;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
    EXPECT_DOUBLE_EQ(w.stream_value(3, 1), expected) << setting;
    EXPECT_DOUBLE_EQ(w.stream_value(2, 1), 1000.0 - expected) << setting;
  }
  struct Case {
    const char* what;
    std::vector<double> P;
    int states;
  };
  std::vector<double> noVolume = settler_parameters();
  noVolume[1] = 0.0;
  for (const Case& c : std::vector<Case>{
           {"feed layer 0", settler_parameters(kLayers, 0.0), kLayerValues * kLayers + 1},
           {"feed layer below the tank", settler_parameters(kLayers, kLayers + 1.0),
            kLayerValues * kLayers + 1},
           {"no layers", settler_parameters(0.0, 1.0), 1},
           {"layers of the settler without metals", settler_parameters(), 46 * kLayers + 1},
           {"no volume", noVolume, kLayerValues * kLayers + 1},
       }) {
    EngineCase w;
    w.add_streams(4);
    w.add_feed(1, 1, 1000.0, 1000.0);
    std::vector<double> P = c.P;
    P[10] = 0.0;
    w.add_unit(721, {1}, {2, 3, 4}, P, {1.0, 0.0, 24.0, 24.0, 3000.0, 0.0},
               std::vector<double>(size_t(c.states), 1.0), {});
    const std::vector<double> streams = w.streams, states = w.states;
    w.call();
    EXPECT_EQ(w.status(), 3) << c.what;
    EXPECT_EQ(w.streams, streams) << c.what;
    EXPECT_EQ(w.states, states) << c.what;
  }
}

}  // namespace
