// Rows of the film reactors, each alone on a constant feed with 3 film layers, and again
// with 6 and 12: trickling filters, fluidised beds, aerated filters and contactors on
// ASM1, in their first, periodic and second forms. A film keeps growing long after its
// liquid settles, so each runs a fixed time and what it gains then (its liquid's and its
// films' contents, from the works' own derivatives) is counted as held. No film
// denitrifies and no nitrogen is bound in decay products, so that the streams carry all
// the nitrogen; the oxygen the air gives the liquid is what the COD loses.

#include <algorithm>
#include <memory>

#include "conservation_table.h"
#include "film_reactor.h"
#include "models/biofilm/oxygenation.h"

namespace conservation_table {
namespace {

// The ASM1 determinands that a film reactor writes at its outlet; every other element
// it passes on as it comes.
constexpr int kAsm1Written[] = {VELDA_SR_SOL_BOD,   VELDA_SR_SOL_INERT_COD, VELDA_SR_PART_BOD,
                                VELDA_SR_PART_INERT_COD, VELDA_SR_VOL_S,  VELDA_SR_NON_VOL_S,
                                VELDA_SR_SOL_NH3,   VELDA_SR_SOL_NO3,       VELDA_SR_SOL_ORG_N,
                                VELDA_SR_PART_ORG_N, VELDA_SR_SOL_PO4,     VELDA_SR_SOL_O2,
                                VELDA_SR_V_AUTO,    VELDA_SR_V_HET};

// And those that a film on the own kinetics writes.
constexpr int kOwnWritten[] = {VELDA_SR_SOL_BOD, VELDA_SR_SOL_NH3, VELDA_SR_SOL_NO3, VELDA_SR_SOL_O2,
                               VELDA_SR_SOL_PO4, VELDA_SR_V_AUTO,  VELDA_SR_NV_AUTO, VELDA_SR_V_HET,
                               VELDA_SR_NV_HET,  VELDA_SR_VOL_S,   VELDA_SR_NON_VOL_S, VELDA_SR_PART_BOD};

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
  o.iXP = 0.0;
  o.inlet = own ? film_reactor::own_inlet_record() : film_reactor::inlet_record();
  // What the film does not model, each of its own value.
  for (int e = VELDA_SR_VFA; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
    if (!written(code, e)) o.inlet[e - 1] = 0.25 * (e - 3);
  auto r = std::make_shared<const film_reactor::Reactor>(code, NL, o);
  Works works;
  works.w = r->w;
  works.boundary = {{1}, {2}};
  // One call an hour, for half a day or, on a schedule, one period and a half: the
  // periodic forms end wetted (or turning).
  works.interval = 1.0;
  works.tMax = film_reactor::periodic(code) ? 3.0 : 11.0;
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
      {conservation::phosphorus(), {}, held([](const film_reactor::Rates& g) { return g.phosphorus; })},
      // Growth makes volatile solids of soluble substrate and hydrolysis dissolves them:
      // the non-volatile solids alone are kept.
      {conservation::element(VELDA_SR_NON_VOL_S), {}, held([](const film_reactor::Rates& g) { return g.solids; })}};
  // The own kinetics count BOD and their biomass in units of their own: no COD balance.
  if (!own) works.checks.push_back({conservation::cod(), fromAir, held([](const film_reactor::Rates& g) { return g.cod; })});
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
    const double Cs = velda::engine::effective_saturation(op.data(), w.stream_value(1, VELDA_SR_TEMPERATURE));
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
  const std::vector<double> P1 = {2, 2, 10, 0.05, 104, 104, 9.5, 0.2, 0.07, 20, 0.03, 0.1, 0, 10, 0.2,
                                  1, 0.4, 1.0, 1.0, 4.57, 0.6, 0.2, 1e-3, 0.8, 0.8, 1e-4, 1.0, 0.0, 1.0};
  // The film's heterotroph and autotroph contents in each stage.
  works.w.add_unit(301, {1}, {2}, P1, {}, std::vector<double>(14, 1.0), {2000.0, 300.0, 2000.0, 300.0});
  works.w.default_order();
  accurate(works.w, 1e-10);
  works.w.method() = 21;
  works.boundary = {{1}, {2}};
  // It writes BOD, oxygen, its solids and biomass (as non-viable heterotrophs), ammonia
  // and nitrate; every other element passes.
  const std::vector<int> written = {VELDA_SR_SOL_BOD, VELDA_SR_SOL_O2, VELDA_SR_PART_BOD, VELDA_SR_VOL_S,
                                    VELDA_SR_NON_VOL_S, VELDA_SR_SOL_NH3, VELDA_SR_SOL_NO3, VELDA_SR_V_AUTO,
                                    VELDA_SR_NV_AUTO, VELDA_SR_V_HET, VELDA_SR_NV_HET};
  works.checks = {{conservation::water()}, {conservation::nitrogen()}, {conservation::phosphorus()}};
  for (int e = VELDA_SR_VFA; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
    if (e == VELDA_SR_NON_VOL_S || std::find(written.begin(), written.end(), e) == written.end())
      works.checks.push_back({conservation::element(e)});
  works.interval = 50.0;
  works.tMax = 2000.0;
  return works;
}

}  // namespace

std::vector<Row> film_rows() {
  std::vector<Row> rows;
  const auto add = [&](int32_t code, const char* works) {
    const bool own = film_reactor::own_kinetics(code);
    Row row{code, works,
            own ? "the own kinetics nitrify ammonia to nitrate (none taken into growth, none reduced); "
                  "BOD and biomass are its own units, not balanced as COD; the films' growth is held"
                : "the oxygen the air gives the liquid oxidises COD and ammonia (no denitrification); "
                  "growth and hydrolysis make and dissolve volatile solids; the films' growth is held",
            [code] { return film(code, 3); }};
    for (int NL : {6, 12}) row.more.push_back([code, NL] { return film(code, NL); });
    rows.push_back(std::move(row));
  };
  for (int32_t code : {302, 304, 307, 303, 305, 308}) add(code, "feed, the two-stage trickling filter, its outlet");
  for (int32_t code : {3001, 3002, 3003, 3010, 3011, 3012}) add(code, "feed, the fluidised bed, its outlet");
  for (int32_t code : {2801, 2802, 2803, 2810, 2811, 2812, 2901, 2902, 2903, 2910, 2911, 2912})
    add(code, "feed, the aerated filter (a zone below, two packed stages, a zone above), its outlet");
  for (int32_t code : {3101, 3102, 3103, 3110, 3111, 3112, 3201, 3202, 3203, 3210, 3211, 3212})
    add(code, "feed, the contactor (one stage of two sectors), its outlet");
  rows.push_back({301, "feed, the simple two-stage trickling filter, its outlet",
                  "the deep film nitrifies ammonia to as much nitrate; BOD and biomass are its own units, "
                  "not balanced as COD",
                  simple_filter});
  for (int32_t code : {3051, 3052})
    rows.push_back({code, "feed, the oxygenation tank, its outlet",
                    "the gas gives the water oxygen towards saturation", [code] { return oxygenation(code); }});
  return rows;
}

}  // namespace conservation_table
