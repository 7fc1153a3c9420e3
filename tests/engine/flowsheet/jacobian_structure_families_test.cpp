// The grouped difference Jacobian of works holding units of the families read through
// for their reach: each unit on the benchmark plant's effluent (or in a small works of
// its own where the plant cannot host it), the grouped Jacobian the full one to rounding,
// no entry of the full one outside the structure, and the unit's rows really following
// the plant upstream of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "adm1_works.h"
#include "benchmark_plant.h"
#include "engine_fixture.h"
#include "grouped_jacobian_check.h"
#include "idea_unit.h"
#include "shaft_works.h"

namespace {

using namespace grouped_check;

std::vector<double> asm1_kinetics() {
  return {0.25, 0.069, 0.032, 0.098, 0.026, 0.069, 0.002, 0.069, 0.0033, 0.069, 0.125, 0.11, 20.0,
          0.2,  0.5,   1.0,   0.4,   0.03,  0.11,  0.67,  0.24,  0.8,    0.4,   0.086, 0.06, 0.08};
}
// S_I S_S X_I X_S X_BH X_BA S_O S_NO S_NH S_ND X_ND S_P X_II of a settled mixed liquor.
const std::vector<double> kAsm1Liquor = {30, 5, 800, 100, 1500, 80, 1, 5, 2, 1, 5, 4, 300};

// A unit's slices and how many streams it needs beside its inlet.
struct FamilyUnit {
  int32_t code = 0;
  int outlets = 0;
  std::vector<double> P, U, Y, X;
};

// An ASM1 sequencing batch reactor of ten layers, 1000 m2 (room for the plant's effluent), on a 6 h cycle with
// proportional oxygen control in its react phase (outlets: decant, waste, bypass).
FamilyUnit sbr_asm1() {
  FamilyUnit u;
  u.code = 1702, u.outlets = 3;
  const int layers = 10;
  u.P = {double(layers), 1000.0, 20000.0, 300.0, 0.0, 1.0, 10.0, 6.0, 0.0004, 0.003, 0.002, 3000.0};
  const std::vector<double> K = asm1_kinetics();
  u.P.insert(u.P.end(), K.begin(), K.end());
  u.U.assign(28, 0.0);
  const double phases[7] = {0.5, 1.0, 1.0, 1.5, 1.0, 0.5, 0.5};
  for (int k = 0; k < 7; ++k) u.U[1 + k] = phases[k];
  u.U[8] = 3, u.U[9] = 10.0, u.U[11] = 5.0, u.U[13] = 2.0, u.U[17] = 4.0;
  u.U[18] = 300.0, u.U[20] = 100.0, u.U[21] = 20.0, u.U[22] = layers, u.U[23] = -1.0;
  u.Y = {700.0, 15.0};
  for (int k = 0; k < layers; ++k) {
    u.Y.insert(u.Y.end(), kAsm1Liquor.begin(), kAsm1Liquor.end());
    u.Y.insert(u.Y.end(), 6 + 1, 0.0);  // nothing carried beyond the contents; the integral
  }
  u.X.assign(6, 0.0);
  return u;
}

// An ASM1 cyclic tank of 1000 m2 (room for the plant's effluent) of two mixed and two layered stages of five layers on a 4 h cycle.
FamilyUnit cass_asm1() {
  FamilyUnit u;
  u.code = 2002, u.outlets = 3;
  const int N = 4, M = 2, V = 5;
  u.P = {N, M, V, 1000.0, 20000.0, 500.0, 0.0, 0.0, 0.5, 10.0, 6.0, 0.0004, 0.003, 0.002, 3000.0};
  const std::vector<double> K = asm1_kinetics();
  u.P.insert(u.P.end(), K.begin(), K.end());
  for (double f : {0.1, 0.15, 0.35, 0.4}) u.P.push_back(f);
  u.U.assign(28 + 9 * N, 0.0);
  const auto U = [&](int k) -> double& { return u.U[k - 1]; };
  U(1) = 4.0, U(3) = 0.4, U(5) = 0.2, U(6) = 0.2, U(7) = 0.4;
  U(8) = 2.0, U(9) = 3.0, U(10) = 3.0, U(11) = 3.1, U(12) = 3.1, U(13) = 3.15;
  U(15) = 4, U(17) = 100.0, U(18) = 100.0, U(19) = -1.0;
  for (int k = 1; k <= N; ++k) {
    U(20 + k) = 3, U(20 + N + k) = 10.0, U(20 + 3 * N + k) = 5.0;
    U(20 + 4 * N + k) = 1.0, U(20 + 5 * N + k) = 2.0, U(20 + 8 * N + k) = 4.0;
  }
  U(21 + 9 * N) = 50.0, U(23 + 9 * N) = 20.0;
  u.Y = {1060.0, 15.0};
  for (int b = 0; b < M + (N - M) * V; ++b) {
    u.Y.insert(u.Y.end(), kAsm1Liquor.begin(), kAsm1Liquor.end());
    u.Y.insert(u.Y.end(), 6 + 1, 0.0);  // nothing carried beyond the contents; the integral
  }
  u.X.assign(3 + 3 * N, 0.0);
  return u;
}

// An ASM1 intermittent-decant tank of a mixed stage and a stage of two layers.
FamilyUnit idea_asm1() {
  idea_test::IdeaUnit t(2052, 2, 1, 2);
  const std::vector<double> K = asm1_kinetics();
  std::copy(K.begin(), K.end(), t.P.begin() + 22);
  t.P[4] = 2, t.P[5] = 2;
  t.U[5] = 5.0;
  t.set_all(kAsm1Liquor);
  return FamilyUnit{t.code, 3, t.P, t.U, t.Y, t.X};
}

// Adds the unit on the plant's effluent, its outlets leaving the works.
int32_t on_the_effluent(EngineCase& e, const FamilyUnit& u) {
  const int32_t firstStream = static_cast<int32_t>(e.streams.size() / 93) + 1;
  e.add_streams(u.outlets);
  std::vector<int32_t> outlets;
  for (int k = 0; k < u.outlets; ++k) outlets.push_back(firstStream + k);
  return e.add_unit(u.code, {benchmark_plant::kEffluent}, outlets, u.P, u.U, u.Y, u.X);
}

// An AOX lane of two stages of 1000 m3 on the plant's effluent, its return sludge the
// plant's waste sludge (a fixed KLa of 2), and an AOX settler of four layers under it
// naming the lane's stage 2 for its MLSS. Returns the lane.
int32_t aox_lane_and_settler(EngineCase& e) {
  const int N = 2, stride = 27;
  std::vector<double> K(26, 0.0);
  K[2] = 0.05;
  K[12] = 20, K[13] = 0.2, K[14] = 0.5, K[15] = 1.0, K[16] = 0.4, K[17] = 0.03;
  K[19] = 0.67, K[20] = 0.24, K[21] = 0.8, K[22] = 0.4, K[23] = 0.086, K[24] = 0.06, K[25] = 0.08;
  std::vector<double> P1 = {double(N), 2000.0, 0, 1, 0, 0, 9.0};
  for (double v : {0.5, 0.5, 1.0, 0.0, 1.0, 0.0, 1.0, 2.0}) P1.push_back(v);  // FV FF FR TANK
  P1.insert(P1.end(), K.begin(), K.end());
  std::vector<double> P2 = {0, 0, 0, 0, 0, 0};
  for (int b = 1; b <= 8; ++b)
    for (int i = 0; i < N; ++i) P2.push_back(b == 1 ? 1.0 : b == 2 ? 2.0 : b == 4 ? 5.0 : 0.0);
  std::vector<double> y(stride * N + 2, 0.0);
  y[0] = 12.0;
  for (int i = 0; i < N; ++i)
    for (int k = 0; k < 13; ++k) y[1 + stride * i + k] = kAsm1Liquor[k];
  e.add_streams(5);  // 7 mixed liquor, 8 waste, 9-11 the settler's
  const int32_t lane = e.add_unit(540, {benchmark_plant::kEffluent, benchmark_plant::kWaste},
                                  {7, 8}, P1, P2, y, std::vector<double>(3 * N, 0.0));
  const int layers = 4, layer = 59;
  std::vector<double> P = {100.0,  400.0, double(layers), 2.0, 6.0, 0.0004, 0.0025, 5.0, 0.002,
                           3000.0, 1.0,   double(lane),   2.0, 0.0, 0.0};
  std::vector<double> Y(layer * layers + 1, 0.0);
  for (int i = 0; i < layers; ++i) Y[layer * i + 58] = 12.0;
  e.add_unit(730, {7}, {9, 10, 11}, P, {0.5, 1.0, 1.0, 0.0, 0.0, 0.0}, Y, {});
  return lane;
}

// The industrial client's layered settler (731) of `layers` layers of `area` m2 (the
// lower ones narrower) under a fixed waste flow, naming `lane` (0: none) for its MLSS
// from the lane's stage 2.
std::vector<double> industrial_settler_parameters(int layers, double area, int32_t lane) {
  std::vector<double> P = {
      area,   area * layers, double(layers), 2.0, 6.0, 0.0004, 0.0025, 5.0, 0.002,
      3000.0, 1.0,           double(lane),   2.0, 0.0, 0.0,    0.5,    2.0, 1.0};
  for (int i = 0; i < layers; ++i) P.push_back(area * (1.0 - 0.1 * i));
  for (int i = 0; i < layers; ++i) P.push_back(area);
  for (int i = 0; i < layers + 5; ++i) P.push_back(0.0);
  return P;
}
// Its layers empty at 12 degrees.
std::vector<double> industrial_settler_states(int layers) {
  std::vector<double> Y(66 * layers + 1, 0.0);
  for (int i = 0; i < layers; ++i) Y[66 * i + 65] = 12.0;
  return Y;
}

// An industrial lane of two stages of 1000 m3 on the plant's effluent, its return sludge
// the plant's waste sludge, kinetics that react with nothing (transport alone), and its
// layered settler of four layers naming the lane's stage 2; the settler's overflow
// through a pH adjuster. Returns the lane.
int32_t industrial_lane_and_settler(EngineCase& e) {
  const int N = 2, stride = 39, kinetic = 133;
  std::vector<double> K(kinetic, 0.0);
  for (int k = 25; k <= 46; ++k) K[k - 1] = 0.5;
  K[48] = 1.0, K[49] = 0.63, K[50] = 0.54, K[51] = 0.85, K[52] = 0.8, K[53] = 0.18, K[54] = 0.06;
  K[56] = 0.01, K[57] = 0.03, K[58] = 0.02, K[59] = 0.04, K[60] = 0.07;
  K[61] = 0.75, K[62] = 0.75, K[63] = 0.9, K[64] = 0.2, K[65] = 0.1;
  std::vector<double> P1 = {double(N), 2000.0, 0, 1, 0, 0, 9.0};
  for (double v : {0.5, 0.5, 1.0, 0.0, 1.0, 0.0, 1.0, 2.0}) P1.push_back(v);  // FV FF FR TANK
  P1.insert(P1.end(), K.begin(), K.end());
  std::vector<double> P2 = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
  for (int b = 1; b <= 8; ++b)
    for (int i = 0; i < N; ++i) P2.push_back(b == 1 ? 1.0 : b == 4 ? 5.0 : 0.0);
  std::vector<double> y(stride * N + 2, 0.0);
  y[0] = 12.0;
  for (int i = 0; i < N; ++i)
    for (int k = 0; k < 13; ++k) y[1 + stride * i + k] = 0.1 * kAsm1Liquor[k];
  e.add_streams(5);  // 7 mixed liquor, 8 waste, 9-11 the settler's, 12 adjusted
  const int32_t lane = e.add_unit(541, {benchmark_plant::kEffluent, benchmark_plant::kWaste},
                                  {7, 8}, P1, P2, y, std::vector<double>(3 * N, 0.0));
  const int layers = 4;
  e.add_unit(731, {7}, {9, 10, 11}, industrial_settler_parameters(layers, 100.0, lane),
             {0.5, 1.0, 1.0, 0, 0, 0, 0, 0, 0, 0}, industrial_settler_states(layers), {});
  e.add_streams(1);
  e.add_unit(5201, {9}, {12}, {}, {5.0, 1.0, 0.2, 0.0, 0.0}, {}, {});
  return lane;
}

// A metals lane of two stages of 3000 m3 on the plant's effluent, its layered settler with
// metals naming the lane's stage 2 and returning a fixed 400 m3/h to it, and a storm tank
// with metals collecting the settler's effluent. Returns the lane.
int32_t metals_lane_settler_and_store(EngineCase& e) {
  const int N = 2, stride = 38, layers = 5;
  const std::vector<double> K = idea_test::asm2d_kinetics();
  std::vector<double> P = {double(N), 3000.0, 0.0, 2.0, 2.0, 0.0, -1.0, 0.5, 0.5, 1, 0, 1, 0, 1, 2};
  P.insert(P.end(), K.begin(), K.end());
  std::vector<double> O = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 4, 4};
  O.insert(O.end(), 18, 0.0);
  std::vector<double> Y = {15.0};
  for (int i = 1; i <= N; ++i) {
    std::vector<double> c = {2, 2, 1, 2, 6, 3, 30, 1200, 60, 1500, 200, 40, 10, 90, 2800, 0, 0};
    c.resize(stride, 0.0);
    c[18] = 20.0;  // metal 1 sorbed
    Y.insert(Y.end(), c.begin(), c.end());
  }
  Y.push_back(0.0);
  // 7 mixed liquor, 8 the lane's waste, 9 effluent, 10 return, 11 waste, 12-13 the store's
  e.add_streams(7);
  const int32_t lane = e.add_unit(528, {benchmark_plant::kEffluent, 10}, {7, 8}, P, O, Y,
                                  std::vector<double>(3 * N, 0.0));
  const std::vector<double> settler = {800.0,    3200.0,       layers, 3.0,   19.75,
                                       0.000576, 0.00286,      10.42,  0.0,   3000.0,
                                       1.0,      double(lane), 2.0,    0.005, 48.0};
  e.add_unit(721, {7}, {9, 10, 11}, settler, {-400.0, 10.0, 24.0, 24.0, 3000.0, 0.0},
             std::vector<double>(66 * layers + 1, 0.0), {});
  std::vector<double> store(123, 0.0);
  store[0] = 1.0, store[2] = 15.0;
  e.add_unit(104, {9}, {12, 13},
             {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 1e9, 1.0, 0.0, 0.0},
             {0.0, 0.0}, store, {});
  return lane;
}

