// The basic works through the engine call: primary tank, a three-stage lane on ASM1 or
// ASM3 with staged oxygen control and a nitrate recycle, and the layered final settler
// returning sludge to the lane and wasting it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "basic_works.h"

namespace {

using namespace basic_works;

constexpr double kDay = 24.0;

// Largest relative change of any state over one more day.
double daily_change(Works& w) {
  const std::vector<double> before = w.ec.states;
  EXPECT_TRUE(w.run_to(w.ec.tStart + kDay));
  double change = 0.0;
  for (std::size_t k = 0; k < before.size(); ++k) {
    change = std::max(change, std::fabs(w.ec.states[k] - before[k]) / (std::fabs(before[k]) + 1.0));
  }
  return change;
}

double solids(const Works& w, int32_t s) { return w.stream(s, 9) + w.stream(s, 10); }
double flow(const Works& w, int32_t s) { return w.stream(s, 1); }

// Organic COD of a stream less the oxygen equivalent of its nitrate (4.57 g per g N):
// what the reactions turn into oxygen uptake, or into nitrogen gas at 1.71 g per g N.
double electron_equivalents(const Works& w, int32_t s) {
  return w.stream(s, 5) + w.stream(s, 6) + w.stream(s, 7) + w.stream(s, 8) - 4.57 * w.stream(s, 12);
}

// Nitrogen in every determinand that carries it for the model.
double nitrogen(const Works& w, int32_t s) {
  double n = w.stream(s, 11) + w.stream(s, 12) + w.stream(s, 13) + w.stream(s, 14);
  if (w.options.model == Model::Asm3) n += w.stream(s, 42) + w.stream(s, 43);
  return n;
}

// Load (g/h) of a quantity over the streams that leave the works.
template <class F>
double leaving(const Works& w, F f) {
  double load = 0.0;
  for (int32_t s : {kPrimarySludge, kLaneWaste, kEffluent, kWaste}) load += flow(w, s) * f(w, s);
  return load;
}

double oxygen_uptake(const Works& w) {
  double uptake = 0.0;
  for (int i = 1; i <= kStages; ++i)
    uptake += w.lane_uptake(i) * kLaneVolume * kStageFractions[i - 1];
  return uptake;
}

// ---- ASM1 works: anoxic first stage, the sludge wasted under MLSS control ----

class Asm1Works : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Options o;
    o.wastageMethod = 2;
    o.wastageFlow = 30.0;
    o.mlssSetPoint = 2500.0;
    works_ = std::make_unique<Works>(o);
    ok_ = works_->run_to(60 * kDay);
  }
  static void TearDownTestSuite() { works_.reset(); }
  static std::unique_ptr<Works> works_;
  static bool ok_;
};
std::unique_ptr<Works> Asm1Works::works_;
bool Asm1Works::ok_ = false;

TEST_F(Asm1Works, ReachesASteadyState) {
  ASSERT_TRUE(ok_);
  Works& w = *works_;
  EXPECT_LT(daily_change(w), 1e-4);
  // Nitrifying and denitrifying: little ammonium, nitrate below the influent nitrogen.
  EXPECT_LT(w.stream(kEffluent, 11), 2.0);
  EXPECT_LT(w.stream(kEffluent, 12), 25.0);
  EXPECT_LT(solids(w, kEffluent), 30.0);
  EXPECT_GT(solids(w, kReturn), 1.5 * solids(w, kMixedLiquor));  // thickened
}

TEST_F(Asm1Works, DissolvedOxygenControllersHoldTheirSetPoints) {
  ASSERT_TRUE(ok_);
  const Works& w = *works_;
  for (int i = 2; i <= 3; ++i) {
    EXPECT_NEAR(w.lane(i, 7), kDOSetPoint, 1e-3) << i;
    EXPECT_GT(w.lane_kla(i), 0.0);
    EXPECT_LT(w.lane_kla(i), 20.0);  // not held at a limit
  }
  EXPECT_EQ(w.lane_kla(1), 0.0);
  EXPECT_LT(w.lane(1, 7), 0.1);
}

