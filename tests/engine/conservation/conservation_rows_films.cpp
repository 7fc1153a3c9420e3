// Rows of the film reactors, each alone on a constant feed with 3 film layers, and again
// with 6 and 12: trickling filters, fluidised beds, aerated filters and contactors on
// ASM1 and the own kinetics, in their first, periodic and second forms, and the ASM2
// trickling filter; then the simple trickling filter and the oxygenation tanks. A film
// keeps growing long after its liquid settles, so each runs a fixed time and what it
// gains then (its liquid's and its films' contents, from the works' own derivatives) is
// counted as held. No film denitrifies, so that the streams carry all the nitrogen (that
// of the inert particulates, X_I with the decay products, as iXP of their COD); the
// oxygen the air gives the liquid is what the COD loses.

#include <algorithm>
#include <iterator>
#include <memory>

#include "conservation_table.h"
#include "film_reactor.h"
#include "flowsheet/eqn.h"
#include "models/biofilm/asm2_film.h"
#include "models/biofilm/oxygenation.h"
#include "models/biofilm/trickling_frame.h"
#include "run_block.h"

namespace conservation_table {
namespace {

// The ASM1 determinands that a film reactor writes at its outlet; every other element
// it passes on as it comes.
constexpr int kAsm1Written[] = {VELDA_SR_SOL_BOD,        VELDA_SR_SOL_INERT_COD, VELDA_SR_PART_BOD,
                                VELDA_SR_PART_INERT_COD, VELDA_SR_VOL_S,         VELDA_SR_NON_VOL_S,
                                VELDA_SR_SOL_NH3,        VELDA_SR_SOL_NO3,       VELDA_SR_SOL_ORG_N,
                                VELDA_SR_PART_ORG_N,     VELDA_SR_SOL_PO4,       VELDA_SR_SOL_O2,
                                VELDA_SR_V_AUTO,         VELDA_SR_V_HET,         VELDA_SR_XNDON};

// And those that a film on the own kinetics writes.
constexpr int kOwnWritten[] = {VELDA_SR_SOL_BOD, VELDA_SR_SOL_NH3,   VELDA_SR_SOL_NO3,
                               VELDA_SR_SOL_O2,  VELDA_SR_SOL_PO4,   VELDA_SR_V_AUTO,
                               VELDA_SR_NV_AUTO, VELDA_SR_V_HET,     VELDA_SR_NV_HET,
                               VELDA_SR_VOL_S,   VELDA_SR_NON_VOL_S, VELDA_SR_PART_BOD};

bool written(int code, int e) {
  if (film_reactor::own_kinetics(code)) {
    for (int w : kOwnWritten)
      if (w == e) return true;
    return false;
  }
  for (int w : kAsm1Written)
    if (w == e) return true;
  return false;
}

Works film(int code, int NL) {
  const bool own = film_reactor::own_kinetics(code);
  film_reactor::Options o;
  o.iXP = 0.06;
  o.inlet = own ? film_reactor::own_inlet_record() : film_reactor::inlet_record();
  // What the film does not model, each of its own value.
  for (int e = VELDA_SR_VFA; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
    if (!written(code, e)) o.inlet[e - 1] = 0.25 * (e - 3);
  if (!own) o.inlet[VELDA_SR_XNDON - 1] = o.iXP * o.inlet[VELDA_SR_PART_INERT_COD - 1];
  auto r = std::make_shared<const film_reactor::Reactor>(code, NL, o);
  Works works;
  works.w = r->w;
  works.boundary = {{1}, {2}};
  // One call an hour for three hours, long enough for the films to change from their
  // start: the periodic forms have been dry (or held) once and end wetted (or turning).
  works.interval = 1.0;
  works.tMax = 3.0;
  works.steady = false;
  using Gain = double (*)(const film_reactor::Rates&);
  const auto held = [r](Gain part) -> Term {
    return [r, part](const EngineCase& w) {
      double oxygen = 0.0;
      return part(r->gain_now(w, oxygen));
    };
  };
  const Term fromAir = [r](const EngineCase& w) {
    double oxygen = 0.0;
    r->gain_now(w, oxygen);
    return oxygen;
  };
  works.checks = {
      {conservation::water()},
      {conservation::nitrogen(), {}, held([](const film_reactor::Rates& g) { return g.nitrogen; })},
      {conservation::phosphorus(), {}, held([](const film_reactor::Rates& g) {
         return g.phosphorus;
       })},
      // Growth makes volatile solids of soluble substrate and hydrolysis dissolves them:
      // the non-volatile solids alone are kept.
      {conservation::element(VELDA_SR_NON_VOL_S), {}, held([](const film_reactor::Rates& g) {
         return g.solids;
       })}};
  // The own kinetics count BOD and their biomass in units of their own: no COD balance.
  if (!own)
    works.checks.push_back(
        {conservation::cod(), fromAir, held([](const film_reactor::Rates& g) { return g.cod; })});
  for (int e = VELDA_SR_VFA; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
    if (!written(code, e)) works.checks.push_back({conservation::element(e)});
  return works;
}

// The oxygenation tank of 100 m3 at a transfer of 2/h, fed 10 m3/h: its outlet oxygen
// from the steady balance (3051) or its 44 determinands as states (3052).
Works oxygenation(int code) {
  Works works;
  works.w.add_streams(2);
  rich_feed(works.w, 1, 10.0);
  const std::vector<double> op = {100.0, 2.0, 1.0, 1.0};
  std::vector<double> y;
  if (code == 3052) {
    y.assign(1 + 44, 1.0);
    y[0] = 15.0;
  }
  works.w.add_unit(code, {1}, {2}, {}, op, y, {});
  works.w.default_order();
  accurate(works.w);
  works.boundary = {{1}, {2}};
  // The oxygen that the gas gives the water: the transfer towards saturation at the
  // inlet's temperature, from the oxygen the tank holds (its outlet's).
  const Term added = [op](const EngineCase& w) {
    const double Cs =
        velda::engine::effective_saturation(op.data(), w.stream_value(1, VELDA_SR_TEMPERATURE));
    return -op[1] * op[0] * (Cs - w.stream_value(2, VELDA_SR_SOL_O2));
  };
  for (Check& c : every_component()) {
    if (c.quantity.name == "element 16") c.taken = added;
    works.checks.push_back(c);
  }
  works.interval = 50.0;
  works.tMax = 2000.0;
  return works;
}

// The simple trickling filter of two stages over a deep film of fixed contents, fed 10 m3/h:
// ammonia that the film nitrifies comes back as as much nitrate.
Works simple_filter() {
  Works works;
  works.w.add_streams(2);
  rich_feed(works.w, 1, 10.0);
  // Area 10 m2, 2 m deep, 5 cm media; nitrate per ammonia P(19) 1.
  const std::vector<double> P1 = {2,    2,   10,   0.05, 104, 104,  9.5, 0.2, 0.07, 20,
                                  0.03, 0.1, 0,    10,   0.2, 1,    0.4, 1.0, 1.0,  4.57,
                                  0.6,  0.2, 1e-3, 0.8,  0.8, 1e-4, 1.0, 0.0, 1.0};
  // The film's heterotroph and autotroph contents in each stage.
  works.w.add_unit(301, {1}, {2}, P1, {}, std::vector<double>(14, 1.0),
                   {2000.0, 300.0, 2000.0, 300.0});
  works.w.default_order();
  accurate(works.w, 1e-10);
  works.w.method() = 21;
  works.boundary = {{1}, {2}};
  // It writes BOD, oxygen, its solids and biomass (as non-viable heterotrophs), ammonia
  // and nitrate; every other element passes.
  const std::vector<int> written = {VELDA_SR_SOL_BOD, VELDA_SR_SOL_O2,    VELDA_SR_PART_BOD,
                                    VELDA_SR_VOL_S,   VELDA_SR_NON_VOL_S, VELDA_SR_SOL_NH3,
                                    VELDA_SR_SOL_NO3, VELDA_SR_V_AUTO,    VELDA_SR_NV_AUTO,
                                    VELDA_SR_V_HET,   VELDA_SR_NV_HET};
  works.checks = {
      {conservation::water()}, {conservation::nitrogen()}, {conservation::phosphorus()}};
  for (int e = VELDA_SR_VFA; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
    if (e == VELDA_SR_NON_VOL_S || std::find(written.begin(), written.end(), e) == written.end())
      works.checks.push_back({conservation::element(e)});
  works.interval = 50.0;
  works.tMax = 2000.0;
  return works;
}

// The ASM2 trickling filter (320, second-generation film) of two stages. Kinetic position
// k at P1(4 + k): 15 rate constants with their temperature coefficients, the contents of
// nitrogen and phosphorus from 66, the solids per COD from 76.
constexpr int kAsm2NC = 17, kAsm2Solutes = 7;
constexpr double kAsm2Contents[13] = {0.07, 0.02, 0.01, 0.03, 0.02, 0.04, 0.0,
                                      0.01, 0.01, 0.01, 0.75, 0.75, 0.9};

// `precipitating`: the films precipitate phosphate with the hydroxide (k_PRE) and
// redissolve the metal phosphate (k_RED), binding their own 2 g of hydroxide into 3 g of
// metal phosphate per g of phosphate; else neither runs.
constexpr double kFilmMeOH = 2.0, kFilmMeP = 3.0;
std::vector<double> asm2_film_kinetics(bool precipitating = false) {
  std::vector<double> k(80, 0.5);
  double rates[15] = {0.25, 0.04, 0.04, 0.016, 0.008, 0.006, 0.008, 0.008,
                      0.12, 0.1,  0.12, 0.12,  0.06,  0.0,   0.0};
  if (precipitating) {
    rates[13] = 0.04, rates[14] = 0.025;
    k[79 - 1] = kFilmMeOH, k[80 - 1] = kFilmMeP;
  }
  for (int j = 1; j <= 30; j += 2) k[j - 1] = rates[j / 2];
  for (int j = 2; j <= 30; j += 2) k[j - 1] = 0.05;
  for (int j = 0; j < 13; ++j) k[65 + j] = kAsm2Contents[j];
  k[49] = 0.34;                               // KMAX
  for (int j : {57, 58, 59}) k[j - 1] = 0.6;  // yields
  // No growth of heterotrophs or phosphorus accumulators on nitrate: no nitrogen gas.
  k[55 - 1] = k[56 - 1] = 0.0;
  return k;
}

// COD (electrons), nitrogen and phosphorus of the 17 ASM2 values c in COD units; the
// metal and the solids beside the precipitates (as `solids_beside_precipitates`), the
// precipitates in the filter's own measure of fMeOH g of hydroxide in fMeP g of metal
// phosphate per g of phosphorus.
struct Asm2Gain {
  double fMeOH = 0.5, fMeP = 0.5;
  double cod = 0, nitrogen = 0, phosphorus = 0, metal = 0, solids = 0;
  void add(const double* c, double scale) {
    phosphorus += scale * c[16] / fMeP;
    metal += scale * (c[15] + fMeOH / fMeP * c[16]);
    solids += scale * (c[14] - c[15] - c[16]);
    const double* n = kAsm2Contents;  // iNBM iPBM iNSI iNSF iNXI iNXS iPSI iPSF iPXI iPXS
    const double biomass = c[9] + c[10] + c[13];
    cod += scale * (-c[0] + c[1] + c[2] + c[6] + c[7] + c[8] + biomass + c[12] - 4.57 * c[4]);
    nitrogen += scale * (c[3] + c[4] + n[3] * c[1] + n[2] * c[6] + n[4] * c[7] + n[5] * c[8] +
                         n[0] * biomass);
    phosphorus += scale * (c[5] + c[11] + n[7] * c[1] + n[6] * c[6] + n[8] * c[7] + n[9] * c[8] +
                           n[1] * biomass);
  }
};

Asm2Gain asm2_filter_gain(const EngineCase& e, double& oxygenFromAir) {
  using namespace velda::engine;
  EngineCase w = e;
  FlowsheetBlock fb = run_block(w);
  std::vector<double> dy(w.states.size(), 0.0);
  EQN(fb.callEnd, fb, w.states.data(), dy.data());
  const double* P1 = w.parameters.data();
  const double* P2 = w.operations.data();
  const int NL = static_cast<int>(P1[3]), block = kAsm2NC * NL + 1 + kAsm2NC;
  const FrameLayout layout{.solutes = 7,
                           .diffusivity = {8, 8, 11, 10, 9, 13, 12},
                           .multiplierShift = 6,
                           .oxygen = 3,
                           .saturation = 20,
                           .detachment = 21};
  const TricklingFrame f = trickling_frame(w.streams.data(), one_based(P1), one_based(P2), layout);
  const double FXI = kAsm2Contents[10], FXS = kAsm2Contents[11], FBM = kAsm2Contents[12];
  Asm2Gain g;
  g.fMeOH = P1[4 + 79 - 1], g.fMeP = P1[4 + 80 - 1];
  oxygenFromAir = 0.0;
  for (int j = 0; j < f.NS; ++j) {
    const double* y = w.states.data() + j * block;
    const double* d = dy.data() + j * block;
    const double A = P1[0] * P1[1] * f.aw / f.NS, V = A * f.hL;
    // The film's solutes are means in the slots of layer 1; its solids tile it in cells
    // with half cells at the support and the surface, held in film units.
    const double LF = y[kAsm2NC * NL] * 1e-6, DLF = d[kAsm2NC * NL] * 1e-6;
    double change[kAsm2NC] = {};
    for (int i = 0; i < NL; ++i)
      for (int k = 0; k < kAsm2NC; ++k) {
        if (k < kAsm2Solutes && i > 0) continue;
        const double cell = k < kAsm2Solutes ? 1.0 : (i == 0 || i == NL - 1 ? 0.5 : 1.0) / (NL - 1);
        const double unit = k < kAsm2Solutes ? 1.0 : SOLIDSTOCODASM2(f.DENS, k + 1, FXS, FBM, FXI);
        change[k] += cell * unit * (LF * d[i * kAsm2NC + k] + DLF * y[i * kAsm2NC + k]);
      }
    g.add(change, A);
    g.add(d + kAsm2NC * NL + 1, V);
    oxygenFromAir += (f.Cs - y[kAsm2NC * NL + 1]) * f.KLO / f.hL * V;
  }
  return g;
}

// The ASM2 filter's outlet writes these; every other element passes.
constexpr int kAsm2Written[] = {4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                17, 19, 21, 23, 25, 27, 28, 42, 43, 44, 45, 46, 47};

// `precipitating`: the films precipitate and redissolve at their own stoichiometry, on a
// feed that brings precipitates (20 g of hydroxide and 15 g of metal phosphate per m3, in
// the stream's measure) and phosphate but no organic matter, onto films of inert solids
// with hydroxide and metal phosphate in them and no biomass: nothing grows or decays,
// and the filter's solids, re-weighed with its precipitates where it reads and writes
// them, gain what these gain.
Works asm2_filter(int NL, bool precipitating = false) {
  Works works;
  EngineCase& w = works.w;
  w.add_streams(2);
  w.add_feed(1, 1, 10.0, 10.0);
  std::vector<double> in(93, 0.0);
  auto set = [&](int e, double v) { in[e - 1] = v; };
  for (int e = VELDA_SR_VFA; e <= VELDA_STREAM_RECORD_LENGTH; ++e) set(e, 0.25 * (e - 3));
  set(1, 10.0), set(2, 12.0), set(3, 7.1);
  set(VELDA_SR_SOL_O2, 8.0), set(VELDA_SR_SOL_BOD, 100), set(VELDA_SR_VFA, 20),
      set(VELDA_SR_SOL_NH3, 20);
  set(VELDA_SR_SOL_NO3, 5), set(VELDA_SR_SOL_PO4, 6), set(VELDA_SR_SOL_INERT_COD, 30);
  set(VELDA_SR_PART_INERT_COD, 40), set(VELDA_SR_V_HET, 90), set(VELDA_SR_VP_REM, 9),
      set(VELDA_SR_V_AUTO, 9);
  set(VELDA_SR_POLYP_IN_VP_REM, 3), set(VELDA_SR_PHB_IN_VP_REM, 5);
  set(VELDA_SR_PART_BOD, 50.0 + (90.0 + 9.0 + 9.0) / 0.9 + 5.0);
  for (int e = 0; e < 93; ++e) w.influent[e] = w.influent[93 + e] = in[e];
  std::vector<double> p = {10.0, 2.0, 2.0, double(NL)};
  const std::vector<double> k = asm2_film_kinetics(precipitating);
  p.insert(p.end(), k.begin(), k.end());
  // The feed's organic nitrogen and phosphorus as the filter's contents give them.
  Asm2Feeds feeds;
  feeds.shift = 2;
  feeds.contents = true;
  asm2_feeds(w, p.data() + 4, feeds);
  if (precipitating) precipitates_only_feeds(w, 20.0, 15.0);
  const std::vector<double> op = {20000,   104,     104,     0.05,   0.25,   1e-4, 3,   3.46e-6,
                                  7.72e-6, 9.36e-6, 7.76e-6, 6.7e-6, 5e-6,   0.8,  0.8, 0.8,
                                  0.8,     0.8,     0.8,     1.0,    0.0032, 0.03, 0.05};
  std::vector<double> y;
  for (int j = 0; j < 2; ++j) {
    for (int l = 0; l < NL; ++l)
      if (precipitating)
        y.insert(y.end(), {8, 0, 0, 20, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 1.0, 0.3, 0.2});
      else
        y.insert(y.end(),
                 {8, 100, 20, 20, 5, 6, 30, 0.1, 0.1, 0.3, 0.1, 0.02, 0.02, 0.05, 1.0, 0.0, 0.0});
    y.push_back(100.0);
    y.insert(y.end(), kAsm2NC, 0.0);
  }
  w.add_unit(320, {1}, {2}, p, op, y, {});
  w.method() = 21;
  w.rc(1) = w.rc(2) = 1e-6, w.rc(4) = 1e-12, w.rc(7) = 1.2, w.rc(8) = 1.42, w.rc(9) = 12.0;
  works.boundary = {{1}, {2}};
  works.interval = 1.0;
  works.tMax = 3.0;
  works.steady = false;
  using Part = double Asm2Gain::*;
  const auto held = [](Part part) -> Term {
    return [part](const EngineCase& e) {
      double oxygen = 0.0;
      return asm2_filter_gain(e, oxygen).*part;
    };
  };
  const Term fromAir = [](const EngineCase& e) {
    double oxygen = 0.0;
    asm2_filter_gain(e, oxygen);
    return oxygen;
  };
  works.checks = {{conservation::water()},
                  {conservation::cod(), fromAir, held(&Asm2Gain::cod)},
                  {conservation::nitrogen(), {}, held(&Asm2Gain::nitrogen)},
                  {conservation::phosphorus(), {}, held(&Asm2Gain::phosphorus)}};
  if (precipitating) {
    // The films and the liquid hold no organic matter: their solids are all non-volatile.
    works.checks.push_back({conservation::metal(), {}, held(&Asm2Gain::metal)});
    for (Check& c : solids_beside_precipitates()) {
      c.held = held(&Asm2Gain::solids);
      works.checks.push_back(std::move(c));
    }
  }
  for (int e = VELDA_SR_VFA; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
    if (std::find(std::begin(kAsm2Written), std::end(kAsm2Written), e) == std::end(kAsm2Written))
      works.checks.push_back({conservation::element(e)});
  return works;
}

}  // namespace

std::vector<Row> film_rows() {
  std::vector<Row> rows;
  const auto add = [&](int32_t code, const char* works) {
    const bool own = film_reactor::own_kinetics(code);
    Row row{
        code, works,
        own ? "the own kinetics nitrify ammonia to nitrate; their biomass carries no nitrogen, so "
              "the "
              "ammonia growth takes up and the nitrate it reduces would leave uncounted: both 0 "
              "here; "
              "BOD and biomass are its own units, not balanced as COD; the films' growth is held"
            : "the oxygen the air gives the liquid oxidises COD and ammonia (no denitrification); "
              "growth and hydrolysis make and dissolve volatile solids; the films' growth is held",
        [code] { return film(code, 3); }};
    for (int NL : {6, 12}) row.more.push_back([code, NL] { return film(code, NL); });
    rows.push_back(std::move(row));
  };
  for (int32_t code : {302, 304, 307, 303, 305, 308})
    add(code, "feed, the two-stage trickling filter, its outlet");
  for (int32_t code : {3001, 3002, 3003, 3010, 3011, 3012})
    add(code, "feed, the fluidised bed, its outlet");
  for (int32_t code : {2801, 2802, 2803, 2810, 2811, 2812, 2901, 2902, 2903, 2910, 2911, 2912})
    add(code,
        "feed, the aerated filter (a zone below, two packed stages, a zone above), its outlet");
  for (int32_t code : {3101, 3102, 3103, 3110, 3111, 3112, 3201, 3202, 3203, 3210, 3211, 3212})
    add(code, "feed, the contactor (one stage of two sectors), its outlet");
  {
    Row row{
        320, "feed, the two-stage ASM2 trickling filter, its outlet",
        "the oxygen the air gives the liquid oxidises COD and ammonia (no growth on nitrate); the "
        "films' growth is held",
        [] { return asm2_filter(3); }};
    for (int NL : {6, 12}) row.more.push_back([NL] { return asm2_filter(NL); });
    row.also.push_back([] { return asm2_filter(3, true); });
    rows.push_back(std::move(row));
  }
  rows.push_back(
      {301, "feed, the simple two-stage trickling filter, its outlet",
       "the deep film nitrifies ammonia to as much nitrate; BOD and biomass are its own units, "
       "not balanced as COD",
       simple_filter});
  for (int32_t code : {3051, 3052})
    rows.push_back({code, "feed, the oxygenation tank, its outlet",
                    "the gas gives the water oxygen towards saturation",
                    [code] { return oxygenation(code); }});
  return rows;
}

}  // namespace conservation_table
