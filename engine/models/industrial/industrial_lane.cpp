#include "models/industrial/industrial_lane.h"

#include <algorithm>

#include "common/slices.h"
#include "models/asm/asm_checks.h"
#include "models/asm/carried_particulates.h"
#include "models/asm/given_organics.h"
#include "models/asm/lane_hydraulics.h"
#include "models/asm/lane_steps.h"
#include "models/asm/outlet_solids.h"
#include "models/asm/slice_checks.h"
#include "models/asm/whole_number.h"
#include "models/industrial/industrial_kinetics.h"
#include "models/industrial/stream_access.h"

namespace velda::engine {
namespace {

using industrial::C;

using enum industrial_state::State;
constexpr int kSolidsPerBiomass = 64;  // kinetic parameter f
constexpr int kCompoundBase = 44;      // industrial compound n is component 44 + n

// The determinand carried in a state, both ways; 0 for a state no stream carries.
int carried(int p) {
  switch (p) {
  case SO: return VELDA_SR_SOL_O2;
  case SI: return VELDA_SR_SOL_INERT_COD;
  case SS: return VELDA_SR_SOL_BOD;
  case SNH: return VELDA_SR_SOL_NH3;
  case SNO2: return VELDA_SR_NO2;
  case SNO3: return VELDA_SR_SOL_NO3;
  case SALK: return VELDA_SR_ALKALINITY;
  case XI: return VELDA_SR_PART_INERT_COD;
  case XSTO: return VELDA_SR_PHB_IN_VP_REM;
  case SFe: return VELDA_SR_SOLUBLE_METAL;
  case XFeOH: return VELDA_SR_MEOH;
  case XFeP: return VELDA_SR_MEP;
  case SPO4: return VELDA_SR_SOL_PO4;
  case SCl: return C(kCompoundBase + 4);
  case kCompound3: return C(kCompoundBase + 3);
  case kDegradableAox: return C(kCompoundBase + 1);
  case kInertAox: return C(kCompoundBase + 2);
  default: return p >= kFirstDegraded && p <= kLastDegraded ? C(kCompoundBase + p - 22) : 0;
  }
}

OneBased<const double> record_of(const double* S, int32_t stream) {
  return OneBased<const double>(S + int64_t{kStreamLength} * (stream - 1));
}

// The determinands that a stage's states v (1-based) stand for, written into `out`: what
// its states carry, the organic nitrogen of its COD fractions and biomass by their contents
// (kinetic parameters K 57 to 61), the biomass by f (K 64) and its solids, as volatile what
// its fractions stand for as far as the stage's solids hold them. Nothing else is touched.
void write_stage(OneBased<const double> v, OneBased<const double> K, double BVS, double BBM,
                 OneBased<double> out) {
  const double f = K(kSolidsPerBiomass);
  for (int p = 1; p <= kIndustrialStates; ++p)
    if (const int e = carried(p); e > 0) out(e) = v(p);
  const double biomass = v(XH) + v(XA1) + v(XA2);
  out(VELDA_SR_SNDON) = K(57) * v(SI);
  out(VELDA_SR_SOL_ORG_N) = K(58) * v(SS);
  out(VELDA_SR_XNDON) = K(59) * v(XI);
  out(VELDA_SR_V_HET) = f * v(XH);
  out(VELDA_SR_NV_AUTO) = f * v(XA1);
  out(VELDA_SR_V_AUTO) = f * v(XA2);
  out(VELDA_SR_PART_BOD) = v(XS) + v(XH) + v(XSTO) + v(XA1) + v(XA2);
  out(VELDA_SR_PART_ORG_N) = K(61) * biomass + K(60) * v(XS);
  const OutletSolids solids =
      outlet_solids(0.6 * v(XSTO) + biomass / BBM + (v(XI) + v(XS)) / BVS, v(XSS));
  out(VELDA_SR_VOL_S) = solids.volatileSolids;
  out(VELDA_SR_NON_VOL_S) = solids.nonVolatile;
  out(VELDA_SR_VFA) = v(SVFA2) + v(SVFA);
}

// A stream's record in the lane's states, K its kinetic parameters. The biomass and the
// stored polymer are what the record names of them as far as its particulate COD holds
// them (carried_share), the rest of it the slowly biodegradable substrate. The lane keeps
// organic nitrogen only by the contents of its COD fractions and biomass: a feed's given
// organic nitrogen that those do not carry goes to ammonia, and what they carry beyond it
// comes from there (settle_given_organics), so that the lane neither loses nor makes it.
void industrial_inflow(const double* S, int32_t stream, const double* Kp,
                       double in[kIndustrialStates]) {
  const auto r = record_of(S, stream);
  const auto K = one_based(Kp);
  const double f = K(kSolidsPerBiomass);
  const double het = r(VELDA_SR_V_HET), aob = r(VELDA_SR_NV_AUTO), nob = r(VELDA_SR_V_AUTO);
  const double stored = r(VELDA_SR_PHB_IN_VP_REM);
  const double named = (het + aob + nob) / f + stored;
  // The pools with a share `taken` of the named biomass and stores; the substrate takes the
  // rest of the particulate BOD.
  const auto map = [&](double taken, double* pools) {
    for (int p = 1; p <= kIndustrialStates; ++p) {
      const int e = carried(p);
      pools[p - 1] = e > 0 ? r(e) : 0.0;
    }
    pools[XS - 1] =
        std::max(r(VELDA_SR_PART_BOD) - taken * (het + aob + nob) / f - taken * stored, 0.0);
    pools[XH - 1] = taken * het / f;
    pools[XA1 - 1] = taken * aob / f;
    pools[XA2 - 1] = taken * nob / f;
    pools[XSTO - 1] = taken * stored;
    pools[XSS - 1] = r(VELDA_SR_VOL_S) + r(VELDA_SR_NON_VOL_S);
    pools[SVFA - 1] = r(VELDA_SR_VFA);
  };
  const auto write = [&](const double* pools, double* written) {
    std::copy(r.data(), r.data() + kStreamLength, written);
    write_stage(one_based(pools), K, 1.0, 1.0, one_based(written));
  };
  // The biomass is taken only as far as the particulate BOD holds it and, at the model's
  // fixed contents, as far as the feed's organic nitrogen and phosphorus (with its ammonia
  // and phosphate) hold it: what they cannot give would be made.
  settle_carried_biomass(r.data(), carried_share(named, r(VELDA_SR_PART_BOD)), SNH, SPO4, in, map,
                         write);
}

double stage_solids(const double* Yp, int32_t stage) {
  return one_based(Yp)(LaneLayout::component(kIndustrialLaneStride, stage, XSS));
}

IndustrialDose dose_of(const double* P2p) {
  const auto P2 = one_based(P2p);
  return {.stage = whole_number(P2(7)),
          .type = whole_number(P2(8)),
          .dose = P2(9),
          .flow = P2(10),
          .concentration = P2(11)};
}

}  // namespace

LaneLayout industrial_lane_layout(const double* P1) {
  LaneLayout L = LaneLayout::of(P1, true);
  for (int64_t* k : {&L.METH, &L.K, &L.TAU_I, &L.KLAMAX, &L.KLAMIN, &L.SP1, &L.SP2, &L.SP3, &L.QR})
    *k += kIndustrialLaneDosing;
  return L;
}

void KESTRA_IAHYD3(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
                   const double* Y, double* DYp, int32_t m, const double* FROM, const double* TO,
                   const double* QR, double V, const double* FVp, const double* FFp,
                   const double* FR, int32_t wasteMethod, int32_t wasteStage,
                   const double* kinetics, const IndustrialDose& dose) {
  double in1[kIndustrialStates], in2[kIndustrialStates];
  industrial_inflow(S, inlet1, kinetics, in1);
  industrial_inflow(S, inlet2, kinetics, in2);
  lane_transport(
      S, inlet1, inlet2, outlet2, N, Y, DYp, m, FROM, TO, QR, V, FVp, FFp, FR, wasteMethod,
      wasteStage,
      {.stride = kIndustrialLaneStride, .fed = kIndustrialStates, .transported = kIndustrialStates},
      in1, in2);
  // The dose is iron salt into one stage; its flow is too small to enter the balance.
  if (dose.stage < 1 || dose.stage > N) return;
  double added = 0.0;
  if (dose.type == 1) added = record_of(S, inlet1)(kFlow) * one_based(FFp)(dose.stage) * dose.dose;
  else if (dose.type == 2) added = dose.flow * dose.concentration;
  one_based(DYp)(LaneLayout::component(kIndustrialLaneStride, dose.stage, SFe)) +=
      added / (one_based(FVp)(dose.stage) * V);
}

void KESTRA_ASIAWQ3(double t, const double* S, ProcessRecord PR, const double* P1p,
                    const double* P2, const double* Y, double* DY, double* X) {
  const LaneLayout L = industrial_lane_layout(P1p);
  const auto P1 = one_based(P1p);
  const double measured = L.controlStage > 0 ? stage_solids(Y, L.controlStage) : 0.0;
  const double* kinetics = P1.at(L.kinetics);
  KESTRA_IAHYD3(S, PR.inlet(1), PR.inlet(2), PR.outlet(2), L.N, Y, DY, L.m, P1.at(L.FROM),
                P1.at(L.TO), one_based(P2).at(L.QR), L.V, P1.at(L.FV), P1.at(L.FF), P1.at(L.FR),
                L.wasteMethod, L.wasteStage, kinetics, dose_of(P2));
  lane_aeration(t, L, P1p, P2, Y, DY, X, kIndustrialLaneStride, SO, SNO2);
  KESTRA_IAWQ3(L.N, Y + 1, DY + 1, Y[0], X + L.N, X, L.saturation, kinetics, L.V, P1.at(L.FV),
               kIndustrialLaneStride);
  lane_wastage_integral(L, P2, Y, DY, kIndustrialLaneStride, measured);
}

void KESTRA_ASIAWQ3S(double t, double* S, ProcessRecord PR, const double* P1p, const double* P2,
                     const double* Yp, double BVS, double BBM) {
  const LaneLayout L = industrial_lane_layout(P1p);
  const auto K = one_based(one_based(P1p).at(L.kinetics));
  const auto Y = one_based(Yp);
  const double measured = L.wasteMethod > 0 ? stage_solids(Yp, L.controlStage) : 0.0;
  const LaneWaste waste = lane_waste(t, S, PR, L, P2, Yp, kIndustrialLaneStride, measured);
  const double pH = record_of(S, PR.inlet(1))(kPH);
  const auto fill_from = [&](int64_t i) {
    return [&, i](OneBased<double> out) {
      write_stage(one_based(Y.at(LaneLayout::component(kIndustrialLaneStride, i, SO))), K, BVS, BBM,
                  out);
      out(kPH) = pH;
    };
  };
  fill_outlet(S, PR.outlet(1), waste.outflow, Y(1), fill_from(L.N));
  if (waste.fromStage) fill_outlet(S, PR.outlet(2), waste.flow, Y(1), fill_from(L.wasteStage));
  else fill_diverted_waste(S, PR.outlet(2), waste);
}

bool industrial_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!staged_lane_fits(fb, pr, kIndustrialLaneStride, kIndustrialKineticParameters)) return false;
  const LaneLayout L = industrial_lane_layout(parameter_slice(fb, pr));
  if (!checks::operations_fit(fb, pr, L.operation_count() + kIndustrialLaneDosing)) return false;
  // The divisors of the kinetics: the solids per biomass COD, the four yields of the
  // growth processes, and the half-rate constants of the competing acceptors and of the
  // nitrifiers' Haldane terms.
  const auto K = one_based(one_based(parameter_slice(fb, pr)).at(L.kinetics));
  for (int k : {kSolidsPerBiomass, 50, 51, 54, 55, 27, 28, 30, 31, 32, 33, 34, 35, 40, 41, 42, 43})
    if (!(K(k) > 0.0)) return false;
  return true;
}

}  // namespace velda::engine
