#pragma once
// A lane reads a feed's organic nitrogen and phosphorus into its model's contents, and its
// outlets write them back from those contents. Where the model keeps them by fixed contents
// of its COD fractions and biomass, what a feed gives and what the contents hold differ:
// a feed may give more organic N than its substrate carries at the model's content (that
// beyond is then lost at the inlet), or less organic P than the model's hydrolysis will
// release (that beyond is then made). One rule keeps both: the mapped feed is written back
// as the outlets would write it, and the difference of its organic N and P from the feed's
// goes to the pools the model keeps of them, ammonia and phosphate. A feed that gives less
// than its contents hold gives the rest from those pools, as far as they go.

#include <algorithm>
#include <cmath>

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"
#include "common/settled_pools.h"
#include "common/smooth_switch.h"
#include "models/asm/carried_particulates.h"

namespace velda::engine {

// The nitrogen and phosphorus of a stream record (1-based elements): its ammonia, nitrite,
// nitrate and organic nitrogen; its phosphate, poly-phosphate, organic phosphorus and the
// phosphorus of its metal phosphate, in the stream's measure (4.87 g a g of P).
inline double record_nitrogen(const double* record) {
  const auto r = one_based(record);
  return r(VELDA_SR_SOL_NH3) + r(VELDA_SR_NO2) + r(VELDA_SR_SOL_NO3) + r(VELDA_SR_SOL_ORG_N) +
         r(VELDA_SR_PART_ORG_N) + r(VELDA_SR_SNDON) + r(VELDA_SR_XNDON);
}
inline double record_phosphorus(const double* record) {
  constexpr double kMetalPhosphatePerP = 4.87;
  const auto r = one_based(record);
  return r(VELDA_SR_SOL_PO4) + r(VELDA_SR_POLYP_IN_VP_REM) + r(VELDA_SR_POLYP_IN_NVP_REM) +
         r(VELDA_SR_XPO4) + r(VELDA_SR_XNDPO4) + r(VELDA_SR_SORGPO4) + r(VELDA_SR_SORGNDPO4) +
         r(VELDA_SR_MEP) / kMetalPhosphatePerP;
}

// What a feed gives and what the model's contents hold of it differ, where they agree, by
// the rounding of their sums; that difference, below a ten-billionth of a g/m3, is no
// matter to settle, and settling it would make a consistent feed's pools differ from its
// own in their last digits.
inline double beyond_rounding(double difference) {
  constexpr double kRounding = 1e-10;
  const double beyond = smooth_positive(std::fabs(difference) - kRounding, kRounding);
  return difference < 0.0 ? -beyond : beyond;
}

// The precipitates and the dissolved metal that a model keeps no state for (ASM1, its
// variants, the halogen lane, ASM3) pass its unit by, with the solids and the water (its
// descriptor's pass-on): what its outlets carry of them is what came in. `written` takes
// them as the feed brings them, so that none of the metal phosphate's phosphorus settles
// on the phosphate.
inline void pass_precipitates_by(const double* feed, double* written) {
  for (int e : {VELDA_SR_MEOH, VELDA_SR_MEP, VELDA_SR_SOLUBLE_METAL}) written[e - 1] = feed[e - 1];
}

// What a unit's outlets carry on of its inerts' organic N and P beyond its model's content
// (InertContents, flowsheet/carried_inerts.h) they carry from its inlets, as it came: its
// inlets settle none of it on the pools. `written` (the model's content on the feed's
// inert COD) takes those elements as the feed gives them, as far as the outlets carry
// what it brings beyond that content (CarriedShares): the rest settles on the pools.
inline void keep_carried_inerts(const InertContents& contents, const double* feed,
                                double* written) {
  for (std::size_t n = 0; n < std::size(kInertCarriers); ++n) {
    const InertCarrier& k = kInertCarriers[n];
    if (!(contents.*k.of).carried) continue;
    const double share = carried_share(n);
    double& e = written[k.element - 1];
    e = share * feed[k.element - 1] + (1.0 - share) * e;
  }
}

// A model that gives its organic matter no phosphorus (ASM1, ASM3) reacts none of a feed's
// organic phosphorus (elements 44 to 47): its descriptor passes it on with the solids and
// the water it came with, so that another family's sludge through it keeps its own and
// that family finds it again in the return sludge. `written` takes it as the feed brings
// it, so that none of it settles on the phosphate.
inline void pass_organic_phosphorus_by(const double* feed, double* written) {
  for (int e = VELDA_SR_XPO4; e <= VELDA_SR_SORGNDPO4; ++e) written[e - 1] = feed[e - 1];
}

// The pools of a mapped feed after the settlement: `feed` the record as it arrives,
// `written` the record that the model's outlets would write of its mapped contents (the
// elements the model does not write as its outlets leave them): whatever of the feed's N
// and P the model has no place for (nitrite, poly-phosphate, the precipitates of a unit
// that writes none and passes none on) settles on the pools with the organic N and P; a
// lane that passes its precipitates by (pass_precipitates_by) settles none of them. A pool
// that a shortfall empties is held at 0 over a band of a millionth of a g/m3, far below
// anything a feed carries; the time loop locates where a pool empties or fills again
// (common/settled_pools.h).
inline void settle_given_organics(const double* feed, const double* written, double& ammonia,
                                  double& phosphate) {
  constexpr double kBand = 1e-6;
  const double nitrogen = beyond_rounding(record_nitrogen(feed) - record_nitrogen(written));
  const double phosphorus = beyond_rounding(record_phosphorus(feed) - record_phosphorus(written));
  note_settled_pool(feed[kFlow - 1], ammonia, nitrogen, kBand);
  note_settled_pool(feed[kFlow - 1], phosphate, phosphorus, kBand);
  ammonia = smooth_positive(ammonia + nitrogen, kBand);
  phosphate = smooth_positive(phosphate + phosphorus, kBand);
}

// A model that keeps a feed's organic N and P by fixed contents takes its named biomass at
// the biomass's contents and the rest of its particulate COD at the substrate's. A feed
// that a separation made richer in biomass than in the rest of its particulate BOD (a humus
// tank's sludge, whose organic N and P go with the whole particulate BOD) needs more N or P
// at those contents than it gives, and settled, what its ammonia and phosphate could not
// give of it was made. The biomass is taken only as far as the feed's N and P hold it
// beside those pools (as the ASM1 models take it, asm1_carried_share), the rest as
// substrate. `map(share, in)` maps the feed into `in` with that share of its named
// particulates taken; `write(in, written)` writes the whole record that the model's outlets
// would write of `in` (the elements they do not write as the settlement wants them);
// `share` is what the particulate COD holds (carried_share); ammonia and phosphate are the
// 1-based components of the pools. `in` ends mapped at the share held, and settled. What
// the biomass takes is linear in the share (the substrate takes what it leaves), so it is
// weighed at no biomass and at `share`; where a clamp makes it convex the line between
// them lies above it, and the share held never asks more than the pools give.
template <class Map, class Write>
void settle_carried_biomass(const double* feed, double share, int ammonia, int phosphate,
                            double* in, Map&& map, Write&& write) {
  double written[kStreamLength];
  double nitrogen = 0.0, phosphorus = 0.0;
  const auto weigh = [&](double taken) {
    map(taken, in);
    write(static_cast<const double*>(in), written);
    nitrogen = record_nitrogen(written) - record_nitrogen(feed);
    phosphorus = record_phosphorus(written) - record_phosphorus(feed);
  };
  weigh(0.0);
  const double nitrogenHeld = in[ammonia - 1] - nitrogen;
  const double phosphorusHeld = in[phosphate - 1] - phosphorus;
  const double nitrogenNone = nitrogen, phosphorusNone = phosphorus;
  weigh(share);
  // The nitrogen holds the biomass first, the phosphorus what the nitrogen held of it
  // (carried_share, taken in turn); where either starts to hold it back, and where it
  // holds all of it back, the inlet's law turns a corner, which the time loop locates as it
  // does the pools' (note_held_share).
  const double nitrogenNamed = beyond_rounding(nitrogen - nitrogenNone);
  const double byNitrogen = carried_share(nitrogenNamed, nitrogenHeld);
  const double phosphorusNamed = byNitrogen * beyond_rounding(phosphorus - phosphorusNone);
  const double byPhosphorus = carried_share(phosphorusNamed, phosphorusHeld);
  note_held_share(feed[kFlow - 1], nitrogenNamed, nitrogenHeld,
                  kCarriedBand * std::max(nitrogenHeld, 0.0));
  note_held_share(feed[kFlow - 1], phosphorusNamed, phosphorusHeld,
                  kCarriedBand * std::max(phosphorusHeld, 0.0));
  const double held = share * (byNitrogen * byPhosphorus);
  if (held != share) weigh(held);
  settle_given_organics(feed, written, in[ammonia - 1], in[phosphate - 1]);
}

}  // namespace velda::engine
