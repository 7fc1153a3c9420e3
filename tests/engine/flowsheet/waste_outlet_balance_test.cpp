// Every built settler and lane with a flow left on its waste outlet from an earlier
// pass: one derivative evaluation (the output pass, then the rate routines) gives the
// same streams and derivatives as with a clean waste outlet, the unit's outlets carry
// exactly the water of its inlets, and the solids it holds change by what enters less
// what leaves. Wastage methods 0 (none) and 4 (the return flow switched to waste: in a
// settler its own return outlet, in a lane the return sludge arriving at inlet 2).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/engine_arrays.h"
#include "flowsheet/eqn.h"

namespace velda::engine {
namespace {

constexpr int kStreams = 5;           // 1 feed, 2 return sludge into a lane, 3 to 5 outlets
constexpr double kStaleFlow = 700.0;  // above the return flow that method 4 switches

// One unit in the engine's arrays, evaluated alone.
struct Works {
  int32_t record[kProcessFields] = {};
  std::vector<double> P, U, Y, outputs;
  std::vector<double> S = std::vector<double>(kStreams * kStreamLength, 0.0);
  int32_t wasteOutlet = 0;  // stream number
  // Solids of a stream record, and the rate of change of the solids the unit holds
  // (mass per hour) from its derivatives.
  std::function<double(const double*)> solids;
  std::function<double(const std::vector<double>&)> held;

  double& at(int s, int e) { return S[kStreamLength * (s - 1) + e - 1]; }
  const double* record_of(int s) const { return S.data() + kStreamLength * (s - 1); }

