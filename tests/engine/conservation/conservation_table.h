#pragma once
// The conservation table: one row for every model code that the engine accepts, with
// its smallest works, the terms by which its processes take matter out of the water or
// put it in, and the balances that must close; or, for a code whose own process cannot
// be balanced from its streams, why.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "conservation.h"
#include "engine_fixture.h"

namespace conservation_table {

using conservation::Boundary;
using conservation::Quantity;
using conservation::Term;

// One balance of a row: a quantity and the process terms that enter its account.
struct Check {
  Quantity quantity;
  Term taken{};  // what the process takes out of the water (g/h), or adds (negative)
  Term held{};   // what the unit holds beyond its steady state
};

// What a unit holds in one of its layers or stages: its volume (m3) and its contents as
// a stream record would carry them (elements 4 to 93, g/m3).
struct Held {
  double volume = 0.0;
  std::vector<double> record;  // 93 values
};

// A batch unit never settles: it runs a whole number of its cycles instead, and the
// balance is over the run (see `Works::cycles`).
struct Cycles {
  int count = 0;           // 0: the works runs to its steady state
  double hours = 0.0;      // one cycle
  int collectorStart = 0;  // first state of the collector on the unit's outlets
  // What the unit holds, layer by layer, at the states of the works.
  std::function<std::vector<Held>(const EngineCase& w)> contents{};
  // A tank whose processes take matter out of its liquid or put it in: its unit number,
  // and the cells that hold liquid at its volume V, each its number (from 1, in the order
  // of its states) and volume. The collector weights the terms that the tank reports of
  // each evaluation, cell by cell, by these volumes and integrates them with the tank's
  // states: the oxygen transferred into the liquid (g) and the nitrogen gas given off (g N)
  // over the run (`transferred`, `nitrogen_gas`). 0: the collector integrates no terms.
  int32_t unit = 0;
  std::function<std::vector<std::pair<int, double>>(const EngineCase& w, double V)> wetCells{};
};

// The COD that a g of nitrogen gas stands for when nitrate counts 4.57 g O2 per g N and
// the kinetics reduce it at 2.86: the nitrogen gas's own oxygen demand, from ammonia.
constexpr double kNitrogenGasCOD = 4.57 - 2.86;
// The collector's integrals of a tank's process terms over the run (see `Cycles::unit`).
double transferred(const EngineCase& w, const Cycles& c);
double nitrogen_gas(const EngineCase& w, const Cycles& c);

// A works ready to run, the boundary of its balances and the balances.
struct Works {
  EngineCase w;
  Boundary boundary;
  std::vector<Check> checks;
  // Integrated in calls of `interval` hours until the states settle or tMax passes;
  // a works that must run a fixed time gives steady = false and counts what it holds.
  double interval = 50.0, tMax = 2000.0;
  bool steady = true;
  // A batch unit runs cycles.count whole cycles from tStart in calls of `interval` hours
  // (each call stops at every phase end). Its feeds are constant; its outlets (every one:
  // decant, waste, bypass, backwash) are integrated by a collector unit, whose states the
  // integrator carries with the unit's (add_outlet_collector), so the loads that left are
  // exact to the integration's tolerance, with no quadrature of the outlets over the
  // calls; what it holds is counted as the contents at the end less those at the start.
  // A check's `taken` then gives its process term over the whole run (g), and `held` is
  // not used.
  Cycles cycles{};
};

struct Row {
  int32_t code = 0;
  std::string works;               // its smallest works, in words
  std::string terms;               // its process terms ("none": it transforms nothing)
  std::function<Works()> build{};  // empty: no balance, for the reason below
  // Why a code without works cannot balance here; for a code with works, what of it its own
  // process keeps its works from balancing.
  std::string reason{};
  // Further works of the same code that must balance as well (a film at more layers), run
  // by the long twin.
  std::vector<std::function<Works()>> more{};
  // Works of the same code that this program runs beside its works (a batch tank's
  // aerated cycles beside its unaerated ones).
  std::vector<std::function<Works()>> also{};
};

// A row in a test's name and messages: its code.
inline void PrintTo(const Row& r, std::ostream* os) { *os << "code " << r.code; }

// The rows of each family.
std::vector<Row> flow_through_rows();
std::vector<Row> settler_rows();
std::vector<Row> chemical_rows();
std::vector<Row> digestion_rows();
std::vector<Row> lane_rows();
std::vector<Row> own_lane_rows();
std::vector<Row> shaft_rows();
std::vector<Row> ditch_rows();
std::vector<Row> batch_rows();
std::vector<Row> film_rows();
std::vector<Row> reason_rows();
std::vector<Row> storage_rows();
std::vector<Row> energy_rows();
std::vector<Row> industrial_rows();
std::vector<Row> drying_rows();
std::vector<Row> chemolysis_rows();
std::vector<Row> halogen_rows();
std::vector<Row> chemical_settler_rows();
std::vector<Row> thermophilic_rows();

// Stream helpers for the works of the rows.
// A feed at stream s of flow Q whose every component carries its own value, as
// wastewater: solids of 150 volatile and 50 non-volatile, temperature 15, pH 7.2.
void rich_feed(EngineCase& w, int32_t s, double Q);
// Water and every component, none of them transformed.
std::vector<Check> every_component();
// Feeds whose organic nitrogen and phosphorus are what an ASM model reads from them
// and writes back. ASM3 reads them from the contents of a stream's COD fractions (K its
// 46 kinetic parameters from K[0]).
void asm3_feeds(EngineCase& w, const double* K);
// ASM1 carries the nitrogen of its inert particulates (X_I with the decay products) as
// iXP of their COD: the feeds' particulate inert organic nitrogen is that content.
void asm1_feeds(EngineCase& w, double iXP);
// The ASM2 family reads them from the record's elements where it carries them as
// components of their own (ASM2 and its variants A and B) or from the contents of the
// COD fractions (`contents`: C and D); a fraction's content leaves with it. K the
// kinetic parameters from K[0], the contents at 64 + shift. No metal salts (their
// precipitation binds phosphate).
struct Asm2Feeds {
  int shift = 0;
  bool contents = false;  // C and D
  bool carried = true;    // false: ASM2's own fractions carry no phosphorus
  // The record's particulate organic phosphorus beyond the biomass (variant A's by the
  // content of S_F or of X_S), and whether the soluble one is X_S's (else S_F's).
  double xpo4OfSF = 0.0, xpo4OfXS = 0.0;
  bool solubleOfXS = false;
};
void asm2_feeds(EngineCase& w, const double* K, const Asm2Feeds& f);
// Feeds that bring `hydroxide` and `metalPhosphate` g/m3 of precipitates (in the stream's
// measure) among 40 g/m3 more of inorganic solids, with their ammonia, nitrate, phosphate
// and oxygen, but no organic matter and no biomass: an ASM unit's biology then makes and
// dissolves no solids, and its kinetics only precipitate and redissolve.
void precipitates_only_feeds(EngineCase& w, double hydroxide, double metalPhosphate);
// The non-volatile and all solids, each less the precipitates in the stream's measure.
// What a unit precipitates or doses gains the solids exactly what it gains the hydroxide
// and the metal phosphate (4.87 g of metal phosphate from 3.45 g of hydroxide and a g of
// phosphate: 1.42 g per g of P), whatever the unit's own stoichiometry, so both balance
// with no term where nothing else makes solids.
std::vector<Check> solids_beside_precipitates();
// Feeds whose soluble COD holds fermentation products (volatile fatty acids, element 4)
// of `vfa` g COD/m3 beside their soluble BOD, at a pH of `pH`: a unit that keeps no such
// products apart must still carry their COD, and one that models no pH passes it on. The
// organic nitrogen that ASM3 reads from its readily biodegradable substrate (i_N,SS, K
// its 46 kinetic parameters from K[0]; none: ASM1) grows with it.
void fermented_feeds(EngineCase& w, double vfa, double pH, const double* asm3K = nullptr);
// The pH that the feeds bring, weighted by their water, leaves in the outlets' water.
Check passed_ph();
// Digestion component e (68 to 93) of the feed at stream `feed` dropped: a unit that holds
// its own contents writes it 0, since below a converter back to the activated-sludge
// components it is that matter a second time; none of it leaves.
Check dropped_digestion_component(int e, int32_t feed);
// Organic COD less the oxygen that nitrate and nitrite stand for: what a unit's stages
// respire is what it loses, whatever oxygen the air gives the liquid or takes back.
Quantity cod_without_oxygen();
// A collector on the given outlets: a user-model unit of 93 states that integrates
// their flows (state 1, m3) and loads (state e, g, of element e 2 to 93), and with
// `terms` two states more for a tank's process terms (see `Cycles::unit`). Returns the
// position of its first state.
int add_outlet_collector(EngineCase& w, std::vector<int32_t> outlets, bool terms = false);
// While it lives, the collector of `c` integrates the process terms of its tank in `w`.
class TermsOfTank {
public:
  TermsOfTank(const EngineCase& w, const Cycles& c);
  ~TermsOfTank();
  TermsOfTank(const TermsOfTank&) = delete;
  TermsOfTank& operator=(const TermsOfTank&) = delete;
};
// The total of a quantity that left through the collector since the run began.
double collected(const EngineCase& w, int collectorStart, const Quantity& q);
// A batch works (`Works::cycles`) run over its whole cycles from its start in calls of its
// interval: each check's account, in the order of the checks, from the constant feeds over
// the run's hours, the collector's integrals of the outlets, the process terms over the run
// and the contents at the end less those at the start. None where the run fails or a feed
// changes, `failure` then saying why.
std::vector<conservation::Account> balance_over_cycles(Works& works, std::string& failure);
// Tight tolerances and the stiff default method.
void accurate(EngineCase& w, double tolerance = 1e-11);

}  // namespace conservation_table
