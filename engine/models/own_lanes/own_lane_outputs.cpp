#include "common/slices.h"
#include "models/asm/outlet_solids.h"
#include "models/asm/wastage_control.h"
#include "models/metals/metal_phosphate.h"
#include "models/own_lanes/growth4.h"
#include "models/own_lanes/own_lanes.h"
#include "models/settlers/own_wastage.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using namespace own;

double* record_of(double* S, int32_t stream) { return S + int64_t{kStreamLength} * (stream - 1); }

struct Outlet {
  double T, BODVS, BODB;
  const double* kinetics;                 // the fourth generation's 78 parameters
  const double* precipitation = nullptr;  // variant B's 8 precipitation values
};

// The liquor of stage i into an outlet record of flow Q, or the record cleared. Values
// the model does not carry keep what the record held.
void fill_outlet(const OwnLaneKind& k, const OwnLaneLayout& L, double* S, int32_t outlet, double Q,
                 OneBased<const double> Y, int64_t i, const Outlet& o) {
  const auto out = one_based(record_of(S, outlet));
  if (!(Q > 0.0)) {
    ZERO1(out.data());
    return;
  }
  const auto v = [&](int c) { return Y(L.value(i, c)); };
  out(VELDA_SR_FLOW) = Q;
  out(VELDA_SR_TEMPERATURE) = k.generation == 3 ? Y(1) : o.T;
  if (k.generation == 4) {
    const double B6 = v(1) + v(2) + v(3) + v(4) + v(5) + v(6);
    out(VELDA_SR_VFA) = v(7);
    out(VELDA_SR_SOL_BOD) = v(8) + v(7);
    out(VELDA_SR_PART_BOD) = v(9) + o.BODB * B6;
    // The volatile solids are the biomass and those beside it, as far as the stage's
    // solids hold them.
    const OutletSolids solids = outlet_solids(B6 + v(20), v(21));
    out(VELDA_SR_VOL_S) = solids.volatileSolids;
    out(VELDA_SR_NON_VOL_S) = solids.nonVolatile;
    out(VELDA_SR_SOL_NH3) = v(10);
    out(VELDA_SR_SOL_NO3) = v(11);
    out(VELDA_SR_SOL_ORG_N) = v(14);
    // The record's particulate organic nitrogen holds the biomass nitrogen too.
    out(VELDA_SR_PART_ORG_N) =
        v(15) + fourth_biomass_nitrogen(o.kinetics, v(1) + v(2), v(3) + v(4), v(5) + v(6));
    out(VELDA_SR_SOL_PO4) = v(12);
    out(VELDA_SR_SOL_O2) = v(13);
    out(VELDA_SR_PHB_IN_VP_REM) = v(16);
    out(VELDA_SR_PHB_IN_NVP_REM) = v(18);
    out(VELDA_SR_POLYP_IN_VP_REM) = v(17);
    out(VELDA_SR_POLYP_IN_NVP_REM) = v(19);
    out(VELDA_SR_V_AUTO) = v(3);
    out(VELDA_SR_NV_AUTO) = v(4);
    out(VELDA_SR_V_HET) = v(1);
    out(VELDA_SR_NV_HET) = v(2);
    out(VELDA_SR_VP_REM) = v(5);
    out(VELDA_SR_NVP_REM) = v(6);
    return;
  }
  const double biomass = v(XVIA) + v(XNVA) + v(XVIH) + v(XNVH);
  // Generations 2 and 3 keep the particulate BOD that is not biomass.
  const double particulate = k.generation == 2 || k.generation == 3 ? v(X11) : 0.0;
  out(VELDA_SR_SOL_BOD) = v(BOD);
  out(VELDA_SR_PART_BOD) = o.BODB * biomass + particulate;
  // The stage's solids are its MLSS: as volatile go its biomass and what its particulate
  // BOD stands for, as far as those solids hold them, the rest as non-volatile.
  const OutletSolids solids =
      outlet_solids(biomass + (particulate != 0.0 ? particulate / o.BODVS : 0.0), v(MLSS));
  out(VELDA_SR_VOL_S) = solids.volatileSolids;
  out(VELDA_SR_NON_VOL_S) = solids.nonVolatile;
  out(VELDA_SR_SOL_NH3) = v(NH3);
  out(VELDA_SR_SOL_NO3) = v(NO3);
  out(VELDA_SR_SOL_PO4) = v(PO4);
  out(VELDA_SR_SOL_O2) = v(O2);
  if (k.generation == 5) {
    // The stored phosphorus goes with the heterotrophs, split as they are into viable and
    // not; a stage without heterotrophs keeps it all in the non-viable part.
    const double heterotrophs = v(XVIH) + v(XNVH);
    const double viable = heterotrophs > 0.0 ? v(XVIH) / heterotrophs : 0.0;
    out(VELDA_SR_POLYP_IN_VP_REM) = v(X11) * viable;
    out(VELDA_SR_POLYP_IN_NVP_REM) = v(X11) - out(VELDA_SR_POLYP_IN_VP_REM);
  }
  out(VELDA_SR_V_AUTO) = v(XVIA);
  out(VELDA_SR_NV_AUTO) = v(XNVA);
  out(VELDA_SR_V_HET) = v(XVIH);
  out(VELDA_SR_NV_HET) = v(XNVH);
  if (k.variantB) {
    // The lane's precipitates in the stream's measure, whatever its stoichiometry.
    out(VELDA_SR_MEOH) = v(X12);
    out(VELDA_SR_MEP) = v(X13);
    metal_phosphate::reweigh(out(VELDA_SR_MEOH), out(VELDA_SR_MEP), out(VELDA_SR_SOL_PO4),
                             out(VELDA_SR_NON_VOL_S), {o.precipitation[4], o.precipitation[5]},
                             metal_phosphate::kRecordMeasure);
  }
}

