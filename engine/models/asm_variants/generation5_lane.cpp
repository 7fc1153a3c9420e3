#include "models/asm_variants/generation5_lane.h"

#include "models/asm/aeration_control.h"
#include "models/asm/slice_checks.h"
#include "models/asm/wastage_control.h"
#include "models/asm_variants/generation5_hydraulics.h"
#include "models/asm_variants/generation5_layout.h"
#include "models/settlers/own_kinetics.h"
#include "models/settlers/own_wastage.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using namespace generation5;

// Anoxic growth in every stage, aerated or not.
constexpr int32_t kAnoxicEverywhere = 1;

double* record_of(double* S, int32_t stream) { return S + int64_t{kStreamLength} * (stream - 1); }

// The mixed liquor of stage i into an outlet record of flow Q, or the record cleared.
void fill_outlet(double* S, int32_t outlet, double Q, const OneBased<const double> Y, int64_t i,
                 double T, double bodBiomass) {
  const auto out = one_based(record_of(S, outlet));
  if (!(Q > 0.0)) {
    ZERO1(out.data());
    return;
  }
  const auto v = [&](int c) { return Y(Generation5Layout::value(i, c)); };
  const double biomass = v(XVIA) + v(XNVA) + v(XVIH) + v(XNVH);
  const double heterotrophs = v(XVIH) + v(XNVH);
  // The stored phosphorus goes with the heterotrophs, split as they are into viable and
  // not; a stage without heterotrophs keeps it all in the non-viable part.
  const double viable = heterotrophs > 0.0 ? v(XVIH) / heterotrophs : 0.0;
  out(VELDA_SR_FLOW) = Q;
  out(VELDA_SR_TEMPERATURE) = T;
  out(VELDA_SR_SOL_BOD) = v(BOD);
  out(VELDA_SR_PART_BOD) = bodBiomass * biomass;
  out(VELDA_SR_VOL_S) = biomass;
  out(VELDA_SR_NON_VOL_S) = v(MLSS) - biomass;
  out(VELDA_SR_SOL_NH3) = v(NH3);
  out(VELDA_SR_SOL_NO3) = v(NO3);
  out(VELDA_SR_SOL_PO4) = v(PO4);
  out(VELDA_SR_SOL_O2) = v(O2);
  out(VELDA_SR_POLYP_IN_VP_REM) = v(XPO4) * viable;
  out(VELDA_SR_POLYP_IN_NVP_REM) = v(XPO4) - out(VELDA_SR_POLYP_IN_VP_REM);
  out(VELDA_SR_V_AUTO) = v(XVIA);
  out(VELDA_SR_NV_AUTO) = v(XNVA);
  out(VELDA_SR_V_HET) = v(XVIH);
  out(VELDA_SR_NV_HET) = v(XNVH);
}

}  // namespace

void ASAL5A(double* S, ProcessRecord PR, const double* P1p, const double* P2p, const double* Yp,
            double* DYp, double* X, double T, double bodBiomass) {
  const Generation5Layout L = Generation5Layout::of(P1p);
  const auto P1 = one_based(P1p);
  const auto P2 = one_based(P2p);
  const auto Y = one_based(Yp);
  const auto DY = one_based(DYp);
  const int32_t stride = kGeneration5Stride;

  DOCONTROL(L.N, Yp, DYp, X, P2.at(L.KLAMAX), P2.at(L.KLAMIN), P2.at(L.SP), P1.at(L.TANK), stride);

  const int64_t k = L.wastage_integral();
  if (L.wasteMethod < 1) {
    DY(k) = 0.0;
  } else {
    const double measured =
        L.wasteMethod == 1 ? 0.0 : Y(Generation5Layout::value(L.controlStage, MLSS));
    WASTE1(P2(1), L.wasteMethod, DY(k), Y(k), P2(3), P2(2), measured);
  }

  ASHYD5(S, PR.inlet(1), PR.inlet(2), PR.outlet(2), stride, L.N, Yp, DYp, L.m, P1.at(L.FROM),
         P1.at(L.TO), P2.at(L.RFLOW), L.V, P1.at(L.FV), P1.at(L.FF), P1.at(L.FR), L.wasteStage,
         bodBiomass, L.wasteMethod);

  // The saturation is the kinetics' own copy: a computed one never reaches P1.
  GROWTH5(Yp, DYp, X, T, L.nitrificationClass, L.saturation, kAnoxicEverywhere, L.V, P1.at(L.FV),
          L.N, P1(L.uptake));
}

void ASAL5S(double t, double* S, ProcessRecord PR, const double* P1p, const double* P2p,
            const double* Yp, double T, double bodBiomass) {
  const Generation5Layout L = Generation5Layout::of(P1p);
  const auto P2 = one_based(P2p);
  const auto Y = one_based(Yp);
  const double measured =
      L.wasteMethod > 0 ? Y(Generation5Layout::value(L.controlStage, MLSS)) : 0.0;
  LaneWaste waste = begin_lane_wastage(S, PR, L.wasteMethod);
  if (L.wasteMethod > 0) {
    WASTE1S(t, S, PR.outlet(2), PR.inlet(2), P2(1), L.wasteMethod, P2(3), P2(4), P2(2), measured,
            Y(L.wastage_integral()), 0.0);
  }
  finish_lane_wastage(S, PR, L.wasteMethod, waste);

  fill_outlet(S, PR.outlet(1), waste.outflow, Y, L.N, T, bodBiomass);
  if (PR.outlet(2) == 0) return;  // a lane without wastage may have no waste outlet
  if (waste.fromStage) fill_outlet(S, PR.outlet(2), waste.flow, Y, L.wasteStage, T, bodBiomass);
  else fill_diverted_waste(S, PR.outlet(2), waste);
}

bool generation5_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  using namespace checks;
  constexpr int64_t kIntMin = -2147483647 - 1;
  constexpr int64_t kIntMax = 2147483647;
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.inlet(2)) ||
      !stream_present(fb, pr.outlet(1)))
    return false;
  constexpr int kLeading = 8;
  if (!parameters_fit(fb, pr, kLeading)) return false;
  const auto P1 = one_based(parameter_slice(fb, pr));
  if (!waste_outlet_fits(fb, pr, P1(3))) return false;
  const int64_t N = whole_count(P1(1), kCountLimit), m = whole_count(P1(8), kCountLimit);
  if (N < 1 || m < 0) return false;
  // The wastage method and the stage numbers are whole numbers of the 32-bit range.
  for (int k : {3, 4, 5, 6})
    if (!whole_in(P1(k), kIntMin, kIntMax)) return false;
  const Generation5Layout L = Generation5Layout::of(P1.data());
  if (!parameters_fit(fb, pr, L.parameter_count()) ||
      !operations_fit(fb, pr, L.operation_count()) || !states_fit(fb, pr, L.state_count()) ||
      !outputs_fit(fb, pr, L.output_count()))
    return false;
  if (!(L.V > 0.0)) return false;
  for (int64_t i = 1; i <= N; ++i) {
    if (!(P1(L.FV + i - 1) > 0.0)) return false;  // a stage volume to divide by
    if (!whole_in(P1(L.TANK + i - 1), 1, N)) return false;
  }
  for (int64_t j = 1; j <= m; ++j) {
    if (!whole_in(P1(L.FROM + j - 1), 1, N) || !whole_in(P1(L.TO + j - 1), 1, N)) return false;
  }
  // Under wastage the wastage stage and the measured stage are read.
  if (L.wasteMethod > 0 && (!whole_in(P1(4), 1, N) || !whole_in(P1(5), 1, N))) return false;
  return true;
}

}  // namespace velda::engine
