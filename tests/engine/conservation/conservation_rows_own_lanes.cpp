// Rows of the lanes on the engine's own kinetics, each alone: a feed of settled sewage
// and one of return sludge of fixed make-up into its three aerated stages, the mixed
// liquor and the waste sludge of its last stage leaving. Every element that the lane
// works' feeds leave empty carries a value of its own, so that what the lanes do not
// model (the inert COD, the organic nitrogen of the first generations, the
// phosphorus-removing organisms, the industrial and digestion components) must leave as
// it came.
//
// The own kinetics count their substrate as BOD and grow biomass of their own units on
// it (the oxygen a stage takes up is not the BOD it removes): their COD and solids are
// not balanced by their model, and the rows check water, nitrogen, phosphorus and every
// element that the lane does not transform.

#include "conservation_table.h"
#include "own_lane_works.h"

namespace conservation_table {
namespace {

using namespace own_lane_works;

struct OwnLaneRow {
  int32_t code;
  // The integrator's tolerance. An integrator held to 1e-10 stalls near 8 h on the first
  // and fifth generations' kinetics, where the first stage's aeration reaches its
  // ceiling and the oxygen controller's integral stops and starts (1e-8). A settled
  // state balances whatever the tolerance that reached it.
  double tolerance = 1e-10;
};

// `alone` (lane 561): on feeds that carry precipitates (20 g of hydroxide and 15 g of metal
// phosphate per m3, in the stream's measure) and phosphate but nothing its biomass grows
// on, so that its stages only precipitate and redissolve: its solids, re-weighed with its
// precipitates where it reads and writes them, gain what these gain.
Works own_lane(const OwnLaneRow& row, bool alone = false) {
  LaneWorks lane(row.code);
  const bool fourth = row.code % 100 == 4;
  if (fourth) {
    // No growth on nitrate (its anoxic factors 0): no nitrogen leaves as gas.
    lane.parameter(lane.PAR + 38 - 1) = 0.0;
    lane.parameter(lane.PAR + 47 - 1) = 0.0;
  }
  Works works;
  works.w = lane.ec;
  accurate(works.w, row.tolerance);
  for (std::size_t k = 0; k < works.w.influent.size(); k += 93)
    for (int e = VELDA_SR_VFA; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
      if (works.w.influent[k + e - 1] == 0.0) works.w.influent[k + e - 1] = 0.25 * (e - 3);
  if (fourth) {
    // The record's particulate organic nitrogen holds the biomass nitrogen besides.
    const double* K = &lane.parameter(lane.PAR);
    for (std::size_t k = 0; k < works.w.influent.size(); k += 93) {
      double* r = works.w.influent.data() + k;
      const auto v = [r](int e) { return r[e - 1]; };
      r[VELDA_SR_PART_ORG_N - 1] += K[55 - 1] * (v(VELDA_SR_V_HET) + v(VELDA_SR_NV_HET)) +
                                    K[58 - 1] * (v(VELDA_SR_V_AUTO) + v(VELDA_SR_NV_AUTO)) +
                                    K[56 - 1] * (v(VELDA_SR_VP_REM) + v(VELDA_SR_NVP_REM));
    }
  }
  works.boundary = {{kFeed, kReturn}, {kMixedLiquor, kWaste}};
  if (lane.twoFeed()) works.boundary.in.push_back(kSecondFeed);
  if (alone) {
    precipitates_only_feeds(works.w, 20.0, 15.0);
    works.checks = {{conservation::water()}, {conservation::phosphorus()}, {conservation::metal()}};
    for (Check& c : solids_beside_precipitates()) works.checks.push_back(std::move(c));
    works.interval = 24.0;
    works.tMax = 24.0 * 200;
    return works;
  }
  works.checks = {{conservation::water()}, {conservation::nitrogen()}};
  const bool sulphide = row.code == 560, dosing = row.code == 561;
  if (dosing) {
    // The lane precipitates by its own stoichiometry (2 g of hydroxide into 3 g of metal
    // phosphate per g of phosphate, not the stream's 3.45 into 4.87), yet its inlets and
    // outlets carry the precipitates in the stream's measure: the phosphorus and the metal
    // balance as every other unit counts them. It doses no metal.
    works.checks.push_back({conservation::phosphorus()});
    works.checks.push_back({conservation::metal()});
  } else if (!sulphide && !fourth) {
    works.checks.push_back({conservation::phosphorus()});
  }
  // The fourth generation carries everything up to 26 but the inert COD.
  if (fourth) {
    works.checks.push_back({conservation::element(VELDA_SR_SOL_INERT_COD)});
    works.checks.push_back({conservation::element(VELDA_SR_PART_INERT_COD)});
  }
  for (int e = fourth ? int{VELDA_SR_MEOH} : int{VELDA_SR_VP_REM}; e <= VELDA_STREAM_RECORD_LENGTH;
       ++e) {
    const bool precipitation = dosing && (e == VELDA_SR_MEOH || e == VELDA_SR_MEP);
    if (!precipitation) works.checks.push_back({conservation::element(e)});
  }
  works.interval = fourth ? 240.0 : 24.0;
  works.tMax = 24.0 * (fourth ? 600 : 200);
  return works;
}

// Lane 561 alone as above, dosed with metal: either 1000 g/h into its second stage as
// 10 m3/h of a dilute solution of 100 g/m3, whose water enters that stage and leaves with
// the lane's outlets (1.25 % of the 800 m3/h the lane takes in), or, at a dose flow not
// above 0, 1.25 g per m3 of the 800 m3/h that pass the lane, which brings no water (its
// dose concentration then unused) and goes into the second stage as well. The metal
// balances with the dose as metal added, and the dose joins the hydroxide and the solids
// alike, so that the solids beside the precipitates still need no term.
struct LaneDose {
  double metal, flow;  // the dosing values: g/m3 of the dose, and its flow (m3/h) or,
                       // not above 0, less the g per m3 of the water passing
  double metalAdded;   // g/h
  double waterAdded;   // m3/h
};
constexpr LaneDose kDiluteDose{100.0, 10.0, 1000.0, 10.0};
constexpr LaneDose kDoseOfThePassingWater{5000.0, -1.25, 1.25 * 800.0, 0.0};

Works own_lane_dosed(const OwnLaneRow& row, const LaneDose& dose) {
  Works works = own_lane(row, true);
  // The lane's dosing values close its operation values: stage, metal, dose flow, then
  // the eight of the precipitation.
  double* dosing = works.w.operations.data() + works.w.operations.size() - 11;
  dosing[1] = dose.metal;
  dosing[2] = dose.flow;
  for (Check& c : works.checks) {
    if (c.quantity.name == "metal")
      c.taken = [dose](const EngineCase&) { return -dose.metalAdded; };
    if (c.quantity.name == "water")
      c.taken = [dose](const EngineCase&) { return -dose.waterAdded; };
  }
  // The dose water dilutes what the stages carry (the ammonia and nitrate here, nothing
  // growing on them) and what the lane passes on.
  works.checks.push_back({conservation::nitrogen()});
  for (int e = VELDA_SR_MEP + 1; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
    works.checks.push_back({conservation::element(e)});
  return works;
}

// The third generation's lane feeding the reactive settler that grows its kinetics in
// its layers (715): the layers denitrify below the feed layer, so the nitrogen is not
// balanced; water, phosphorus and what neither transforms are.
Works lane_and_reactive_settler() {
  LaneWorks lane(503);
  Works works;
  works.w = lane.ec;
  accurate(works.w, 1e-10);
  for (std::size_t k = 0; k < works.w.influent.size(); k += 93)
    for (int e = VELDA_SR_VFA; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
      if (works.w.influent[k + e - 1] == 0.0) works.w.influent[k + e - 1] = 0.25 * (e - 3);
  works.w.add_streams(3);  // effluent, underflow, settler waste
  const std::vector<double> P = {400.0, 1600.0, 6, 3, 10.0, 0.0004, 0.0025, 8.0,
                                 0.002, 1e9,    1, 1, 3,    0.01,   24,     0};
  const std::vector<double> U = {1.0, 10.0, 24.0, 0.0, 3000.0, 0.0};
  std::vector<double> y(6 * 12 + 2, 0.0);
  y[y.size() - 2] = 15.0;  // the settler's temperature
  works.w.add_unit(715, {kMixedLiquor}, {5, 6, 7}, P, U, y, {});
  works.boundary = {{kFeed, kReturn}, {kWaste, 5, 6, 7}};
  works.checks = {{conservation::water()}, {conservation::phosphorus()}};
  for (int e : {4, 6, 8, 13, 14, 17, 18, 19, 20})
    works.checks.push_back({conservation::element(e)});
  for (int e = VELDA_SR_VP_REM; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
    works.checks.push_back({conservation::element(e)});
  works.interval = 24.0;  // in calls of a day: over longer calls the integrator stalls near 40 h
  works.tMax = 24.0 * 200;
  return works;
}

}  // namespace

std::vector<Row> own_lane_rows() {
  const char* works = "feed and return sludge, the lane, its mixed liquor and waste sludge";
  const char* terms =
      "the oxygen the stages take up oxidises BOD and ammonia; COD and solids are the own "
      "kinetics' BOD units, "
      "not balanced";
  std::vector<Row> rows;
  const OwnLaneRow balanced[] = {{501, 1e-8}, {505, 1e-8}, {4501, 1e-8}, {4505, 1e-8}, {506, 1e-8},
                                 {508, 1e-8}, {601, 1e-8}, {605, 1e-8},  {4506, 1e-8}, {4508, 1e-8},
                                 {502},       {503},       {4502},       {4503},       {560},
                                 {507},       {602},       {4507},       {509},        {603},
                                 {4509},      {561}};
  for (const OwnLaneRow& r : balanced) {
    std::string t = terms;
    if (r.code == 560)
      t += "; the sulphide held in the phosphate's place is oxidised and stripped (no phosphorus "
           "balance)";
    if (r.code == 561)
      t += "; the dose precipitates phosphate as metal phosphate, 1/K6 of it phosphorus, and the "
           "metal dosed "
           "joins hydroxide and solids alike; a dose flow brings its water, which leaves with "
           "the outlets";
    rows.push_back({r.code, works, t, [r] { return own_lane(r); }});
    if (r.code == 561) {
      rows.back().also.push_back([r] { return own_lane(r, true); });
      rows.back().also.push_back([r] { return own_lane_dosed(r, kDiluteDose); });
      rows.back().also.push_back([r] { return own_lane_dosed(r, kDoseOfThePassingWater); });
    }
  }
  for (int32_t code : {504, 604})
    rows.push_back(
        {code, works,
         std::string(terms) +
             "; no growth on nitrate here; its decayed biomass leaves an inert residue whose "
             "phosphorus no state keeps (no phosphorus balance)",
         [code] {
           return own_lane({code, 1e-10});
         }});
  rows.push_back(
      {715,
       "feed and return sludge, the third-generation lane, the reactive settler on its kinetics, "
       "its effluent, underflow and waste",
       "the layers grow the lane's kinetics, oxidise BOD and ammonia and denitrify below the feed "
       "layer: COD, solids and nitrogen not balanced",
       lane_and_reactive_settler});
  return rows;
}

}  // namespace conservation_table
