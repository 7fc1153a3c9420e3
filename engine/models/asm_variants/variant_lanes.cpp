/*
 * Runs three lane variants through one set of routines, with a constant Variant saying where each
 * keeps its components. derivatives sets the transport terms, then calls the oxygen controllers,
 * the kinetics and the wastage controller on the same state and derivative arrays, in that order.
 * outputs writes the outlet records from the states, and lane_fits checks what both will index.
 * The state starts with one temperature for the whole lane, followed by the stage blocks. The
 * exported functions at the end only choose the variant.
 */
#include "models/asm_variants/variant_lanes.h"

#include <algorithm>

#include "models/asm/aeration_control.h"
#include "models/asm/given_organics.h"
#include "models/asm/lane_hydraulics.h"
#include "models/asm/lane_layout.h"
#include "models/asm/lane_steps.h"
#include "models/asm/slice_checks.h"
#include "models/asm/wastage_control.h"
#include "models/asm/whole_number.h"
#include "models/asm_variants/formate_kinetics.h"
#include "models/asm_variants/variant_a_kinetics.h"
#include "models/asm_variants/variant_b_kinetics.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

enum Component { S_I = 1, S_S, X_I, X_S, X_BH, X_BA, S_O, S_NO, S_NH, S_ND, X_ND, S_NI, X_NI };

// What sets the variants apart in the lane.
enum class Kinetics { A, B, Formate };
// Positions count from 1 within a stage block. The last one, at stride, is the stage's aeration
// integral, which does not move with the water, so the transport stops at stride - 1.
struct Variant {
  Kinetics kinetics;
  int stride;
  int kineticParameters;
  int iXB;         // its position in the kinetic block
  int alkalinity;  // position in the stage block; 0: none
  int phosphate, nonVolatile;
};
constexpr Variant kA{Kinetics::A, kVariantALaneStride, kVariantAParameters, 24, 0, 14, 15};
constexpr Variant kB{Kinetics::B, kVariantBLaneStride, kVariantBParameters, 29, 14, 15, 16};
// The formate lane's streams carry formate as nitrate and the formate-oxidising activity
// as particulate organic nitrogen; the soluble BOD of a stream holds 4/11 of its formate.
constexpr Variant kFormate{
    Kinetics::Formate, kFormateLaneStride, kFormateParameters, 24, 0, 12, 13};
constexpr double kFormateBOD = 0.36363636363636365;  // 4/11

OneBased<const double> record_of(const double* S, int32_t stream) {
  return OneBased<const double>(S + int64_t{kStreamLength} * (stream - 1));
}
OneBased<double> record_of(double* S, int32_t stream) {
  return OneBased<double>(S + int64_t{kStreamLength} * (stream - 1));
}

// The inflow of a stream in the variant's components 1 to stride - 1.
void inflow(const Variant& v, OneBased<const double> r, double BBM, double iXB, double* c) {
  const auto in = OneBased<double>(c);
  // The first eleven components as every ASM1 lane takes them in (asm1_inflow), the biomass
  // as far as the record's particulate BOD, organic nitrogen and ammonia hold it; the
  // formate lane's organic nitrogen is an activity, which holds no biomass nitrogen.
  const bool formate = v.kinetics == Kinetics::Formate;
  double asm1[13];
  asm1_inflow(r.data(), BBM, formate ? 0.0 : iXB, asm1);
  std::copy(asm1, asm1 + X_ND, c);
  if (formate) {
    // outflow adds this share of the formate to the soluble BOD, so it is taken off here: soluble
    // BOD 10, VFA 2 and formate 11 give 12 - 4 = 8.
    in(S_S) = r(VELDA_SR_SOL_BOD) + r(VELDA_SR_VFA) - kFormateBOD * r(VELDA_SR_SOL_NO3);
    in(X_ND) = r(VELDA_SR_PART_ORG_N);  // the activity, taken as it comes
  } else {
    in(S_NI) = r(VELDA_SR_SNDON);
    in(X_NI) = r(VELDA_SR_XNDON);
  }
  if (v.alkalinity > 0) in(v.alkalinity) = r(VELDA_SR_ALKALINITY);
  in(v.phosphate) = r(VELDA_SR_SOL_PO4);
  in(v.nonVolatile) = r(VELDA_SR_NON_VOL_S);
}