// The kind of the unit's own code where it is a member of the routine's generation (a
// ditch or a variant using its lane's output routine), else the routine's own.
const OwnLaneKind& kind_for(ProcessRecord PR, int32_t code) {
  const OwnLaneKind* own = own_lane_kind(code);
  const OwnLaneKind* unit = own_lane_kind(PR.model_code());
  return unit && unit->generation == own->generation && unit->twoFeed == own->twoFeed &&
                 unit->variantB == own->variantB
             ? *unit
             : *own;
}

}  // namespace

void own_lane_outlets(const OwnLaneKind& k, double t, double* S, ProcessRecord PR,
                      const double* P1p, const double* P2p, const double* Yp, double T,
                      double BODVS, double BODB) {
  const OwnLaneLayout L = OwnLaneLayout::of(k, P1p);
  const auto P1 = one_based(P1p);
  const auto P2 = one_based(P2p);
  const auto Y = one_based(Yp);
  const int returnInlet = k.twoFeed ? 3 : 2;
  const int method = L.wasteMethod;
  // The measured solids matter only under wastage.
  const double measured = method > 0 ? Y(L.value(L.controlStage, L.mlss_value(k.generation))) : 0.0;
  // Lane 561's dose water leaves with the outlets.
  const double dose = k.variantB ? L.dose_water(P2p) : 0.0;
  LaneWaste waste = begin_lane_wastage(S, PR, method, returnInlet, dose);
  if (method > 0) {
    const int32_t ras = PR.inlet(returnInlet);
    const double I = Y(L.wastage_integral());
    // The third and fourth generations' controller has the unit's own gain and integral
    // time, the same pair the rate routine reads.
    if (k.generation == 3 || k.generation == 4)
      WASTE2S(t, S, PR.outlet(2), ras, P2(1), method, P2(3), P2(4), P2(2), measured, I, P1(L.gain),
              P1(L.integralTime), 0.0);
    else WASTE1S(t, S, PR.outlet(2), ras, P2(1), method, P2(3), P2(4), P2(2), measured, I, 0.0);
  }
  finish_lane_wastage(S, PR, method, waste, returnInlet, dose);

  const Outlet o{T, BODVS, BODB, k.generation == 4 ? P1.at(L.PAR) : nullptr,
                 k.variantB ? P2.at(L.dose) + 3 : nullptr};
  fill_outlet(k, L, S, PR.outlet(1), waste.outflow, Y, L.N, o);
  if (PR.outlet(2) == 0) return;  // a lane without wastage may have no waste outlet
  if (waste.fromStage) fill_outlet(k, L, S, PR.outlet(2), waste.flow, Y, L.wasteStage, o);
  else fill_diverted_waste(S, PR.outlet(2), waste);
}

TimedPump own_lane_pump(const FlowsheetBlock& fb, ProcessRecord pr) {
  const auto P1 = one_based(static_cast<const double*>(parameter_slice(fb, pr)));
  const auto P2 = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  return {whole_number(P1(3)), {P2(3), P2(4), 0.0}};
}

#define VELDA_OWN_OUTLETS_T_B(NAME, CODE)                                              \
  void NAME(double t, double* S, ProcessRecord PR, const double* P1, const double* P2, \
            const double* Y, double T, double BODB) {                                  \
    own_lane_outlets(kind_for(PR, CODE), t, S, PR, P1, P2, Y, T, 0.0, BODB);           \
  }
#define VELDA_OWN_OUTLETS_V_B_T(NAME, CODE)                                            \
  void NAME(double t, double* S, ProcessRecord PR, const double* P1, const double* P2, \
            const double* Y, double BODVS, double BODB, double T) {                    \
    own_lane_outlets(kind_for(PR, CODE), t, S, PR, P1, P2, Y, T, BODVS, BODB);         \
  }
#define VELDA_OWN_OUTLETS_V_B(NAME, CODE)                                              \
  void NAME(double t, double* S, ProcessRecord PR, const double* P1, const double* P2, \
            const double* Y, double BODVS, double BODB) {                              \
    own_lane_outlets(kind_for(PR, CODE), t, S, PR, P1, P2, Y, 0.0, BODVS, BODB);       \
  }

VELDA_OWN_OUTLETS_T_B(ASAL1S, 501)
VELDA_OWN_OUTLETS_V_B_T(ASAL2S, 502)
VELDA_OWN_OUTLETS_V_B(ASAL3S, 503)
VELDA_OWN_OUTLETS_V_B(ASAL3BS, 561)
VELDA_OWN_OUTLETS_T_B(ASAL21S, 4501)
VELDA_OWN_OUTLETS_V_B_T(ASAL22S, 4502)
VELDA_OWN_OUTLETS_V_B(ASAL23S, 4503)
VELDA_OWN_OUTLETS_T_B(ASAL25S, 4505)

void ASAL4S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
            const double* Y, double BODB, double T) {
  // BODVS is not read by the fourth generation's outlets.
  own_lane_outlets(kind_for(PR, 504), t, S, PR, P1, P2, Y, T, 1.0, BODB);
}

}  // namespace velda::engine
