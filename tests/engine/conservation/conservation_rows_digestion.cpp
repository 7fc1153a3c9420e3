// Rows of the ADM1 digesters: the benchmark's digester and feed, its sludge outlet and
// its gas outlet, whose methane and hydrogen carry the COD that the digestion turns
// into gas.

#include "adm1_works.h"
#include "conservation_table.h"

namespace conservation_table {
namespace {

using adm1_works::parameters;

double p(int slot) {
  static const std::vector<double> P = parameters();
  return P[static_cast<std::size_t>(slot) - 1];
}

// The digestion components of a record, from element 68.
double component(const double* r, int j) { return r[67 + j - 1]; }

Quantity digestion_cod() {
  return {"digestion COD", [](const double* r) {
            double cod = 0.0;
            for (int j : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24})
              cod += component(r, j);
            return cod;
          }};
}

// Inorganic nitrogen and the nitrogen of amino acids, proteins, inerts and biomass.
Quantity digestion_nitrogen() {
  return {"digestion nitrogen", [](const double* r) {
            double biomass = 0.0;
            for (int j = 17; j <= 23; ++j) biomass += component(r, j);
            return component(r, 11) + p(9) * (component(r, 2) + component(r, 15)) + p(7) * component(r, 13) +
                   p(8) * (component(r, 12) + component(r, 24)) + p(24) * biomass;
          }};
}

Works digester(int32_t code) {
  Works works;
  works.w = adm1_works::digester(code);
  works.w.operations[7] = 1.013;  // bar
  if (code == 851) {
    // The form with ion states starts from the algebraic form's steady state, its ions
    // at their equilibrium: ion states far from it take the pH on an excursion.
    EngineCase dae = adm1_works::digester(852);
    dae.operations[7] = 1.013;
    conservation::run_to_steady_state(dae, 240.0, 14400.0);
    works.w.states = dae.states;
    for (int j = 0; j < 6; ++j) works.w.states[28 + j] = dae.outputs[10 + j];
  }
  works.boundary = {{1}, {2}};
  // The gas link carries its mass flow (kg/h) and mass fractions: methane 4 kg COD per
  // kg, hydrogen 8.
  const Term gas = [](const EngineCase& w) {
    return w.stream_value(4, 1) * (4.0 * w.stream_value(4, 7) + 8.0 * w.stream_value(4, 11));
  };
  works.checks = {{conservation::water()}, {digestion_cod(), gas}, {digestion_nitrogen()}};
  works.interval = 240.0;
  works.tMax = 14400.0;
  return works;
}

// The first-order digester of 500 m3 fed 4 m3/h, 60 % of the volatile solids
// degradable at 0.01 1/h: what it destroys (k V of its degradable solids, and as much
// BOD again per unit of volatile solids) leaves as gas by no outlet here; the organic
// nitrogen leaves as ammonia and the polyphosphate as phosphate.
Works first_order_digester() {
  constexpr double V = 500.0, k = 0.01, kBodVS = 1.42;
  Works works;
  works.w.add_streams(2);
  rich_feed(works.w, 1, 4.0);
  for (int half : {0, 93}) works.w.influent[works.w.influent.size() - 186 + half + VELDA_SR_PART_BOD - 1] = 300.0;
  works.w.add_unit(801, {1}, {2}, {V, k, 0.6}, {}, std::vector<double>(7, 0.0), {});
  works.w.default_order();
  accurate(works.w, 1e-10);
  works.w.method() = 9;
  works.boundary = {{1}, {2}};
  const Term destroyed = [](const EngineCase& w) { return k * V * w.states[1]; };
  const Term bod = [](const EngineCase& w) { return kBodVS * k * V * w.states[1]; };
  const Quantity bodQ{"BOD", [](const double* r) { return r[VELDA_SR_SOL_BOD - 1] + r[VELDA_SR_PART_BOD - 1]; }};
  works.checks = {{conservation::water()},   {conservation::nitrogen()},        {conservation::phosphorus()},
                  {bodQ, bod},               {conservation::element(9), destroyed}, {conservation::element(10)}};
  for (int e : {4, 6, 8, 17, 18}) works.checks.push_back({conservation::element(e)});
  for (int e = VELDA_SR_VP_REM; e <= VELDA_STREAM_RECORD_LENGTH; ++e) works.checks.push_back({conservation::element(e)});
  works.interval = 500.0;
  works.tMax = 40000.0;
  return works;
}

}  // namespace

std::vector<Row> digestion_rows() {
  const char* works = "the digester fed the benchmark's sludge, its sludge and gas outlets";
  const char* terms = "methane and hydrogen leave through the gas outlet";
  std::vector<Row> rows;
  for (int32_t code : {851, 852, 853}) rows.push_back({code, works, terms, [code] { return digester(code); }});
  rows.push_back({801, "feed, the first-order digester, its sludge",
                  "the destroyed volatile solids and their BOD leave as gas", first_order_digester});
  return rows;
}

}  // namespace conservation_table
