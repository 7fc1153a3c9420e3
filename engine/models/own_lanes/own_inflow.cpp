#include "models/own_lanes/own_inflow.h"

#include <algorithm>

#include "common/one_based.h"
#include "common/smooth_switch.h"
#include "models/asm/carried_particulates.h"
#include "models/metals/metal_phosphate.h"
#include "models/own_lanes/growth4.h"
#include "velda32v5.h"

namespace velda::engine {

namespace {

// What a feed that carries `biomass` of a group is taken to carry: `seed` more (no more
// than its volatile solids) where it carries none, none more from twice the seed on, and
// smooth_off between, over twice the seed so that more biomass fed never comes in as less.
// Seeded only where a feed carried none, a feed whose upstream tank handed on a round-off
// of biomass (1e-30 g/m3, or a little below 0) was seeded or not by how an integrator's
// steps rounded that tank's states, and each method's tight run nitrified its own way.
double seeded(double biomass, double solids, double seed) {
  return biomass + std::min(solids, seed) * smooth_off(biomass, 2.0 * seed, 2.0 * seed);
}

}  // namespace

void seed_own_feed(double* record, bool pRemovers) {
  const auto r = one_based(record);
  const double solids = r(VELDA_SR_VOL_S);
  r(VELDA_SR_V_AUTO) = seeded(r(VELDA_SR_V_AUTO), solids, 0.1);
  r(VELDA_SR_V_HET) = seeded(r(VELDA_SR_V_HET), solids, 1.0);
  if (pRemovers) r(VELDA_SR_VP_REM) = seeded(r(VELDA_SR_VP_REM), solids, 0.1);
}

void own_inflow(const double* record, OwnFeed g, double B, double share, double in[kMostOwnFed],
                const double* kinetics, const double* precipitation) {
  const auto r = one_based(record);
  if (g == OwnFeed::Fourth) {
    constexpr int kFourth[21] = {VELDA_SR_V_HET,
                                 VELDA_SR_NV_HET,
                                 VELDA_SR_V_AUTO,
                                 VELDA_SR_NV_AUTO,
                                 VELDA_SR_VP_REM,
                                 VELDA_SR_NVP_REM,
                                 VELDA_SR_VFA,
                                 VELDA_SR_SOL_BOD,
                                 VELDA_SR_PART_BOD,
                                 VELDA_SR_SOL_NH3,
                                 VELDA_SR_SOL_NO3,
                                 VELDA_SR_SOL_PO4,
                                 VELDA_SR_SOL_O2,
                                 VELDA_SR_SOL_ORG_N,
                                 VELDA_SR_PART_ORG_N,
                                 VELDA_SR_PHB_IN_VP_REM,
                                 VELDA_SR_POLYP_IN_VP_REM,
                                 VELDA_SR_PHB_IN_NVP_REM,
                                 VELDA_SR_POLYP_IN_NVP_REM,
                                 VELDA_SR_VOL_S,
                                 VELDA_SR_VOL_S};
    for (int k = 0; k < 21; ++k) in[k] = r(kFourth[k]);
    // The six fractions of biomass as far as the particulate BOD and the volatile solids
    // hold them (own_carried_share); the rest of the particulate BOD is the substrate, the
    // rest of the volatile solids those it stands for. The biomass nitrogen comes out of
    // the particulate organic nitrogen, as the states keep it apart.
    const double biomass = r(VELDA_SR_V_HET) + r(VELDA_SR_NV_HET) + r(VELDA_SR_V_AUTO) +
                           r(VELDA_SR_NV_AUTO) + r(VELDA_SR_VP_REM) + r(VELDA_SR_NVP_REM);
    const double held = own_carried_share(biomass, B, r(VELDA_SR_PART_BOD), r(VELDA_SR_VOL_S));
    for (int k = 0; k < 6; ++k) in[k] *= held;
    in[8] -= held * B * biomass;
    in[19] -= held * biomass;
    if (kinetics) {
      const double biomassN =
          fourth_biomass_nitrogen(kinetics, in[0] + in[1], in[2] + in[3], in[4] + in[5]);
      in[14] = std::max(0.0, in[14] - biomassN);
    }
    in[20] += r(VELDA_SR_NON_VOL_S);
    return;
  }
  // The biomass as far as the particulate BOD and the volatile solids hold it
  // (own_carried_share); the rest of the particulate BOD is the substrate.
  const double biomass =
      r(VELDA_SR_V_AUTO) + r(VELDA_SR_NV_AUTO) + r(VELDA_SR_V_HET) + r(VELDA_SR_NV_HET);
  const double held = own_carried_share(biomass, B, r(VELDA_SR_PART_BOD), r(VELDA_SR_VOL_S));
  const double particulate = std::max(0.0, r(VELDA_SR_PART_BOD) - held * B * biomass);
  const bool apart = g == OwnFeed::Second || g == OwnFeed::Third || g == OwnFeed::ThirdB;
  in[0] = r(VELDA_SR_SOL_BOD) + (apart ? 0.0 : particulate);
  in[1] = r(VELDA_SR_SOL_NH3);
  in[2] = r(VELDA_SR_SOL_NO3);
  in[3] = r(VELDA_SR_SOL_O2);
  in[4] = r(VELDA_SR_SOL_PO4);
  in[5] = held * r(VELDA_SR_V_AUTO);
  in[6] = held * r(VELDA_SR_NV_AUTO);
  in[7] = held * r(VELDA_SR_V_HET);
  in[8] = held * r(VELDA_SR_NV_HET);
  in[9] = share * (r(VELDA_SR_VOL_S) + r(VELDA_SR_NON_VOL_S));
  if (apart) in[10] = particulate;
  if (g == OwnFeed::Fifth) in[10] = r(VELDA_SR_POLYP_IN_VP_REM) + r(VELDA_SR_POLYP_IN_NVP_REM);
  if (g == OwnFeed::ThirdB) {
    in[11] = r(VELDA_SR_MEOH);
    in[12] = r(VELDA_SR_MEP);
    if (precipitation) {
      // The lane binds a g of hydroxide into b g of metal phosphate per g of phosphorus.
      metal_phosphate::reweigh(in[11], in[12], in[4], in[9], metal_phosphate::kRecordMeasure,
                               {precipitation[4], precipitation[5]});
    }
  }
}

}  // namespace velda::engine