// An oxygenation tank of 100 m3 without transfer on the plant's effluent, then a simple
// trickling filter of two stages. Returns the tank.
int32_t oxygenation_tank_and_trickling_filter(EngineCase& e) {
  e.add_streams(2);  // 7 oxygenated, 8 filtered
  const int32_t tank = e.add_unit(3052, {benchmark_plant::kEffluent}, {7}, {},
                                  {100.0, 0.0, 1.0, 1.0}, std::vector<double>(45, 1.0), {});
  const std::vector<double> P1 = {2,    2,   10,   0.05, 104, 104,  9.5, 0.2, 0.07, 20,
                                  0.03, 0.1, 0,    10,   0.2, 1,    0.4, 1.0, 4.3,  4.57,
                                  0.6,  0.2, 1e-3, 0.8,  0.8, 1e-4, 1.0, 0.0, 1.0};
  e.add_unit(301, {7}, {8}, P1, {}, std::vector<double>(14, 1.0), std::vector<double>(4, 0.0));
  return tank;
}

struct FamilyCase {
  const char* name;
  std::function<int32_t(EngineCase&)> add;  // returns the first unit added
  double lead;  // hours run first, so that the Jacobians (half an hour on) fall in a fill
};

// Each unit fed by the plant's effluent, its outlets leaving the works.
TEST(FlowsheetStructure, TheGroupedJacobianWithUnitsOfTheNewlyReadFamiliesIsTheFullOne) {
  const FamilyCase cases[] = {
      {"sequencing batch reactor", [](EngineCase& e) { return on_the_effluent(e, sbr_asm1()); },
       1.25},  // fill 0.5 to 2.5 h
      {"cyclic activated-sludge tank",
       [](EngineCase& e) { return on_the_effluent(e, cass_asm1()); },
       3.6},  // inflow 0 to 0.4 h of 4 h
      {"intermittent-decant tank", [](EngineCase& e) { return on_the_effluent(e, idea_asm1()); },
       0.0},
      {"AOX lane and settler", aox_lane_and_settler, 0.0},
      {"industrial lane, settler and pH adjuster", industrial_lane_and_settler, 0.0},
      {"metals lane, settler and storm tank", metals_lane_settler_and_store, 0.0},
      {"oxygenation tank and trickling filter", oxygenation_tank_and_trickling_filter, 0.0},
  };
  for (const FamilyCase& c : cases) {
    SCOPED_TRACE(c.name);
    benchmark_plant::Plant p;
    EngineCase& e = p.ec;
    const int32_t unit = c.add(e);
    const int32_t first = e.processes[11 * (unit - 1) + 8] - 1;
    if (c.lead > 0.0) {
      e.tEnd = e.tStart + c.lead;
      e.call();
      ASSERT_EQ(e.status(), -2);
    }
    ColumnGroups g;
    std::optional<JacobianPair> J = checked_jacobians_after_half_an_hour(e, g);
    ASSERT_EQ(g.n, static_cast<int32_t>(e.states.size()));
    EXPECT_TRUE(g.saves());
    ASSERT_TRUE(J);
    EXPECT_GT(downstream_follows_upstream(*J, first), 0.0);
  }
}