  // One evaluation on a copy of the streams; returns the derivatives.
  std::vector<double> evaluate(std::vector<double>& streams) const {
    static const int32_t order[1] = {1};
    static const int32_t noFeeds[3] = {};
    static const double noInfluent[1] = {};
    int32_t ic[6] = {0, -1, 0, 0, 0, 10};
    std::vector<double> rc(211, 0.0);
    rc[6] = rc[7] = 1.0;  // BOD per g of volatile solids and of biomass
    std::vector<double> p = P, u = U, o = outputs, previous(kStreams, 0.0), dy(Y.size(), 0.0);
    FlowsheetBlock fb;
    fb.nProcesses = 1;
    fb.nStreams = kStreams;
    fb.nStates = static_cast<int32_t>(Y.size());
    fb.nOutputs = static_cast<int32_t>(o.size());
    fb.nParameters = static_cast<int32_t>(p.size());
    fb.nOperations = static_cast<int32_t>(u.size());
    fb.calculationOrder = order;
    fb.processTable = record;
    fb.feedTable = noFeeds;
    fb.influentData = noInfluent;
    fb.parameters = p.data();
    fb.operations = u.data();
    fb.streams = streams.data();
    fb.outputs = o.data();
    fb.integerControl = ic;
    fb.realControl = rc.data();
    fb.previousFlows = previous.data();
    EQN(0.0, fb, Y.data(), dy.data());
    return dy;
  }
};

void set_record(Works& w, int32_t code, std::vector<int32_t> inlets, std::vector<int32_t> outlets) {
  inlets.resize(3, 0);
  outlets.resize(3, 0);
  for (int j = 0; j < 3; ++j) {
    w.record[j] = inlets[j];
    w.record[3 + j] = outlets[j];
  }
  w.record[6] = w.record[7] = w.record[8] = 1;
  w.record[9] = w.outputs.empty() ? 0 : 1;
  w.record[10] = code;
}

double stream_solids(const double* r) { return r[8] + r[9]; }  // VolS + NonVolS

// A feed of mixed liquor; a second, thicker one for the return sludge of a lane.
void mixed_liquor(Works& w, int s, double Q, double scale) {
  w.at(s, kFlow) = Q;
  w.at(s, kTemperature) = 15.0;
  const double values[][2] = {{5, 50},  {6, 30},  {7, 200}, {8, 60}, {9, 260}, {10, 40},
                              {11, 25}, {12, 4},  {13, 3},  {14, 8}, {15, 5},  {16, 1},
                              {21, 5},  {23, 50}, {29, 5},  {42, 1}, {43, 2}};
  for (const auto& v : values) w.at(s, int(v[0])) = scale * v[1];
}

// Layered settlers: 4 layers fed at layer 2, the return flow equal to the effluent
// (ratio 1), a waste pump of 50 that the controller (gain 1, integral 10, set point 0)
// keeps running.
Works layered_settler(int32_t code, int method, int layerValues, std::vector<int> solidsValues) {
  Works w;
  constexpr int N = 4;
  w.P = {1500.0, 6000.0,         N,   2,   474.0 / 24, 0.000576, 0.00286, 250.0 / 24, 0.00228,
         3000.0, double(method), 0.0, 0.0, 1.0,        1.0};
  w.U = {1.0, 50.0, 24.0, 24.0, 0.0, 0.0};
  w.Y.assign(layerValues * N + 1, 0.0);
  for (int i = 1; i <= N; ++i) {
    double* y = w.Y.data() + layerValues * (i - 1);
    for (int c = 1; c <= layerValues; ++c) y[c - 1] = 0.1 * c + i;
    y[5] = 500.0 * i * i;           // VolS
    y[6] = 200.0 * i * i;           // NonVolS
    y[layerValues - 2] = 3.0 * i;   // non-settleable solids
    y[layerValues - 1] = 14.0 + i;  // temperature
  }
  w.Y.back() = 10.0;
  set_record(w, code, {1}, {3, 4, 5});
  w.wasteOutlet = 5;
  mixed_liquor(w, 1, 1000.0, 10.0);
  w.solids = stream_solids;
  w.held = [N, layerValues, solidsValues](const std::vector<double>& dy) {
    double sum = 0.0;
    for (int i = 1; i <= N; ++i)
      for (int c : solidsValues) sum += dy[layerValues * (i - 1) + c - 1];
    return sum * 6000.0 / N;
  };
  return w;
}

// Lanes: 2 stages of 1000 m3, the feed and the return sludge into stage 1, wastage
// from stage 2, solids measured in stage 1; the controller (gain 1, integral 10, set
// point 0) keeps a waste pump of 300 running.
Works lane(int32_t code, int method, int stride, std::vector<double> kinetics, int outputs,
           std::function<double(const double*)> solids, int heldComponent) {
  Works w;
  constexpr int N = 2;
  w.P = {N, 2000.0, double(method), 2, 1, 0, 8.0, 0.5, 0.5, 1, 0, 1, 0, 1, 2};
  w.P.insert(w.P.end(), kinetics.begin(), kinetics.end());
  w.U = {1.0, 1.0, 0.0, 300.0, 24.0, 24.0};
  w.U.insert(w.U.end(), {1, 1, 0, 0, 0, 0, 0, 0});  // METH 1, KLa 0
  w.U.resize(6 + 8 * N, 0.0);
  w.Y = {15.0};
  for (int i = 1; i <= N; ++i)
    for (int c = 1; c <= stride; ++c) w.Y.push_back(c == stride ? 0.0 : 20.0 * i + c);
  w.Y.push_back(10.0);
  w.outputs.assign(outputs * N, 0.0);
  set_record(w, code, {1, 2}, {3, 4});
  w.wasteOutlet = 4;
  mixed_liquor(w, 1, 1000.0, 1.0);
  mixed_liquor(w, 2, 500.0, 3.0);
  w.solids = std::move(solids);
  w.held = [N, stride, heldComponent](const std::vector<double>& dy) {
    double sum = 0.0;
    for (int i = 1; i <= N; ++i) sum += 1000.0 * dy[1 + stride * (i - 1) + heldComponent - 1];
    return sum;
  };
  return w;
}

// ASM1 on the benchmark's parameters; the variants' kinetics of their own tests.
std::vector<double> asm1_kinetics() {
  const double d = 1.0 / 24.0;
  return {4.0 * d, 1,       0.5 * d, 1,    0.3 * d, 1,    0.05 * d, 1,   0.05 * d,
          1,       3.0 * d, 1,       10.0, 0.2,     0.5,  1.0,      0.4, 0.1,
          1,       0.67,    0.24,    0.8,  0.8,     0.08, 0.06,     0.08};
}
std::vector<double> variant_kinetics(bool a) {
  std::vector<double> K = {0.25,  0.069, 0.032, 0.098, 0.026, 0.069, 0.002, 0.069, 0.0033, 0.069,
                           0.125, 0.11,  20.0,  0.2,   0.5,   1.0,   0.4,   0.03,  0.11};
  if (a) K.insert(K.end(), {0.67, 0.24, 0.8, 0.4, 0.086, 0.06, 0.08});
  else K.insert(K.end(), {0.05, 0.1, 0.5, 0.3, 0.67, 0.24, 0.8, 0.4, 0.3, 0.086, 0.06, 0.08});
  return K;
}
// ASM3 with every rate 0, so that its suspended solids are held without reactions.
std::vector<double> asm3_still_kinetics() {
  std::vector<double> K;
  for (int k = 0; k < 9; ++k) K.insert(K.end(), {0.0, 1.0});
  K.insert(K.end(),
           {2,    0.2, 0.5,  0.01, 0.1,  1,    0.5,  1,    0.5,  0.0,  1.0,  1.0, 0.8, 0.7,
            0.85, 0.8, 0.24, 0.6,  0.01, 0.03, 0.02, 0.04, 0.07, 0.75, 0.75, 0.9, 0.2, 0.0});
  return K;
}

// The non-volatile solids that the ASM1 lanes carry without reactions.
double non_volatile(const double* r) { return r[9]; }

Works primary_tank() {
  Works w;
  constexpr int N = 3;
  w.P = {N, 400.0, 1200.0, 2.0, 0.5, 0.1, 0.6, 0.6, 0.6, 0.5, 1.02};
  w.U = {0.05};
  w.Y.assign(73 * N, 0.0);
  for (int i = 1; i <= N; ++i)
    for (int c = 1; c <= 73; ++c) w.Y[73 * (i - 1) + c - 1] = c == 73 ? 15.0 : 0.5 * c + 10.0 * i;
  set_record(w, 203, {1}, {3, 4});
  w.wasteOutlet = 4;
  mixed_liquor(w, 1, 1000.0, 1.0);
  w.solids = stream_solids;
  w.held = [N](const std::vector<double>& dy) {
    double sum = 0.0;
    for (int i = 1; i <= N; ++i)
      for (int c : {6, 7, 47, 48}) sum += dy[73 * (i - 1) + c - 1];
    return sum * 1200.0 / N;
  };
  return w;
}

struct Case {
  std::string name;
  Works works;
};

std::vector<Case> cases() {
  std::vector<Case> all;
  for (int method : {0, 4}) {
    const std::string m = " method " + std::to_string(method);
    Works g = layered_settler(710, method, 25, {6, 7});
    g.held = nullptr;  // its rate routine is not built: outlets only
    all.push_back({"710" + m, g});
    all.push_back({"711" + m, layered_settler(711, method, 46, {6, 7, 45})});
    all.push_back({"712" + m, layered_settler(712, method, 25, {6, 7})});
    all.push_back({"510" + m, lane(510, method, 14, asm1_kinetics(), 3, non_volatile, 13)});
    all.push_back({"511" + m, lane(511, method, 14, asm1_kinetics(), 6, non_volatile, 13)});
    all.push_back({"512" + m, lane(512, method, 16, variant_kinetics(true), 3, non_volatile, 15)});
    all.push_back({"513" + m, lane(513, method, 17, variant_kinetics(false), 3, non_volatile, 16)});
    all.push_back({"530" + m, lane(530, method, 15, asm3_still_kinetics(), 3, stream_solids, 13)});
  }
  all.push_back({"203", primary_tank()});  // its sludge flow is decided afresh in every pass
  return all;
}

TEST(WasteOutletBalance, StaleWasteFlowChangesNothingAndWaterAndSolidsBalance) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const Works& w = c.works;
    std::vector<double> clean = w.S;
    const std::vector<double> dyClean = w.evaluate(clean);
    std::vector<double> stale = w.S;
    stale[kStreamLength * (w.wasteOutlet - 1)] = kStaleFlow;
    const std::vector<double> dyStale = w.evaluate(stale);

