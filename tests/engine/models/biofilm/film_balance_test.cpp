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
#include "engine_fixture.h"
#include "film_contents.h"
#include "flowsheet/eqn.h"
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

// A film with biomass in every layer, 100 micrometres thick, and an empty liquid.
std::vector<double> film_block(int NL) {
  std::vector<double> y;
  for (int l = 0; l < NL; ++l) y.insert(y.end(), {0, 0, 0, 0, 0, 0, 0, 0.1, 0.01, 0.1, 0.05, 0.3, 0.1});
  y.push_back(100.0);
  y.insert(y.end(), kNC, 0.0);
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
void add_stage(Rates& gain, const double* Yb, const double* DYb, int NL, bool second, double DENS,
               double V, double A) {
  const FilmContents f = asm1_film_contents(Yb, DYb, NL, second, DENS, kBodVS, kBodBiomass);
  gain.add(f.change, A);
  gain.add(DYb + kNC * NL + 1, V);
}

struct Reactor {
  int code = 303, NL = 3;
  double etag = 0.0;
  EngineCase w;
  std::vector<double> inlet = inlet_record();

  bool second() const { return code == 305 || code == 3012; }
  bool bed() const { return code >= 3000; }

  Reactor(int c, int layers, double anoxic) : code(c), NL(layers), etag(anoxic) {
    w.add_streams(2);
    w.add_feed(1, 1, 10.0, 10.0);
    for (int e = 0; e < 93; ++e) w.influent[e] = w.influent[93 + e] = inlet[e];
    const std::vector<double> k = asm1_kinetics(etag);
    if (bed()) {
      std::vector<double> p = {2.0, 1.5, 4.0, 1.0, 1.0, double(NL)};
      p.insert(p.end(), k.begin(), k.end());
      std::vector<double> y = {kT};
      const std::vector<double> film = film_block(NL);
      y.insert(y.end(), film.begin(), film.end());
      w.add_unit(code, {1}, {2}, p, bed_operations(), y, {0, 0, 0});
    } else {
      std::vector<double> p = {10.0, 2.0, 2.0, double(NL)};
      p.insert(p.end(), k.begin(), k.end());
      std::vector<double> y;
      for (int j = 0; j < 2; ++j) {
        const std::vector<double> film = film_block(NL);
        y.insert(y.end(), film.begin(), film.end());
      }
      w.add_unit(code, {1}, {2}, p, filter_operations(), y, {});
    }
    w.method() = 21;  // RADAU5: the film's diffusion is stiff
    w.rc(1) = w.rc(2) = 1e-6;  // the balance holds at any state the run reaches
    w.rc(4) = 1e-12;
    w.rc(7) = kBodVS, w.rc(8) = kBodBiomass, w.rc(9) = kT;
  }
  static std::vector<double> filter_operations() {
    return {20000, 104,  104, 0.05, 0.25, 1e-4, 3,   3.46e-6, 7.72e-6, 9.36e-6, 7.76e-6, 6.7e-6,
            5e-6,  0.8,  0.8, 0.8,  0.8,  0.8,  0.8, 1.0,     0.0032,  0.03,    0.05};
  }
  static std::vector<double> bed_operations() {
    return {50000, 300, 300, 2.5e-4, 0.4, 0,   3,      3.46e-6, 7.72e-6, 9.36e-6, 7.76e-6, 6.7e-6, 5e-6,
            0.8,   0.8, 0.8, 0.8,    0.8, 0.8, 1,      0.0032,  0.03,    0.05,    0.0,     0.58,   1100};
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
    Rates g;
    const double* P1 = w.parameters.data();
    const double* P2 = w.operations.data();
    oxygenFromAir = 0.0;
    if (bed()) {
      const double Area = P1[0], packed = P1[1], depth = P1[2], eps0 = P2[4], a = P2[2];
      const double V = Area * (depth + eps0 * packed - packed);
      add_stage(g, w.states.data() + 1, dy.data() + 1, NL, second(), P2[0], V, V * a / eps0);
      return g;
    }
    using namespace velda::engine;
    const FrameLayout layout{.solutes = 7, .diffusivity = {8, 8, 11, 10, 9, 13, 12},
                             .multiplierShift = 6, .oxygen = 3, .saturation = 20,
                             .detachment = 21, .wettedFromLoading = code == 303};
    const TricklingFrame f = trickling_frame(w.streams.data(), one_based(P1), one_based(P2), layout);
    const int block = kNC * NL + 14;
    for (int j = 0; j < f.NS; ++j) {
      const double A = P1[0] * P1[1] * f.aw / f.NS, V = A * f.hL;
      add_stage(g, w.states.data() + j * block, dy.data() + j * block, NL, second(), f.DENS, V, A);
      const double O2 = w.states[j * block + kNC * NL + 1 + 2];
      oxygenFromAir += (f.Cs - O2) * f.KLO / f.hL * V;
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
    for (int NL : {3, 6, 12}) {
      for (double etag : {0.0, 0.8}) {
        Reactor r(code, NL, etag);
        ASSERT_TRUE(r.run(12.0)) << code << " " << NL;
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
        } else {
          EXPECT_GT(s.nitrogen, 1e-3 * s.nitrogenScale) << what << ": the film denitrifies";
        }
      }
    }
  }
}

// Trickling filters of both film generations and fluidised beds of both.
INSTANTIATE_TEST_SUITE_P(Asm1FilmReactors, FilmBalance, testing::Values(303, 305, 3010, 3012));

}  // namespace
