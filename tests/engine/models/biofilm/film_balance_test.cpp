// The ASM1 film reactors carry what they are fed: run through K5404 on a constant
// influent, then at the state they reached every element's inflow is its outflow plus
// what the unit gains (the derivatives of its states, which the works' equations give),
// plus what leaves or enters as gas: the oxygen taken up from the air and, where the film
// denitrifies, the nitrogen gas. Water, COD (oxygen and nitrate as electrons), nitrogen,
// phosphorus and the non-volatile solids balance within 1e-6 at 3, 6 and 12 film layers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "asm1_elements.h"
#include "benchmark_plant.h"
#include "engine_fixture.h"
#include "film_contents.h"
#include "flowsheet/eqn.h"
#include "models/biofilm/contactor_core.h"
#include "models/biofilm/trickling_frame.h"
#include "run_block.h"

namespace {

using namespace asm1_elements;

constexpr double kBodVS = 1.2, kBodBiomass = 1.42, kT = 12.0, kIXB = 0.086, kIXP = 0.06;
constexpr int kNC = 13;

// The ASM1 kinetic set per hour; etag 0 keeps the film from denitrifying.
std::vector<double> asm1_kinetics(double etag) {
  return {0.25,  0.069, 0.03, 0.1, 0.0125, 0.1, 0.002, 0.1, 0.003, 0.1,  0.125, 0.1,  20,
          0.2,   0.5,   0.4,  1,   0.03,   0.1, 0.67,  0.24, etag,  0.4, kIXB,  kIXP, 0.08};
}

std::vector<double> inlet_record() {
  std::vector<double> r(93, 0.0);
  auto set = [&](int e, double v) { r[e - 1] = v; };
  set(1, 10.0), set(2, kT), set(3, 7.2);
  set(5, 100), set(6, 30), set(7, 150), set(8, 40), set(11, 20), set(12, 5), set(13, 4);
  set(14, 12), set(15, 6), set(16, 8.0), set(21, 10), set(23, 50), set(10, 25);
  set(9, (150.0 - kBodBiomass * 60.0 + 40.0) / kBodVS + 60.0);
  return r;
}

// A film with biomass in every layer, 100 micrometres thick, its pore water and the liquid
// as the inlet brings them (the liquid in COD units), so that the run starts without the
// film's fastest transient.
std::vector<double> film_block(int NL) {
  const double XB = kBodBiomass * 60.0;
  const double inlet[kNC] = {30, 100, 8, 5, 20, 4, 6, 150 - XB, 12 - kIXB * XB, 40,
                             kBodBiomass * 10, kBodBiomass * 50, 25};
  std::vector<double> y;
  for (int l = 0; l < NL; ++l) {
    y.insert(y.end(), inlet, inlet + 7);
    y.insert(y.end(), {0.1, 0.01, 0.1, 0.05, 0.3, 0.1});
  }
  y.push_back(100.0);
  y.insert(y.end(), inlet, inlet + kNC);
  return y;
}

struct Rates {
  double cod = 0, nitrogen = 0, phosphorus = 0, solids = 0;
  void add(const double* c, double scale) {
    cod += scale * asm1_elements::cod(c);
    nitrogen += scale * asm1_elements::nitrogen(c, kIXB, kIXP);
    phosphorus += scale * asm1_elements::phosphorus(c);
    solids += scale * c[12];
  }
};

// What a stage gains: its liquid of volume V and its film of area A.
// R1 and R2 are the run's COD per unit of volatile solids and of biomass.
void add_stage(Rates& gain, const double* Yb, const double* DYb, int NL, bool second, double DENS,
               double V, double A, double R1 = kBodVS, double R2 = kBodBiomass) {
  const FilmContents f = asm1_film_contents(Yb, DYb, NL, second, DENS, R1, R2);
  gain.add(f.change, A);
  gain.add(DYb + kNC * NL + 1, V);
}

enum class Family { Trickling, Bed, Contactor, AeratedFilter };

Family family_of(int code) {
  if (code >= 3100) return Family::Contactor;
  if (code >= 3000) return Family::Bed;
  if (code >= 2800) return Family::AeratedFilter;
  return Family::Trickling;
}
bool second_generation(int code) { return code % 10 == 2 || code == 305; }
bool periodic(int code) { return code == 308 || code % 10 == 1; }

// The diffusivities and their factors, the saturation factor, then the detachment,
// attachment and shear values from position 21 on, as every ASM1 family packs them.
std::vector<double> film_operations(std::vector<double> lead, std::vector<double> tail) {
  lead.insert(lead.end(), {3.46e-6, 7.72e-6, 9.36e-6, 7.76e-6, 6.7e-6, 5e-6});
  lead.insert(lead.end(), 6, 0.8);
  lead.push_back(1.0);
  lead.insert(lead.end(), tail.begin(), tail.end());
  return lead;
}

// What a two-stage ASM1 trickling filter gains at its states Y (derivatives DY), and
// the oxygen it takes up from the air, per hour; `inlet` is its inlet record.
Rates trickling_gain(const double* inlet, const double* P1, const double* P2, const double* Y,
                     const double* DY, int code, int NL, double& oxygenFromAir,
                     double R1 = kBodVS, double R2 = kBodBiomass) {
  using namespace velda::engine;
  const FrameLayout layout{.solutes = 7, .diffusivity = {8, 8, 11, 10, 9, 13, 12},
                           .multiplierShift = 6, .oxygen = 3, .saturation = 20,
                           .detachment = 21, .wettedFromLoading = code == 303};
  const TricklingFrame f = trickling_frame(inlet, one_based(P1), one_based(P2), layout);
  const int block = kNC * NL + 14;
  Rates g;
  oxygenFromAir = 0.0;
  for (int j = 0; j < f.NS; ++j) {
    const double A = P1[0] * P1[1] * f.aw / f.NS, V = A * f.hL;
    add_stage(g, Y + j * block, DY + j * block, NL, second_generation(code), f.DENS, V, A, R1, R2);
    oxygenFromAir += (f.Cs - Y[j * block + kNC * NL + 3]) * f.KLO / f.hL * V;
  }
  return g;
}

struct Reactor {
  int code = 303, NL = 3;
  Family family;
  EngineCase w;
  std::vector<double> inlet = inlet_record();

