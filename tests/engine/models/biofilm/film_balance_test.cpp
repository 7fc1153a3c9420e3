// The ASM1 film reactors carry what they are fed: run through K5404 on a constant
// influent, then at the state they reached every element's inflow is its outflow plus
// what the unit gains (the derivatives of its states, which the works' equations give),
// plus what leaves or enters as gas: the oxygen taken up from the air and, where the film
// denitrifies, the nitrogen gas. Water, COD (oxygen and nitrate as electrons), nitrogen,
// phosphorus and the non-volatile solids balance within 1e-6 at 3, 6 and 12 film layers.
// The own-kinetics reactors make no COD and, fed a feed counted in COD, no volatile
// solids.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "asm1_elements.h"
#include "benchmark_plant.h"
#include "engine_fixture.h"
#include "film_reactor.h"
#include "flowsheet/eqn.h"
#include "run_block.h"

namespace {

using namespace asm1_elements;
using namespace film_reactor;

struct Residuals {
  double water, cod, nitrogen, phosphorus, solids, joint, codScale, nitrogenScale;
};

Residuals balance_of(Reactor& r) {
  velda::engine::FlowsheetBlock fb = run_block(r.w);
  std::vector<double> y = r.w.states, dy(y.size(), 0.0);
  velda::engine::EQN(fb.callEnd, fb, y.data(), dy.data());
  const double* in = r.w.streams.data();
  const double* out = r.w.streams.data() + 93;
  double oxygen = 0.0;
  const Rates g = r.gain(r.w, dy, oxygen);
  const double Qi = in[0], Qo = out[0];
  Residuals s{};
  s.water = Qi - Qo;
  s.cod = Qi * stream_cod(in) - Qo * stream_cod(out) - oxygen - g.cod;
  s.nitrogen = Qi * stream_nitrogen(in, kIXP) - Qo * stream_nitrogen(out, kIXP) - g.nitrogen;
  s.phosphorus = Qi * stream_phosphorus(in) - Qo * stream_phosphorus(out) - g.phosphorus;
  s.solids = Qi * in[9] - Qo * out[9] - g.solids;
  // The nitrogen gas leaves with -1.71 g COD per g: what the nitrogen misses the COD gains.
  s.joint = s.cod - kNitrogenGasCOD * s.nitrogen;
  s.codScale = Qi * (stream_cod(in) + 2.0 * in[15]);
  s.nitrogenScale = Qi * stream_nitrogen(in, kIXP);
  return s;
}

class FilmBalance : public testing::TestWithParam<int> {};

TEST_P(FilmBalance, BalancesAtEveryLayerCount) {
  const int code = GetParam();
  {
    // The periodic forms end their run dry (or held), at 3 layers.
    for (int NL : periodic(code) ? std::vector<int>{3} : std::vector<int>{3, 6, 12}) {
      for (double etag : {0.0, 0.8}) {
        Reactor r(code, NL, etag);
        // Long enough for the film to change from its start; the periodic forms end dry.
        ASSERT_TRUE(r.run(periodic(code) ? 1.8 : 2.0)) << code << " " << NL;
        const Residuals s = balance_of(r);
        const std::string what = std::to_string(code) + " NL " + std::to_string(NL) +
                                 (etag > 0.0 ? " denitrifying" : "");
        EXPECT_EQ(s.water, 0.0) << what;
        EXPECT_NEAR(s.phosphorus, 0.0, 1e-6 * r.inlet[14] * r.inlet[0]) << what;
        EXPECT_NEAR(s.solids, 0.0, 1e-6 * r.inlet[9] * r.inlet[0]) << what;
        EXPECT_NEAR(s.joint, 0.0, 1e-6 * s.codScale) << what;
        if (etag == 0.0) {
          EXPECT_NEAR(s.nitrogen, 0.0, 1e-6 * s.nitrogenScale) << what;
          EXPECT_NEAR(s.cod, 0.0, 1e-6 * s.codScale) << what;
        } else if (!periodic(code)) {
          EXPECT_GT(s.nitrogen, 1e-4 * s.nitrogenScale) << what << ": the film denitrifies";
        }
      }
    }
  }
}

// The film reactors on the own kinetics make no COD: the BOD their outlet writes (soluble,
// degradable solids at R1, biomass at R2, with the inert COD passed on) is at most what
// entered less what the unit took into its liquid and its films. Fed no oxygen or
// nitrate, a bed and an aerated filter (which take no air here) grow and oxidise
// nothing: their liquid's held-up solids turn into soluble BOD and their films wear away,
// and what leaves is what entered less what they gained, within 1e-6: the biomass shed
// is what the films' stock lost. Trickling filters and contactors take oxygen from the
// air whatever they are fed. Fed oxygen, every film grows and oxidises, and takes more
// than it gains. Ammonia, nitrate, phosphate and water balance either way.
class OwnFilmBalance : public testing::TestWithParam<int> {};

TEST_P(OwnFilmBalance, MakesNoCod) {
  const int code = GetParam();
  const bool aired = family_of(code) == Family::Trickling || family_of(code) == Family::Contactor;
  std::vector<double> kinetics = own_kinetics_set();
  // The liquid's held-up solids turn into soluble BOD; no non-viable biomass decays away.
  kinetics[0] = 1e-4, kinetics[1] = 180.0, kinetics[2] = 2.0;
  kinetics[21] = kinetics[23] = 0.0;
  for (const bool oxygen : {false, true}) {
    std::vector<double> inlet = own_inlet_record();
    if (!oxygen) inlet[VELDA_SR_SOL_O2 - 1] = inlet[VELDA_SR_SOL_NO3 - 1] = 0.0;
    Reactor r(code, 3, Options{.inlet = inlet, .kinetics = kinetics});
    ASSERT_TRUE(r.run(periodic(code) ? 1.8 : 2.0)) << code;
    velda::engine::FlowsheetBlock fb = run_block(r.w);
    std::vector<double> dy(r.w.states.size(), 0.0);
    velda::engine::EQN(fb.callEnd, fb, r.w.states.data(), dy.data());
    double air = 0.0;
    const Rates g = r.gain(r.w, dy, air);
    const double* in = r.w.streams.data();
    const double* out = in + 93;
    const auto cod = [](const double* s) { return s[3] + s[4] + s[5] + s[6] + s[7]; };
    const double Q = in[0], scale = Q * cod(in);
    const double taken = Q * cod(in) - Q * cod(out) - g.cod;
    const std::string what = std::to_string(code) + (oxygen ? " fed oxygen" : " fed none");
    EXPECT_EQ(out[0], Q) << what;
    EXPECT_NEAR(Q * (in[10] + in[11]) - Q * (out[10] + out[11]) - g.nitrogen, 0.0,
                1e-6 * Q * (in[10] + in[11]))
        << what;
    EXPECT_NEAR(Q * in[14] - Q * out[14] - g.phosphorus, 0.0, 1e-6 * Q * in[14]) << what;
    EXPECT_EQ(out[VELDA_SR_SOL_INERT_COD - 1], in[VELDA_SR_SOL_INERT_COD - 1]) << what;
    EXPECT_EQ(out[VELDA_SR_PART_INERT_COD - 1], in[VELDA_SR_PART_INERT_COD - 1]) << what;
    if (oxygen || aired) {
      EXPECT_GT(taken, 1e-4 * scale) << what << ": the film oxidises";
    } else {
      EXPECT_NEAR(taken, 0.0, 1e-6 * scale) << what;
      EXPECT_LT(g.cod, -1e-4 * scale) << what << ": the films wear away";
    }
  }
}

// A feed counted in COD on a run that counts BOD: its particulate BOD beside its biomass
// (36 g/m3) rides on 20 g/m3 of volatile solids, more BOD per solid than the run's 1.2.
// Fed no oxygen or nitrate, a bed and an aerated filter grow and oxidise nothing; their
// films wear away and their liquid turns held-up solids into soluble BOD. The COD that
// leaves is what entered less what the unit gained, within 1e-6, and the volatile solids
// no more than that: at the run's measure the degradable solids would come to 30 g/m3,
// and the outlet would carry 10 g/m3 of volatile solids more than came in; turned into
// BOD at the run's measure, they would lose COD.
class UnairedOwnFilmBalance : public testing::TestWithParam<int> {};

TEST_P(UnairedOwnFilmBalance, KeepsTheVolatileSolidsOfAFeedCountedInCod) {
  const int code = GetParam();
  std::vector<double> kinetics = own_kinetics_set();
  kinetics[0] = 1e-4, kinetics[1] = 180.0, kinetics[2] = 2.0;
  kinetics[21] = kinetics[23] = 0.0;
  std::vector<double> inlet = own_inlet_record();
  inlet[VELDA_SR_SOL_O2 - 1] = inlet[VELDA_SR_SOL_NO3 - 1] = 0.0;
  inlet[VELDA_SR_VOL_S - 1] = 85.0 + 20.0;
  Reactor r(code, 3, Options{.inlet = inlet, .kinetics = kinetics});
  // The liquid holds the feed's degradable solids at the feed's own BOD per solid.
  r.heldBodPerVS = 36.0 / 20.0;
  ASSERT_TRUE(r.run(periodic(code) ? 1.8 : 2.0)) << code;
  velda::engine::FlowsheetBlock fb = run_block(r.w);
  std::vector<double> dy(r.w.states.size(), 0.0);
  velda::engine::EQN(fb.callEnd, fb, r.w.states.data(), dy.data());
  double air = 0.0;
  const Rates g = r.gain(r.w, dy, air);
  const double* in = r.w.streams.data();
  const double* out = in + 93;
  const double Q = in[0];
  const auto cod = [](const double* s) { return s[3] + s[4] + s[5] + s[6] + s[7]; };
  const double degraded = Q * in[8] - Q * out[8] - g.volatileSolids;
  EXPECT_GT(degraded, 0.0) << code;
  EXPECT_LT(degraded, 0.01 * Q * in[8]) << code;
  EXPECT_GT(out[VELDA_SR_SOL_BOD - 1], in[VELDA_SR_SOL_BOD - 1]) << code << ": solids degrade";
  EXPECT_NEAR(Q * cod(in) - Q * cod(out) - g.cod, 0.0, 1e-6 * Q * cod(in)) << code;
  EXPECT_LT(g.volatileSolids, 0.0) << code << ": the films wear away";
}

INSTANTIATE_TEST_SUITE_P(OwnFilmReactors, OwnFilmBalance,
                         testing::Values(302, 304, 3001, 3003, 2801, 2803, 2901, 2903, 3101, 3103,
                                         3201, 3203));
INSTANTIATE_TEST_SUITE_P(OwnFilmReactors, UnairedOwnFilmBalance,
                         testing::Values(3001, 3003, 2801, 2803, 2901, 2903));

// A trickling filter ahead of the benchmark plant's activated-sludge tank and settler:
// the filter writes its outlet's particulate organic nitrogen with the biomass nitrogen
// in it, the tank takes that out on entry and puts its own back at its outlets, so the
// works carries the biomass nitrogen once. With no denitrification anywhere, what the
// works takes in is what leaves it plus what its units gain, within 1e-6.
TEST(FilmWorksBalance, FilterTankAndSettlerCarryTheBiomassNitrogenOnce) {
  namespace bp = benchmark_plant;
  for (int code : {303, 305}) {
    bp::Plant plant;
    EngineCase& w = plant.ec;
    const int NL = 3;
    // No anoxic growth in the tank: its kinetics follow the tank's 29 leading parameters.
    const int32_t tankP = w.processes[6], tankY = w.processes[8], settlerY = w.processes[11 + 8];
    w.parameters[tankP - 1 + 29 + 21] = 0.0;
    // The feed reaches the filter on a stream of its own; the filter feeds the tank.
    w.add_streams(1);
    w.feeds[0] = 7;
    std::vector<double> p = {1000.0, 2.0, 2.0, double(NL)};
    // The filter's biomass holds its own nitrogen content, the tank's another: the stream
    // between them holds the nitrogen, whatever each unit's share.
    static_assert(kIXP == bp::kIXP && kIXB != bp::kIXB);
    const std::vector<double> k = asm1_kinetics(0.0);
    p.insert(p.end(), k.begin(), k.end());
    std::vector<double> y;
    for (int j = 0; j < 2; ++j) {
      const std::vector<double> film = film_block(NL);
      y.insert(y.end(), film.begin(), film.end());
    }
    w.add_unit(code, {7}, {bp::kInfluent}, p,
               film_operations({20000, 104, 104, 0.05, 0.25, 1e-4, 3}, {0.0032, 0.03, 0.05}), y,
               {});
    const int32_t filterP = w.processes[22 + 6], filterU = w.processes[22 + 7],
                  filterY = w.processes[22 + 8];
    w.order = {3, 1, 2};
    w.method() = 21;
    w.status() = -1;
    w.tStart = 0.0;
    ASSERT_TRUE(plant.run_to(2.0, 0.5)) << code;

    velda::engine::FlowsheetBlock fb = run_block(w);
    std::vector<double> dy(w.states.size(), 0.0);
    velda::engine::EQN(fb.callEnd, fb, w.states.data(), dy.data());
    auto record = [&](int32_t s) { return w.streams.data() + 93 * (s - 1); };
    auto nitrogen_load = [&](int32_t s) {
      return record(s)[0] * stream_nitrogen(record(s), bp::kIXP);
    };

    double oxygen = 0.0;
    Rates filter;
    filter.R1 = filter.R2 = bp::kCodPerSolids;
    trickling_gain(filter, record(7), w.parameters.data() + filterP - 1,
                   w.operations.data() + filterU - 1, w.states.data() + filterY - 1,
                   dy.data() + filterY - 1, code, NL, oxygen);
    double tank = 0.0;
    for (int stage = 1; stage <= bp::kStages; ++stage) {
      const double* c = dy.data() + tankY + bp::kStride * (stage - 1);  // S_I at c[0]
      tank += bp::kStageVolumes[stage - 1] *
              (c[7] + c[8] + c[9] + c[10] + bp::kIXB * (c[4] + c[5]) + bp::kIXP * c[2]);
    }
    double settler = 0.0;
    for (int layer = 1; layer <= bp::kLayers; ++layer) {
      const double* v =
          dy.data() + settlerY - 1 + bp::kLayerValues * (layer - 1);  // element 4 first
      settler += 6000.0 / bp::kLayers * (v[7] + v[8] + v[9] + v[10] + bp::kIXP * v[4]);
    }
    const double in = nitrogen_load(7);
    const double out =
        nitrogen_load(bp::kEffluent) + nitrogen_load(bp::kWaste) + nitrogen_load(bp::kTankWaste);
    EXPECT_NEAR(record(7)[0], record(bp::kEffluent)[0] + record(bp::kWaste)[0],
                1e-9 * record(7)[0]);
    EXPECT_NEAR(in - out - filter.nitrogen - tank - settler, 0.0, 1e-6 * in)
        << code << " filter " << nitrogen_load(7) - nitrogen_load(1) - filter.nitrogen << " tank "
        << nitrogen_load(1) + nitrogen_load(2) - nitrogen_load(3) - nitrogen_load(4) - tank
        << " settler "
        << nitrogen_load(3) - nitrogen_load(2) - nitrogen_load(5) - nitrogen_load(6) - settler;
    // The filter's outlet holds biomass, so its nitrogen is there to be counted twice.
    EXPECT_GT(record(bp::kInfluent)[22], 1.0) << code;
  }
}

// A rotating contactor on ASM1 as a user draws one past its defaults: four stages of 200
// discs of 25,000 m2 in 100 m3 troughs, two sectors, five film layers, turning at 1 rpm,
// on the process values and IAWQ #1 kinetics a new unit takes (no anoxic growth, so
// that the streams and the films carry all the nitrogen), fed 769 m3/h; and a trickling
// filter on the same kinetics and feed. Each keeps what it is fed: the nitrogen that
// enters is what leaves plus what its liquid and its films gain, within 1e-6, after six
// hours. The contactor's films hold some 1e6 g of nitrogen at their
// start, a hundred hours of what the feed brings: as they shed and decay its outlet
// carries more nitrogen than enters, all of it what the films lose.
TEST(FilmWorksBalance, AContactorPastItsDefaultsKeepsNitrogenAsATricklingFilterDoes) {
  std::vector<double> kinetics = {
      0.176776, 0.069314, 0.020665, 0.100552, 0.014672, 0.11314, 0.003608, 0.109861, 0.002357,
      0.069314, 0.072168, 0.109861, 20,       0.2,      0.5,     1,        0.4,      0.017304,
      0.109861, 0.67,     0.24,     0.0,      0.4,      kIXB,    kIXP,     0.08};
  std::vector<double> feed = inlet_record();
  feed[0] = 768.58;
  const std::vector<double> operations = {
      20000,   1.0,     0,      0,       0,           0,    3,    3.46e-6, 7.72e-6,
      9.36e-6, 7.76e-6, 6.7e-6, 7.72e-6, 0.8,         0.8,  0.8,  0.8,     0.8,
      0.8,     1.0,     0.0032, 0.0003,  8.333333e-5, 0.32, 0.58, 4.78,    1.27};
  for (int code : {3110, 303}) {
    Options o{.inlet = feed, .kinetics = kinetics};
    if (code == 3110) {
      o.contactor = {4, 3.5, 25000, 40, 100, 60, 200, 2};
      o.operations = operations;
    }
    Reactor r(code, 5, o);
    ASSERT_TRUE(r.run(6.0)) << code;
    double oxygen = 0.0;
    const Rates g = r.gain_now(r.w, oxygen);
    const double* in = r.w.streams.data();
    const double* out = in + 93;
    const double Nin = in[0] * stream_nitrogen(in, kIXP);
    const double Nout = out[0] * stream_nitrogen(out, kIXP);
    EXPECT_NEAR(Nin - Nout - g.nitrogen, 0.0, 1e-6 * Nin) << code;
    const double streamsOverIn = Nout / Nin;
    if (code == 3110) {
      EXPECT_GT(streamsOverIn, 1.01) << "the films give up what they held at the start";
    }
  }
}

// Every ASM1 film code: trickling filters, fluidised beds, upflow and downflow aerated
// filters, rotating and submerged contactors, in their first, periodic and second forms.
INSTANTIATE_TEST_SUITE_P(Asm1FilmReactors, FilmBalance,
                         testing::Values(303, 305, 308, 3010, 3011, 3012, 2810, 2812, 2910, 2911,
                                         2912, 3110, 3111, 3112, 3210, 3211, 3212));

}  // namespace
