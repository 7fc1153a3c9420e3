#include "film_reactor.h"

#include <algorithm>
#include <cmath>

#include "asm1_elements.h"
#include "film_contents.h"
#include "flowsheet/eqn.h"
#include "models/biofilm/contactor_core.h"
#include "models/biofilm/trickling_frame.h"
#include "run_block.h"

namespace film_reactor {

Family family_of(int code) {
  if (code >= 3100) return Family::Contactor;
  if (code >= 3000) return Family::Bed;
  if (code >= 2800) return Family::AeratedFilter;
  return Family::Trickling;
}
bool own_kinetics(int code) {
  return code == 302 || code == 304 || code == 307 || (code >= 2800 && code % 100 < 10);
}
bool second_generation(int code) {
  if (own_kinetics(code)) return code == 304 || (code > 1000 && code % 10 == 3);
  return code % 10 == 2 || code == 305;
}
// 2811 runs the first form on the first form's layout.
bool periodic(int code) {
  if (own_kinetics(code)) return code == 307 || (code > 1000 && code % 10 == 2);
  return code == 308 || (code % 10 == 1 && code != 2811);
}

std::vector<double> own_kinetics_set() {
  return {0,   0,   0,   0.25, 0.069, 0.03, 0.1,   20,   10,    0.2, 0.5, 1, 0,   0.6, 0.2, 0.5, 1,
          0.5, 0.2, 0.5, 0.2,  0.01,  0.05, 0.005, 0.05, 0.002, 0,   0,   1, 0.5, 0.5, 0.0, 0.0};
}

std::vector<double> asm1_kinetics(double etag, double iXP) {
  return {0.25, 0.069, 0.03, 0.1, 0.0125, 0.1, 0.002, 0.1,  0.003, 0.1, 0.125, 0.1, 20,
          0.2,  0.5,   0.4,  1,   0.03,   0.1, 0.67,  0.24, etag,  0.4, kIXB,  iXP, 0.08};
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

std::vector<double> own_inlet_record() {
  std::vector<double> r(93, 0.0);
  auto set = [&](int e, double v) { r[e - 1] = v; };
  set(1, 10.0), set(2, kT), set(3, 7.2);
  set(5, 100), set(6, 30), set(11, 20), set(12, 5), set(15, 6), set(16, 8.0);
  set(21, 10), set(22, 5), set(23, 50), set(24, 20);
  set(7, kBodBiomass * 85.0 + kBodVS * 30.0), set(9, 85.0 + 30.0 + 40.0), set(10, 25);
  return r;
}

namespace {

// An own-kinetics film with biomass in every layer, 100 micrometres thick, its pore
// water and the liquid as the inlet above brings them, with the nitrate and oxygen of
// the inlet the reactor is fed.
std::vector<double> own_film_block(int NL, const std::vector<double>& inlet) {
  double liquid[12] = {100, 20, 5, 8, 6, 10, 5, 50, 20, 30, 40, 25};
  liquid[2] = inlet[VELDA_SR_SOL_NO3 - 1], liquid[3] = inlet[VELDA_SR_SOL_O2 - 1];
  std::vector<double> y;
  for (int l = 0; l < NL; ++l) {
    y.insert(y.end(), liquid, liquid + 5);
    y.insert(y.end(), {0.05, 0.02, 0.4, 0.1});
  }
  y.push_back(100.0);
  y.insert(y.end(), liquid, liquid + 12);
  return y;
}

// The own kinetics' operations: the five diffusivities and their factors, the saturation
// factor, then the detachment values and the family's tail.
std::vector<double> own_operations(std::vector<double> lead, std::vector<double> tail) {
  lead.insert(lead.end(), {3.46e-6, 7.72e-6, 9.36e-6, 7.76e-6, 6.7e-6});
  lead.insert(lead.end(), 5, 0.8);
  lead.push_back(1.0);
  lead.insert(lead.end(), tail.begin(), tail.end());
  return lead;
}

}  // namespace

std::vector<double> film_block(int NL) {
  const double XB = kBodBiomass * 60.0;
  const double inlet[kNC] = {
      30, 100, 8, 5, 20, 4, 6, 150 - XB, 12 - kIXB * XB, 40, kBodBiomass * 10, kBodBiomass * 50,
      25};
  std::vector<double> y;
  for (int l = 0; l < NL; ++l) {
    y.insert(y.end(), inlet, inlet + 7);
    y.insert(y.end(), {0.1, 0.01, 0.1, 0.05, 0.3, 0.1});
  }
  y.push_back(100.0);
  y.insert(y.end(), inlet, inlet + kNC);
  return y;
}

std::vector<double> film_operations(std::vector<double> lead, std::vector<double> tail) {
  lead.insert(lead.end(), {3.46e-6, 7.72e-6, 9.36e-6, 7.76e-6, 6.7e-6, 5e-6});
  lead.insert(lead.end(), 6, 0.8);
  lead.push_back(1.0);
  lead.insert(lead.end(), tail.begin(), tail.end());
  return lead;
}

void Rates::add(const double* c, double scale) {
  if (own) {
    // Soluble BOD, the degradable particulates at the BOD of volatile solids and the
    // biomass at the BOD of biomass: the COD the outlet writes of them.
    cod += scale * (c[0] + R1 * c[9] + R2 * (c[5] + c[6] + c[7] + c[8]));
    nitrogen += scale * (c[1] + c[2]);
    phosphorus += scale * c[4];
    volatileSolids += scale * (c[5] + c[6] + c[7] + c[8] + c[9] + c[10]);
    solids += scale * c[11];
    return;
  }
  cod += scale * asm1_elements::cod(c);
  nitrogen += scale * asm1_elements::nitrogen(c, iXB, iXP);
  phosphorus += scale * asm1_elements::phosphorus(c);
  volatileSolids += scale * ((c[7] + c[9]) / R1 + (c[10] + c[11]) / R2);
  solids += scale * c[12];
}

namespace {

constexpr int kOwnNC = 9, kOwnSolutes = 5, kOwnBulk = 12;

// What an own-kinetics film of one stage block gains per area, as liquid values: the
// solutes of its pore water, its four biomass fractions and the inert rest, volume
// fractions of a film of density DENS (the film holds no non-volatile solids).
void own_film_change(const double* y, const double* dy, int NL, bool second, double DENS,
                     double* change) {
  const double LF = y[kOwnNC * NL] * 1e-6, DLF = dy[kOwnNC * NL] * 1e-6;
  for (int i = 0; i < NL; ++i)
    for (int k = 0; k < kOwnSolutes + 4; ++k) {
      const bool solute = k < kOwnSolutes;
      if (second && solute && i > 0) continue;
      // The layers' cells tile the film: half cells at the support and at the surface.
      const double cell = (i == 0 || i == NL - 1 ? 0.5 : 1.0) / (NL - 1);
      const double w = second && solute ? 1.0 : cell;
      const double unit = solute ? 1.0 : DENS;
      change[k] += w * unit * (LF * dy[i * kOwnNC + k] + DLF * y[i * kOwnNC + k]);
    }
  for (int i = 0; i < NL; ++i) {
    const double* f = y + i * kOwnNC + 5;
    const double* df = dy + i * kOwnNC + 5;
    const double cell = (i == 0 || i == NL - 1 ? 0.5 : 1.0) / (NL - 1);
    const double rest = 1.0 - f[0] - f[1] - f[2] - f[3];
    change[10] += cell * DENS * (DLF * rest - LF * (df[0] + df[1] + df[2] + df[3]));
  }
}

// What a stage gains: its liquid of volume V and its film of area A.
void add_stage(Rates& gain, const double* Yb, const double* DYb, int NL, bool second, double DENS,
               double V, double A) {
  if (gain.own) {
    double change[kOwnBulk] = {};
    own_film_change(Yb, DYb, NL, second, DENS, change);
    gain.add(change, A);
    gain.add(DYb + kOwnNC * NL + 1, V);
    return;
  }
  const FilmContents f = asm1_film_contents(Yb, DYb, NL, second, DENS, gain.R1, gain.R2);
  gain.add(f.change, A);
  gain.add(DYb + kNC * NL + 1, V);
}

}  // namespace

void trickling_gain(Rates& g, const double* inlet, const double* P1, const double* P2,
                    const double* Y, const double* DY, int code, int NL, double& oxygenFromAir) {
  using namespace velda::engine;
  const FrameLayout layout{.solutes = 7,
                           .diffusivity = {8, 8, 11, 10, 9, 13, 12},
                           .multiplierShift = 6,
                           .oxygen = 3,
                           .saturation = 20,
                           .detachment = 21,
                           .wettedFromLoading = code == 303};
  const TricklingFrame f = trickling_frame(inlet, one_based(P1), one_based(P2), layout);
  const int block = kNC * NL + 14;
  oxygenFromAir = 0.0;
  for (int j = 0; j < f.NS; ++j) {
    const double A = P1[0] * P1[1] * f.aw / f.NS, V = A * f.hL;
    add_stage(g, Y + j * block, DY + j * block, NL, second_generation(code), f.DENS, V, A);
    oxygenFromAir += (f.Cs - Y[j * block + kNC * NL + 3]) * f.KLO / f.hL * V;
  }
}

Reactor::Reactor(int c, int layers, const Options& opt)
    : code(c), NL(layers), family(family_of(c)), iXP(opt.iXP), inlet(opt.inlet) {
  const bool own = own_kinetics(code);
  if (inlet.empty()) inlet = own ? own_inlet_record() : inlet_record();
  w.add_streams(2);
  w.add_feed(1, 1, inlet[0], inlet[0]);
  for (int e = 0; e < 93; ++e) w.influent[e] = w.influent[93 + e] = inlet[e];
  const std::vector<double> k = !opt.kinetics.empty() ? opt.kinetics
                                : own                 ? own_kinetics_set()
                                                      : asm1_kinetics(opt.etag, opt.iXP);
  // Every periodic form is wetted (or turning) for 1.5 h of every 2 h.
  const std::vector<double> schedule =
      periodic(code) ? std::vector<double>{2.0, 1.5} : std::vector<double>{};
  std::vector<double> p, u, y, o;
  const std::vector<double> film = own ? own_film_block(NL, inlet) : film_block(NL);
  const int bulk = own ? 12 : kNC;
  const auto operations = [own](std::vector<double> lead, std::vector<double> asm1Tail,
                                std::vector<double> ownTail) {
    return own ? own_operations(std::move(lead), std::move(ownTail))
               : film_operations(std::move(lead), std::move(asm1Tail));
  };
  switch (family) {
  case Family::Trickling:
    p = {10.0, 2.0, 2.0, double(NL)};
    // The own forms hydrolyse no particulate BOD in their liquid.
    if (own) p.insert(p.end(), {0.0, 180.0, 2.0});
    u = operations({20000, 104, 104, 0.05, 0.25, 1e-4, 3}, {0.0032, 0.03, 0.05}, {0.0032, 0.03});
    for (int j = 0; j < 2; ++j) y.insert(y.end(), film.begin(), film.end());
    break;
  case Family::Bed:
    p = {2.0, 1.5, 4.0, 1.0, 1.0, double(NL)};
    u = operations({50000, 300, 300, 2.5e-4, 0.4, 0, 3}, {0.0032, 0.03, 0.05, 0.0, 0.58, 1100},
                   {0.0032, 0.03, 8.3e-5, 0.0, 0.58, 1100});
    y = {kT};
    y.insert(y.end(), film.begin(), film.end());
    o = {0, 0, 0};
    break;
  case Family::Contactor: {
    // One stage of two sectors, the discs turning at 2 rpm; the submerged forms aerate
    // their troughs at KLa 2/h.
    p = {1.0, 2.0, 3.0, 40.0, 10.0, 8.0, 10.0, 2.0, double(NL)};
    if (!opt.contactor.empty()) {
      p = opt.contactor;
      p.resize(8);
      p.push_back(double(NL));
    }
    const double KLa = code >= 3200 ? 2.0 : 0.0;
    u = !opt.operations.empty() ? opt.operations
                                : operations({20000, 2.0, 0, 0, 0, 0, 3.0},
                                             {0.0032, 0.03, 0.05, 0.0, 0.58, 4.78, 1.27, KLa},
                                             {0.0032, 0.03, 0.0, 0.0, 0.58, 4.78, 1.27, KLa, 0, 0});
    const int stages = static_cast<int>(p[0]), cells = stages * static_cast<int>(p[7]);
    y.assign(stages, kT);
    for (int j = 0; j < cells; ++j) y.insert(y.end(), film.begin(), film.end());
    break;
  }
  case Family::AeratedFilter:
    // A stage below the media, two packed stages and one above, and no process air:
    // the water brings all the oxygen there is.
    p = {10.0, 2.0, 0.5, 0.5, 1.0, 2.0, 1.0, double(NL)};
    u = operations({20000, 0, 300, 0.004, 0.4, 0, 1}, {0.0032, 0.03, 0.05, 0.0, 0.58, 0.0, 0.21, 0},
                   {0.0032, 0.03, 0, 0.0, 0.58, 0.0, 0.21, 0, 0, 0});
    y = {kT};
    y.insert(y.end(), film.end() - bulk, film.end());
    for (int j = 0; j < 2; ++j) y.insert(y.end(), film.begin(), film.end());
    y.insert(y.end(), film.end() - bulk, film.end());
    o = {0.0};
    break;
  }
  // The own trickling filters keep their kinetics' first three values (the liquid's
  // hydrolysis) ahead of a schedule, or leave them out.
  if (own && family == Family::Trickling && !periodic(code)) {
    p.insert(p.end(), k.begin() + 3, k.end());
    w.add_unit(code, {1}, {2}, p, u, y, o);
  } else {
    p.insert(p.end(), schedule.begin(), schedule.end());
    p.insert(p.end(), k.begin(), k.end());
    w.add_unit(code, {1}, {2}, p, u, y, o);
  }
  w.method() = 21;           // RADAU5: the film's diffusion is stiff
  w.rc(1) = w.rc(2) = 1e-6;  // the balance holds at any state the run reaches
  w.rc(4) = 1e-12;
  w.rc(7) = kBodVS, w.rc(8) = kBodBiomass, w.rc(9) = kT;
}
bool Reactor::run(double hours) {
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

Rates Reactor::gain(const EngineCase& e, const std::vector<double>& dy,
                    double& oxygenFromAir) const {
  using namespace velda::engine;
  Rates g;
  g.iXP = iXP;
  g.own = own_kinetics(code);
  if (g.own) g.R1 = heldBodPerVS;
  const double* Y = e.states.data();
  const double* P1 = e.parameters.data();
  const double* P2 = e.operations.data();
  const bool second = second_generation(code);
  const int NC = g.own ? kOwnNC : kNC, bulk = g.own ? kOwnBulk : kNC;
  const int block = NC * NL + 1 + bulk;
  oxygenFromAir = 0.0;
  switch (family) {
  case Family::Bed: {
    const double Area = P1[0], packed = P1[1], depth = P1[2], eps0 = P2[4], a = P2[2];
    const double V = Area * (depth + eps0 * packed - packed);
    add_stage(g, Y + 1, dy.data() + 1, NL, second, P2[0], V, V * a / eps0);
    break;
  }
  case Family::Trickling:
    if (!g.own) {
      trickling_gain(g, e.streams.data(), P1, P2, Y, dy.data(), code, NL, oxygenFromAir);
    } else {
      const FrameLayout layout{.solutes = 5,
                               .diffusivity = {8, 9, 10, 11, 12},
                               .multiplierShift = 5,
                               .oxygen = 4,
                               .saturation = 18,
                               .detachment = 19};
      const TricklingFrame f =
          trickling_frame(e.streams.data(), one_based(P1), one_based(P2), layout);
      for (int j = 0; j < f.NS; ++j) {
        const double A = P1[0] * P1[1] * f.aw / f.NS, V = A * f.hL;
        add_stage(g, Y + j * block, dy.data() + j * block, NL, second, f.DENS, V, A);
      }
    }
    break;
  case Family::Contactor: {
    const ContactorFrame f =
        contactor_frame(e.streams[0], Y[0], one_based(P1), one_based(P2),
                        g.own ? kOwnContactorLayout : kAsm1ContactorLayout, 1e6);
    const double KLa = code >= 3200 ? P2[g.own ? 25 : 27] : 0.0;
    for (int s = 0; s < f.n; ++s) {
      const double Cs = f.beta * oxygen_saturation(Y[s]);
      for (int j = 0; j < f.m; ++j) {
        const bool submerged = j == f.m - 1;
        const int o = f.n + (s * f.m + j) * block;
        const double A = submerged ? f.disc.Asub : f.disc.Asec;
        const double V = submerged ? f.V : f.delta * A;
        add_stage(g, Y + o, dy.data() + o, NL, second, P2[0], V, A);
        const double C = Y[o + NC * NL + (g.own ? 4 : 3)];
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
      const int o = 1 + bulk + j * block;
      add_stage(g, Y + o, dy.data() + o, NL, second, P2[0], A * Hp * eps, A * Hp * a);
    }
    g.add(dy.data() + 1 + bulk + 2 * block, A * Ha);
    break;
  }
  }
  return g;
}

Rates Reactor::gain_now(const EngineCase& e, double& oxygenFromAir) const {
  EngineCase copy = e;
  velda::engine::FlowsheetBlock fb = run_block(copy);
  std::vector<double> dy(copy.states.size(), 0.0);
  velda::engine::EQN(fb.callEnd, fb, copy.states.data(), dy.data());
  return gain(copy, dy, oxygenFromAir);
}

}  // namespace film_reactor