// The determinands of an outlet from a stage block (component j at block[j - 1]).
void outflow(const Variant& v, const double* block, double BVS, double BBM, double iXB,
             OneBased<double> out) {
  const auto c = [block](int j) { return block[j - 1]; };
  clear_lane_determinands(out.data());
  out(VELDA_SR_VFA) = 0.0;  // in S_S
  out(VELDA_SR_SOL_BOD) = c(S_S);
  out(VELDA_SR_SOL_INERT_COD) = c(S_I);
  out(VELDA_SR_PART_BOD) = c(X_S) + c(X_BH) + c(X_BA);
  out(VELDA_SR_PART_INERT_COD) = c(X_I);
  // BVS and BBM turn BOD into volatile solids: 600 of X_S + X_I at BVS 1.5 and 284 of biomass at
  // BBM 1.42 give 400 + 200 = 600.
  out(VELDA_SR_VOL_S) = (c(X_S) + c(X_I)) / BVS + (c(X_BH) + c(X_BA)) / BBM;
  out(VELDA_SR_NON_VOL_S) = c(v.nonVolatile);
  out(VELDA_SR_SOL_NH3) = c(S_NH);
  out(VELDA_SR_SOL_NO3) = c(S_NO);
  out(VELDA_SR_SOL_ORG_N) = c(S_ND);
  out(VELDA_SR_PART_ORG_N) = iXB * (c(X_BH) + c(X_BA)) + c(X_ND);
  out(VELDA_SR_SOL_PO4) = c(v.phosphate);
  out(VELDA_SR_SOL_O2) = c(S_O);
  out(VELDA_SR_V_AUTO) = c(X_BA) / BBM;
  out(VELDA_SR_V_HET) = c(X_BH) / BBM;
  if (v.alkalinity > 0) out(VELDA_SR_ALKALINITY) = c(v.alkalinity);
  if (v.kinetics == Kinetics::Formate) {
    out(VELDA_SR_SOL_BOD) = c(S_S) + kFormateBOD * c(S_NO);
    out(VELDA_SR_PART_ORG_N) = c(X_ND);
  } else {
    out(VELDA_SR_SNDON) = c(S_NI);
    out(VELDA_SR_XNDON) = c(X_NI);
  }
}

// The inflow settled against what the outlets write of it: what the components do not carry
// of the feed's N and P goes to ammonia and phosphate, what they carry beyond it comes from
// there (models/asm/given_organics.h). The formate lane's streams carry formate and its
// activity in the places of nitrate and organic nitrogen: it takes them as they come.
void settled_inflow(const Variant& v, OneBased<const double> r, double BBM, double iXB, double* c) {
  inflow(v, r, BBM, iXB, c);
  if (v.kinetics == Kinetics::Formate) return;
  double written[kStreamLength];
  // Starting from the feed's own record makes the values that outflow leaves alone compare as
  // equal.
  std::copy(r.data(), r.data() + kStreamLength, written);
  outflow(v, c, 1.0, BBM, iXB, OneBased<double>(written));
  pass_precipitates_by(r.data(), written);
  settle_given_organics(r.data(), written, c[S_NH - 1], c[v.phosphate - 1]);
}

