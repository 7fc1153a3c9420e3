/*
 * Computes the derivatives and the outlet streams of a lane of mixed stages whose biology comes
 * from BIAWQ1 and whose transport is the plant lane's. The state slice holds the temperature
 * first, then the stage blocks, with the wastage integral at the position the layout gives.
 * BASIAWQ1 runs transport, aeration control, kinetics and wastage in that order, while BASIAWQ1S
 * decides the waste flow before it fills an outlet.
 */
#include "models/asm_variants/benchmark_tank.h"

#include <algorithm>

#include "models/asm/aeration_control.h"
#include "models/asm/asm_checks.h"
#include "models/asm/asm_lanes.h"
#include "models/asm/lane_hydraulics.h"
#include "models/asm/lane_layout.h"
#include "models/asm/lane_steps.h"
#include "models/asm/slice_checks.h"
#include "models/asm/wastage_control.h"
#include "models/asm_variants/benchmark_kinetics.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

constexpr int kStride = kAsm1LaneStride;

// Streams are numbered from 1, so stream 3 starts 2 * kStreamLength values in; the 64-bit factor
// keeps the offset from being computed in 32 bits.
OneBased<double> record_of(double* S, int32_t stream) {
  return OneBased<double>(S + int64_t{kStreamLength} * (stream - 1));
}

// The kinetic positions of the nitrogen contents of biomass, iXB, and of the inert
// particulates, iXP.
constexpr int kBiomassNitrogen = 24, kInertNitrogen = 25;

// Counting from 1 makes each enumerator the 1-based position in a stage block.
enum Component { S_I = 1, S_S, X_I, X_S, X_BH, X_BA, S_O, S_NO, S_NH, S_ND, X_ND, S_P, X_II };

// The MLSS of the measuring stage, or the one last measured (0 before any) by a tank
// without a measuring stage.
double measured_mlss(const LaneLayout& L, const double* Y, double BVS, double BBM, double* memory) {
  double mlss = memory ? *memory : 0.0;
  // A control stage below 1 means none; the remembered value then stands and is written back
  // unchanged.
  if (L.controlStage >= 1) mlss = asm1_stage_solids(Y, L.controlStage, BVS, BBM);
  if (memory) *memory = mlss;
  return mlss;
}

}  // namespace

void BIAHYD1(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
             const double* Y, double* DY, int32_t NF, const double* FROM, const double* TO,
             const double* QR, double V, const double* FV, const double* FF, const double* FR,
             int32_t wasteMethod, int32_t wasteStage, double bodBiomass, double iXB,
             const double* kinetics) {
  IAHYD1(S, inlet1, inlet2, outlet2, N, Y, DY, NF, FROM, TO, QR, V, FV, FF, FR, wasteMethod,
         wasteStage, bodBiomass, iXB, kinetics);
}

void BASIAWQ1(double t, const double* S, ProcessRecord PR, const double* P1p, const double* P2p,
              const double* Y, double* DY, double* X, double BVS, double BBM, double* memory) {
  const LaneLayout L = LaneLayout::of(P1p, true);
  const auto P1 = one_based(P1p);
  const auto P2 = one_based(P2p);
  const double mlss = measured_mlss(L, Y, BVS, BBM, memory);
  BIAHYD1(S, PR.inlet(1), PR.inlet(2), PR.outlet(2), L.N, Y, DY, L.m, P1.at(L.FROM), P1.at(L.TO),
          P2.at(L.QR), L.V, P1.at(L.FV), P1.at(L.FF), P1.at(L.FR), L.wasteMethod, L.wasteStage, BBM,
          P1(L.kinetics + kBiomassNitrogen - 1), P1.at(L.kinetics));
  DOCONT(t, X, P2.at(L.KLAMAX), P2.at(L.KLAMIN), P2.at(L.K), P2.at(L.TAU_I), P2.at(L.SP1),
         P2.at(L.SP2), P2.at(L.SP3), Y + 1, DY + 1, P2.at(L.SP1), P2.at(L.SP2), P2.at(L.K),
         P2.at(L.TAU_I), P1.at(L.TANK), P2.at(L.METH), L.N, kStride, S_O, S_NO, kStride);
  // Runs after DOCONT because it takes the KLa values from X(1..N), and after the transport
  // because it only adds to DY. Its five rates go behind the KLa: with N = 3 they fill X(4) to
  // X(18).
  BIAWQ1(L.N, Y + 1, DY + 1, Y[0], X + L.N, X, L.saturation, P1.at(L.kinetics), L.V, P1.at(L.FV),
         kStride);
  const auto Yv = one_based(Y);
  const auto DYv = one_based(DY);
  const int64_t w = L.wastage_integral(kStride);
  WASTE2(P2(3), L.wasteMethod, Yv(w), DYv(w), P2(5), P2(4), mlss, P2(1), P2(2));
}

void BASIAWQ1S(double t, double* S, ProcessRecord PR, const double* P1p, const double* P2p,
               const double* Yp, double BVS, double BBM, bool, double* memory) {
  const LaneLayout L = LaneLayout::of(P1p, true);
  const auto Y = one_based(Yp);
  const double iXB = one_based(P1p)(L.kinetics + kBiomassNitrogen - 1);
  const double iXP = one_based(P1p)(L.kinetics + kInertNitrogen - 1);
  // Without wastage nothing is measured, so the remembered MLSS keeps its value.
  const double mlss = L.wasteMethod > 0 ? measured_mlss(L, Yp, BVS, BBM, memory) : 0.0;
  const LaneWaste waste =
      lane_wastage_step(t, S, PR, L.wasteMethod, P2p, mlss, Y(L.wastage_integral(kStride)));
  const double pH = lane_inlet_ph(S, PR);
  const auto fill = [&](int32_t outlet, double Q, int64_t stage) {
    if (outlet == 0) return;
    auto out = record_of(S, outlet);
    // Written as a negation so that a NaN flow clears the record as well.
    if (!(Q > 0.0)) {
      ZERO1(out.data());
      return;
    }
    out(kFlow) = Q;
    out(kTemperature) = Y(1);
    out(kPH) = pH;
    // Clearing has to come before asm1_outflow, whose values it would otherwise wipe out.
    clear_lane_determinands(out.data());
    // The stream's particulate organic nitrogen holds the biomass nitrogen too, and the
    // inerts with the decay products carry iXP of their COD.
    asm1_outflow(out.data(), Y.at(LaneLayout::component(kStride, stage, S_I)), BVS, BBM, iXB, iXP);
  };
  fill(PR.outlet(1), waste.outflow, L.N);
  if (waste.fromStage) fill(PR.outlet(2), waste.flow, L.wasteStage);
  else fill_diverted_waste(S, PR.outlet(2), waste);
}

bool benchmark_tank_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  // The plant lane's layout and stage checks hold; the outputs are twice as many.
  if (!asm1_lane_fits(fb, pr)) return false;
  // The layout is read only after asm1_lane_fits has accepted the slices, since its offsets come
  // from the parameters themselves.
  const LaneLayout L = LaneLayout::of(parameter_slice(fb, pr), true);
  return checks::outputs_fit(fb, pr, 6 * int64_t{L.N});
}

}  // namespace velda::engine