// What a unit passes on without holding it carries the states of the unit that wrote it
// further down: an industrial settler ahead of the plant holds compounds 15 to 20 in its
// layers, the tank and the plant's settler pass them on (neither holds them), and a second
// industrial settler on the plant's effluent takes them into its layers. The second
// settler's rows follow the first one's states through the plant's streams, and only
// through what is passed on (the first one's effluent flow is fixed by its feed): the
// structure must hold these couplings, at the flows the plant passes them on at.
TEST(FlowsheetStructure, WhatTheLanesPassOnCarriesTheStatesUpstreamOfThem) {
  benchmark_plant::Plant p;
  EngineCase& e = p.ec;
  e.add_streams(6);  // 7 raw feed, 8-9 the first settler's underflows, 10-12 the second's
  e.feeds[0] = 7;
  const int layers = 3;
  const std::vector<double> U = {-10.0, 1.0, 1.0, 0, 0, 0, 0, 0, 0, 0};  // return 10 m3/h
  const std::vector<double> P = industrial_settler_parameters(layers, 1000.0, 0);
  const std::vector<double> Y = industrial_settler_states(layers);
  const int32_t ahead = e.add_unit(731, {7}, {benchmark_plant::kInfluent, 8, 9}, P, U, Y, {});
  const int32_t after = e.add_unit(731, {benchmark_plant::kEffluent}, {10, 11, 12}, P, U, Y, {});
  e.order = {ahead, benchmark_plant::kTank, benchmark_plant::kSettler, after};
  ColumnGroups g;
  std::optional<JacobianPair> J = checked_jacobians_after_half_an_hour(e, g);
  ASSERT_TRUE(J);
  ASSERT_EQ(g.n, J->n);
  EXPECT_TRUE(g.saves());
  // Compound 15 (element 62) of the first settler's top layer reaches the same compound
  // in the second one's feed layer (layer 2).
  const int32_t aheadFirst = e.processes[11 * (ahead - 1) + 8] - 1;
  const int32_t afterFirst = e.processes[11 * (after - 1) + 8] - 1;
  constexpr int kCompound15 = 59;  // its place in a layer
  const double entry =
      J->full[size_t(aheadFirst + kCompound15 - 1) * J->n + afterFirst + 66 + kCompound15 - 1];
  EXPECT_GT(entry, 0.0);
  // What the tank and its settler pass on settles where the return sludge brings back what
  // they sent: the plant's effluent carries the first settler's effluent concentration,
  // so the entry is the second settler's feed over its feed layer's 1000 m3.
  EXPECT_NEAR(entry, e.stream_value(benchmark_plant::kEffluent, 1) / 1000.0, 1e-6 * entry);
}

