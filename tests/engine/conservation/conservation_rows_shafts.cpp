// Rows of the deep shafts, each alone: settled sewage and a return sludge of fixed
// make-up into the shaft, its effluent and waste leaving.

#include "conservation_table.h"
#include "shaft_works.h"

#include <algorithm>

namespace conservation_table {
namespace {

// `own`: the ASM2 shaft binding its own 2 g of hydroxide into 3 g of metal phosphate per
// g of phosphate (not the stream's 3.45 into 4.87), dosed with 0.5 m3/h of metal at
// 10 kg/m3 and fed return sludge that carries precipitates. It reads what it is fed and
// writes what it passes on in the stream's measure, so the phosphorus and the metal
// balance as every unit counts them. `alone`: on feeds that carry precipitates and the
// phosphate they bind but nothing its biology grows on, so that its stages only
// precipitate and redissolve: its solids, re-weighed with its precipitates on entry and
// exit, gain what its precipitates gain.
constexpr double kOwnDoseFlow = 0.5, kOwnDoseMetal = 10000.0;

Works shaft(int model, bool own = false, bool alone = false) {
  shaft_works::ShaftOptions o;
  o.model = model;
  shaft_works::Works s({o});
  Works works;
  works.w = s.ec;
  accurate(works.w, 1e-10);
  works.w.method() = 21;
  for (std::size_t k = 0; k < works.w.influent.size(); k += 93)
    for (int e = 48; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
      works.w.influent[k + e - 1] = 0.25 * (e - 3);
  const auto& u = s.shafts[0];
  works.boundary = {{u.feed, u.ret}, {u.effluent, u.waste}};
  double* K = works.w.parameters.data() + u.par - 1 + 18;  // the kinetics, K[0] their first
  if (model == 2710) {
    // No anoxic growth.
    K[22 - 1] = 0.0;
    asm1_feeds(works.w, K[25 - 1]);
    // Fermentation products, readily biodegradable substrate to ASM1 and ASM3, and a pH
    // that the shaft passes on.
    fermented_feeds(works.w, 20.0, 7.3);
  } else if (model == 2730) {
    // No denitrification: no anoxic reduction factor, no anoxic respiration.
    for (int k : {9, 13, 17, 36}) K[k - 1] = 0.0;
    asm3_feeds(works.w, K);
    fermented_feeds(works.w, 20.0, 7.3, K);
  } else if (model >= 2720) {
    // No denitrification: the anoxic reduction factors of X_H and X_PAO (ASM2 has the
    // first only, one place earlier).
    if (model == 2724) K[55 - 1] = K[56 - 1] = 0.0;
    else K[54 - 1] = 0.0;
    Asm2Feeds f;
    f.shift = model == 2724 ? 2 : 0;
    f.contents = model >= 2723;
    f.carried = model != 2720;
    // Variant A writes the phosphorus of X_S by its content; B keeps it in X_P,org.
    if (model == 2721) f.xpo4OfXS = 1.0;
    asm2_feeds(works.w, K, f);
  }
  if (own) {
    K[77 - 1] = 2.0, K[78 - 1] = 3.0;  // f_MeOH, f_MeP
    works.w.operations[static_cast<std::size_t>(u.op - 1 + 12 - 1)] = kOwnDoseMetal;
    works.w.operations[static_cast<std::size_t>(u.op - 1 + 13 - 1)] = kOwnDoseFlow;
    if (alone) precipitates_only_feeds(works.w, 20.0, 15.0);
    for (std::size_t k : {std::size_t{186}, std::size_t{279}}) {
      works.w.influent[k + VELDA_SR_MEOH - 1] = 60.0, works.w.influent[k + VELDA_SR_MEP - 1] = 90.0;
      if (alone) works.w.influent[k + VELDA_SR_NON_VOL_S - 1] = 40.0 + 60.0 + 90.0;
    }
  }
  const int32_t par = u.par, out = u.out;
  const int N = u.N;
  // What the stages respire (g/m3 h) over their volumes: each a share of the shaft's
  // volume, the degasser sections' areas over their depth and the shaft's below it.
  const Term uptake = [par, out, N](const EngineCase& w) {
    const auto P = [&](int k) { return w.parameters[static_cast<std::size_t>(par - 1 + k - 1)]; };
    const auto X = [&](int k) { return w.outputs[static_cast<std::size_t>(out - 1 + k - 1)]; };
    const double H = P(12), h = P(13);
    const double V = (P(7) + P(8)) * h + (P(9) + P(10)) * (H - h);
    double g = 0.0;
    for (int i = 1; i <= N; ++i) g += X(2 * N + 3 + i - 1) * V * X(3 * N + 3 + i - 1);
    return g;
  };
  works.checks = {
      {conservation::water()}, {conservation::nitrogen()}, {conservation::phosphorus()}};
  if (own) {
    works.checks = {
        {conservation::water(), [](const EngineCase&) { return -kOwnDoseFlow; }},
        {conservation::phosphorus()},
        {conservation::metal(), [](const EngineCase&) { return -kOwnDoseFlow * kOwnDoseMetal; }}};
    if (alone)
      for (Check& c : solids_beside_precipitates()) works.checks.push_back(std::move(c));
    works.interval = 24.0;
    works.tMax = 24.0 * 100;
    return works;
  }
  // The own model's substrate is BOD, its biomass of its own units: no COD balance.
  if (model != 2703) works.checks.push_back({cod_without_oxygen(), uptake});
  if (model == 2710 || model == 2730) works.checks.push_back(passed_ph());
  for (int e = 48; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
    works.checks.push_back({conservation::element(e)});
  works.interval = 24.0;
  works.tMax = 24.0 * 100;
  return works;
}

// The own model with its rates off (no growth, decay or hydrolysis) on BOD factors of
// 0.5: at that measure both feeds' particulate BOD stands for more volatile solids than
// they carry at all, and the shaft passes their solids on as they came, with their BOD
// and nitrogen, writing no negative non-volatile solids.
Works own_shaft_rates_off() {
  Works works = shaft(2703);
  const int32_t par = works.w.processes[6];
  double* K = works.w.parameters.data() + par - 1 + 18;
  for (int k : {1, 3, 19, 21, 24}) K[k - 1] = 0.0;
  works.w.rc(7) = works.w.rc(8) = 0.5;
  // Negative non-volatile solids alone: none enter, so any that leave unbalance it.
  const Quantity negative{"negative non-volatile solids",
                          [](const double* r) { return std::min(0.0, r[VELDA_SR_NON_VOL_S - 1]); }};
  works.checks = {{conservation::water()},
                  {conservation::solids()},
                  {conservation::element(VELDA_SR_SOL_BOD)},
                  {conservation::element(VELDA_SR_PART_BOD)},
                  {conservation::nitrogen()},
                  {negative}};
  return works;
}

// The degasser after an ASM1 shaft: what the shaft's effluent carries leaves it.
Works degasser() {
  shaft_works::ShaftOptions o;
  shaft_works::Works s({o}, true);
  Works works;
  works.w = s.ec;
  accurate(works.w, 1e-10);
  works.w.method() = 21;
  for (std::size_t k = 0; k < works.w.influent.size(); k += 93)
    for (int e = 48; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
      works.w.influent[k + e - 1] = 0.25 * (e - 3);
  works.boundary = {{s.shafts[0].effluent}, {s.degassed}};
  // The oxygen dissolved beyond saturation at the surface leaves as gas.
  for (Check& c : every_component())
    if (c.quantity.name != "element 16") works.checks.push_back(c);
  works.interval = 24.0;
  works.tMax = 24.0 * 100;
  return works;
}

}  // namespace

std::vector<Row> shaft_rows() {
  const char* works = "feed and return sludge, the shaft, its effluent and waste";
  std::vector<Row> rows;
  rows.push_back({2710, works,
                  "the oxygen the stages respire oxidises COD and ammonia (no anoxic growth)",
                  [] { return shaft(2710); }});
  rows.push_back({2730, works,
                  "the oxygen the stages respire oxidises COD and ammonia (no denitrification)",
                  [] { return shaft(2730); }});
  rows.push_back({2751, "an ASM1 shaft, the degasser on its effluent",
                  "the dissolved oxygen beyond saturation at the surface leaves as gas", degasser});
  rows.push_back(
      {2703, works,
       "the own kinetics oxidise BOD and ammonia; COD and solids are its BOD units, not balanced",
       [] { return shaft(2703); }});
  rows.back().also.push_back(own_shaft_rates_off);
  for (int code : {2720, 2721, 2722, 2723, 2724})
    rows.push_back({code, works,
                    "the oxygen the stages respire oxidises COD and ammonia (no denitrification)",
                    [code] { return shaft(code); }});
  rows[4].also.push_back([] { return shaft(2720, true); });
  rows[4].also.push_back([] { return shaft(2720, true, true); });
  return rows;
}

}  // namespace conservation_table
