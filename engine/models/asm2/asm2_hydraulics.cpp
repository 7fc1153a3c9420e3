/*
 * Turns stream records into ASM2 components and sums what flow brings to and takes from each stage
 * of a lane, as time derivatives. The public IAHYD entries differ in the component set, the state
 * stride and the feeds they hand to one shared routine, which maps every inlet first and then
 * walks the stages in flow order with a running forward flow. An inlet is mapped plainly, or, when
 * the outlets' contents are given, settled so that its nitrogen and phosphorus agree with what
 * those outlets will write. The derivatives are assigned here, so terms that add to them, such as
 * the kinetics, have to run afterwards.
 */
#include "models/asm2/asm2_hydraulics.h"

#include <algorithm>

#include "common/engine_arrays.h"
#include "models/asm/carried_particulates.h"
#include "models/asm/given_organics.h"
#include "models/asm/wastage_control.h"
#include "models/asm/whole_number.h"
#include "models/asm2/asm2_components.h"
#include "models/asm2/asm2_contents.h"

namespace velda::engine {
namespace {

using namespace asm2;

// Streams are numbered from 1, so stream 0 would point before the array: callers test for an
// unconnected stream first. The 64-bit product keeps a large stream number from overflowing.
OneBased<const double> record_of(const double* S, int32_t stream) {
  return OneBased<const double>(S + int64_t{kStreamLength} * (stream - 1));
}

// ASM2 and its variant A feed no X_P,org (neither reports it); every member feeds the
// non-degradable organic nitrogen it carries, S_N,inert and X_N,inert, from the record's
// elements 42 and 43, which its outlets write back, so what a feed brings of them stays.
enum class Feed { A, Full, Short, ShortAlkalinity, ShortMetals };

// In the alkalinity set the 18th component is the alkalinity.
constexpr int kAlkalinityComponent = kShortComponents + 1;
// The metals set carries Ind1 to Ind20 (stream elements 48 to 67) as components 18 to 37.
constexpr int kIndustrialComponents = 20, kFirstIndustrialElement = 48;
constexpr int kMetalsComponents = kShortComponents + kIndustrialComponents;
// Sizes the inlet buffers for the largest set, 17 + 20 = 37, which also covers the 22 values that
// the mapping writes even for a short set.
constexpr int kMostComponents = kMetalsComponents;

void inflow(const double* record, double iNBM, double iPBM, double iTSSBM, Feed feed,
            double in[kMostComponents], metal_phosphate::Measure own,
            const Asm2Contents* contents) {
  if (contents) {
    // X_P,org is withheld inside the settling here, not zeroed after it as in the plain branch, so
    // that the phosphorus it would have held is accounted for.
    asm2_settled_inflow(record, iNBM, iPBM, iTSSBM, *contents, in, own, feed != Feed::A);
  } else {
    asm2_inflow(record, iNBM, iPBM, iTSSBM, in, own);
    if (feed == Feed::A) in[X_Porg - 1] = 0.0;
  }
  // Has to follow the mapping, which fills 22 places whatever the set: the alkalinity takes over
  // place 18, and the metals below take over 18 to 37.
  if (feed == Feed::ShortAlkalinity)
    in[kAlkalinityComponent - 1] = one_based(record)(VELDA_SR_ALKALINITY);
  if (feed == Feed::ShortMetals)
    for (int j = 0; j < kIndustrialComponents; ++j)
      in[kShortComponents + j] = one_based(record)(kFirstIndustrialElement + j);
}

void transport(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
               const double* Yp, double* DYp, int32_t m, const double* FROMp, const double* TOp,
               const double* QRp, double V, const double* FVp, const double* FFp, const double* FRp,
               int32_t wasteMethod, int32_t wasteStage, double iNBM, double iPBM, double iTSSBM,
               double Qd, double Cd, int32_t doseStage, Feed feed, int stride,
               metal_phosphate::Measure own, const Asm2Contents* contents, int32_t feed2 = 0,
               const double* FF2p = nullptr) {
  const int nc = feed == Feed::Short             ? kShortComponents
                 : feed == Feed::ShortAlkalinity ? kAlkalinityComponent
                 : feed == Feed::ShortMetals     ? kMetalsComponents
                                                 : kFullComponents;
  const auto Y = one_based(Yp);
  const auto DY = one_based(DYp);
  const auto FROM = one_based(FROMp), TO = one_based(TOp), QR = one_based(QRp);
  const auto FV = one_based(FVp), FF = one_based(FFp), FR = one_based(FRp);
  const auto r1 = record_of(S, inlet1);
  const auto r2 = record_of(S, inlet2);
  const double Q1 = r1(kFlow), T1 = r1(kTemperature);
  const double Q2 = r2(kFlow), T2 = r2(kTemperature);
  // The waste outlet is read only when waste leaves the stages; a lane without
  // wastage may have none, and a diverting lane sends the return sludge instead.
  const bool drawn = waste_drawn_from_lane(wasteMethod);
  const double Qw = drawn ? record_of(S, outlet2)(kFlow) : 0.0;
  // The first two are filled whole by the mapping as far as the set reads them; the third stays 0
  // without a second feed.
  double in1[kMostComponents], in2[kMostComponents], in3[kMostComponents] = {};
  inflow(r1.data(), iNBM, iPBM, iTSSBM, feed, in1, own, contents);
  inflow(r2.data(), iNBM, iPBM, iTSSBM, feed, in2, own, contents);
  // A second feed (a lane with two feeds), when connected.
  double Q3 = 0.0, T3 = 0.0;
  if (feed2 != 0) {
    const auto r3 = record_of(S, feed2);
    Q3 = r3(kFlow), T3 = r3(kTemperature);
    inflow(r3.data(), iNBM, iPBM, iTSSBM, feed, in3, own, contents);
  }

  // Heat balance of the whole lane as one mixed volume; the dose brings none. With 100 at 20
  // degrees, 50 at 14 and the lane at 18, 2000 + 700 - 150 * 18 = 0, so the temperature holds.
  DY(1) = feed2 != 0 ? (Q1 * T1 + Q2 * T2 + Q3 * T3 - (Q1 + Q2 + Q3) * Y(1)) / V
                     : (Q1 * T1 + Q2 * T2 - (Q1 + Q2) * Y(1)) / V;

  // Place of component c of stage i behind the temperature: with stride 23, component 4 of stage 2
  // is at 1 + 23 + 4 = 28.
  auto at = [stride](int64_t i, int c) { return 1 + int64_t{stride} * (i - 1) + c; };
  // Forward flow: on entering a stage it is what the stage before passes on, and by the end of the
  // pass what this one does.
  double q = 0.0;
  for (int32_t i = 1; i <= N; ++i) {
    const double Qf = FF(i) * Q1, Qr = FR(i) * Q2;
    // FF2p may be null without a second feed, so it is read only behind this test.
    const double Qs = feed2 != 0 ? FF2p[i - 1] * Q3 : 0.0;
    for (int c = 1; c <= nc; ++c) {
      double d = Qr * in2[c - 1] + Qf * in1[c - 1];
      if (feed2 != 0) d += Qs * in3[c - 1];
      // Uses q before this stage's flows join it, at the concentration of the stage before: the
      // very amount that was taken from that stage, so mass is conserved. Stage 1 has no stage
      // before it to read.
      if (i >= 2) d += q * Y(at(i - 1, c));
      DY(at(i, c)) = d;
    }
    q += Qf + Qr;
    if (feed2 != 0) q += Qs;
    if (i == doseStage) {
      // The dose counts as metal hydroxide and as suspended solids.
      DY(at(i, X_MeOH)) += Cd * Qd;
      DY(at(i, X_TSS)) += Cd * Qd;
      // The dose's water carries no other component, but it raises the outflow and so dilutes
      // them.
      q += Qd;
    }
    for (int32_t j = 1; j <= m; ++j) {
      // FROM and TO are tested independently, so a recirculation back into its own stage cancels
      // out. The flow may dip below 0 between recirculations; its sign counts only after all of
      // them and the waste.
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
    if (drawn && i == wasteStage) {
      for (int c = 1; c <= nc; ++c) DY(at(i, c)) -= Qw * Y(at(i, c));
      q -= Qw;
    }
    if (q > 0.0) {
      for (int c = 1; c <= nc; ++c) DY(at(i, c)) -= q * Y(at(i, c));
    } else {
      // Nothing leaves the stage forward, so nothing arrives at the next one: a negative
      // flow carried on would move material against the flow.
      q = 0.0;
    }
    // Up to here the derivatives are mass flows; one division by the stage's own volume makes them
    // concentration rates, so any further transport term belongs above it.
    const double Vi = V * FV(i);
    for (int c = 1; c <= nc; ++c) DY(at(i, c)) /= Vi;
  }
}

}  // namespace

// Organisms are recorded as solids and turned into COD by iTSSBM, while the stored PHB is added as
// COD already. With iTSSBM 0.9, 90 of organisms and 10 of PHB name 110 of COD, to be held against
// the particulate BOD.
double asm2_carried_share(const double* record, double iTSSBM) {
  const auto r = one_based(record);
  const double named = (r(VELDA_SR_V_HET) + r(VELDA_SR_V_AUTO) + r(VELDA_SR_VP_REM)) / iTSSBM +
                       r(VELDA_SR_PHB_IN_VP_REM);
  return carried_share(named, r(VELDA_SR_PART_BOD));
}

void asm2_inflow(const double* record, double iNBM, double iPBM, double iTSSBM, double in[22],
                 metal_phosphate::Measure own) {
  asm2_inflow_at(record, iNBM, iPBM, iTSSBM, asm2_carried_share(record, iTSSBM), in, own);
}

// Unless X_S is cut off at 0, X_S, X_H, X_PAO, X_AUT and X_PHA add up to the particulate BOD at
// any share. With iTSSBM 0.9, 90 of heterotrophs alone and a BOD of 150, a share of 1 gives X_H
// 100 and X_S 50; a share of 0.5 gives 50 and 100.
void asm2_inflow_at(const double* record, double iNBM, double iPBM, double iTSSBM, double held,
                    double in[22], metal_phosphate::Measure own) {
  const auto r = one_based(record);
  const auto c = [in](int k) -> double& { return in[k - 1]; };
  // What is not taken of the biomass and the stored products is substrate.
  const double BM =
      (held * r(VELDA_SR_V_HET) + held * r(VELDA_SR_V_AUTO) + held * r(VELDA_SR_VP_REM)) / iTSSBM;
  c(S_O2) = r(VELDA_SR_SOL_O2);
  c(S_F) = r(VELDA_SR_SOL_BOD);
  c(S_A) = r(VELDA_SR_VFA);
  c(S_NH4) = r(VELDA_SR_SOL_NH3);
  c(S_NO3) = r(VELDA_SR_SOL_NO3);
  c(S_PO4) = r(VELDA_SR_SOL_PO4);
  c(S_I) = r(VELDA_SR_SOL_INERT_COD);
  c(X_I) = r(VELDA_SR_PART_INERT_COD);
  c(X_S) = std::max(0.0, r(VELDA_SR_PART_BOD) - BM - held * r(VELDA_SR_PHB_IN_VP_REM));
  c(X_H) = held * r(VELDA_SR_V_HET) / iTSSBM;
  c(X_PAO) = held * r(VELDA_SR_VP_REM) / iTSSBM;
  // Polyphosphate is taken whole, whatever the share.
  c(X_PP) = r(VELDA_SR_POLYP_IN_VP_REM);
  c(X_PHA) = held * r(VELDA_SR_PHB_IN_VP_REM);
  c(X_AUT) = held * r(VELDA_SR_V_AUTO) / iTSSBM;
  c(X_TSS) = r(VELDA_SR_VOL_S) + r(VELDA_SR_NON_VOL_S);
  c(X_MeOH) = r(VELDA_SR_MEOH);
  c(X_MeP) = r(VELDA_SR_MEP);
  // Needs the four components already filled, since it works on them and not on the record.
  metal_phosphate::reweigh(c(X_MeOH), c(X_MeP), c(S_PO4), c(X_TSS), metal_phosphate::kRecordMeasure,
                           own);
  // The record's particulate phosphorus includes the biomass's, which comes off here: 3 less 0.02
  // * 100 leaves 1. A smaller share leaves more; the nitrogen below goes the same way.
  c(X_Porg) = std::max(0.0, r(VELDA_SR_XPO4) - iPBM * BM);
  c(S_Norg) = r(VELDA_SR_SOL_ORG_N);
  c(S_Ninert) = r(VELDA_SR_SNDON);
  c(X_Norg) = std::max(0.0, r(VELDA_SR_PART_ORG_N) - iNBM * BM);
  c(X_Ninert) = r(VELDA_SR_XNDON);
}

void asm2_settled_inflow(const double* record, double iNBM, double iPBM, double iTSSBM,
                         const Asm2Contents& contents, double in[22], metal_phosphate::Measure own,
                         bool feedsOrganicP) {
  // Mapping as a function of the share, so that the settling can try a smaller one; each call
  // refills all 22 components.
  const auto map = [&](double held, double* c) {
    asm2_inflow_at(record, iNBM, iPBM, iTSSBM, held, c, own);
    if (!feedsOrganicP) c[X_Porg - 1] = 0.0;
  };
  settle_carried_biomass(record, asm2_carried_share(record, iTSSBM), S_NH4, S_PO4, in, map,
                         [&](const double* c, double* written) {
                           // Cleared of the uncarried elements, as a lane's outlets write; the
                           // inerts' contents then go in from the feed, so they give no difference
                           // to settle.
                           asm2_written(record, contents, c, true, written);
                           keep_carried_inerts(contents.inerts(), record, written);
                         });
}

void asm2_written(const double* record, const Asm2Contents& contents, const double* in,
                  bool uncarried, double* written) {
  // The copy comes first, as the later steps overwrite parts of it. `written` needs room for a
  // full record and must not be `record` itself, which callers still compare against.
  std::copy(record, record + kStreamLength, written);
  if (uncarried) asm2_clear_uncarried(written);
  contents.write(in, written);
}

// Leaves the biomass share as `in` has it and corrects just ammonia and phosphate.
void asm2_settle(const double* record, const Asm2Contents& contents, double in[22],
                 bool uncarried) {
  double written[kStreamLength];
  asm2_written(record, contents, in, uncarried, written);
  keep_carried_inerts(contents.inerts(), record, written);
  settle_given_organics(record, written, in[S_NH4 - 1], in[S_PO4 - 1]);
}

#define VELDA_IAHYD2_ARGS                                                                       \
  const double *S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N, const double *Y, \
      double *DY, int32_t m, const double *FROM, const double *TO, const double *QR, double V,  \
      const double *FV, const double *FF, const double *FR, int32_t wasteMethod,                \
      int32_t wasteStage, double iNBM, double iPBM, double iTSSBM, double Qd, double Cd,        \
      int32_t doseStage, double
// Kept apart from the main list so that entries with a stride can put it between the two, ahead of
// the parameters that have defaults in the header. The types and their order must match those
// declarations.
#define VELDA_IAHYD2_OWN metal_phosphate::Measure own, const Asm2Contents *contents
#define VELDA_IAHYD2_PASS                                                                        \
  S, inlet1, inlet2, outlet2, N, Y, DY, m, FROM, TO, QR, V, FV, FF, FR, wasteMethod, wasteStage, \
      iNBM, iPBM, iTSSBM, Qd, Cd, doseStage

void IAHYD2(VELDA_IAHYD2_ARGS, VELDA_IAHYD2_OWN) {
  transport(VELDA_IAHYD2_PASS, Feed::A, kFullStride, own, contents);
}
void IAHYD2A(VELDA_IAHYD2_ARGS, VELDA_IAHYD2_OWN) {
  transport(VELDA_IAHYD2_PASS, Feed::A, kFullStride, own, contents);
}
void IAHYD2B(VELDA_IAHYD2_ARGS, VELDA_IAHYD2_OWN) {
  transport(VELDA_IAHYD2_PASS, Feed::Full, kFullStride, own, contents);
}
void IAHYD2C(VELDA_IAHYD2_ARGS, int32_t stride, VELDA_IAHYD2_OWN) {
  transport(VELDA_IAHYD2_PASS, Feed::Short, stride, own, contents);
}
void IAHYD22(const double* S, int32_t inlet1, int32_t inlet2, int32_t inlet3, int32_t outlet2,
             int32_t N, const double* Y, double* DY, int32_t m, const double* FROM,
             const double* TO, const double* QR, double V, const double* FV, const double* FF1,
             const double* FF2, const double* FR, int32_t wasteMethod, int32_t wasteStage,
             double iNBM, double iPBM, double iTSSBM, double Qd, double Cd, int32_t doseStage,
             int32_t stride, metal_phosphate::Measure own, const Asm2Contents* contents) {
  // The return sludge, inlet3 here, takes the place of the shared routine's second inlet, and feed
  // 2 goes last with its own split; swapping them would spread each by the other's fractions.
  transport(S, inlet1, inlet3, outlet2, N, Y, DY, m, FROM, TO, QR, V, FV, FF1, FR, wasteMethod,
            wasteStage, iNBM, iPBM, iTSSBM, Qd, Cd, doseStage, Feed::Short, stride, own, contents,
            inlet2, FF2);
}
void IAHYD2D_ALK(VELDA_IAHYD2_ARGS, int32_t stride, VELDA_IAHYD2_OWN) {
  transport(VELDA_IAHYD2_PASS, Feed::ShortAlkalinity, stride, own, contents);
}
// The stride must be at least 37, or the components of neighbouring stages would overlap in the
// state.
void MET_IAHYD2C(VELDA_IAHYD2_ARGS, int32_t stride, VELDA_IAHYD2_OWN) {
  transport(VELDA_IAHYD2_PASS, Feed::ShortMetals, stride, own, contents);
}

#undef VELDA_IAHYD2_ARGS
#undef VELDA_IAHYD2_PASS
#undef VELDA_IAHYD2_OWN

}  // namespace velda::engine
