// Rows of the ADM1 digesters: the benchmark's digester and feed, its sludge outlet and
// its gas outlet, whose methane and hydrogen carry the COD that the digestion turns
// into gas.

#include <algorithm>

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
            for (int j :
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24})
              cod += component(r, j);
            return cod;
          }};
}

// Inorganic nitrogen and the nitrogen of amino acids, proteins, inerts and biomass.
Quantity digestion_nitrogen() {
  return {"digestion nitrogen", [](const double* r) {
            double biomass = 0.0;
            for (int j = 17; j <= 23; ++j) biomass += component(r, j);
            return component(r, 11) + p(9) * (component(r, 2) + component(r, 15)) +
                   p(7) * component(r, 13) + p(8) * (component(r, 12) + component(r, 24)) +
                   p(24) * biomass;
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
  // What neither the digestion components nor the digester's states describe passes on
  // with the sludge.
  for (int e : {17, 18, 19, 20, 22, 24, 25, 26, 27, 28, 30, 31, 32,
                33, 34, 35, 36, 37, 38, 39, 40, 41, 48, 60, 67}) {
    for (int half : {0, 93}) works.w.influent[static_cast<std::size_t>(half + e - 1)] = 0.1 * e;
    works.checks.push_back({conservation::element(e)});
  }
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
  for (int half : {0, 93})
    works.w.influent[works.w.influent.size() - 186 + half + VELDA_SR_PART_BOD - 1] = 300.0;
  works.w.add_unit(801, {1}, {2}, {V, k, 0.6}, {}, std::vector<double>(7, 0.0), {});
  works.w.default_order();
  accurate(works.w, 1e-10);
  works.w.method() = 9;
  works.boundary = {{1}, {2}};
  const Term destroyed = [](const EngineCase& w) { return k * V * w.states[1]; };
  const Term bod = [](const EngineCase& w) { return kBodVS * k * V * w.states[1]; };
  const Quantity bodQ{
      "BOD", [](const double* r) { return r[VELDA_SR_SOL_BOD - 1] + r[VELDA_SR_PART_BOD - 1]; }};
  works.checks = {{conservation::water()},
                  {conservation::nitrogen()},
                  {conservation::phosphorus()},
                  {bodQ, bod},
                  {conservation::element(9), destroyed},
                  {conservation::element(10)}};
  for (int e : {4, 6, 8, 17, 18}) works.checks.push_back({conservation::element(e)});
  for (int e = VELDA_SR_VP_REM; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
    works.checks.push_back({conservation::element(e)});
  works.interval = 500.0;
  works.tMax = 40000.0;
  return works;
}

// The COD-loading digester of 500 m3 fed 4 m3/h of sludge with 300 mg/l of particulate
// and 200 of soluble BOD: its methanogens turn (1 - Y_m)/Y_m of what they grow on into
// methane, which leaves by no outlet here, while the feed's inoculum of 1e-5 of its
// particulate BOD enters the biomass. The feed's nitrate and nitrite leave the outlet as
// nitrogen gas, and the ammonia loss takes its share of the released ammonia.
Works cod_loading_digester() {
  constexpr double V = 500.0, Q = 4.0, kh = 1e-4, ka = 1e-4, km = 2e-4, ba = 1e-3, bm = 1e-3,
                   Ya = 0.15, Ym = 0.05, lossPercent = 10.0;
  Works works;
  works.w.add_streams(2);
  rich_feed(works.w, 1, Q);
  for (int half : {0, 93}) {
    double* r = works.w.influent.data() + works.w.influent.size() - 186 + half;
    r[VELDA_SR_PART_BOD - 1] = 300.0;
    r[VELDA_SR_SOL_BOD - 1] = 200.0;
  }
  std::vector<double> y = {15.0, 50.0, 100.0, 20.0, 50.0, 50.0, 5.0, 5.0, 20.0, 5.0, 50.0, 150.0};
  works.w.add_unit(804, {1}, {2}, {V, kh, ka, km, ba, bm, Ya, Ym, 1.0, 1.0, 1.0, 1.0, lossPercent},
                   {}, y, {});
  works.w.default_order();
  accurate(works.w, 1e-10);
  works.w.method() = 9;
  works.boundary = {{1}, {2}};
  const Term methane = [](const EngineCase& w) {
    const double s4 = w.states[3], s6 = w.states[5];
    const double rho3 = s6 > 0.0 && s4 > 0.0 ? km * s4 * s6 : 0.0;
    const double inoculum = w.stream_value(1, VELDA_SR_PART_BOD) > 5.0
                                ? std::min(1.0, 1e-5 * w.stream_value(1, VELDA_SR_PART_BOD))
                                : 0.0;
    return V * rho3 * (1.0 - Ym) / Ym - 2.0 * w.stream_value(1, 1) * inoculum;
  };
  // What the outlet's ammonia and particulate organic nitrogen sum to before the loss:
  // the feed's organic nitrogen and the digester's ammonia.
  const Term gasN = [](const EngineCase& w) {
    const auto in = [&w](int e) { return w.stream_value(1, e); };
    const double released = in(VELDA_SR_PART_ORG_N) + in(VELDA_SR_SOL_ORG_N) + w.states[8];
    return in(1) * (in(VELDA_SR_SOL_NO3) + in(VELDA_SR_NO2) + lossPercent / 100.0 * released);
  };
  const Quantity organic{"organic COD", [](const double* r) {
                           double c = 0.0;
                           for (int e = VELDA_SR_VFA; e <= VELDA_SR_PART_INERT_COD; ++e)
                             c += r[e - 1];
                           return c;
                         }};
  works.checks = {{conservation::water()},
                  {organic, methane},
                  {conservation::nitrogen(), gasN},
                  {conservation::phosphorus()},
                  {conservation::element(VELDA_SR_NON_VOL_S)}};
  for (int e = VELDA_SR_PHB_IN_VP_REM; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
    if (e != VELDA_SR_NO2 && e != VELDA_SR_XPO4 && e != VELDA_SR_SORGPO4)
      works.checks.push_back({conservation::element(e)});
  works.interval = 500.0;
  works.tMax = 40000.0;
  return works;
}

// The bacterial-group digester of 500 m3 fed 4 m3/h at 35 °C (or at the feed's
// temperature, here 35 °C): its COD and volatile solids follow its groups' molar yields, and its
// methane, hydrogen and carbon dioxide leave by its gas space; its organic nitrogen
// leaves as ammonia, its polyphosphate as phosphate, and what it does not digest passes.
// No added ions: the liquid stays on the side of its pH reckoning that holds no
// carbonate.
Works group_digester(int32_t code) {
  const bool model2B = code == 803;
  Works works;
  works.w.add_streams(2);
  rich_feed(works.w, 1, 4.0);
  std::vector<double> y = {1000.0, 10.0, 100.0, 20.0, 20.0, 100.0, 100.0, 100.0, 100.0, 100.0,
                           0.6,    1e-4, 0.35,  0.05, 50.0, 5.0,   20.0,  0.0,   100.0};
  std::vector<double> u = {0.0, 0.0, 0.0};
  if (model2B) {
    // Fed warm: at the feed's 15 °C its groups settle too slowly for the table.
    for (int half : {0, 93})
      works.w.influent[works.w.influent.size() - 186 + half + VELDA_SR_TEMPERATURE - 1] = 35.0;
    y.insert(y.end(), {35.0, 20.0});
    u.push_back(0.0);
  }
  works.w.add_unit(code, {1}, {2}, {0.2, 0.2, 0.2, 0.2, 0.2, 0.6, 500.0, 50.0}, u, y,
                   std::vector<double>(12, 0.0));
  works.w.default_order();
  accurate(works.w, 1e-10);
  works.w.method() = 34;
  works.boundary = {{1}, {2}};
  works.checks = {{conservation::water()},
                  {conservation::nitrogen()},
                  {conservation::phosphorus()},
                  {conservation::element(VELDA_SR_NON_VOL_S)}};
  for (int e : {int{VELDA_SR_SOL_INERT_COD}, int{VELDA_SR_PART_INERT_COD}, 17, 18})
    works.checks.push_back({conservation::element(e)});
  for (int e = VELDA_SR_VP_REM; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
    works.checks.push_back({conservation::element(e)});
  works.interval = 500.0;
  works.tMax = 40000.0;
  return works;
}

}  // namespace

std::vector<Row> digestion_rows() {
  const char* works = "the digester fed the benchmark's sludge, its sludge and gas outlets";
  const char* terms = "methane and hydrogen leave through the gas outlet";
  std::vector<Row> rows;
  for (int32_t code : {851, 852, 853})
    rows.push_back({code, works, terms, [code] { return digester(code); }});
  rows.push_back({801, "feed, the first-order digester, its sludge",
                  "the destroyed volatile solids and their BOD leave as gas",
                  first_order_digester});
  for (int32_t code : {802, 803})
    rows.push_back(
        {code, "feed, the bacterial-group digester, its sludge",
         "its COD and volatile solids follow its groups' molar yields, its methane, hydrogen "
         "and carbon dioxide leave by its gas space: water, nitrogen, phosphorus, the "
         "non-volatile solids and what it does not digest balance",
         [code] { return group_digester(code); }});
  rows.push_back(
      {804, "feed, the COD-loading digester, its sludge",
       "the methane of the methanogens' growth leaves as gas, the feed's inoculum enters; the "
       "feed's nitrate and nitrite and the ammonia loss leave as gas",
       cod_loading_digester});
  return rows;
}

}  // namespace conservation_table
