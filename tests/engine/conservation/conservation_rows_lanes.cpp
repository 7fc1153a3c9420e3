// Rows of the activated-sludge lanes, each in the basic works: a primary tank, the lane
// with its nitrate recycle, and a layered settler returning sludge to it and wasting
// some. Every stage is aerated, so that no nitrogen leaves as gas and the streams carry
// all of it (ASM1's in its inert particulates, X_I with the decay products, as i_XP of
// their COD); the oxygen that the stages take up is what the COD loses.

#include <algorithm>

#include "basic_works.h"
#include "conservation_table.h"

namespace conservation_table {
namespace {

using namespace basic_works;

// Fermentation products in the feeds of the ASM1 and ASM3 lanes (g COD/m3), and a pH.
constexpr double kFeedVfa = 20.0, kFeedPh = 7.3;

// `code` runs the lane under another code of the same layout (0: the model's own).
// `diverting`: the lane wastes by switching the return sludge that arrives at it to its
// waste line (wastage method 4 with no cycle, so always), and the settler wastes nothing:
// the lane's outlets then carry more water than its inlets bring, by the return sludge
// that passes it by, and the settler after it in the order writes the return's flow
// again in every pass, which the lane's stages must not take in.
Works lane_works(Model model, bool competing = false, int32_t code = 0, bool diverting = false) {
  Options o;
  o.model = model;
  o.competing = competing;
  o.anoxicHeterotrophs = 0.0;  // ASM2d: no denitrification
  o.anoxicPao = 0.0;
  o.anoxicFirstStage = false;
  o.anoxicGrowth = 0.0;
  o.wastageFlow = 10.0;
  if (diverting) {
    o.returnFlow = 60.0;  // all of it wasted: a short sludge age, a works that settles
    o.wastageMethod = 0;
  }
  basic_works::Works b(o);
  Works works;
  works.w = b.ec;
  if (code != 0) works.w.processes[11 * (kLane - 1) + 10] = code;
  if (diverting) {
    works.w.parameters[static_cast<std::size_t>(b.lanePar - 1 + 2)] = 4.0;
    // No gain, run time or cycle: the pump is due at all times, the return switched.
    std::fill_n(works.w.operations.begin() + (b.laneOp - 1), 6, 0.0);
  }
  // The industrial compounds and digestion components, which no lane transforms.
  for (std::size_t k = 0; k < works.w.influent.size(); k += 93)
    for (int e = 48; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
      works.w.influent[k + e - 1] = 0.25 * (e - 3);
  accurate(works.w, 1e-10);
  // ASM1 and ASM3 keep no fermentation products apart: the feed's are readily
  // biodegradable substrate to them. Their feeds' pH passes through the lane, the
  // primary tank and the settler, around the return sludge too.
  if (model == Model::Asm1) {
    asm1_feeds(works.w, o.decayProductNitrogen);
    fermented_feeds(works.w, kFeedVfa, kFeedPh);
    // ASM1 gives its soluble inert COD no nitrogen: what the feeds carry of the soluble
    // non-degradable organic nitrogen passes through, and the nitrogen balance sees it.
    for (std::size_t k = 0; k < works.w.influent.size(); k += 93)
      works.w.influent[k + VELDA_SR_SNDON - 1] = 1.5;
  }
  if (model == Model::Asm3) {
    // ASM3 denitrifies in its storage, growth and respiration on nitrate whatever the
    // oxygen: no anoxic reduction factor and no anoxic respiration of X_H, X_STO, X_A.
    double* kinetics = works.w.parameters.data() + b.lanePar - 1 + 8 + 4 * kStages + 2 - 1;
    for (int k : {9, 13, 17, 36}) kinetics[k - 1] = 0.0;
    fermented_feeds(works.w, kFeedVfa, kFeedPh, kinetics);
  }
  works.boundary = {{kInfluent}, {kPrimarySludge, kLaneWaste, kEffluent, kWaste}};
  const int32_t outputs = b.laneOutputs;
  // Each stage's uptake (g/m3 h) over its volume.
  const Term uptake = [outputs](const EngineCase& w) {
    double g = 0.0;
    for (int i = 1; i <= kStages; ++i)
      g += w.outputs[static_cast<std::size_t>(outputs - 1 + 2 * kStages + i - 1)] * kLaneVolume *
           kStageFractions[i - 1];
    return g;
  };
  works.checks = {
      {conservation::water()}, {cod_without_oxygen(), uptake}, {conservation::nitrogen()}};
  if (asm2d_like(model)) works.checks.push_back({conservation::phosphorus()});
  // What the lane does not transform: the industrial compounds and the digestion components.
  for (int e = 48; e <= 93; ++e) works.checks.push_back({conservation::element(e)});
  if (model == Model::Asm1 || model == Model::Asm3) works.checks.push_back(passed_ph());
  works.interval = 240.0;
  works.tMax = 24.0 * 400;
  return works;
}

// The benchmark tank (511) and the lanes on ASM1's variants A (512) and B (513), each
// alone: a feed of wastewater, no return sludge, three stages aerated at a fixed KLa of
// 5 per hour, the outflow of the last stage and a waste of 20 m3/h from it. No growth
// on nitrate (eta_g 0): no nitrogen leaves as gas. The benchmark's decay products are
// its particulate inerts, whose nitrogen (i_XP of their COD) the feed and the outlets
// carry as the particulate inert organic nitrogen. Variants A and B carry theirs as the
// non-degradable organic nitrogen. The feed's fermentation products are readily
// biodegradable substrate to every one of them; its pH passes on.
// Variant B's heterotrophs take nitrate as their nitrogen when ammonia runs short
// (processes 2 and 4) without the oxygen equivalents that reducing it to their amino
// nitrogen takes: each g of biomass so grown makes 4.57 i_XB g of COD. The works switches
// that growth off (K_NH,H 0) unless `nitrateNitrogen`, which leaves COD unbalanced.
Works variant_lane(int32_t code, bool nitrateNitrogen = false) {
  constexpr int kN = 3;
  const bool b = code == 513;
  std::vector<double> K = {0.25,  0.069, 0.032, 0.098, 0.026, 0.069, 0.002, 0.069, 0.0033, 0.069,
                           0.125, 0.11,  20.0,  0.2,   0.5,   1.0,   0.4,   0.03,  0.11};
  if (b)
    K.insert(K.end(), {nitrateNitrogen ? 0.05 : 0.0, 0.1, 0.5, 0.3, 0.67, 0.24, 0.0, 0.4, 0.3,
                       0.086, 0.06, 0.08});
  else K.insert(K.end(), {0.67, 0.24, 0.0, 0.4, 0.086, 0.06, 0.08});
  // N, V, wastage method 1 from stage 3 (its solids measured there), one recirculation, DO
  // computed;
  // FV, FF, FR, TANK; the recirculation from stage 3 to 1.
  std::vector<double> P1 = {kN, 3000.0, 1, 3, 3, 1, -1, 0.3, 0.35, 0.35, 1,
                            0,  0,      1, 0, 0, 1, 2,  3,   3,    1};
  P1.insert(P1.end(), K.begin(), K.end());
  // Waste 20 m3/h all the time; KLa 5 in every stage (method 1, below its ceiling of 20); a
  // recirculation of 800.
  std::vector<double> P2 = {0, 0, 0, 20.0, 24.0, 24.0};
  for (int block = 0; block < 8; ++block)
    for (int i = 0; i < kN; ++i)
      P2.push_back(block == 0 ? 1.0 : block == 1 ? 5.0 : block == 3 ? 20.0 : 0.0);
  P2.push_back(800.0);
  const int stride = code == 511 ? 14 : b ? 17 : 16;
  std::vector<double> Y = {15.0};
  for (int i = 0; i < kN; ++i) {
    std::vector<double> c = {30, 4, 1200, 60, 1600, 90, 1.0, 6, 2, 0.8, 4};
    if (code == 511) c.insert(c.end(), {6, 30});
    else c.insert(c.end(), {1, 30});  // S_NI, X_NI
    if (b) c.push_back(5.0);          // alkalinity
    if (code != 511) c.insert(c.end(), {6, 350});
    c.resize(static_cast<std::size_t>(stride), 0.0);
    Y.insert(Y.end(), c.begin(), c.end());
  }
  Y.push_back(0.0);
  Works works;
  EngineCase& w = works.w;
  w.add_streams(4);
  w.add_feed(1, 1, 400.0, 400.0);
  w.add_feed(2, 1, 0.0, 0.0);
  for (std::size_t k = 0; k < 186; k += 93) {
    double* r = w.influent.data() + k;
    const auto v = [r](int e) -> double& { return r[e - 1]; };
    v(VELDA_SR_TEMPERATURE) = 15.0, v(VELDA_SR_PH) = 7.2;
    v(VELDA_SR_SOL_BOD) = 100.0, v(VELDA_SR_SOL_INERT_COD) = 30.0;
    v(VELDA_SR_PART_BOD) = 200.0, v(VELDA_SR_PART_INERT_COD) = 50.0;
    v(VELDA_SR_VOL_S) = 150.0, v(VELDA_SR_NON_VOL_S) = 40.0;
    v(VELDA_SR_SOL_NH3) = 30.0, v(VELDA_SR_SOL_NO3) = 2.0;
    v(VELDA_SR_SOL_ORG_N) = 5.0, v(VELDA_SR_PART_ORG_N) = 10.0;
    v(VELDA_SR_SOL_PO4) = 7.0, v(VELDA_SR_SOL_O2) = 0.5;
    if (code != 511) v(VELDA_SR_SNDON) = 1.5, v(VELDA_SR_XNDON) = 2.5;
    else v(VELDA_SR_SNDON) = 1.5, v(VELDA_SR_XNDON) = K[25 - 1] * v(VELDA_SR_PART_INERT_COD);
    if (b) v(VELDA_SR_ALKALINITY) = 7.0;
    v(VELDA_SR_VFA) = kFeedVfa;
    // The industrial compounds and digestion components, which the lane does not transform.
    for (int e = 48; e <= VELDA_STREAM_RECORD_LENGTH; ++e) v(e) = 0.25 * (e - 3);
  }
  w.add_unit(code, {1, 2}, {3, 4}, P1, P2, Y, std::vector<double>((code == 511 ? 6 : 3) * kN, 0.0));
  w.default_order();
  accurate(w, 1e-10);
  works.boundary = {{1, 2}, {3, 4}};
  const Term uptake = [](const EngineCase& w) {
    const double fv[kN] = {0.3, 0.35, 0.35};
    double g = 0.0;
    for (int i = 1; i <= kN; ++i)
      g += w.outputs[static_cast<std::size_t>(2 * kN + i - 1)] * 3000.0 * fv[i - 1];
    return g;
  };
  works.checks = {{conservation::water()},
                  {conservation::nitrogen()},
                  {conservation::phosphorus()},
                  {conservation::element(VELDA_SR_SOL_INERT_COD)},
                  {conservation::element(VELDA_SR_NON_VOL_S)},
                  passed_ph()};
  if (!nitrateNitrogen) works.checks.push_back({cod_without_oxygen(), uptake});
  for (int e = 48; e <= 93; ++e) works.checks.push_back({conservation::element(e)});
  works.interval = 100.0;
  works.tMax = 24.0 * 200;
  return works;
}

}  // namespace

std::vector<Row> lane_rows() {
  const char* works =
      "feed, primary tank, the lane with its recycle, settler with return and waste sludge";
  const char* terms = "the oxygen the stages take up oxidises COD and ammonia";
  const char* alone = "feed, the lane alone with its recycle, its outflow and waste";
  return {
      {510, works, terms, [] { return lane_works(Model::Asm1); }, "", {}, {[] {
         return lane_works(Model::Asm1, false, 0, true);
       }}},
      {524, works, terms, [] { return lane_works(Model::Asm2d); }},
      {526, works, terms, [] { return lane_works(Model::Asm2dAlk); }},
      {527, works, terms, [] { return lane_works(Model::Asm2dAlk, true); }},
      // ASM2d with the substrate competition of ASM2w, on the ASM2d lane's layout.
      {525, works, terms, [] { return lane_works(Model::Asm2d, false, 525); }},
      {530, works, terms, [] { return lane_works(Model::Asm3); }},
      {511, alone, terms, [] { return variant_lane(511); }},
      {512, alone, terms, [] { return variant_lane(512); }},
      {513,
       alone,
       terms,
       [] { return variant_lane(513); },
       "growth of heterotrophs on nitrate as their nitrogen (processes 2 and 4) takes its nitrogen "
       "without the oxygen equivalents of reducing it (4.57 i_XB g COD per g biomass grown): its "
       "works "
       "switches that growth off; its further works runs it and balances all but COD",
       {[] { return variant_lane(513, true); }}}};
}

}  // namespace conservation_table
