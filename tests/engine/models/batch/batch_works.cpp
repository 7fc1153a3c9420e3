#include "batch_works.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/models/idea/idea_works.h"
#include "models/batch/sbr_layout.h"
#include "models/cass/cass_layout.h"

namespace batch_works {
namespace {

constexpr double kBv = 1.42, kBb = 1.48;
enum Stream : int32_t { kInfluent = 1, kDecant, kWaste, kThird, kMixed, kCollected };

std::vector<double> asm1_layer() { return {30, 5, 800, 100, 1500, 80, 1, 5, 2, 1, 5, 4, 300}; }
std::vector<double> asm2_layer() {
  return {2, 20, 10, 20, 5, 5, 30, 800, 100, 1500, 300, 50, 20, 80, 3000, 10, 10, 5, 1, 1, 5, 1};
}

void feed(EngineCase& ec, int e, double v) { ec.influent[e - 1] = ec.influent[93 + e - 1] = v; }

void asm1_feed(EngineCase& ec) {
  for (auto [e, v] : {std::pair{kSolInertCOD, 40.0},
                      {kSolBOD, 150.0},
                      {kPartInertCOD, 50.0},
                      {kPartBOD, 200.0},
                      {kSolNH3, 30.0},
                      {kSolOrgN, 5.0},
                      {kPartOrgN, 10.0},
                      {kSolPO4, 8.0},
                      {kNonVolS, 30.0},
                      {kTemp, 14.0},
                      {kPH, 7.0}})
    feed(ec, e, v);
}
void asm2_feed(EngineCase& ec) {
  for (auto [e, v] : {std::pair{kSolInertCOD, 40.0},
                      {kSolBOD, 150.0},
                      {kVFA, 20.0},
                      {kPartInertCOD, 50.0},
                      {kPartBOD, 100.0},
                      {kSolNH3, 30.0},
                      {kSolPO4, 8.0},
                      {kSolO2, 1.0},
                      {kNonVolS, 30.0},
                      {kVolS, 60.0},
                      {kTemp, 14.0},
                      {kPH, 7.0}})
    feed(ec, e, v);
}

// The unit's three outlets joined by a mixer into a balancing tank that pumps nothing.
void add_collector(BatchWorks& b) {
  b.ec.add_unit(10401, {kDecant, kWaste, kThird}, {kMixed}, {}, {}, {}, {});
  b.collectorStart = static_cast<int>(b.ec.states.size());
  std::vector<double> collector(3 + 23, 0.0);
  collector[0] = 2000.0, collector[1] = 14.0;
  b.ec.add_unit(21, {kMixed}, {kCollected}, {1.0, 1e9, 0.0}, {0.0}, collector, {0.0});
  b.ec.default_order();
  b.ec.rc(7) = kBv;
  b.ec.rc(8) = kBb;
}

// A sequencing tank of three layers (of `layers`), cycle of 6 h: idle 0.5, anoxic fill 1, aerobic fill
// 1, react 1.5 under proportional control to 2 g/m3, settle 1, decant 0.5 at 300 m3/h,
// waste 0.5 at 20 m3/h from the bottom layer with a decant of 100 m3/h.
// From 700 m3 the fills bring it to 910 m3, the decant to 760 m3 at 5.5 h and the waste
// phase to 700 m3: in three layers of 333 m3 the surface stays in the top layer, in four
// of 250 m3 it passes into the second at 750 m3, 5.5833 h.
BatchWorks sbr(int32_t code, int layers = 3) {
  const bool asm2 = code == 1703;
  const int stride = velda::engine::sbr::model_of(code)->stride;
  BatchWorks b{layers != 3 ? Works::kSbrLayered : asm2 ? Works::kSbrAsm2 : Works::kSbrAsm1};
  b.inflow = 105.0;
  std::vector<double> P = {layers, 100.0, 1000.0, 300.0, 0.0,   1.0,
                           10.0,   6.0,   0.0004, 0.003, 0.002, 3000.0};
  const std::vector<double> K =
      asm2 ? idea_test::asm2_kinetics_of(2053) : idea_test::asm1_kinetics();
  P.insert(P.end(), K.begin(), K.end());
  std::vector<double> U(28, 0.0);
  const double phases[7] = {0.5, 1.0, 1.0, 1.5, 1.0, 0.5, 0.5};
  for (int k = 0; k < 7; ++k) U[1 + k] = phases[k];
  U[8] = 3, U[9] = 10.0, U[11] = 5.0, U[13] = 2.0;
  U[17] = 4.0;                                              // aerobic fill KLa
  U[18] = 300.0, U[19] = 0.0, U[20] = 100.0, U[21] = 20.0;  // decant and waste flows
  U[22] = layers;
  U[23] = -1.0;
  std::vector<double> Y(2 + layers * stride, 0.0);
  Y[0] = 700.0, Y[1] = 15.0;
  const std::vector<double> c = asm2 ? asm2_layer() : asm1_layer();
  for (int k = 0; k < layers; ++k) std::copy(c.begin(), c.end(), Y.begin() + 2 + k * stride);
  b.ec.add_streams(6);
  b.ec.add_feed(kInfluent, 1, b.inflow, b.inflow);
  b.ec.add_unit(code, {kInfluent}, {kDecant, kWaste, kThird}, P, U, Y, std::vector<double>(6, 0.0));
  add_collector(b);
  asm2 ? asm2_feed(b.ec) : asm1_feed(b.ec);
  b.elements = {kSolInertCOD, kSolBOD, kPartBOD, kSolNH3, kSolNO3};
  return b;
}

// A cyclic tank of two mixed and two layered stages of three layers, cycle of 4 h:
// inflow 0 to 0.4 at 150 m3/h with an anoxic and an aerobic fill, react to 2, settle from
// 2, decant 3 to 3.1 at 100 m3/h, waste 3.1 to 3.15 at 100 m3/h; two cycles. `deep`: three
// mixed stages and one of six layers without up-flow exchange, decanting 3000 m3/h.
BatchWorks cass(int32_t code, double volume = 1060.0, bool deep = false) {
  const bool asm2 = code == 2003;
  const int N = 4, M = deep ? 3 : 2, V = deep ? 6 : 3,
            stride = velda::engine::cass::model_of(code)->stride;
  const double decant = deep ? 3000.0 : 100.0;
  BatchWorks b{asm2              ? Works::kCassAsm2
               : deep            ? Works::kCassLayered
               : volume < 1000.0 ? Works::kCassFilling
                                 : Works::kCassAsm1};
  b.inflow = 150.0;
  b.hours = 8.0;
  std::vector<double> P = {N,    M,   V,      100.0, 1000.0, 500.0, 0.0, 0.0, deep ? 0.0 : 0.5,
                           10.0, 6.0, 0.0004, 0.003, 0.002,  3000.0};
  const std::vector<double> K =
      asm2 ? idea_test::asm2_kinetics_of(2053) : idea_test::asm1_kinetics();
  P.insert(P.end(), K.begin(), K.end());
  for (double f : {0.1, 0.15, 0.35, 0.4}) P.push_back(f);
  std::vector<double> U(28 + 9 * N, 0.0);
  const auto u = [&](int k) -> double& { return U[k - 1]; };
  u(1) = 4.0, u(2) = 0.0, u(3) = 0.4, u(4) = 0.0, u(5) = 0.2, u(6) = 0.2, u(7) = 0.4;
  u(8) = 2.0, u(9) = 3.0, u(10) = 3.0, u(11) = 3.1, u(12) = 3.1, u(13) = 3.15;
  u(15) = 4, u(17) = decant, u(18) = 100.0, u(19) = -1.0;
  for (int k = 1; k <= N; ++k) {
    u(20 + k) = 3;            // proportional control
    u(20 + N + k) = 10.0;     // MaxKLa
    u(20 + 3 * N + k) = 5.0;  // Gain
    u(20 + 4 * N + k) = 1.0;  // IntegralTime
    u(20 + 5 * N + k) = 2.0;  // set point
    u(20 + 8 * N + k) = 4.0;  // AerobicKLa
  }
  u(21 + 9 * N) = 50.0, u(23 + 9 * N) = 20.0;  // InternalFlow, DecantInternalFlow
  const int cells = M + (N - M) * V;
  std::vector<double> Y(2 + cells * stride, 0.0);
  Y[0] = volume, Y[1] = 15.0;
  const std::vector<double> c = asm2 ? asm2_layer() : asm1_layer();
  for (int k = 0; k < cells; ++k) std::copy(c.begin(), c.end(), Y.begin() + 2 + k * stride);
  b.ec.add_streams(6);
  b.ec.add_feed(kInfluent, 1, b.inflow, b.inflow);
  b.ec.add_unit(code, {kInfluent}, {kDecant, kWaste, kThird}, P, U, Y,
                std::vector<double>(3 + 3 * N, 0.0));
  add_collector(b);
  asm2 ? asm2_feed(b.ec) : asm1_feed(b.ec);
  b.elements = {kSolInertCOD, kSolBOD, kPartBOD, kSolNH3, kSolNO3};
  return b;
}

// An intermittent-decant tank of two stages, the second in two layers, with the tests'
// timetable of four 6 h cycles (fills of 1 and 2 h, a 3 h settle that decants in its last
// hour, waste in the first half hour).
BatchWorks idea(int32_t code) {
  const bool asm2 = code == 2053;
  idea_test::IdeaUnit u(code, 2, 1, 2);
  const std::vector<double> K =
      asm2 ? idea_test::asm2_kinetics_of(code) : idea_test::asm1_kinetics();
  std::copy(K.begin(), K.end(), u.P.begin() + 22);
  u.set_all(asm2 ? asm2_layer() : asm1_layer());
  if (!asm2) u.P[4] = 2, u.P[5] = 2, u.U[5] = 5.0;  // draw-off from the bottom layer of stage 2
  idea_test::IdeaWorks w(u);
  BatchWorks b{asm2 ? Works::kIdeaAsm2 : Works::kIdeaAsm1};
  b.ec = w.ec;
  b.collectorStart = w.collectorStart;
  b.inflow = 100.0;
  asm2 ? asm2_feed(b.ec) : asm1_feed(b.ec);
  b.elements = {kSolInertCOD, kSolBOD, kPartBOD, kSolNH3, kSolNO3};
  return b;
}

// A cycling sand filter: 3 h cycles whose last half hour backwashes at 40 m3/h, a bed that
// fouls from 0.9 down to 0.3 at 0.2 per hour; two cycles.
BatchWorks sand() {
  BatchWorks b{Works::kSandFilter};
  b.inflow = 50.0;
  b.hasVolume = false;
  b.washWater = 2 * 40.0 * 0.5;
  b.ec.add_streams(6);
  b.ec.add_feed(kInfluent, 1, b.inflow, b.inflow);
  std::vector<double> U = {0.9, 0.3, 0.2, 3.0, 40.0, 0.5, 0.0};
  U.resize(11, 0.0);
  b.ec.add_unit(4302, {kInfluent}, {kDecant, kWaste, kThird}, {1.0, 1.0, 1.0}, U,
                std::vector<double>(44, 0.0), {0.0});
  add_collector(b);
  b.ec.rc(9) = 18.0;
  for (auto [e, v] : {std::pair{kPartBOD, 30.0},
                      {kVolS, 40.0},
                      {kSolBOD, 10.0},
                      {kPartOrgN, 5.0},
                      {kNonVolS, 20.0},
                      {kTemp, 14.0},
                      {kPH, 7.0}})
    feed(b.ec, e, v);
  b.elements = {kPartBOD, kVolS, kSolBOD, kPartOrgN};
  return b;
}

}  // namespace

std::string name_of(Works w) {
  switch (w) {
  case Works::kSbrAsm1: return "SbrAsm1";
  case Works::kSbrAsm2: return "SbrAsm2";
  case Works::kCassAsm1: return "CassAsm1";
  case Works::kCassAsm2: return "CassAsm2";
  case Works::kIdeaAsm1: return "IdeaAsm1";
  case Works::kIdeaAsm2: return "IdeaAsm2";
  case Works::kSandFilter: return "SandFilter";
  case Works::kSbrLayered: return "SbrLayered";
  case Works::kCassFilling: return "CassFilling";
  case Works::kCassLayered: return "CassLayered";
  }
  return "?";
}

BatchWorks make(Works w) {
  switch (w) {
  case Works::kSbrAsm1: return sbr(1702);
  case Works::kSbrAsm2: return sbr(1703);
  case Works::kCassAsm1: return cass(2002);
  case Works::kCassAsm2: return cass(2003);
  case Works::kIdeaAsm1: return idea(2052);
  case Works::kIdeaAsm2: return idea(2053);
  case Works::kSandFilter: return sand();
  case Works::kSbrLayered: return sbr(1702, 4);
  case Works::kCassFilling: return cass(2002, 935.0);
  case Works::kCassLayered: return cass(2002, 1060.0, true);
  }
  return sand();
}

CycleRun run_cycle(Works kind, int32_t method, double tolerance) {
  const auto started = std::chrono::steady_clock::now();
  BatchWorks b = make(kind);
  EngineCase& ec = b.ec;
  ec.method() = method;
  ec.status() = -1;
  ec.rc(1) = ec.rc(2) = tolerance;
  // The fixed-step method steps at the largest step: one inside its stability interval
  // on these works' fastest rates (up to some 200 per hour in the aerated phases, where
  // the call's span would be far outside it).
  if (method == 5) ec.rc(5) = 0.005;
  const auto water = [&] { return (b.hasVolume ? ec.states[0] : 0.0) + b.collectedWater(); };
  const double water0 = water();
  CycleRun run;
  const int calls = static_cast<int>(std::lround(b.hours / 0.25));
  double t = 0.0;
  run.succeeded = true;
  for (int k = 1; k <= calls; ++k) {
    ec.tStart = t;
    ec.tEnd = 0.25 * k;
    ec.call();
    run.status = ec.status();
    if (std::abs(run.status) != 2) {
      run.succeeded = false;
      run.failedAt = ec.tEnd;
      break;
    }
    ec.status() = 2;
    t = ec.tEnd;
    std::vector<double> row;
    if (b.hasVolume) row.push_back(ec.states[0]);
    row.push_back(b.collectedWater());
    for (int e : b.elements) {
      row.push_back(b.hasVolume ? b.collectedWater() * b.collected(e) : ec.states[e - 4]);
      if (!b.hasVolume) row.push_back(b.collectedWater() * b.collected(e));
    }
    run.rows.push_back(std::move(row));
  }
  if (run.succeeded) {
    const double fed = b.inflow * b.hours + b.washWater;
    run.waterImbalance = std::fabs(water() - water0 - fed) / (water0 + fed);
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return run;
}

velda::engine::FlowsheetBlock block_of(EngineCase& ec) {
  velda::engine::FlowsheetBlock fb;
  fb.nProcesses = ec.nProcesses();
  fb.nStreams = static_cast<int32_t>(ec.streams.size() / 93);
  fb.nStates = static_cast<int32_t>(ec.states.size());
  fb.nOutputs = static_cast<int32_t>(ec.outputs.size());
  fb.nParameters = static_cast<int32_t>(ec.parameters.size());
  fb.nOperations = static_cast<int32_t>(ec.operations.size());
  fb.processTable = ec.processes.data();
  fb.parameters = ec.parameters.data();
  fb.operations = ec.operations.data();
  fb.streams = ec.streams.data();
  fb.outputs = ec.outputs.data();
  fb.realControl = ec.realControl.data();
  return fb;
}

}  // namespace batch_works