// Sets, rather than adds to, the derivatives of the temperature and of components 1 to stride - 1.
// It walks the stages in order with QP, the flow passed on to the next stage. With feed 100 and
// return sludge 50 into stage 1 of 3, a recirculation of 300 from stage 3 to stage 1 and waste of
// 10 from stage 3, QP is 450 after stages 1 and 2, and 450 - 300 - 10 = 140 after stage 3.
void transport(const Variant& v, const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2,
               int32_t N, const double* Yp, double* DYp, int32_t NR, const double* FROMp,
               const double* TOp, const double* QRp, double V, const double* FVp, const double* FFp,
               const double* FRp, int32_t wasteMethod, int32_t wasteStage, double BBM, double iXB) {
  const auto Y = one_based(Yp);
  const auto DY = one_based(DYp);
  const auto FROM = one_based(FROMp), TO = one_based(TOp), QR = one_based(QRp);
  const auto FV = one_based(FVp), FF = one_based(FFp), FR = one_based(FRp);
  const auto r1 = record_of(S, inlet1), r2 = record_of(S, inlet2);
  const double Q1 = r1(kFlow), T1 = r1(kTemperature), Q2 = r2(kFlow), T2 = r2(kTemperature);
  // The waste outlet is read only when waste leaves the stages; a lane without
  // wastage may have none.
  const bool drawn = waste_drawn_from_lane(wasteMethod);
  const double Qw = drawn ? record_of(S, outlet2)(kFlow) : 0.0;
  const int nc = v.stride - 1;
  double c1[kVariantBLaneStride] = {}, c2[kVariantBLaneStride] = {};
  settled_inflow(v, r1, BBM, iXB, c1);
  settled_inflow(v, r2, BBM, iXB, c2);

  // The inflows mix into the total volume V; neither reaction nor aeration adds heat.
  DY(1) = (Q1 * T1 + Q2 * T2 - (Q1 + Q2) * Y(1)) / V;
  // The 1 skips the temperature: in variant B, with stride 17, S_O of stage 2 is element 1 + 17 +
  // 7 = 25.
  const auto at = [&](int64_t i, int j) { return 1 + int64_t{v.stride} * (i - 1) + j; };
  double QP = 0.0;
  for (int32_t i = 1; i <= N; ++i) {
    const double F1 = FF(i) * Q1, F2 = FR(i) * Q2;
    for (int j = 1; j <= nc; ++j) {
      double d = F1 * c1[j - 1] + F2 * c2[j - 1];
      // QP still holds the flow leaving the previous stage; this stage's own inlets are added to
      // it only after the loop.
      if (i > 1) d += QP * Y(at(i - 1, j));
      DY(at(i, j)) = d;
    }
    QP += F1 + F2;
    for (int32_t k = 1; k <= NR; ++k) {
      if (whole_number(FROM(k)) == i) {
        for (int j = 1; j <= nc; ++j) DY(at(i, j)) -= QR(k) * Y(at(i, j));
        QP -= QR(k);
      }
      // The water carries the concentrations of its source stage, read from Y, so a recirculation
      // may run forward or back. One from a stage to itself cancels out.
      if (whole_number(TO(k)) == i) {
        const int32_t from = whole_number(FROM(k));
        for (int j = 1; j <= nc; ++j) DY(at(i, j)) += QR(k) * Y(at(from, j));
        QP += QR(k);
      }
    }
    if (drawn && i == wasteStage) {
      for (int j = 1; j <= nc; ++j) DY(at(i, j)) -= Qw * Y(at(i, j));
      QP -= Qw;
    }
    if (QP > 0.0) {
      for (int j = 1; j <= nc; ++j) DY(at(i, j)) -= QP * Y(at(i, j));
    }
  }
  // Until here DY holds mass flows. Dividing by the stage volume makes them rates of
  // concentration, the form in which the kinetics add theirs, so this must be done before those
  // run.
  for (int32_t i = 1; i <= N; ++i)
    for (int j = 1; j <= nc; ++j) DY(at(i, j)) /= V * FV(i);
}

// Particulate BOD turned into volatile solids, plus the non-volatile solids. The stage indexes the
// state, so it must lie in 1..N.
double stage_mlss(const Variant& v, const double* Yp, int64_t stage, double BVS, double BBM) {
  const auto Y = one_based(Yp);
  const auto c = [&](int j) { return Y(LaneLayout::component(v.stride, stage, j)); };
  return (c(X_I) + c(X_S)) / BVS + (c(X_BH) + c(X_BA)) / BBM + c(v.nonVolatile);
}

// The order of calls matters: transport overwrites DY and so comes first, and DOCONT fills
// X(1..N), which the kinetics then read as KLa. In variants A and B with N = 3, X holds KLa in 1
// to 3, oxygen transferred in 4 to 6 and oxygen uptake in 7 to 9. memory may be null; a lane
// without a measuring stage then works with an MLSS of 0.
void derivatives(const Variant& v, double t, const double* S, ProcessRecord PR, const double* P1p,
                 const double* P2p, const double* Y, double* DY, double* X, double BVS, double BBM,
                 double* memory) {
  const LaneLayout L = LaneLayout::of(P1p, true);
  const auto P1 = one_based(P1p);
  const auto P2 = one_based(P2p);
  // The MLSS of the measuring stage, or the one last measured (0 before any) by a lane
  // without a measuring stage.
  double mlss = memory ? *memory : 0.0;
  if (L.controlStage > 0) mlss = stage_mlss(v, Y, L.controlStage, BVS, BBM);
  if (memory) *memory = mlss;
  const double* kinetics = P1.at(L.kinetics);
  const double iXB = one_based(kinetics)(v.iXB);
  transport(v, S, PR.inlet(1), PR.inlet(2), PR.outlet(2), L.N, Y, DY, L.m, P1.at(L.FROM),
            P1.at(L.TO), P2.at(L.QR), L.V, P1.at(L.FV), P1.at(L.FF), P1.at(L.FR), L.wasteMethod,
            L.wasteStage, BBM, iXB);
  DOCONT(t, X, P2.at(L.KLAMAX), P2.at(L.KLAMIN), P2.at(L.K), P2.at(L.TAU_I), P2.at(L.SP1),
         P2.at(L.SP2), P2.at(L.SP3), Y + 1, DY + 1, P2.at(L.SP1), P2.at(L.SP2), P2.at(L.K),
         P2.at(L.TAU_I), P1.at(L.TANK), P2.at(L.METH), L.N, v.stride, S_O, S_NO, v.stride);
  switch (v.kinetics) {
  case Kinetics::A:
    IAWQ1A(L.N, Y + 1, DY + 1, Y[0], X + L.N, X, L.saturation, kinetics, L.V, P1.at(L.FV),
           v.stride);
    break;
  case Kinetics::B:
    IAWQ1B(L.N, Y + 1, DY + 1, Y[0], X + L.N, X, L.saturation, kinetics, L.V, P1.at(L.FV),
           v.stride);
    break;
  case Kinetics::Formate:
    FORMATE_IAWQ1(L.N, Y + 1, DY + 1, Y[0], X + L.N, X, L.saturation, kinetics, L.V, P1.at(L.FV),
                  v.stride);
    break;
  }
  const auto Yv = one_based(Y);
  const auto DYv = one_based(DY);
  const int64_t w = L.wastage_integral(v.stride);
  WASTE2(P2(3), L.wasteMethod, Yv(w), DYv(w), P2(5), P2(4), mlss, P2(1), P2(2));
}

