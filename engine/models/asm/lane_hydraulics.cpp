/*
 * Turns stream records into model components and back, and assigns the flow terms of a lane's
 * derivatives. Each lane entry point first maps its inlets; given kinetic parameters, it then
 * writes the mapped feed back as an outlet would and puts the nitrogen and phosphorus difference
 * on ammonia and phosphate. The resulting concentrations go to one shared stage balance, which
 * walks the stages in flow order. The inflow and outflow mappings must stay inverse to each other,
 * because the settlement measures what is lost or gained between them. Nothing is kept between
 * calls.
 */
#include "models/asm/lane_hydraulics.h"

#include <algorithm>
#include <cmath>

#include "common/engine_arrays.h"
#include "models/asm/carried_particulates.h"
#include "models/asm/given_organics.h"
#include "models/asm/outlet_solids.h"
#include "models/asm/wastage_control.h"
#include "models/asm/whole_number.h"

namespace velda::engine {
namespace {

// Streams count from 1, so stream 1 starts at S itself and stream 0 would lie ahead of it. The
// product is formed in 64 bits.
OneBased<const double> record_of(const double* S, int32_t stream) {
  return OneBased<const double>(S + int64_t{kStreamLength} * (stream - 1));
}

}  // namespace

// Goes through the stages once, from first to last, with q as the running flow. For each stage the
// terms are summed as loads (flow times concentration) and divided by the stage volume at the end.
// Concentrations are read from Y alone, so a recirculation may come from a stage not yet reached.
void lane_transport(const double* S, const LaneInlet* inlets, int count, int32_t outlet2, int32_t N,
                    const double* Yp, double* DYp, int32_t m, const double* FROMp,
                    const double* TOp, const double* QRp, double V, const double* FVp,
                    int32_t wasteMethod, int32_t wasteStage, const LaneBlocks& blocks,
                    const LaneWater& added) {
  const auto Y = one_based(Yp);
  const auto DY = one_based(DYp);
  const auto FROM = one_based(FROMp), TO = one_based(TOp), QR = one_based(QRp);
  const auto FV = one_based(FVp);
  // The waste outlet is read only when waste leaves the stages; a lane without
  // wastage may have none.
  const bool drawn = waste_drawn_from_lane(wasteMethod);
  const double Qw = drawn ? record_of(S, outlet2)(kFlow) : 0.0;

  // Heat balance of the whole lane as one volume. With inlets of 100 at 20 degrees and 50 at 14,
  // Y(1) = 17 and V = 50, it gives (2700 - 150 * 17) / 50 = 3 degrees per unit of time.
  // Recirculation, waste and added water have no term in it.
  if (blocks.lead == 1) {
    double heat = 0.0, flow = 0.0;
    for (int k = 0; k < count; ++k) {
      const auto r = record_of(S, inlets[k].stream);
      heat += r(kFlow) * r(kTemperature);
      flow += r(kFlow);
    }
    DY(1) = (heat - flow * Y(1)) / V;
  }

  // Component c of stage i, 1-based, in the state slice.
  const int stride = blocks.stride, lead = blocks.lead, nc = blocks.transported, fed = blocks.fed;
  // With lead 1 and stride 14, component 2 of stage 3 lies at 1 + 28 + 2 = 31. Values of a block
  // beyond the transported ones are skipped by the stride and stay as they are.
  auto at = [stride, lead](int64_t i, int c) { return lead + int64_t{stride} * (i - 1) + c; };
  // On entering stage i this still holds the flow that left stage i - 1; the component loop needs
  // it so, and it is brought up to date only after that loop.
  double q = 0.0;
  for (int32_t i = 1; i <= N; ++i) {
    double stageInflow = 0.0;
    for (int c = 1; c <= nc; ++c) {
      // A value that no inlet feeds keeps what the caller put there and is carried on.
      double d = 0.0;
      if (c <= fed) {
        for (int k = 0; k < count; ++k)
          d += inlets[k].fractions[i - 1] * record_of(S, inlets[k].stream)(kFlow) *
               inlets[k].in[c - 1];
      } else {
        // Read before it is assigned, so the caller must set it ahead of the call. It is divided
        // by the stage volume with the rest and must therefore be a load, not a finished
        // derivative.
        d = DY(at(i, c));
      }
      if (i >= 2) d += q * Y(at(i - 1, c));
      DY(at(i, c)) = d;
    }
    for (int k = 0; k < count; ++k)
      stageInflow += inlets[k].fractions[i - 1] * record_of(S, inlets[k].stream)(kFlow);
    q += stageInflow;
    // Only the flow grows here: no component gains a load, while the larger q carries more out of
    // the stage, which is the dilution.
    if (i == added.stage && added.flow > 0.0) q += added.flow;
    // A recirculation of 200 from stage 3 to stage 1 raises q by 200 at stage 1, passes through
    // stage 2 with it and is taken off again at stage 3. The stage numbers arrive as doubles,
    // hence the conversion before they are compared.
    for (int32_t j = 1; j <= m; ++j) {
      if (whole_number(FROM(j)) == i) {
        for (int c = 1; c <= nc; ++c) DY(at(i, c)) -= QR(j) * Y(at(i, c));
        q -= QR(j);
      }
      if (whole_number(TO(j)) == i) {
        const int32_t from = whole_number(FROM(j));
        for (int c = 1; c <= nc; ++c) DY(at(i, c)) += QR(j) * Y(at(from, c));
        q += QR(j);
      }
    }
    // The waste must come off before the outflow is formed, so that the next stage receives only
    // what is left.
    if (drawn && i == wasteStage) {
      for (int c = 1; c <= nc; ++c) DY(at(i, c)) -= Qw * Y(at(i, c));
      q -= Qw;
    }
    // What leaves here at the stage's own concentration is the same product that the next stage
    // adds as its inflow, so no mass is lost between them. After the last stage it is the lane's
    // outflow.
    if (q > 0.0) {
      for (int c = 1; c <= nc; ++c) DY(at(i, c)) -= q * Y(at(i, c));
    }
    const double Vi = V * FV(i);
    for (int c = 1; c <= nc; ++c) DY(at(i, c)) /= Vi;
  }
}

// FF splits the first inlet and FR the second; no water is added to a stage on this path.
void lane_transport(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
                    const double* Y, double* DY, int32_t m, const double* FROM, const double* TO,
                    const double* QR, double V, const double* FV, const double* FF,
                    const double* FR, int32_t wasteMethod, int32_t wasteStage,
                    const LaneBlocks& blocks, const double* in1, const double* in2) {
  const LaneInlet inlets[2] = {{inlet1, FF, in1}, {inlet2, FR, in2}};
  lane_transport(S, inlets, 2, outlet2, N, Y, DY, m, FROM, TO, QR, V, FV, wasteMethod, wasteStage,
                 blocks);
}

// Divides the particulate BOD between biomass and substrate without changing its sum. With B =
// 1.2, 100 of heterotrophs and a particulate BOD of 200, a share of 1 gives 120 biomass and 80
// substrate; a share of 0.5 gives 60 and 140.
void asm1_inflow(const double* record, double B, double iXB, double in[13]) {
  const auto r = one_based(record);
  // The biomass as far as the record's particulate BOD, organic nitrogen and ammonia hold
  // it (asm1_carried_share); the rest of the particulate BOD is the substrate.
  const double biomass = r(VELDA_SR_V_HET) + r(VELDA_SR_V_AUTO);
  const double held = asm1_carried_share(B * biomass, iXB, r(VELDA_SR_PART_BOD),
                                         r(VELDA_SR_PART_ORG_N), r(VELDA_SR_SOL_NH3));
  const double taken = held * biomass;
  in[0] = r(VELDA_SR_SOL_INERT_COD);
  // Fermentation products are readily biodegradable substrate, which ASM1 does not
  // keep apart from the rest of it.
  in[1] = r(VELDA_SR_SOL_BOD) + r(VELDA_SR_VFA);
  in[2] = r(VELDA_SR_PART_INERT_COD);
  in[3] = std::max(0.0, r(VELDA_SR_PART_BOD) - B * taken);
  in[4] = held * r(VELDA_SR_V_HET) * B;
  in[5] = held * r(VELDA_SR_V_AUTO) * B;
  in[6] = r(VELDA_SR_SOL_O2);
  in[7] = r(VELDA_SR_SOL_NO3);
  in[8] = r(VELDA_SR_SOL_NH3);
  in[9] = r(VELDA_SR_SOL_ORG_N);
  // The biomass brings its nitrogen at iXB, and the outflow adds that back, so it is taken off
  // here. With iXB = 0.08 and 120 of biomass COD, 9.6 of 12 goes and 2.4 remains. Were only 8
  // given, the clamp leaves 0, the outflow would write 9.6, and the settlement takes the missing
  // 1.6 from ammonia.
  in[10] = std::max(0.0, r(VELDA_SR_PART_ORG_N) - iXB * B * taken);
  in[11] = r(VELDA_SR_SOL_PO4);
  in[12] = r(VELDA_SR_NON_VOL_S);
}

// Elements without an assignment here keep what the record held, so a caller that wants them at 0
// clears the record first. The biomass is written twice, as part of the particulate BOD and again
// as solids, which is why the inflow subtracts it from that BOD.
void asm1_outflow(double* record, const double* block, double BVS, double BBM, double iXB,
                  double iXP) {
  const auto out = one_based(record);
  const auto v = one_based(block);
  enum { S_I = 1, S_S, X_I, X_S, X_BH, X_BA, S_O, S_NO, S_NH, S_ND, X_ND, S_P, X_II };
  // The fermentation products that came in are in S_S: none leave apart from it.
  out(VELDA_SR_VFA) = 0.0;
  out(VELDA_SR_SOL_BOD) = v(S_S);
  out(VELDA_SR_SOL_INERT_COD) = v(S_I);
  out(VELDA_SR_PART_BOD) = v(X_S) + v(X_BH) + v(X_BA);
  out(VELDA_SR_PART_INERT_COD) = v(X_I);
  out(VELDA_SR_VOL_S) = (v(X_I) + v(X_S)) / BVS + (v(X_BH) + v(X_BA)) / BBM;
  out(VELDA_SR_NON_VOL_S) = v(X_II);
  out(VELDA_SR_SOL_NH3) = v(S_NH);
  out(VELDA_SR_SOL_NO3) = v(S_NO);
  out(VELDA_SR_SOL_ORG_N) = v(S_ND);
  out(VELDA_SR_PART_ORG_N) = iXB * (v(X_BH) + v(X_BA)) + v(X_ND);
  // The nitrogen that decay binds in its inert products stays with them.
  out(VELDA_SR_XNDON) = iXP * v(X_I);
  out(VELDA_SR_SOL_PO4) = v(S_P);
  out(VELDA_SR_SOL_O2) = v(S_O);
  out(VELDA_SR_V_AUTO) = v(X_BA) / BBM;
  out(VELDA_SR_V_HET) = v(X_BH) / BBM;
}

// Here the biomass solids use K(44), not BBM, so that the inflow's division by iSSBM restores the
// same COD. The stored product appears both in the particulate BOD and in its own element.
// Nitrogen gas has no element and is dropped.
void asm3_outflow(double* record, const double* block, const double* Kp, double BVS, double BBM) {
  const auto out = one_based(record);
  const auto v = one_based(block);
  const auto K = one_based(Kp);
  enum { S_O2 = 1, S_I, S_S, S_NH4, S_N2, S_NOX, S_ALK, X_I, X_S, X_H, X_STO, X_A, X_SS, S_P };
  enum { kINSI = 37, kINSS = 38, kINXI = 39, kINXS = 40, kINBM = 41, kISSBM = 44 };
  const OutletSolids solids =
      outlet_solids((v(X_I) + v(X_S)) / BVS + (v(X_H) + v(X_A)) / BBM + 0.6 * v(X_STO), v(X_SS));
  out(VELDA_SR_VFA) = 0.0;  // in S_S, as in the ASM1 outflow
  out(VELDA_SR_SOL_BOD) = v(S_S);
  out(VELDA_SR_SOL_INERT_COD) = v(S_I);
  out(VELDA_SR_PART_BOD) = v(X_S) + v(X_H) + v(X_STO) + v(X_A);
  out(VELDA_SR_PART_INERT_COD) = v(X_I);
  out(VELDA_SR_VOL_S) = solids.volatileSolids;
  out(VELDA_SR_NON_VOL_S) = solids.nonVolatile;
  out(VELDA_SR_SOL_NH3) = v(S_NH4);
  out(VELDA_SR_SOL_NO3) = v(S_NOX);
  out(VELDA_SR_SOL_ORG_N) = K(kINSS) * v(S_S);
  out(VELDA_SR_PART_ORG_N) = K(kINXS) * v(X_S) + K(kINBM) * (v(X_H) + v(X_A));
  out(VELDA_SR_SOL_PO4) = v(S_P);
  out(VELDA_SR_SOL_O2) = v(S_O2);
  out(VELDA_SR_PHB_IN_VP_REM) = v(X_STO);
  out(VELDA_SR_V_AUTO) = v(X_A) * K(kISSBM);
  out(VELDA_SR_V_HET) = v(X_H) * K(kISSBM);
  out(VELDA_SR_ALKALINITY) = v(S_ALK);
  out(VELDA_SR_SNDON) = K(kINSI) * v(S_I);
  out(VELDA_SR_XNDON) = K(kINXI) * v(X_I);
}

// Both sides are compared as COD: 90 of biomass solids at iSSBM 0.9 make 100, and 20 of stored
// product bring the claim to 120. The stored product is COD already and is not converted.
double asm3_carried_share(const double* record, double iSSBM) {
  const auto r = one_based(record);
  return carried_share((r(VELDA_SR_V_HET) + r(VELDA_SR_V_AUTO)) / iSSBM + r(VELDA_SR_PHB_IN_VP_REM),
                       r(VELDA_SR_PART_BOD));
}

// The settlement calls this with several values of `held`. At 0 the whole particulate BOD becomes
// substrate; as the share rises, the substrate gives up exactly what biomass and storage take,
// until the clamp stops it at 0.
void asm3_inflow_at(const double* record, double iSSBM, double held, double in[14]) {
  const auto r = one_based(record);
  in[0] = r(VELDA_SR_SOL_O2);
  in[1] = r(VELDA_SR_SOL_INERT_COD);
  in[2] = r(VELDA_SR_SOL_BOD) + r(VELDA_SR_VFA);  // the fermentation products with it
  in[3] = r(VELDA_SR_SOL_NH3);
  in[4] = 0.0;  // no nitrogen gas is carried by a stream
  in[5] = r(VELDA_SR_SOL_NO3);
  in[6] = r(VELDA_SR_ALKALINITY);
  in[7] = r(VELDA_SR_PART_INERT_COD);
  // What is not taken of the biomass and the storage products is substrate.
  in[8] = std::max(0.0, r(VELDA_SR_PART_BOD) -
                            (held * r(VELDA_SR_V_HET) + held * r(VELDA_SR_V_AUTO)) / iSSBM -
                            held * r(VELDA_SR_PHB_IN_VP_REM));
  in[9] = held * r(VELDA_SR_V_HET) / iSSBM;
  in[10] = held * r(VELDA_SR_PHB_IN_VP_REM);
  in[11] = held * r(VELDA_SR_V_AUTO) / iSSBM;
  in[12] = r(VELDA_SR_VOL_S) + r(VELDA_SR_NON_VOL_S);
  in[13] = r(VELDA_SR_SOL_PO4);
}

void asm3_inflow(const double* record, double iSSBM, double in[14]) {
  asm3_inflow_at(record, iSSBM, asm3_carried_share(record, iSSBM), in);
}

// K is read at once and must not be null; the settled inflow returns before this call when it has
// none.
InertContents asm1_inert_contents(const double* K) {
  constexpr int kIXP = 25;
  InertContents c;
  c.particulateN = {true, K[kIXP - 1]};
  return c;
}

InertContents asm3_inert_contents(const double* K) {
  constexpr int kINSI = 37, kINXI = 39;
  InertContents c;
  c.solubleN = {true, K[kINSI - 1]};
  c.particulateN = {true, K[kINXI - 1]};
  return c;
}

// The order matters: map, clear, write the outlet's view, then restore what merely passes through.
// Clearing later would wipe the organic phosphorus just restored, and it would settle on the
// phosphate.
void asm1_settled_inflow(const double* record, double B, double iXB, const double* K,
                         double in[13]) {
  asm1_inflow(record, B, iXB, in);
  if (!K) return;
  // The pool positions are 0-based here and index `in` directly, unlike those of the ASM3
  // settlement below, which are 1-based components.
  constexpr int kIXP = 25, kAmmonia = 8, kPhosphate = 11;
  double written[kStreamLength];
  // Starting from a copy makes the elements outside the cleared range equal on both sides, so they
  // cancel in the difference.
  std::copy(record, record + kStreamLength, written);
  clear_lane_determinands(written);
  // The soluble inert organic nitrogen, which ASM1 has no component for, the lane passes on.
  written[VELDA_SR_SNDON - 1] = record[VELDA_SR_SNDON - 1];
  // The 1.0 stands for the BOD of volatile solids. It affects only the volatile solids element,
  // which the nitrogen and phosphorus sums do not read.
  asm1_outflow(written, in, 1.0, B, iXB, K[kIXP - 1]);
  // The feed's inert organic nitrogen settles nothing on the ammonia: the lanes' outlets
  // carry it on with its X_I, their i_XP only on the inert products of their decay (the
  // benchmark tank writes i_XP of all its X_I, as the benchmark counts it).
  keep_carried_inerts(asm1_inert_contents(K), record, written);
  pass_organic_phosphorus_by(record, written);
  pass_precipitates_by(record, written);
  settle_given_organics(record, written, in[kAmmonia], in[kPhosphate]);
}

// Without K the share rests on the particulate BOD alone. With K that share is the upper limit,
// and nitrogen and phosphorus may lower it.
void asm3_settled_inflow(const double* record, double iSSBM, const double* K, double in[14]) {
  if (!K) {
    asm3_inflow(record, iSSBM, in);
    return;
  }
  // These are 1-based components, as settle_carried_biomass expects: ammonia is in[3] and
  // phosphate in[13].
  constexpr int kAmmonia = 4, kPhosphate = 14;
  settle_carried_biomass(
      record, asm3_carried_share(record, iSSBM), kAmmonia, kPhosphate, in,
      [&](double held, double* c) { asm3_inflow_at(record, iSSBM, held, c); },
      [&](const double* c, double* written) {
        // The writer runs for each share tried, on the same buffer, so it must rebuild the whole
        // record from the feed every time.
        std::copy(record, record + kStreamLength, written);
        clear_lane_determinands(written);
        asm3_outflow(written, c, K, 1.0, 1.0);
        keep_carried_inerts(asm3_inert_contents(K), record, written);
        pass_organic_phosphorus_by(record, written);
        pass_precipitates_by(record, written);
      });
}

// All 13 components are both fed and transported, so no derivative is read before it is assigned;
// the value that closes each stage block is left to other steps.
void IAHYD1(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
            const double* Y, double* DY, int32_t m, const double* FROM, const double* TO,
            const double* QR, double V, const double* FV, const double* FF, const double* FR,
            int32_t wasteMethod, int32_t wasteStage, double bodBiomass, double iXB,
            const double* kinetics) {
  double in1[13], in2[13];
  asm1_settled_inflow(record_of(S, inlet1).data(), bodBiomass, iXB, kinetics, in1);
  asm1_settled_inflow(record_of(S, inlet2).data(), bodBiomass, iXB, kinetics, in2);
  lane_transport(S, inlet1, inlet2, outlet2, N, Y, DY, m, FROM, TO, QR, V, FV, FF, FR, wasteMethod,
                 wasteStage, {.stride = kAsm1LaneStride, .fed = 13, .transported = 13}, in1, in2);
}

void IAHYD21(const double* S, int32_t inlet1, int32_t inlet2, int32_t inlet3, int32_t outlet2,
             int32_t N, const double* Y, double* DY, int32_t m, const double* FROM,
             const double* TO, const double* QR, double V, const double* FV, const double* FF1,
             const double* FF2, const double* FR, int32_t wasteMethod, int32_t wasteStage,
             double bodBiomass, double iXB, const double* kinetics) {
  double in1[13], inR[13], in2[13];
  asm1_settled_inflow(record_of(S, inlet1).data(), bodBiomass, iXB, kinetics, in1);
  asm1_settled_inflow(record_of(S, inlet3).data(), bodBiomass, iXB, kinetics, inR);
  LaneInlet inlets[3] = {{inlet1, FF1, in1}, {inlet3, FR, inR}, {}};
  int count = 2;
  // An unconnected feed must be neither mapped nor counted: stream 0 has no record to read. The
  // third entry then stays empty and lies outside the count.
  if (inlet2 != 0) {
    asm1_settled_inflow(record_of(S, inlet2).data(), bodBiomass, iXB, kinetics, in2);
    inlets[count++] = {inlet2, FF2, in2};
  }
  lane_transport(S, inlets, count, outlet2, N, Y, DY, m, FROM, TO, QR, V, FV, wasteMethod,
                 wasteStage, {.stride = kAsm1LaneStride, .fed = 13, .transported = 13});
}

// The unnamed argument keeps the parameter list in line with the ASM1 lane; biomass is converted
// by iSSBM instead.
void IAHYD3(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
            const double* Y, double* DY, int32_t m, const double* FROM, const double* TO,
            const double* QR, double V, const double* FV, const double* FF, const double* FR,
            int32_t wasteMethod, int32_t wasteStage, double, double iSSBM, const double* kinetics) {
  double in1[14], in2[14];
  asm3_settled_inflow(record_of(S, inlet1).data(), iSSBM, kinetics, in1);
  asm3_settled_inflow(record_of(S, inlet2).data(), iSSBM, kinetics, in2);
  lane_transport(S, inlet1, inlet2, outlet2, N, Y, DY, m, FROM, TO, QR, V, FV, FF, FR, wasteMethod,
                 wasteStage, {.stride = kAsm3LaneStride, .fed = 14, .transported = 14}, in1, in2);
}

}  // namespace velda::engine