    EXPECT_EQ(stale, clean) << "streams";
    EXPECT_EQ(dyStale, dyClean) << "derivatives";

    Works after = w;
    after.S = stale;
    const std::vector<int32_t> inlets = {w.record[0], w.record[1], w.record[2]};
    const std::vector<int32_t> outlets = {w.record[3], w.record[4], w.record[5]};
    double waterIn = 0.0, waterOut = 0.0, solidsIn = 0.0, solidsOut = 0.0;
    // What arrives is counted as it arrived: a lane under diversion switches its return
    // sludge to the waste line, which then carries it past the stages.
    for (int32_t s : inlets) {
      if (s == 0) continue;
      waterIn += w.S[kStreamLength * (s - 1)];
      solidsIn += w.S[kStreamLength * (s - 1)] * w.solids(w.record_of(s));
    }
    for (int32_t s : outlets) {
      if (s == 0) continue;
      EXPECT_GE(after.at(s, kFlow), 0.0) << "outlet " << s;
      waterOut += after.at(s, kFlow);
      solidsOut += after.at(s, kFlow) * w.solids(after.record_of(s));
    }
    EXPECT_NEAR(waterOut, waterIn, 1e-9 * waterIn) << "water";
    if (w.held) {
      EXPECT_NEAR(w.held(dyStale), solidsIn - solidsOut, 1e-9 * solidsIn) << "solids";
    }
  }
}

}  // namespace
}  // namespace velda::engine