// The settler wastes under control of the MLSS of the lane's last stage, which the
// flowsheet looks up for it: the integral action holds it at the set point.
TEST_F(Asm1Works, WastageControllerHoldsTheMixedLiquorSolids) {
  ASSERT_TRUE(ok_);
  const Works& w = *works_;
  const double mlss = (w.lane(3, 3) + w.lane(3, 4)) / kBodVolatileSolids +
                      (w.lane(3, 5) + w.lane(3, 6)) / kBodBiomass + w.lane(3, 13);
  EXPECT_NEAR(mlss, 2500.0, 2.5);
  EXPECT_NEAR(solids(w, kMixedLiquor), mlss, 1e-6 * mlss);
  EXPECT_GT(flow(w, kWaste), 0.0);
  EXPECT_LT(flow(w, kWaste), 30.0);
  EXPECT_EQ(flow(w, kLaneWaste), 0.0);
  EXPECT_NEAR(flow(w, kEffluent) + flow(w, kWaste), flow(w, kSettled), 1e-9);
}

TEST_F(Asm1Works, AStepInLoadMovesTheEffluentTheRightWay) {
  ASSERT_TRUE(ok_);
  Works w = *works_;
  const double ammonia = w.stream(kEffluent, 11), substrate = w.stream(kEffluent, 5);
  const double kla = w.lane_kla(3);
  auto record = influent_record(w.options);
  record[10] *= 1.5;  // SolNH3
  record[4] *= 1.5;   // SolBOD
  w.set_influent(record, record);
  w.ec.status() = -1;
  ASSERT_TRUE(w.run_to(w.ec.tStart + 6.0, 6.0));
  EXPECT_GT(w.stream(kEffluent, 11), ammonia * 1.2);
  EXPECT_GT(w.stream(kEffluent, 5), substrate);
  EXPECT_GT(w.lane_kla(3), kla);  // more air for the larger demand
  EXPECT_NEAR(w.lane(3, 7), kDOSetPoint, 0.2);
}

// ---- ASM1 works for the balances: every stage aerated, so that no nitrogen leaves as
// gas, which ASM1 does not carry; and no nitrogen bound in decay products, which the
// streams do not carry either (the products are counted with the inert particulates).

TEST(Asm1WorksBalances, CodAndNitrogenCloseOverTheWholeFlowsheet) {
  Options o;
  o.anoxicFirstStage = false;
  o.anoxicGrowth = 0.0;
  o.decayProductNitrogen = 0.0;
  o.wastageFlow = 10.0;
  Works w(o);
  ASSERT_TRUE(w.run_to(60 * kDay));
  const double nIn = flow(w, kInfluent) * nitrogen(w, kInfluent);
  EXPECT_NEAR(leaving(w, nitrogen), nIn, 1e-3 * nIn);
  const double codIn = flow(w, kInfluent) * electron_equivalents(w, kInfluent);
  EXPECT_NEAR(leaving(w, electron_equivalents) + oxygen_uptake(w), codIn, 1e-3 * codIn);
  EXPECT_GT(w.stream(kEffluent, 12), 20.0);  // nitrified
}

// ---- ASM3 works at 20 degrees Celsius, denitrifying: the nitrogen gas that the
// reactions make leaves with the lane's outflow, dissolved, or is stripped by the
// aeration; the steady state of each stage's gas balance tells how much.

TEST(Asm3Works, SteadyStateBalancesCodAndNitrogenWithTheNitrogenGas) {
  Options o;
  o.model = Model::Asm3;
  o.temperature = 20.0;
  o.wastageFlow = 10.0;
  Works w(o);
  ASSERT_TRUE(w.run_to(60 * kDay));
  EXPECT_LT(daily_change(w), 1e-4);
  for (int i = 2; i <= 3; ++i) EXPECT_NEAR(w.lane(i, 1), kDOSetPoint, 1e-3) << i;

  // Saturation at 20 degrees Celsius from Henry's constant, 8.04e4 atm, and the nitrogen
  // of dry air, 0.7808 of it, with water vapour at 2337 Pa; the transfer ratio of
  // nitrogen gas to oxygen 0.91144.
  const double saturation = 0.7808 * (1.0 - 2337.0 / 101325.0) / 8.04e4 * 28.0 / 18.0 * 1e6;
  double gas = flow(w, kMixedLiquor) * w.lane(3, 5);
  for (int i = 1; i <= kStages; ++i) {
    gas -= kLaneVolume * kStageFractions[i - 1] * w.lane_kla(i) * 0.91144 *
           (saturation - w.lane(i, 5));
  }
  EXPECT_GT(gas, 0.0);
  const double nIn = flow(w, kInfluent) * nitrogen(w, kInfluent);
  EXPECT_NEAR(leaving(w, nitrogen) + gas, nIn, 1e-3 * nIn);
  const double codIn = flow(w, kInfluent) * electron_equivalents(w, kInfluent);
  EXPECT_NEAR(leaving(w, electron_equivalents) + oxygen_uptake(w) - 1.71 * gas, codIn,
              1e-3 * codIn);
}