// The wastage step comes first, since its flows decide what the outlets carry. Outlet 1 is then
// filled from stage N, and the waste outlet from the wastage stage or by fill_diverted_waste.
void outputs(const Variant& v, double t, double* S, ProcessRecord PR, const double* P1p,
             const double* P2p, const double* Yp, double BVS, double BBM, bool lane) {
  const LaneLayout L = LaneLayout::of(P1p, lane);
  const auto Y = one_based(Yp);
  const double iXB = one_based(one_based(P1p).at(L.kinetics))(v.iXB);
  // Without a wastage method the measuring stage may be 0 or below, which must not index the
  // state.
  const double mlss = L.wasteMethod > 0 ? stage_mlss(v, Yp, L.controlStage, BVS, BBM) : 0.0;
  const LaneWaste waste =
      lane_wastage_step(t, S, PR, L.wasteMethod, P2p, mlss, Y(L.wastage_integral(v.stride)));
  const double pH = lane_inlet_ph(S, PR);
  const auto fill = [&](int32_t outlet, double Q, int64_t stage) {
    if (outlet == 0) return;  // a lane without wastage may have no waste outlet
    auto out = record_of(S, outlet);
    // Written this way, a flow that is not a number also counts as no flow.
    if (!(Q > 0.0)) {
      ZERO1(out.data());
      return;
    }
    out(kFlow) = Q;
    out(kTemperature) = Y(1);
    out(kPH) = pH;
    outflow(v, Y.at(LaneLayout::component(v.stride, stage, 1)), BVS, BBM, iXB, out);
  };
  fill(PR.outlet(1), waste.outflow, L.N);
  if (waste.fromStage) fill(PR.outlet(2), waste.flow, L.wasteStage);
  else fill_diverted_waste(S, PR.outlet(2), waste);
}

// Checks in the order in which values become readable: the streams, the seven leading parameters,
// the counts N and m among them, and only then the slices whose lengths follow from those counts.
bool lane_fits(const Variant& v, const FlowsheetBlock& fb, ProcessRecord pr) {
  using namespace checks;
  constexpr int64_t kIntMin = -2147483647 - 1, kIntMax = 2147483647;
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.inlet(2)) ||
      !stream_present(fb, pr.outlet(1)))
    return false;
  if (!parameters_fit(fb, pr, 7)) return false;
  const auto P1 = one_based(parameter_slice(fb, pr));
  if (!waste_outlet_fits(fb, pr, P1(3))) return false;
  const int64_t N = whole_count(P1(1), kCountLimit), m = whole_count(P1(6), kCountLimit);
  if (N < 1 || m < 0) return false;
  // The layout holds these three as 32-bit integers, so their range is checked before
  // LaneLayout::of converts them.
  if (!whole_in(P1(3), kIntMin, kIntMax) || !whole_in(P1(4), kIntMin, kIntMax) ||
      !whole_in(P1(5), kIntMin, kIntMax))
    return false;
  const LaneLayout L = LaneLayout::of(P1.data(), true);
  if (!parameters_fit(fb, pr, L.parameter_count(v.kineticParameters)) ||
      !operations_fit(fb, pr, L.operation_count()) ||
      !states_fit(fb, pr, L.state_count(v.stride)) || !outputs_fit(fb, pr, L.output_count()))
    return false;
  // transport divides by V * FV(i); the negated tests refuse zero, negative values and values that
  // are not a number.
  if (!(L.V > 0.0)) return false;
  for (int64_t i = 1; i <= N; ++i) {
    if (!(P1(L.FV + i - 1) > 0.0)) return false;
    if (!whole_in(P1(L.TANK + i - 1), 1, N)) return false;
  }
  // A TO outside 1..N would match no stage and its water would drop out of the balance; a FROM
  // outside would read a state of no stage.
  for (int64_t j = 1; j <= m; ++j)
    if (!whole_in(P1(L.FROM + j - 1), 1, N) || !whole_in(P1(L.TO + j - 1), 1, N)) return false;
  if (L.wasteMethod > 0) return whole_in(P1(4), 1, N) && whole_in(P1(5), 1, N);
  // derivatives measures the MLSS of a measuring stage above 0 even without a wastage method, so
  // the number may be 0 or negative but not above N.
  return whole_in(P1(5), kIntMin, N);
}

}  // namespace