// The plant cannot host a deep shaft (its feed and return make-up are the shaft's own): an
// ASM1 shaft on its feeds, a degasser (no states) on its effluent, and a disinfection
// contact tank of two stages under it. The tank's rows really follow the shaft.
TEST(FlowsheetStructure, TheGroupedJacobianOfADeepShaftWorksIsTheFullOne) {
  shaft_works::Works w({shaft_works::ShaftOptions{}}, true);
  EngineCase& e = w.ec;
  const int32_t out = static_cast<int32_t>(e.streams.size() / 93) + 1;
  e.add_streams(1);
  const int m = 23, stride = m + 3, N = 2;
  std::vector<double> y(stride * N, 0.0);
  for (int j = 0; j < N; ++j) y[j * stride + m + 1] = 15.0, y[j * stride + m + 2] = 100.0;
  const int32_t tank = e.add_unit(1501, {w.degassed}, {out},
                                  {double(N), 30.0, 3e4, 2000.0, 0.4, 0.02, 1.0, 1.0, 10.0, 1000.0},
                                  {10.0, 5.0}, y, {});
  const int32_t first = e.processes[11 * (tank - 1) + 8] - 1;
  ColumnGroups g;
  std::optional<JacobianPair> J = checked_jacobians_after_half_an_hour(e, g);
  // (The shaft is one block that reaches the tank: no column shares an evaluation here; the
  // structure is what a larger works groups by.)
  ASSERT_EQ(g.n, static_cast<int32_t>(e.states.size()));
  ASSERT_TRUE(J);
  EXPECT_GT(downstream_follows_upstream(*J, first), 0.0);
}

// The plant's streams carry no ADM1 state: two ADM1 digesters (the ODE form) in series on
// the benchmark's ADM1 feed, the second fed the first's sludge. The second's rows really
// follow the first.
TEST(FlowsheetStructure, TheGroupedJacobianOfADigesterWorksIsTheFullOne) {
  EngineCase e = adm1_works::digester(851);
  e.add_streams(2);  // 5 sludge, 6 gas of the second
  const int32_t second =
      e.add_unit(851, {2}, {5, 0, 6}, adm1_works::parameters(), adm1_works::operations(),
                 adm1_works::states(), std::vector<double>(10, 0.0));
  e.default_order();
  e.method() = 21;  // RADAU5 (the digesters in series stop method 9 within the half hour)
  const int32_t first = e.processes[11 * (second - 1) + 8] - 1;
  ColumnGroups g;
  std::optional<JacobianPair> J = checked_jacobians_after_half_an_hour(e, g);
  ASSERT_EQ(g.n, static_cast<int32_t>(e.states.size()));  // (each digester one block)
  ASSERT_TRUE(J);
  EXPECT_GT(downstream_follows_upstream(*J, first), 0.0);
}

}  // namespace