// ---- what a start call refuses ----

struct Refusal {
  const char* what;
  void (*spoil)(Works&);
};

double& lane_parameter(Works& w, int k) { return w.ec.parameters[w.lanePar - 1 + k - 1]; }
double& settler_parameter(Works& w, int k) { return w.ec.parameters[w.settlerPar - 1 + k - 1]; }

const Refusal kRefusals[] = {
    {"lane without stages", [](Works& w) { lane_parameter(w, 1) = 0.0; }},
    {"lane volume 0", [](Works& w) { lane_parameter(w, 2) = 0.0; }},
    {"aeration control stage beyond the lane",
     [](Works& w) { lane_parameter(w, 8 + 3 * 3 + 1) = 4.0; }},
    {"recirculation from no stage", [](Works& w) { lane_parameter(w, 8 + 4 * 3) = 0.0; }},
    {"recirculation to no stage", [](Works& w) { lane_parameter(w, 8 + 4 * 3 + 1) = 5.0; }},
    {"wastage without a solids control stage",
     [](Works& w) {
       lane_parameter(w, 3) = 1.0;
       lane_parameter(w, 5) = 0.0;
     }},
    {"wastage from no stage",
     [](Works& w) {
       lane_parameter(w, 3) = 2.0;
       lane_parameter(w, 4) = 7.0;
     }},
    {"solids control stage beyond the lane", [](Works& w) { lane_parameter(w, 5) = 4.0; }},
    {"settler with more layers than its table",
     [](Works& w) {
       settler_parameter(w, 3) = 101.0;
       w.ec.states.resize(w.ec.states.size() + 46 * 91, 0.0);
     }},
    {"settler feed layer 0", [](Works& w) { settler_parameter(w, 4) = 0.0; }},
    {"settler feed layer below the bottom", [](Works& w) { settler_parameter(w, 4) = 11.0; }},
    {"settler volume 0", [](Works& w) { settler_parameter(w, 2) = 0.0; }},
    {"controlled unit not in the table", [](Works& w) { settler_parameter(w, 12) = 4.0; }},
    {"controlled stage beyond the lane", [](Works& w) { settler_parameter(w, 13) = 4.0; }},
    {"settler wasting without a waste outlet",
     [](Works& w) { w.ec.processes[11 * (kSettler - 1) + 5] = 0; }},
    {"primary tank without stages", [](Works& w) { w.ec.parameters[w.primaryPar - 1] = 0.0; }},
    {"primary tank of more stages than its states",
     [](Works& w) { w.ec.parameters[w.primaryPar - 1] = 10.0; }},
};

TEST(BasicWorksInput, RefusesStageLayerAndUnitNumbersOutOfRange) {
  {
    Works w;
    w.ec.tEnd = w.ec.tStart;
    w.ec.call();
    ASSERT_EQ(w.ec.status(), -2);
  }
  for (const Refusal& r : kRefusals) {
    for (Model m : {Model::Asm1, Model::Asm3}) {
      Options o;
      o.model = m;
      Works w(o);
      r.spoil(w);
      const std::vector<double> states = w.ec.states, streams = w.ec.streams;
      w.ec.tEnd = w.ec.tStart + 1.0;
      w.ec.call();
      EXPECT_EQ(w.ec.status(), 3) << r.what;
      EXPECT_EQ(w.ec.states, states) << r.what;
    }
  }
  // Without wastage the settler needs no waste outlet.
  Options o;
  o.wastageMethod = 0;
  Works w(o);
  w.ec.processes[11 * (kSettler - 1) + 5] = 0;
  w.ec.tEnd = w.ec.tStart + 1.0;
  w.ec.call();
  EXPECT_EQ(w.ec.status(), -2);
}

}  // namespace
