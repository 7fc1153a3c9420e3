// Rows of the activated-sludge lanes, each in the basic works: a primary tank, the lane
// with its nitrate recycle, and a layered settler returning sludge to it and wasting
// some. Every stage is aerated, so that no nitrogen leaves as gas and the streams carry
// all of it (ASM1's in its inert particulates, X_I with the decay products, as i_XP of
// their COD); the oxygen that the stages take up is what the COD loses.

#include "basic_works.h"
#include "conservation_table.h"

namespace conservation_table {
namespace {

using namespace basic_works;

// `code` runs the lane under another code of the same layout (0: the model's own).
Works lane_works(Model model, bool competing = false, int32_t code = 0) {
  Options o;
  o.model = model;
  o.competing = competing;
  o.anoxicHeterotrophs = 0.0;  // ASM2d: no denitrification
  o.anoxicPao = 0.0;
  o.anoxicFirstStage = false;
  o.anoxicGrowth = 0.0;
  o.wastageFlow = 10.0;
  basic_works::Works b(o);
  Works works;
  works.w = b.ec;
  if (code != 0) works.w.processes[11 * (kLane - 1) + 10] = code;
  // The industrial compounds and digestion components, which no lane transforms.
  for (std::size_t k = 0; k < works.w.influent.size(); k += 93)
    for (int e = 48; e <= VELDA_STREAM_RECORD_LENGTH; ++e) works.w.influent[k + e - 1] = 0.25 * (e - 3);
  accurate(works.w, 1e-10);
  if (model == Model::Asm1) asm1_feeds(works.w, o.decayProductNitrogen);
  if (model == Model::Asm3) {
    // ASM3 denitrifies in its storage, growth and respiration on nitrate whatever the
    // oxygen: no anoxic reduction factor and no anoxic respiration of X_H, X_STO, X_A.
    double* kinetics = works.w.parameters.data() + b.lanePar - 1 + 8 + 4 * kStages + 2 - 1;
    for (int k : {9, 13, 17, 36}) kinetics[k - 1] = 0.0;
  }
  works.boundary = {{kInfluent}, {kPrimarySludge, kLaneWaste, kEffluent, kWaste}};
  const int32_t outputs = b.laneOutputs;
  // Each stage's uptake (g/m3 h) over its volume.
  const Term uptake = [outputs](const EngineCase& w) {
    double g = 0.0;
    for (int i = 1; i <= kStages; ++i)
      g += w.outputs[static_cast<std::size_t>(outputs - 1 + 2 * kStages + i - 1)] * kLaneVolume * kStageFractions[i - 1];
    return g;
  };
  works.checks = {{conservation::water()}, {cod_without_oxygen(), uptake}, {conservation::nitrogen()}};
  if (asm2d_like(model)) works.checks.push_back({conservation::phosphorus()});
  // What the lane does not transform: the industrial compounds and the digestion components.
  for (int e = 48; e <= 93; ++e) works.checks.push_back({conservation::element(e)});
  works.interval = 240.0;
  works.tMax = 24.0 * 400;
  return works;
}

}  // namespace

std::vector<Row> lane_rows() {
  const char* works = "feed, primary tank, the lane with its recycle, settler with return and waste sludge";
  const char* terms = "the oxygen the stages take up oxidises COD and ammonia";
  return {{510, works, terms, [] { return lane_works(Model::Asm1); }},
          {524, works, terms, [] { return lane_works(Model::Asm2d); }},
          {526, works, terms, [] { return lane_works(Model::Asm2dAlk); }},
          {527, works, terms, [] { return lane_works(Model::Asm2dAlk, true); }},
          // ASM2d with the substrate competition of ASM2w, on the ASM2d lane's layout.
          {525, works, terms, [] { return lane_works(Model::Asm2d, false, 525); }},
          {530, works, terms, [] { return lane_works(Model::Asm3); }}};
}

}  // namespace conservation_table
