#include "models/asm_variants/generation5_hydraulics.h"

#include <algorithm>

#include "common/engine_arrays.h"
#include "common/one_based.h"
#include "models/asm/lane_hydraulics.h"
#include "models/asm_variants/generation5_layout.h"

namespace velda::engine {
namespace {

// A little biomass in a feed that brings none, so that the lane's biology can start.
void seed(OneBased<double> r) {
  const double solids = r(VELDA_SR_VOL_S);
  if (r(VELDA_SR_V_AUTO) <= 0.0) r(VELDA_SR_V_AUTO) = std::min(solids, 0.1);
  if (r(VELDA_SR_V_HET) <= 0.0) r(VELDA_SR_V_HET) = std::min(solids, 1.0);
  if (r(VELDA_SR_VP_REM) <= 0.0) r(VELDA_SR_VP_REM) = std::min(solids, 0.1);
}

// An inlet's concentrations of the fed values; solidsShare the part of its suspended
// solids that joins the MLSS.
void inflow(OneBased<const double> r, double bodBiomass, double solidsShare,
            double in[generation5::kFed]) {
  using namespace generation5;
  const double biomass =
      r(VELDA_SR_V_AUTO) + r(VELDA_SR_NV_AUTO) + r(VELDA_SR_V_HET) + r(VELDA_SR_NV_HET);
  const double particulate = std::max(0.0, r(VELDA_SR_PART_BOD) - bodBiomass * biomass);
  in[BOD - 1] = r(VELDA_SR_SOL_BOD) + particulate;
  in[NH3 - 1] = r(VELDA_SR_SOL_NH3);
  in[NO3 - 1] = r(VELDA_SR_SOL_NO3);
  in[O2 - 1] = r(VELDA_SR_SOL_O2);
  in[PO4 - 1] = r(VELDA_SR_SOL_PO4);
  in[XVIA - 1] = r(VELDA_SR_V_AUTO);
  in[XNVA - 1] = r(VELDA_SR_NV_AUTO);
  in[XVIH - 1] = r(VELDA_SR_V_HET);
  in[XNVH - 1] = r(VELDA_SR_NV_HET);
  in[MLSS - 1] = solidsShare * (r(VELDA_SR_VOL_S) + r(VELDA_SR_NON_VOL_S));
  in[XPO4 - 1] = r(VELDA_SR_POLYP_IN_VP_REM) + r(VELDA_SR_POLYP_IN_NVP_REM);
}

}  // namespace

void ASHYD5(double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t NS, int32_t N,
            const double* Y, double* DY, int32_t m, const double* FROM, const double* TO,
            const double* RFLOW, double V, const double* FV, const double* FF, const double* FR,
            int32_t wasteStage, double bodBiomass, int32_t wasteMethod) {
  // Only a fifth of the feed's solids joins the MLSS; the return sludge's all does.
  constexpr double kFeedSolidsShare = 0.2;
  double* feed = S + int64_t{kStreamLength} * (inlet1 - 1);
  const double* returned = S + int64_t{kStreamLength} * (inlet2 - 1);
  seed(one_based(feed));
  double in1[generation5::kFed], in2[generation5::kFed];
  inflow(one_based<const double>(feed), bodBiomass, kFeedSolidsShare, in1);
  inflow(one_based(returned), bodBiomass, 1.0, in2);
  lane_transport(S, inlet1, inlet2, outlet2, N, Y, DY, m, FROM, TO, RFLOW, V, FV, FF, FR,
                 wasteMethod, wasteStage,
                 {.stride = NS, .fed = generation5::kFed, .transported = NS - 1, .lead = 0}, in1,
                 in2);
}

}  // namespace velda::engine
