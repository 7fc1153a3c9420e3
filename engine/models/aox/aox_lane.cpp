#include "models/aox/aox_lane.h"

#include <algorithm>

#include "models/aox/aox_kinetics.h"
#include "models/asm/asm1_kinetics.h"
#include "models/asm/asm_checks.h"
#include "models/asm/given_organics.h"
#include "models/asm/lane_hydraulics.h"
#include "models/asm/lane_layout.h"
#include "models/asm/lane_steps.h"

namespace velda::engine {
namespace {

enum Component { S_I = 1, S_S, X_I, X_S, X_BH, X_BA, S_O, S_NO, S_NH, S_ND, X_ND, S_P, X_II };
constexpr int kHalogens = kAoxLaneComponents - kAsm1Components;  // industrial compounds 1 to 13
constexpr int kIXB = 24, kIXP = 25;  // nitrogen contents of biomass and inert particulates
constexpr int kStandardDeterminandCount = 44;  // the industrial compounds follow them

OneBased<const double> record_of(const double* S, int32_t stream) {
  return OneBased<const double>(S + int64_t{kStreamLength} * (stream - 1));
}

// The lane's determinands of an outlet from a stage's components v (1-based), over a
// record whose lane determinands it clears: ASM1's, the organic phosphorus of the lane's
// fixed contents and the industrial compounds.
void aox_outflow(OneBased<double> out, OneBased<const double> v, double BVS, double BBM, double iXB,
                 double iXP) {
  clear_lane_determinands(out.data());
  asm1_outflow(out.data(), v.data(), BVS, BBM, iXB, iXP);
  out(component_element(41)) = 0.05 * (v(X_BH) + v(X_BA)) + 0.005 * v(X_S);  // xpo4
  out(component_element(43)) = 0.00035 * v(S_S);                             // sorgpo4
  for (int k = 1; k <= kHalogens; ++k)
    out(component_element(kStandardDeterminandCount + k)) = v(kAsm1Components + k);
}

// An inlet in the lane's components: the ASM1 ones and then industrial compounds 1 to 13.
// Given the kinetics, it is settled against what the outlets write of it: the feed's
// nitrogen and phosphorus that the components do not carry (its organic phosphorus beyond
// or short of the lane's fixed contents, any nitrite) go to ammonia and phosphate, what
// they carry beyond the feed's comes from there (models/asm/given_organics.h). The inert
// particulate nitrogen it takes as its X_I implies it, as the ASM1 lanes do.
void aox_inflow(const double* S, int32_t stream, double bodBiomass, double iXB,
                const double* kinetics, double in[kAoxLaneComponents]) {
  const auto r = record_of(S, stream);
  asm1_inflow(r.data(), bodBiomass, iXB, in);
  for (int k = 1; k <= kHalogens; ++k)
    in[kAsm1Components + k - 1] = r(component_element(kStandardDeterminandCount + k));
  if (!kinetics) return;
  double written[kStreamLength];
  std::copy(r.data(), r.data() + kStreamLength, written);
  aox_outflow(one_based(written), one_based(static_cast<const double*>(in)), 1.0, bodBiomass, iXB,
              one_based(kinetics)(kIXP));
  // The soluble inert organic nitrogen, which ASM1 has no component for, the lane passes
  // on; the inert particulate nitrogen it settles none of.
  written[VELDA_SR_SNDON - 1] = r(VELDA_SR_SNDON);
  written[VELDA_SR_XNDON - 1] = r(VELDA_SR_XNDON);
  pass_precipitates_by(r.data(), written);
  settle_given_organics(r.data(), written, in[S_NH - 1], in[S_P - 1]);
}

}  // namespace

void AOX_IAHYD1(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
                const double* Y, double* DY, int32_t m, const double* FROM, const double* TO,
                const double* QR, double V, const double* FV, const double* FF, const double* FR,
                int32_t wasteMethod, int32_t wasteStage, double bodBiomass, double iXB,
                const double* kinetics) {
  double in1[kAoxLaneComponents], in2[kAoxLaneComponents];
  aox_inflow(S, inlet1, bodBiomass, iXB, kinetics, in1);
  aox_inflow(S, inlet2, bodBiomass, iXB, kinetics, in2);
  lane_transport(
      S, inlet1, inlet2, outlet2, N, Y, DY, m, FROM, TO, QR, V, FV, FF, FR, wasteMethod, wasteStage,
      {.stride = kAoxLaneStride, .fed = kAoxLaneComponents, .transported = kAoxLaneComponents}, in1,
      in2);
}

double aox_stage_solids(const double* Yp, int32_t n, double BVS, double BBM) {
  const auto Y = one_based(Yp);
  const auto v = [&](int c) { return Y(LaneLayout::component(kAoxLaneStride, n, c)); };
  return (v(X_I) + v(X_S)) / BVS + (v(X_BH) + v(X_BA)) / BBM + v(X_II);
}

void AOX_ASIAWQ1(double t, const double* S, ProcessRecord PR, const double* P1p, const double* P2,
                 const double* Y, double* DY, double* X, double BVS, double BBM) {
  const LaneLayout L = LaneLayout::of(P1p, true);
  const auto P1 = one_based(P1p);
  const double measured = L.controlStage > 0 ? aox_stage_solids(Y, L.controlStage, BVS, BBM) : 0.0;
  const double* kinetics = P1.at(L.kinetics);
  AOX_IAHYD1(S, PR.inlet(1), PR.inlet(2), PR.outlet(2), L.N, Y, DY, L.m, P1.at(L.FROM), P1.at(L.TO),
             one_based(P2).at(L.QR), L.V, P1.at(L.FV), P1.at(L.FF), P1.at(L.FR), L.wasteMethod,
             L.wasteStage, BBM, one_based(kinetics)(kIXB), kinetics);
  lane_aeration(t, L, P1p, P2, Y, DY, X, kAoxLaneStride, S_O, S_NO);
  AOX_IAWQ1(L.N, Y + 1, DY + 1, Y[0], X + L.N, X, L.saturation, kinetics, L.V, P1.at(L.FV),
            kAoxLaneStride);
  lane_wastage_integral(L, P2, Y, DY, kAoxLaneStride, measured);
}

void AOX_ASIAWQ1S(double t, double* S, ProcessRecord PR, const double* P1p, const double* P2,
                  const double* Yp, double BVS, double BBM) {
  const LaneLayout L = LaneLayout::of(P1p, true);
  const double iXB = one_based(P1p)(L.kinetics + kIXB - 1);
  const double iXP = one_based(P1p)(L.kinetics + kIXP - 1);
  const auto Y = one_based(Yp);
  const double measured = L.wasteMethod > 0 ? aox_stage_solids(Yp, L.controlStage, BVS, BBM) : 0.0;
  const LaneWaste waste = lane_waste(t, S, PR, L, P2, Yp, kAoxLaneStride, measured);
  const double pH = lane_inlet_ph(S, PR);
  const auto fill_from = [&](int64_t i) {
    return [&, i](OneBased<double> out) {
      aox_outflow(out, one_based(Y.at(LaneLayout::component(kAoxLaneStride, i, S_I))), BVS, BBM,
                  iXB, iXP);
      out(kPH) = pH;
    };
  };
  fill_outlet(S, PR.outlet(1), waste.outflow, Y(1), fill_from(L.N));
  if (waste.fromStage) fill_outlet(S, PR.outlet(2), waste.flow, Y(1), fill_from(L.wasteStage));
  else fill_diverted_waste(S, PR.outlet(2), waste);
}

bool aox_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return staged_lane_fits(fb, pr, kAoxLaneStride, kAoxKineticParameters);
}

}  // namespace velda::engine
