// The reactive layered settlers (model codes 717 to 720) under the activated-sludge lane
// of their model in the basic works, through the engine call: a steady state whose COD
// and nitrogen balances over the settler close with the biology of its layers, the
// nitrate of the sludge blanket falling layer by layer, the alkalinity carried through
// the settler on ASM2d, what a start call refuses, and no layer or stage stepped below 0
// on the stiff methods.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "driver/state_tolerances.h"
#include "models/asm/asm1_kinetics.h"
#include "models/asm/asm3_kinetics.h"
#include "models/asm2/asm2d_kinetics.h"
#include "reactive_works.h"
#include "unit_tolerances.h"

namespace {

using namespace basic_works;
using reactive_works::ReactiveWorks;
using namespace velda::engine;

constexpr double kDay = 24.0;
// The methods that keep a state from stepping below 0 (DVODE, VODPK Krylov, RADAU,
// RADAU5, ROWMAP, SDIRK4, SODEX).
constexpr int kFloorMethods[] = {9, 13, 20, 21, 26, 27, 32};

double daily_change(Works& w) {
  const std::vector<double> before = w.ec.states;
  EXPECT_TRUE(w.run_to(w.ec.tStart + kDay));
  double change = 0.0;
  for (std::size_t k = 0; k < before.size(); ++k)
    change = std::max(change, std::fabs(w.ec.states[k] - before[k]) / (std::fabs(before[k]) + 1.0));
  return change;
}

// A model's view of the balances: weights of the layer values in COD and nitrogen, the
// same of the stream determinands, and the reaction terms of a layer (g/m3/h).
struct Balance {
  std::vector<double> cod, nitrogen;  // by layer value, from 1
  std::vector<std::pair<int, double>> streamCod, streamNitrogen;
  std::function<std::vector<double>(const double* layer, double T)> reactions;
};

template <int C, int Pr, class Matrix, class RatesFn>
std::vector<double> reaction_terms(const Matrix& S, RatesFn rates, const double* layer, double T) {
  double rho[Pr];
  rates(layer, T, rho);
  std::vector<double> r(C + 1, 0.0);
  for (int c = 1; c <= C; ++c)
    for (int p = 1; p <= Pr; ++p) r[static_cast<size_t>(c)] += S(c, p) * rho[p - 1];
  return r;
}

Balance balance_of(int32_t code, const double* K1) {
  const auto K = [K1](int k) { return K1[k - 1]; };
  Balance b;
  const std::vector<int> streamCod = {4, 5, 6, 7, 8};
  for (int e : streamCod) b.streamCod.push_back({e, 1.0});
  b.streamNitrogen = {{11, 1.0}, {12, 1.0}, {13, 1.0}, {14, 1.0}, {42, 1.0}, {43, 1.0}};
  if (code == 717) {
    // COD: S_I .. X_B,A; nitrogen: nitrate, ammonia, organic N, the biomass's and that
    // of the inerts with the decay products (which the streams carry in element 43).
    b.cod = {0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    b.nitrogen = {0, 0, 0, K(25), 0, K(24), K(24), 0, 1, 1, 1, 1, 0, 0, 0};
    const Asm1Matrix S = asm1_stoichiometry(K1);
    b.reactions = [S, K1](const double* y, double T) {
      return reaction_terms<kAsm1Components, kAsm1Processes>(
          S, [K1](const double* c, double t, double* rho) { asm1_rates(c, t, K1, rho); }, y, T);
    };
  } else if (code == 720) {
    // Dinitrogen is no part of the nitrogen: it leaves as gas.
    b.cod = {0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0};
    b.nitrogen = {0, 0, K(37), K(38), 1, 0, 1, 0, K(39), K(40), K(41), 0, K(41), 0, 0, 0};
    const Asm3Matrix S = asm3_stoichiometry(K1);
    b.reactions = [S, K1](const double* y, double T) {
      return reaction_terms<kAsm3Components, kAsm3Processes>(
          S, [K1](const double* c, double t, double* rho) { asm3_rates(c, t, K1, rho); }, y, T);
    };
  } else {
    b.cod = {0, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0};
    b.nitrogen = {0,     0,     K(69), 0, 1,     1, 0, K(68), K(70), K(71),
                  K(66), K(66), 0,     0, K(66), 0, 0, 0,     0};
    const Asm2dMatrix S = asm2d_stoichiometry(K1);
    const bool competing = code == 719;
    b.reactions = [S, K1, competing](const double* y, double T) {
      return reaction_terms<kAsm2dComponents, kAsm2dProcesses>(
          S,
          [K1, competing](const double* c, double t, double* rho) {
            asm2d_rates(c, t, K1, competing, rho);
          },
          y, T);
    };
  }
  return b;
}

double stream_mass(const Works& w, int32_t s, const std::vector<std::pair<int, double>>& weights) {
  double m = 0.0;
  for (const auto& [e, f] : weights) m += f * w.stream(s, e);
  return w.stream(s, 1) * m;
}

struct Case {
  const char* name;
  Model model;
  bool competing;
  int32_t code;
  double wastageFlow, days;  // the run to the steady state
  // The largest relative change of a state over one more day; 0: not asked. The ASM2d
  // lane's phosphorus-accumulating organisms die away over months (a few per cent a day
  // after 120 days), while the settler's balances close long before.
  double steady;
};

class ReactiveSettlerWorks : public ::testing::TestWithParam<Case> {};

// Steady under the lane (the settler at rest), with nothing non-settleable so that every
// particulate's share is in the layers: what enters the settler leaves it or turns over
// in its layers, COD and nitrogen alike, within a part in a million.
TEST_P(ReactiveSettlerWorks, SteadyStateBalancesCloseWithTheLayersBiology) {
  const Case& c = GetParam();
  Options o;
  o.model = c.model;
  o.competing = c.competing;
  o.wastageFlow = c.wastageFlow;
  ReactiveWorks r(o, c.code, 0.0);
  Works& w = r.w;
  w.ec.rc(1) = 1e-7;
  w.ec.rc(2) = 1e-7;
  ASSERT_TRUE(w.run_to(c.days * kDay, 4 * kDay));
  if (c.steady > 0.0) EXPECT_LT(daily_change(w), c.steady);

  const Balance b = balance_of(c.code, r.kinetics());
  const double T = r.layer(1, 0);  // the settler temperature precedes layer 1
  const double layerVolume = r.parameter(2) / kLayers;
  double codMade = 0.0, nitrogenMade = 0.0;
  for (int i = 1; i <= kLayers; ++i) {
    const double* y = &r.layer(i, 1);
    const std::vector<double> R = b.reactions(y, T);
    for (int k = 1; k < static_cast<int>(R.size()); ++k) {
      codMade += layerVolume * b.cod[static_cast<size_t>(k)] * R[static_cast<size_t>(k)];
      nitrogenMade += layerVolume * b.nitrogen[static_cast<size_t>(k)] * R[static_cast<size_t>(k)];
    }
  }
  const auto out = [&](const std::vector<std::pair<int, double>>& weights) {
    return stream_mass(w, kEffluent, weights) + stream_mass(w, kReturn, weights) +
           stream_mass(w, kWaste, weights);
  };
  const double codIn = stream_mass(w, kMixedLiquor, b.streamCod);
  const double nIn = stream_mass(w, kMixedLiquor, b.streamNitrogen);
  // The layers use oxygen and nitrate: COD and nitrogen are lost in them.
  EXPECT_LT(codMade, 0.0);
  EXPECT_LT(nitrogenMade, 0.0);
  EXPECT_NEAR(codIn + codMade, out(b.streamCod), 1e-6 * codIn);
  EXPECT_NEAR(nIn + nitrogenMade, out(b.streamNitrogen), 1e-6 * nIn);

  // Below the feed layer the sludge blanket denitrifies: less nitrate in every layer
  // further down.
  const int nitrate = c.code == 717 ? 8 : c.code == 720 ? 6 : 5;
  for (int i = 5; i < kLayers; ++i) EXPECT_LT(r.layer(i + 1, nitrate), r.layer(i, nitrate)) << i;
  // The flows of the outlets: the fixed return, the fixed waste flow, the rest over the top.
  EXPECT_NEAR(w.stream(kReturn, 1), o.returnFlow, 1e-9);
  EXPECT_NEAR(w.stream(kWaste, 1), o.wastageFlow, 1e-9);
  EXPECT_NEAR(w.stream(kEffluent, 1), w.stream(kMixedLiquor, 1) - o.returnFlow - o.wastageFlow,
              1e-9);

  if (c.model == Model::Asm2dAlk) {
    // The layers hold no alkalinity; whatever the lane sends in leaves the settler.
    const double alkIn = w.stream(kMixedLiquor, 1) * w.stream(kMixedLiquor, 29);
    const double alkOut = w.stream(kEffluent, 1) * w.stream(kEffluent, 29) +
                          w.stream(kReturn, 1) * w.stream(kReturn, 29) +
                          w.stream(kWaste, 1) * w.stream(kWaste, 29);
    EXPECT_GT(alkIn, 0.0);
    EXPECT_NEAR(alkOut, alkIn, 1e-9 * alkIn);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ReactiveSettlers, ReactiveSettlerWorks,
    ::testing::Values(Case{"Asm1", Model::Asm1, false, 717, 15.0, 120, 1e-6},
                      Case{"Asm3", Model::Asm3, false, 720, 10.0, 150, 1e-6},
                      Case{"Asm2dAlkalinity", Model::Asm2dAlk, false, 718, 7.0, 120, 0.0},
                      Case{"Asm2wAlkalinity", Model::Asm2dAlk, true, 719, 7.0, 120, 0.0}),
    [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

// What the settler would index, or divide by, is checked at the start call: status 3,
// and nothing is integrated.
TEST(ReactiveSettlerWorksInput, StartCallRefusesBadSlices) {
  const struct {
    const char* what;
    Model model;
    int32_t code;
    std::function<void(ReactiveWorks&)> spoil;
  } refusals[] = {
      {"no layers", Model::Asm1, 717, [](ReactiveWorks& r) { r.parameter(3) = 0.0; }},
      {"more layers than the tables hold", Model::Asm1, 717,
       [](ReactiveWorks& r) { r.parameter(3) = 101.0; }},
      {"more layers than the states", Model::Asm3, 720,
       [](ReactiveWorks& r) { r.parameter(3) = 11.0; }},
      {"feed layer 0", Model::Asm2d, 718, [](ReactiveWorks& r) { r.parameter(4) = 0.0; }},
      {"feed layer below the bottom", Model::Asm1, 717,
       [](ReactiveWorks& r) { r.parameter(4) = 11.0; }},
      {"volume 0", Model::Asm3, 720, [](ReactiveWorks& r) { r.parameter(2) = 0.0; }},
      {"no upstream unit", Model::Asm1, 717, [](ReactiveWorks& r) { r.parameter(12) = 0.0; }},
      {"an upstream unit beyond the table", Model::Asm2d, 718,
       [](ReactiveWorks& r) { r.parameter(12) = 4.0; }},
      {"an upstream unit of another model", Model::Asm1, 720, [](ReactiveWorks&) {}},
      {"an ASM2d settler under an ASM1 lane", Model::Asm1, 719, [](ReactiveWorks&) {}},
      {"the primary tank upstream", Model::Asm1, 717,
       [](ReactiveWorks& r) { r.parameter(12) = 1.0; }},
      {"an upstream stage beyond the lane", Model::Asm3, 720,
       [](ReactiveWorks& r) { r.parameter(13) = 4.0; }},
      {"wastage without a waste outlet", Model::Asm1, 717,
       [](ReactiveWorks& r) { r.w.ec.processes[11 * (kSettler - 1) + 5] = 0; }},
      {"no return outlet", Model::Asm2d, 718,
       [](ReactiveWorks& r) { r.w.ec.processes[11 * (kSettler - 1) + 4] = 0; }},
      {"BOD of volatile solids 0", Model::Asm1, 717, [](ReactiveWorks& r) { r.w.ec.rc(7) = 0.0; }},
      {"BOD of biomass 0", Model::Asm2d, 718, [](ReactiveWorks& r) { r.w.ec.rc(8) = 0.0; }},
      {"solids per biomass COD 0 (ASM3)", Model::Asm3, 720,
       [](ReactiveWorks& r) { r.kinetics()[43] = 0.0; }},
      {"solids per biomass COD 0 (ASM2d)", Model::Asm2d, 718,
       [](ReactiveWorks& r) { r.kinetics()[77] = 0.0; }},
  };
  for (const auto& f : refusals) {
    SCOPED_TRACE(f.what);
    Options o;
    o.model = f.model;
    ReactiveWorks r(o, f.code, 0.0);
    f.spoil(r);
    const std::vector<double> states = r.w.ec.states;
    r.w.ec.tEnd = r.w.ec.tStart + 1.0;
    r.w.ec.call();
    EXPECT_EQ(r.w.ec.status(), 3);
    EXPECT_EQ(r.w.ec.states, states);
  }
  // The same works unspoilt runs.
  Options o;
  ReactiveWorks r(o, 717, 0.1);
  r.w.ec.tEnd = r.w.ec.tStart + 1.0;
  r.w.ec.call();
  EXPECT_EQ(r.w.ec.status(), -2);
}

// The stiff methods at a new run's tolerances: the layers below the feed use their oxygen
// as fast as it comes, and a step formed on the Jacobian of that uptake overshot them far
// below 0, where the uptake stops, and passed its error test (layer values down to
// -5.2 g/m3 on DVODE and RADAU5 within three days, -7.8 on RADAU, -0.74 on SODEX, -0.24
// on method 13, -0.03 on ROWMAP and SDIRK4).
// No layer value and no stage component goes below 0 by more than its error weight (the
// absolute tolerance, near 0).
TEST(ReactiveSettlerFloor, NoLayerOrStageGoesBelowZeroOnTheStiffMethods) {
  for (int method : kFloorMethods) {
    Options o;
    o.model = Model::Asm2d;
    ReactiveWorks r(o, 718, 0.002);
    Works& w = r.w;
    w.ec.method() = method;
    w.ec.rc(1) = 1e-3;
    w.ec.rc(2) = 1e-2;
    double lowest = 0.0;
    for (double t = 0.25; t <= 3 * kDay; t += 0.25) {
      ASSERT_TRUE(w.run_to(t, 0.25)) << "method " << method << " at " << t << " h";
      for (int i = 1; i <= kLayers; ++i)
        for (int c = 1; c < r.stride; ++c) lowest = std::min(lowest, r.layer(i, c));
      for (int i = 1; i <= kStages; ++i)
        for (int c = 1; c < w.stride(); ++c) lowest = std::min(lowest, w.lane(i, c));
    }
    EXPECT_GE(lowest, -1.1e-2) << "method " << method;
  }
}

// What flows in below 0 takes the lane there, on every method: the floor holds back a
// step's overshoot, not a state that its own equation takes down. An influent with
// soluble inert COD at -5 g/m3 brings the lane's, 25 g/m3 at the start, down through 0
// alike on every such method.
TEST(ReactiveSettlerFloor, AFeedBelowZeroTakesTheLaneThere) {
  std::vector<double> last;
  for (int method : kFloorMethods) {
    Options o;
    o.model = Model::Asm2d;
    ReactiveWorks r(o, 718, 0.002);
    Works& w = r.w;
    auto influent = influent_record(o);
    influent[5] = -5.0;  // SolInertCOD
    w.set_influent(influent, influent);
    w.ec.method() = method;
    w.ec.rc(1) = 1e-3;
    w.ec.rc(2) = 1e-2;
    ASSERT_TRUE(w.run_to(36.0, 0.25)) << "method " << method;
    last.push_back(w.lane(kStages, 7));  // S_I
  }
  EXPECT_LT(last[0], -1.0);
  for (double v : last) EXPECT_NEAR(v, last[0], 0.02 * std::fabs(last[0]));
}

// The states the lane and the settler name as never below 0: every stage component and
// every layer value, but neither unit's temperature, the stages' aeration integrals nor
// the wastage integrals, which a controller may take below 0.
TEST(ReactiveSettlerFloor, TheUnitsNameTheirConcentrationsAlone) {
  Options o;
  o.model = Model::Asm2d;
  ReactiveWorks r(o, 718, 0.002);
  const EngineCase& ec = r.w.ec;
  FlowsheetBlock fb;
  fb.nProcesses = ec.nProcesses();
  fb.nStates = static_cast<int32_t>(ec.states.size());
  fb.processTable = ec.processes.data();
  StateTolerances t;
  t.read(fb);
  const uint8_t* kept = t.nonnegative();
  ASSERT_NE(kept, nullptr);
  std::vector<uint8_t> expected(ec.states.size(), 0);
  const int lane = r.w.laneStates, settler = r.w.settlerStates, stride = r.w.stride();
  for (int i = 1; i <= kStages; ++i)
    for (int c = 1; c < stride; ++c) expected[lane + stride * (i - 1) + c - 1] = 1;
  for (int i = 1; i <= kLayers; ++i)
    for (int c = 1; c <= r.stride; ++c) expected[settler + r.stride * (i - 1) + c - 1] = 1;
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(kept[k], expected[k]) << "state " << k + 1;
  EXPECT_EQ(ec.states.size(), static_cast<size_t>(settler + r.stride * kLayers + 1));
}

// The reactive settlers on the engine's own kinetics name every layer value as never below
// 0 as well, and not what follows the layers (the wastage integral; 715: the tank's
// temperature before it). Unnamed, behind a lane on the same kinetics a layer's oxygen
// under the sludge, taken up as fast as it settled in, was left at -0.05 to -0.08 g/m3 at
// a new run's tolerances on RADAU5 and VODPK.
TEST(ReactiveSettlerFloor, TheOwnKineticsSettlersNameTheirLayers) {
  constexpr int kLayerCount = 3;
  const struct {
    int32_t code;
    int values, trailing;
  } cases[] = {{713, 11, 1}, {714, 12, 1}, {715, 12, 2}, {716, 12, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const int states = c.values * kLayerCount + c.trailing;
    StateTolerances t = settler_tests::UnitTolerances(c.code, states);
    const uint8_t* kept = t.nonnegative();
    ASSERT_NE(kept, nullptr);
    for (int i = 1; i <= states; ++i)
      EXPECT_EQ(kept[i - 1], i <= c.values * kLayerCount ? 1 : 0) << "state " << i;
  }
}

}  // namespace
