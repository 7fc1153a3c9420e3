/*
 * Builds the time derivatives of a lane's or ditch's states by calling, in a fixed order on the
 * same Y and DY, the control, hydraulics and growth routines of its generation. A model code is
 * turned into a kind by a table lookup; the members made by the macros pass that kind to one
 * shared frame, which derives the layout of P1, P2 and Y from it. Phosphate precipitation and the
 * oxygen clamp come last because both start from rates that the earlier steps have left in DY. The
 * controller limits are also described as state bands, read from the same layout and operations as
 * the rates.
 */
#include "models/own_lanes/own_lanes.h"

#include "models/asm/aeration_control.h"
#include "models/asm/wastage_control.h"
#include "models/asm_variants/generation5_hydraulics.h"
#include "models/own_lanes/growth4.h"
#include "models/own_lanes/held_oxygen.h"
#include "models/own_lanes/own_hydraulics.h"
#include "models/settlers/own_kinetics.h"
#include "models/settlers/own_wastage.h"
#include "models/settlers/phosphate_precipitation.h"

namespace velda::engine {
namespace {

using namespace own;

// The recirculation of a ditch: one recycle from its last stage (P1(1), the stage count)
// back to stage 1, at the ditch's recirculation flow.
constexpr double kFirstStage = 1.0;

// Views into the caller's parameter arrays; nothing is owned or copied. FROM and TO hold stage
// numbers stored as doubles, and `count` tells how many entries of each array may be read.
struct Recycles {
  int32_t count;
  const double *FROM, *TO, *RFLOW;
};

// A lane takes its recycle flows from the operations P2, a ditch its single flow from the
// parameters P1.
Recycles recycles_of(const OwnLaneKind& k, const OwnLaneLayout& L, OneBased<const double> P1,
                     OneBased<const double> P2) {
  // Each pointer here addresses a single value, so the count must stay 1. With P1(1) = 6 the
  // recycle runs from stage 6 to stage 1. kFirstStage has static storage, so its address remains
  // valid after the return.
  if (k.ditch) return {1, P1.at(1), &kFirstStage, P1.at(L.recirculation)};
  return {L.R, P1.at(L.FROM), P1.at(L.TO), P2.at(L.RFLOW)};
}

// Inlets of the lane: feeds, then the return sludge.
struct Inlets {
  // Stream numbers count from 1. feed2 is 0 for a lane with one feed, and only the two-feed calls
  // read it.
  int32_t feed1, feed2, ras;
};
Inlets inlets_of(const OwnLaneKind& k, ProcessRecord PR) {
  if (k.twoFeed) return {PR.inlet(1), PR.inlet(2), PR.inlet(3)};
  return {PR.inlet(1), 0, PR.inlet(2)};
}

// Picks the transport routine by number of feeds first, then by generation. Each two-feed case
// returns, so control never runs on into the single-feed switch.
void hydraulics(const OwnLaneKind& k, const OwnLaneLayout& L, double* S, ProcessRecord PR,
                OneBased<const double> P1, OneBased<const double> P2, const double* Y, double* DY,
                double BODB) {
  const Recycles r = recycles_of(k, L, P1, P2);
  const Inlets in = inlets_of(k, PR);
  const int32_t waste = PR.outlet(2);
  const double *FV = P1.at(L.FV), *FF = P1.at(L.FF), *FR = P1.at(L.FR);
  if (k.twoFeed) {
    const double* FF2 = P1.at(L.FF2);
    switch (k.generation) {
    case 1:
      ASHYD21(S, in.feed1, in.feed2, in.ras, waste, L.NS, L.N, Y, DY, r.count, r.FROM, r.TO,
              r.RFLOW, L.V, FV, FF, FF2, FR, L.wasteStage, BODB, L.wasteMethod);
      return;
    case 2:
      ASHYD22(S, in.feed1, in.feed2, in.ras, waste, L.N, Y, DY, r.count, r.FROM, r.TO, r.RFLOW, L.V,
              FV, FF, FF2, FR, L.wasteStage, BODB, L.wasteMethod);
      return;
    case 3:
      ASHYD23(S, in.feed1, in.feed2, in.ras, waste, L.N, Y, DY, r.count, r.FROM, r.TO, r.RFLOW, L.V,
              FV, FF, FF2, FR, L.wasteStage, BODB, L.wasteMethod);
      return;
    default:
      // The kind table has no two-feed lane of generation 4, so only generation 5 arrives here. A
      // new two-feed generation would need its own case, or it would silently run on this routine.
      ASHYD25(S, in.feed1, in.feed2, in.ras, waste, L.NS, L.N, Y, DY, r.count, r.FROM, r.TO,
              r.RFLOW, L.V, FV, FF, FF2, FR, L.wasteStage, BODB, L.wasteMethod);
      return;
    }
  }
  switch (k.generation) {
  case 1:
    ASHYD1(S, in.feed1, in.ras, waste, L.NS, L.N, Y, DY, r.count, r.FROM, r.TO, r.RFLOW, L.V, FV,
           FF, FR, L.wasteStage, BODB, L.wasteMethod);
    return;
  case 2:
    ASHYD2(S, in.feed1, in.ras, waste, L.N, Y, DY, r.count, r.FROM, r.TO, r.RFLOW, L.V, FV, FF, FR,
           L.wasteStage, BODB, L.wasteMethod);
    return;
  case 3:
    // The pointer passed for the precipitation values is the fourth dose value, the same address
    // that the precipitation step passes as D.at(4). The last argument pairs the dose stage with
    // its water flow.
    if (k.variantB)
      ASHYD3B(S, in.feed1, in.ras, waste, L.N, Y, DY, r.count, r.FROM, r.TO, r.RFLOW, L.V, FV, FF,
              FR, L.wasteStage, BODB, L.wasteMethod, P2.at(L.dose) + 3,
              {L.dose_stage(P2.at(1)), L.dose_water(P2.at(1))});
    else
      ASHYD3(S, in.feed1, in.ras, waste, L.N, Y, DY, r.count, r.FROM, r.TO, r.RFLOW, L.V, FV, FF,
             FR, L.wasteStage, BODB, L.wasteMethod);
    return;
  case 4:
    // The argument order differs from the other generations: the waste stage stands before Y, and
    // FF and FR before the volume and FV. These three arrays have the same type, so a mix-up would
    // still compile.
    ASHYD4(S, in.feed1, in.ras, waste, L.wasteStage, Y, DY, L.N, r.count, r.FROM, r.TO, r.RFLOW, FF,
           FR, L.V, FV, BODB, L.wasteMethod, P1.at(L.PAR));
    return;
  default:
    ASHYD5(S, in.feed1, in.ras, waste, L.NS, L.N, Y, DY, r.count, r.FROM, r.TO, r.RFLOW, L.V, FV,
           FF, FR, L.wasteStage, BODB, L.wasteMethod);
    return;
  }
}

// Chemical phosphate precipitation in every stage of lane 561, the dose's metal into one
// stage (its water the hydraulics take in there).
void precipitation(const OwnLaneLayout& L, const double* S, ProcessRecord PR,
                   OneBased<const double> P1, OneBased<const double> P2, OneBased<const double> Y,
                   OneBased<double> DY) {
  const auto flow = [S](int32_t stream) { return S[int64_t{kStreamLength} * (stream - 1)]; };
  // Feed plus return sludge, without the internal recycles. Inlet 2 is the return sludge only in a
  // lane with one feed, which holds for 561, the one kind with variant B.
  const double QT = flow(PR.inlet(1)) + flow(PR.inlet(2));
  const auto D = one_based(P2.at(L.dose));
  constexpr int kStates[4] = {MLSS, PO4, X12, X13};  // solids, phosphate, hydroxide, phosphate salt
  // A dose per volume of the water passing (a dose flow not above 0) goes into the dose
  // stage alone as well: the water passes every stage, and dosing each would multiply the
  // dose by their number.
  const int32_t doseStage = L.dose_stage(P2.at(1));
  for (int32_t i = 1; i <= L.N; ++i) {
    const bool dosed = i == doseStage;
    const double C = dosed ? D(2) : 0.0;
    // Slots 1 to 4 take the stage's solids, phosphate and two precipitates, slot 5 stays 0, and
    // slot 6 is the lane temperature, which generation 3 keeps in Y(1).
    double yp[6] = {0.0, 0.0, 0.0, 0.0, 0.0, Y(1)};
    double dyp[6] = {};
    for (int j = 0; j < 4; ++j) {
      yp[j] = Y(L.value(i, kStates[j]));
      dyp[j] = DY(L.value(i, kStates[j]));
    }
    // The stage volume is the lane volume times the stage's fraction: 1000 with a fraction of 0.25
    // gives 250. The call runs for undosed stages too, with zeros for the dose, so precipitates
    // carried there by the flow still take part.
    ASM2PREM(QT, C, dosed ? D(3) : 0.0, L.V * P1(L.FV + i - 1), D.at(4), yp, dyp);
    // Only the four chemical rates go back. They were loaded from DY before the call, so the step
    // works on what hydraulics and growth had already put there.
    for (int j = 0; j < 4; ++j) DY(L.value(i, kStates[j])) = dyp[j];
  }
}

}  // namespace

// Y and DY are read from index 1 and must follow the layout derived from P1. Only generation 3
// uses t, and it takes its temperature from Y(1) instead of T; the members therefore pass 0.0 for
// whichever of these their generation does not read.
void own_lane_rates(const OwnLaneKind& k, double t, double* S, ProcessRecord PR, const double* P1p,
                    const double* P2p, const double* Yp, double* DYp, double* X, double T,
                    double BODVS, double BODB) {
  const OwnLaneLayout L = OwnLaneLayout::of(k, P1p);
  const auto P1 = one_based(P1p);
  const auto P2 = one_based(P2p);
  const auto Y = one_based(Yp);
  const auto DY = one_based(DYp);
  const int64_t W = L.wastage_integral();
  const int g = k.generation;

  // Aeration control, then the wastage controller's integral.
  if (g == 3) {
    // Yp + 1 and DYp + 1 skip the temperature in Y(1), as the growth call of this generation does
    // too, while the hydraulics get the whole arrays. Block 1 holds the oxygen setpoints, block 2
    // the upper limits and block 3 the lower ones, the same reading as in own_lane_bands.
    DOCONT(t, X, P2.at(L.block[2]), P2.at(L.block[3]), P2.at(L.block[4]), P2.at(L.block[5]),
           P2.at(L.block[1]), P2.at(L.block[7]), P2.at(L.block[6]), Yp + 1, DYp + 1,
           P2.at(L.block[1]), P2.at(L.block[7]), P1.at(L.K), P1.at(L.TAU), P1.at(L.TANK),
           P1.at(L.METH), L.N, L.NS, O2, NO3, L.NS);
  } else if (g != 4) {
    DOCONTROL(L.N, Yp, DYp, X, P2.at(L.KLAMAX), P2.at(L.KLAMIN), P2.at(L.SP), P1.at(L.TANK), L.NS);
  }
  if (g == 4) {
    // Modes 0 and 1 measure nothing, and their control stage may be unset.
    const double measured = L.wasteMethod > 1 ? Y(L.value(L.controlStage, kFourthMLSS)) : 0.0;
    WASTE2(P2(1), L.wasteMethod, Y(W), DY(W), P2(3), P2(2), measured, P1(L.gain),
           P1(L.integralTime));
  } else if (L.wasteMethod < 1) {
    // No wastage routine is called on this path, so the integral's rate is set here; otherwise
    // DY(W) would keep whatever the caller's array held.
    DY(W) = 0.0;
  } else {
    const double measured = L.wasteMethod > 1 ? Y(L.value(L.controlStage, MLSS)) : 0.0;
    if (g == 3)
      WASTE2(P2(1), L.wasteMethod, Y(W), DY(W), P2(3), P2(2), measured, P1(L.gain),
             P1(L.integralTime));
    else WASTE1(P2(1), L.wasteMethod, DY(W), Y(W), P2(3), P2(2), measured);
  }

  hydraulics(k, L, S, PR, P1, P2, Yp, DYp, BODB);

  const double* FV = P1.at(L.FV);
  switch (g) {
  case 1: GROWTH1(Yp, DYp, X, T, whole_number(P1(6)), P1(7), k.growthSwitch, L.V, FV, L.N); break;
  case 2:
    // Generation 2 reads two parameters from P1(L.after) on, generation 5 only the first of them.
    GROWTH2(Yp, DYp, X, BODVS, T, whole_number(P1(6)), P1(7), k.growthSwitch, P1(L.after),
            P1(L.after + 1), L.V, FV, L.N);
    break;
  case 3:
    // The viability of the growth follows the last stage's BOD and ammonia.
    GROWTH3(Yp + 1, DYp + 1, X, BODVS, Y(1), P1(7), k.growthSwitch, L.V, FV, L.N, P1.at(L.PAR),
            L.NS, Y(L.value(L.N, BOD)), Y(L.value(L.N, NH3)));
    break;
  case 4: GROWTH4(P1.at(L.PAR), Yp, DYp, X, T, BODVS, BODB, L.N, L.V, FV); break;
  default:
    GROWTH5(Yp, DYp, X, T, whole_number(P1(6)), P1(7), k.growthSwitch, L.V, FV, L.N, P1(L.after));
    break;
  }

  // Has to follow hydraulics and growth, since it loads their rates from DY.
  if (k.variantB) precipitation(L, S, PR, P1, P2, Y, DY);

  // The clamp replaces the complete oxygen rate, so a term added after it would escape the hold. A
  // stage counts as unaerated when its upper limit is not above 0: with limits 0, 0, 240, 240 only
  // stages 1 and 2 are treated.
  if (k.oxygenClamp) {
    const int64_t klamax = g == 3 ? L.block[2] : L.KLAMAX;
    for (int32_t i = 1; i <= L.N; ++i) {
      if (P2(klamax + i - 1) <= 0.0)
        DY(L.value(i, O2)) = held_oxygen_rate(DY(L.value(i, O2)), Y(L.value(i, O2)));
    }
  }
}

void own_lane_bands(const OwnLaneKind& k, const double* P1p, const double* P2p, int32_t firstState,
                    std::vector<StateBand>& bands) {
  const OwnLaneLayout L = OwnLaneLayout::of(k, P1p);
  const auto P1 = one_based(P1p);
  const auto P2 = one_based(P2p);
  // Stage c's value v in the StateVector, or 0 where c names no stage.
  const auto at = [&](int32_t c, int v) -> int32_t {
    // Keeps an unset or out-of-range control stage from indexing another part of the state. Below,
    // Y(1) is state firstState, hence the -1: with firstState 101, a value at Y(15) is state 115.
    if (c < 1 || c > L.N) return 0;
    return firstState + static_cast<int32_t>(L.value(c, v)) - 1;
  };
  for (int32_t i = 1; i <= L.N; ++i) {
    if (k.generation == 3) {
      // The stages under the proportional-integral law (method 4) read the control
      // stage's integral and oxygen.
      if (whole_number(P1(L.METH + i - 1)) != 4) continue;
      const int32_t c = whole_number(P1(L.TANK + i - 1));
      pi_limit_bands(at(c, L.NS), at(c, O2), P1(L.K + i - 1), P1(L.TAU + i - 1),
                     P2(L.block[1] + i - 1), P2(L.block[3] + i - 1), P2(L.block[2] + i - 1), bands);
    } else if (k.generation != 4) {
      // DOCONTROL: gain 1.3, integral time 0.5 h; the stage's own integral, the control
      // stage's oxygen.
      const double sp = P2(L.SP + i - 1), hi = P2(L.KLAMAX + i - 1);
      // A stage without a positive setpoint and upper limit gets no band. Written as negated
      // comparisons, the tests skip NaN as well.
      if (!(sp > 0.0) || !(hi > 0.0)) continue;
      pi_limit_bands(at(i, L.NS), at(whole_number(P1(L.TANK + i - 1)), O2), kOwnControllerGain,
                     kOwnControllerIntegralTime, sp, P2(L.KLAMIN + i - 1), hi, bands);
    }
  }
}

// The result points into a static table, so it stays valid for the whole run and must not be
// freed. The rate members dereference it unchecked, so each code named in a macro line below needs
// a row here.
const OwnLaneKind* own_lane_kind(int32_t code) {
  // generation, ditch, two feeds, variant B, growth switch, oxygen clamp
  static const struct {
    int32_t code;
    // Rows are filled by position, so reordering the fields of OwnLaneKind would change their
    // meaning. Code 4507, for example, reads as generation 2, no ditch, two feeds, no variant B,
    // growth switch 1, no clamp.
    OwnLaneKind kind;
  } kKinds[] = {
      {501, {1, false, false, false, 0, true}},  {506, {1, false, false, false, 1, false}},
      {601, {1, true, false, false, 1, false}},  {502, {2, false, false, false, 0, true}},
      {507, {2, false, false, false, 1, false}}, {602, {2, true, false, false, 1, false}},
      {503, {3, false, false, false, 0, true}},  {509, {3, false, false, false, 1, false}},
      {560, {3, false, false, false, 2, false}}, {561, {3, false, false, true, 1, false}},
      {603, {3, true, false, false, 1, false}},  {504, {4, false, false, false, 0, false}},
      {604, {4, true, false, false, 0, false}},  {505, {5, false, false, false, 0, true}},
      {508, {5, false, false, false, 1, false}}, {605, {5, true, false, false, 1, false}},
      {4501, {1, false, true, false, 0, true}},  {4506, {1, false, true, false, 1, false}},
      {4502, {2, false, true, false, 0, true}},  {4507, {2, false, true, false, 1, false}},
      {4503, {3, false, true, false, 0, true}},  {4509, {3, false, true, false, 1, false}},
      {4505, {5, false, true, false, 0, true}},  {4508, {5, false, true, false, 1, false}},
  };
  for (const auto& e : kKinds)
    if (e.code == code) return &e.kind;
  return nullptr;
}

// The members: each runs the frame on its kind.
#define VELDA_OWN_RATES_A(NAME, CODE)                                                         \
  void NAME(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y, \
            double* DY, double* X, double T, double BODB) {                                   \
    own_lane_rates(*own_lane_kind(CODE), 0.0, S, PR, P1, P2, Y, DY, X, T, 0.0, BODB);         \
  }
// T comes last in this signature but first of the three in the frame. All are doubles, so a wrong
// order would compile unnoticed.
#define VELDA_OWN_RATES_B(NAME, CODE)                                                         \
  void NAME(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y, \
            double* DY, double* X, double BODVS, double BODB, double T) {                     \
    own_lane_rates(*own_lane_kind(CODE), 0.0, S, PR, P1, P2, Y, DY, X, T, BODVS, BODB);       \
  }
// The only shape that passes on a real time, which the aeration control of generation 3 needs.
#define VELDA_OWN_RATES_C(NAME, CODE)                                                   \
  void NAME(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,  \
            const double* Y, double* DY, double* X, double BODVS, double BODB) {        \
    own_lane_rates(*own_lane_kind(CODE), t, S, PR, P1, P2, Y, DY, X, 0.0, BODVS, BODB); \
  }
#define VELDA_OWN_RATES_D(NAME, CODE)                                                         \
  void NAME(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y, \
            double* DY, double* X, double T, double BODVS, double BODB) {                     \
    own_lane_rates(*own_lane_kind(CODE), 0.0, S, PR, P1, P2, Y, DY, X, T, BODVS, BODB);       \
  }

// The shape has to fit the kind's generation: A for 1 and 5, B for 2, C for 3, D for 4. A
// generation 2 code under shape A, for instance, would run its growth with BODVS = 0.
VELDA_OWN_RATES_A(ASAL1, 501)
VELDA_OWN_RATES_A(ASAL1A, 506)
VELDA_OWN_RATES_A(OXID1, 601)
VELDA_OWN_RATES_A(ASAL5, 505)
VELDA_OWN_RATES_A(OXID5, 605)
VELDA_OWN_RATES_B(ASAL2, 502)
VELDA_OWN_RATES_B(ASAL2A, 507)
VELDA_OWN_RATES_B(OXID2, 602)
VELDA_OWN_RATES_C(ASAL3, 503)
VELDA_OWN_RATES_C(ASAL3A, 509)
VELDA_OWN_RATES_C(ASAL3H2S, 560)
VELDA_OWN_RATES_C(ASAL3B, 561)
VELDA_OWN_RATES_C(OXID3, 603)
VELDA_OWN_RATES_D(ASAL4, 504)
VELDA_OWN_RATES_D(OXID4, 604)
VELDA_OWN_RATES_A(ASAL21, 4501)
VELDA_OWN_RATES_A(ASAL21A, 4506)
VELDA_OWN_RATES_A(ASAL25, 4505)
VELDA_OWN_RATES_A(ASAL25A, 4508)
VELDA_OWN_RATES_B(ASAL22, 4502)
VELDA_OWN_RATES_B(ASAL22A, 4507)
VELDA_OWN_RATES_C(ASAL23, 4503)
VELDA_OWN_RATES_C(ASAL23A, 4509)

}  // namespace velda::engine