// The hydraulics alone: the derivatives of the aeration and wastage integrals are left as they
// were.
void IAHYD1A(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
             const double* Y, double* DY, int32_t NR, const double* FROM, const double* TO,
             const double* QR, double V, const double* FV, const double* FF, const double* FR,
             int32_t wasteMethod, int32_t wasteStage, double bodBiomass, double iXB) {
  transport(kA, S, inlet1, inlet2, outlet2, N, Y, DY, NR, FROM, TO, QR, V, FV, FF, FR, wasteMethod,
            wasteStage, bodBiomass, iXB);
}

void IAHYD1B(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
             const double* Y, double* DY, int32_t NR, const double* FROM, const double* TO,
             const double* QR, double V, const double* FV, const double* FF, const double* FR,
             int32_t wasteMethod, int32_t wasteStage, double bodBiomass, double iXB) {
  transport(kB, S, inlet1, inlet2, outlet2, N, Y, DY, NR, FROM, TO, QR, V, FV, FF, FR, wasteMethod,
            wasteStage, bodBiomass, iXB);
}

// memory carries the last MLSS from call to call. Each lane needs its own, or a lane without a
// measuring stage would pick up another's value.
void ASIAWQ1A(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double BVS, double BBM, double* memory) {
  derivatives(kA, t, S, PR, P1, P2, Y, DY, X, BVS, BBM, memory);
}
void ASIAWQ1B(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double BVS, double BBM, double* memory) {
  derivatives(kB, t, S, PR, P1, P2, Y, DY, X, BVS, BBM, memory);
}
void ASIAWQ1AS(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
               const double* Y, double BVS, double BBM, bool lane) {
  outputs(kA, t, S, PR, P1, P2, Y, BVS, BBM, lane);
}
void ASIAWQ1BS(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
               const double* Y, double BVS, double BBM, bool lane) {
  outputs(kB, t, S, PR, P1, P2, Y, BVS, BBM, lane);
}

// iXB has no effect in this variant: inflow takes the biomass nitrogen as 0, and settled_inflow
// returns before using it.
void FORMATE_IAHYD1(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
                    const double* Y, double* DY, int32_t NR, const double* FROM, const double* TO,
                    const double* QR, double V, const double* FV, const double* FF,
                    const double* FR, int32_t wasteMethod, int32_t wasteStage, double bodBiomass,
                    double iXB) {
  transport(kFormate, S, inlet1, inlet2, outlet2, N, Y, DY, NR, FROM, TO, QR, V, FV, FF, FR,
            wasteMethod, wasteStage, bodBiomass, iXB);
}
void FORMATE_ASIAWQ1(double t, const double* S, ProcessRecord PR, const double* P1,
                     const double* P2, const double* Y, double* DY, double* X, double BVS,
                     double BBM, double* memory) {
  derivatives(kFormate, t, S, PR, P1, P2, Y, DY, X, BVS, BBM, memory);
}
void FORMATE_ASIAWQ1S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
                      const double* Y, double BVS, double BBM, bool lane) {
  outputs(kFormate, t, S, PR, P1, P2, Y, BVS, BBM, lane);
}

// The variants differ in these checks only by the size of the stage block and the number of
// kinetic parameters: 26 in variant A, 31 in variant B.
bool variant_a_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return lane_fits(kA, fb, pr);
}
bool variant_b_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return lane_fits(kB, fb, pr);
}
bool formate_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return lane_fits(kFormate, fb, pr);
}

}  // namespace velda::engine
