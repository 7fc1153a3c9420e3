// Rows of the oxidation ditches, each alone: settled sewage and return sludge into its
// three aerated stages, its outflow and the sludge wasted leaving. No process
// denitrifies; the feeds carry the organic nitrogen and phosphorus that each model reads
// and writes (ASM1's inert particulates i_XP of their COD; ASM1's and ASM3's feeds
// fermentation products, their readily biodegradable substrate, and a pH of their own to
// pass on), and every element beyond
// the activated-sludge ones (which the ditches do not transform) a value of its own.

#include "conservation_table.h"
#include "ditch_works.h"

namespace conservation_table {
namespace {

using namespace ditch_works;

constexpr int32_t kSecond = 5;  // a two-feed lane's second feed

// `lane`: the lane of the ditch's model instead, on the same slices but without
// recirculation (a lane's parameters differ from a ditch's only there).
Works ditch(const DitchModel& m, int32_t lane = 0) {
  Ditch d(m);
  Works works;
  works.w = d.ec;
  if (lane != 0) {
    works.w.processes[10] = lane;
    works.w.parameters[d.par - 1 + 6 - 1] = 0.0;
  }
  const bool twoFeed = lane > 4500;
  if (twoFeed) {
    // A second feed of the same settled sewage at half the flow into stage 2: its stage
    // list follows the first feed's, and it enters at inlet 2, the return sludge at 3.
    auto& P = works.w.parameters;
    const std::size_t ff2 = static_cast<std::size_t>(d.par - 1 + 7 + 2 * kStages);
    P.insert(P.begin() + static_cast<std::ptrdiff_t>(ff2), {0.0, 1.0, 0.0});
    works.w.add_streams(1);
    works.w.processes[1] = kSecond;
    works.w.processes[2] = kReturn;
    works.w.add_feed(kSecond, 1, 200.0, 200.0);
    const auto feed = feed_record(200.0, false);
    std::copy(feed.begin(), feed.end(), works.w.influent.end() - 186);
    std::copy(feed.begin(), feed.end(), works.w.influent.end() - 93);
  }
  // Variant B stalls an integrator held to 1e-10 within 2 h; its settled state balances
  // whatever the tolerance that reached it.
  accurate(works.w, m.code == 622 ? 1e-6 : 1e-10);
  for (std::size_t k = 0; k < works.w.influent.size(); k += 93)
    for (int e = 48; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
      works.w.influent[k + e - 1] = 0.25 * (e - 3);
  // The kinetics follow the stage lists.
  double* K = works.w.parameters.data() + d.par - 1 + 8 + (twoFeed ? 5 : 4) * kStages - 1;
  const bool asm2 = m.code >= 620 && m.code <= 624;
  if (m.code == 610) {
    K[22 - 1] = 0.0;  // eta_g
    asm1_feeds(works.w, K[25 - 1]);
    fermented_feeds(works.w, 20.0, 7.3);
    // The particulate organic nitrogen holds the biomass nitrogen beside X_ND; the soluble
    // non-degradable organic nitrogen, which ASM1 does not model, passes through.
    for (std::size_t k = 0; k < works.w.influent.size(); k += 93) {
      double* r = works.w.influent.data() + k;
      r[VELDA_SR_PART_ORG_N - 1] +=
          K[24 - 1] * 1.48 * (r[VELDA_SR_V_HET - 1] + r[VELDA_SR_V_AUTO - 1]);
      r[VELDA_SR_SNDON - 1] = 1.5;
    }
  } else if (m.code == 630) {
    for (int k : {9, 13, 17, 36}) K[k - 1] = 0.0;  // anoxic storage, growth, respiration
    asm3_feeds(works.w, K);
    fermented_feeds(works.w, 20.0, 7.3, K);
  } else if (asm2) {
    if (m.code == 624) K[55 - 1] = K[56 - 1] = 0.0;  // the anoxic reduction factors
    else K[54 - 1] = 0.0;
    Asm2Feeds f;
    f.shift = m.code == 624 ? 2 : 0;
    f.contents = m.code >= 623;
    f.carried = m.code != 620;
    f.xpo4OfXS = m.code == 621 ? 1.0 : 0.0;  // variant A writes X_S's phosphorus by its content
    asm2_feeds(works.w, K, f);
    // ASM2 and its variants A and B carry the non-degradable organic nitrogen as
    // components of their own (S_N,inert without a process, X_N,inert growing by lysis).
    if (!f.contents)
      for (std::size_t k = 0; k < works.w.influent.size(); k += 93) {
        works.w.influent[k + VELDA_SR_SNDON - 1] = 1.5;
        works.w.influent[k + VELDA_SR_XNDON - 1] = 2.5;
      }
  }
  works.boundary = {{kFeed, kReturn}, {kOutflow, kWaste}};
  if (twoFeed) works.boundary.in.push_back(kSecond);
  const int32_t out = d.outputs;
  const Term uptake = [out](const EngineCase& w) {
    const double fractions[kStages] = {0.3, 0.35, 0.35};
    double g = 0.0;
    for (int i = 1; i <= kStages; ++i)
      g += w.outputs[static_cast<std::size_t>(out - 1 + 2 * kStages + i - 1)] * kVolume *
           fractions[i - 1];
    return g;
  };
  works.checks = {
      {conservation::water()}, {cod_without_oxygen(), uptake}, {conservation::nitrogen()}};
  if (asm2) works.checks.push_back({conservation::phosphorus()});
  if (m.code == 610 || m.code == 630) works.checks.push_back(passed_ph());
  for (int e = 48; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
    works.checks.push_back({conservation::element(e)});
  works.interval = 24.0;
  works.tMax = 24.0 * 200;
  return works;
}

// The ASM2 lane 520 at its own stoichiometry (2 g of hydroxide into 3 g of metal phosphate
// per g of P), dosed with 0.5 m3/h of iron at 10 kg/m3 into stage 2.
constexpr double kLaneDose = 0.5, kMetal = 10000.0;
Works asm2_lane_at_own_ratios() {
  Works works = ditch(ditch_models()[1], 520);
  EngineCase& w = works.w;
  const int32_t par = w.processes[6], op = w.processes[7];
  double* K = w.parameters.data() + par - 1 + 8 + 4 * kStages - 1;
  K[77 - 1] = 2.0, K[78 - 1] = 3.0;  // f_MeOH, f_MeP
  double* P2 = w.operations.data() + op - 1;
  P2[7 - 1] = kMetal, P2[8 - 1] = kLaneDose, P2[9 - 1] = 2.0;
  return works;
}

// The ASM2 lane binding its own 2 g of hydroxide into 3 g of metal phosphate per g of
// phosphate (not the stream's 3.45 into 4.87), dosed with 0.5 m3/h of metal at 10 kg/m3
// into stage 2 and fed return sludge that carries precipitates, its mixed liquor into
// the equilibrium tank (0.1 m3/h of iron at 10 kg/m3). The lane reads what it is fed
// and writes what it passes on in the stream's measure, so that the tank, which counts
// 4.87 g of metal phosphate per g of P, finds the phosphorus and the metal the lane
// carries: the works balances both.
Works asm2_lane_into_equilibrium_tank() {
  constexpr double kTankDose = 0.1;
  constexpr int32_t kTreated = kWaste + 1;
  Works works = asm2_lane_at_own_ratios();
  EngineCase& w = works.w;
  // The return sludge's hydroxide and metal phosphate, in the stream's measure.
  for (std::size_t k : {std::size_t{186}, std::size_t{279}})
    w.influent[k + VELDA_SR_MEOH - 1] = 60.0, w.influent[k + VELDA_SR_MEP - 1] = 90.0;
  w.add_streams(1);
  std::vector<double> y(46, 0.0);
  y[0] = 15.0;
  w.add_unit(2302, {kOutflow}, {kTreated}, {100.0}, {kMetal, kTankDose, 1.0}, y, {});
  w.default_order();
  works.boundary = {{kFeed, kReturn}, {kTreated, kWaste}};
  works.checks = {
      {conservation::water(), [](const EngineCase&) { return -(kLaneDose + kTankDose); }},
      {conservation::phosphorus()},
      {conservation::metal(), [](const EngineCase&) { return -(kLaneDose + kTankDose) * kMetal; }}};
  return works;
}

// The same lane at its own stoichiometry and dose, alone, on feeds that carry
// precipitates (20 g of hydroxide and 15 g of metal phosphate per m3, the return sludge 60
// and 90) and the phosphate they bind, but nothing its biology grows on: its stages only
// precipitate and redissolve. It reads the precipitates into its own measure and writes
// them back in the stream's, its solids with them, so that what it precipitates and doses
// adds to its solids just what it adds to its precipitates.
Works asm2_lane_precipitating() {
  Works works = asm2_lane_at_own_ratios();
  EngineCase& w = works.w;
  precipitates_only_feeds(w, 20.0, 15.0);
  for (std::size_t k : {std::size_t{186}, std::size_t{279}}) {
    w.influent[k + VELDA_SR_MEOH - 1] = 60.0, w.influent[k + VELDA_SR_MEP - 1] = 90.0;
    w.influent[k + VELDA_SR_NON_VOL_S - 1] = 40.0 + 60.0 + 90.0;
  }
  works.checks = {{conservation::water(), [](const EngineCase&) { return -kLaneDose; }},
                  {conservation::phosphorus()},
                  {conservation::metal(), [](const EngineCase&) { return -kLaneDose * kMetal; }}};
  for (Check& c : solids_beside_precipitates()) works.checks.push_back(std::move(c));
  return works;
}

}  // namespace

std::vector<Row> ditch_rows() {
  const char* works = "settled sewage and return sludge, the ditch, its outflow and waste sludge";
  const char* terms = "the oxygen the stages take up oxidises COD and ammonia (no denitrification)";
  std::vector<Row> rows;
  for (const DitchModel& m : ditch_models())
    rows.push_back({m.code, works, terms, [m] { return ditch(m); }});
  // The ASM2 lanes without recirculation, on the ditches' slices.
  const char* lane =
      "settled sewage and return sludge, the lane, its mixed liquor and waste sludge";
  for (const DitchModel& m : ditch_models())
    if (m.code >= 620 && m.code <= 623) {
      const int32_t code = m.code - 100;
      rows.push_back({code, lane, terms, [m, code] { return ditch(m, code); }});
      if (code == 520) {
        rows.back().also.push_back(asm2_lane_into_equilibrium_tank);
        rows.back().also.push_back(asm2_lane_precipitating);
      }
    }
  // The two-feed lanes, the second feed into stage 2.
  const char* twoFeeds =
      "two feeds of settled sewage and return sludge, the lane, its mixed liquor and waste sludge";
  for (const DitchModel& m : ditch_models())
    if (m.code == 610 || m.code == 624) {
      const int32_t code = m.code == 610 ? 4510 : 4524;
      rows.push_back({code, twoFeeds, terms, [m, code] { return ditch(m, code); }});
    }
  return rows;
}

}  // namespace conservation_table