  Reactor(int c, int layers, double etag) : code(c), NL(layers), family(family_of(c)) {
    w.add_streams(2);
    w.add_feed(1, 1, 10.0, 10.0);
    for (int e = 0; e < 93; ++e) w.influent[e] = w.influent[93 + e] = inlet[e];
    const std::vector<double> k = asm1_kinetics(etag);
    // Every periodic form is wetted (or turning) for 1.5 h of every 2 h.
    const std::vector<double> schedule = periodic(code) ? std::vector<double>{2.0, 1.5}
                                                        : std::vector<double>{};
    std::vector<double> p, u, y, o;
    const std::vector<double> film = film_block(NL);
    switch (family) {
    case Family::Trickling:
      p = {10.0, 2.0, 2.0, double(NL)};
      u = film_operations({20000, 104, 104, 0.05, 0.25, 1e-4, 3}, {0.0032, 0.03, 0.05});
      for (int j = 0; j < 2; ++j) y.insert(y.end(), film.begin(), film.end());
      break;
    case Family::Bed:
      p = {2.0, 1.5, 4.0, 1.0, 1.0, double(NL)};
      u = film_operations({50000, 300, 300, 2.5e-4, 0.4, 0, 3},
                          {0.0032, 0.03, 0.05, 0.0, 0.58, 1100});
      y = {kT};
      y.insert(y.end(), film.begin(), film.end());
      o = {0, 0, 0};
      break;
    case Family::Contactor:
      // One stage of two sectors, the discs turning at 2 rpm; the submerged forms aerate
      // their troughs at KLa 2/h.
      p = {1.0, 2.0, 3.0, 40.0, 10.0, 8.0, 10.0, 2.0, double(NL)};
      u = film_operations({20000, 2.0, 0, 0, 0, 0, 3.0},
                          {0.0032, 0.03, 0.05, 0.0, 0.58, 4.78, 1.27, code >= 3200 ? 2.0 : 0.0});
      y = {kT};
      for (int j = 0; j < 2; ++j) y.insert(y.end(), film.begin(), film.end());
      break;
    case Family::AeratedFilter:
      // A stage below the media, two packed stages and one above, and no process air:
      // the water brings all the oxygen there is.
      p = {10.0, 2.0, 0.5, 0.5, 1.0, 2.0, 1.0, double(NL)};
      u = film_operations({20000, 0, 300, 0.004, 0.4, 0, 1},
                          {0.0032, 0.03, 0.05, 0.0, 0.58, 0.0, 0.21, 0});
      y = {kT};
      y.insert(y.end(), film.end() - kNC, film.end());
      for (int j = 0; j < 2; ++j) y.insert(y.end(), film.begin(), film.end());
      y.insert(y.end(), film.end() - kNC, film.end());
      o = {0.0};
      break;
    }
    p.insert(p.end(), schedule.begin(), schedule.end());
    p.insert(p.end(), k.begin(), k.end());
    w.add_unit(code, {1}, {2}, p, u, y, o);
    w.method() = 21;  // RADAU5: the film's diffusion is stiff
    w.rc(1) = w.rc(2) = 1e-6;  // the balance holds at any state the run reaches
    w.rc(4) = 1e-12;
    w.rc(7) = kBodVS, w.rc(8) = kBodBiomass, w.rc(9) = kT;
  }

  // Calls of growing length up to `hours`, as a run's intervals would be.
  bool run(double hours) {
    double t = 0.0, step = 0.01;
    w.status() = -1;
    while (t < hours) {
      w.tStart = t;
      w.tEnd = std::min(hours, t + step);
      w.call();
      if (std::abs(w.status()) != 2) return false;
      t = w.tEnd;
      step = std::min(step * 4.0, 25.0);
    }
    return true;
  }

  // The unit's gain at its states, and the oxygen it takes up from the air, per hour.
  Rates gain(const std::vector<double>& dy, double& oxygenFromAir) const {
    using namespace velda::engine;
    Rates g;
    const double* Y = w.states.data();
    const double* P1 = w.parameters.data();
    const double* P2 = w.operations.data();
    const bool second = second_generation(code);
    const int block = kNC * NL + 14;
    oxygenFromAir = 0.0;
    switch (family) {
    case Family::Bed: {
      const double Area = P1[0], packed = P1[1], depth = P1[2], eps0 = P2[4], a = P2[2];
      const double V = Area * (depth + eps0 * packed - packed);
      add_stage(g, Y + 1, dy.data() + 1, NL, second, P2[0], V, V * a / eps0);
      break;
    }
    case Family::Trickling:
      g = trickling_gain(w.streams.data(), P1, P2, Y, dy.data(), code, NL, oxygenFromAir);
      break;
    case Family::Contactor: {
      const ContactorFrame f = contactor_frame(w.streams[0], Y[0], one_based(P1), one_based(P2),
                                               kAsm1ContactorLayout, 1e6);
      const double KLa = code >= 3200 ? P2[27] : 0.0;
      for (int s = 0; s < f.n; ++s) {
        const double Cs = f.beta * oxygen_saturation(Y[s]);
        for (int j = 0; j < f.m; ++j) {
          const bool submerged = j == f.m - 1;
          const int o = f.n + (s * f.m + j) * block;
          const double A = submerged ? f.disc.Asub : f.disc.Asec;
          const double V = submerged ? f.V : f.delta * A;
          add_stage(g, Y + o, dy.data() + o, NL, second, P2[0], V, A);
          const double C = Y[o + kNC * NL + 3];
          oxygenFromAir += (submerged ? (f.Ktrough + KLa) * V : f.Kair * A) * (Cs - C);
        }
      }
      break;
    }
    case Family::AeratedFilter: {
      // Stages bottom first: one below the media, two packed, one above.
      const double A = P1[0], Hp = P1[1] / 2.0, Ha = P1[2], Hb = P1[3], a = P2[2], eps = P2[4];
      g.add(dy.data() + 1, A * Hb);
      for (int j = 0; j < 2; ++j) {
        const int o = 1 + kNC + j * block;
        add_stage(g, Y + o, dy.data() + o, NL, second, P2[0], A * Hp * eps, A * Hp * a);
      }
      g.add(dy.data() + 1 + kNC + 2 * block, A * Ha);
      break;
    }
    }
    return g;
  }
};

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
  const Rates g = r.gain(dy, oxygen);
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
               film_operations({20000, 104, 104, 0.05, 0.25, 1e-4, 3}, {0.0032, 0.03, 0.05}), y, {});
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
    auto nitrogen_load = [&](int32_t s) { return record(s)[0] * stream_nitrogen(record(s), bp::kIXP); };

    double oxygen = 0.0;
    const Rates filter = trickling_gain(record(7), w.parameters.data() + filterP - 1,
                                        w.operations.data() + filterU - 1, w.states.data() + filterY - 1,
                                        dy.data() + filterY - 1, code, NL, oxygen,
                                        bp::kCodPerSolids, bp::kCodPerSolids);
    double tank = 0.0;
    for (int stage = 1; stage <= bp::kStages; ++stage) {
      const double* c = dy.data() + tankY + bp::kStride * (stage - 1);  // S_I at c[0]
      tank += bp::kStageVolumes[stage - 1] *
              (c[7] + c[8] + c[9] + c[10] + bp::kIXB * (c[4] + c[5]) + bp::kIXP * c[2]);
    }
    double settler = 0.0;
    for (int layer = 1; layer <= bp::kLayers; ++layer) {
      const double* v = dy.data() + settlerY - 1 + bp::kLayerValues * (layer - 1);  // element 4 first
      settler += 6000.0 / bp::kLayers * (v[7] + v[8] + v[9] + v[10] + bp::kIXP * v[4]);
    }
    const double in = nitrogen_load(7);
    const double out = nitrogen_load(bp::kEffluent) + nitrogen_load(bp::kWaste) +
                       nitrogen_load(bp::kTankWaste);
    EXPECT_NEAR(record(7)[0], record(bp::kEffluent)[0] + record(bp::kWaste)[0], 1e-9 * record(7)[0]);
    EXPECT_NEAR(in - out - filter.nitrogen - tank - settler, 0.0, 1e-6 * in) << code
        << " filter " << nitrogen_load(7) - nitrogen_load(1) - filter.nitrogen << " tank "
        << nitrogen_load(1) + nitrogen_load(2) - nitrogen_load(3) - nitrogen_load(4) - tank
        << " settler " << nitrogen_load(3) - nitrogen_load(2) - nitrogen_load(5) - nitrogen_load(6) - settler;
    // The filter's outlet holds biomass, so its nitrogen is there to be counted twice.
    EXPECT_GT(record(bp::kInfluent)[22], 1.0) << code;
  }
}

// Every ASM1 film code: trickling filters, fluidised beds, upflow and downflow aerated
// filters, rotating and submerged contactors, in their first, periodic and second forms.
INSTANTIATE_TEST_SUITE_P(Asm1FilmReactors, FilmBalance,
                         testing::Values(303, 305, 308, 3010, 3011, 3012, 2810, 2812, 2910, 2911,
                                         2912, 3110, 3111, 3112, 3210, 3211, 3212));

}  // namespace
