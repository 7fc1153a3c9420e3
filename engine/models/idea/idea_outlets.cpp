#include "models/idea/idea_outlets.h"

#include <algorithm>

#include "common/smooth_switch.h"
#include "models/asm/lane_hydraulics.h"
#include "models/asm/outlet_solids.h"
#include "models/batch/sbr_outlets.h"
#include "models/idea/idea_layout.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine::idea {
namespace {

using Block = OneBased<const double>;
using Out = OneBased<double>;
using Par = OneBased<const double>;

enum : int {
  kSolBOD = 5,
  kSolInertCOD,
  kPartBOD,
  kPartInertCOD,
  kVolS,
  kNonVolS,
  kSolNH3,
  kSolNO3,
  kSolOrgN,
  kPartOrgN,
  kSolPO4,
  kSolO2,
  kPHBInVPRem,
  kVAuto = 21,
  kNVAuto,
  kVHet,
  kNVHet,
  kMeOH = 27,
  kMeP,
  kAlkalinity,
  kSndon = 42,
  kXndon,
  kXpo4,
  kXndpo4,
  kSorgpo4,
  kSorgndpo4
};

// The ASM2 family draws its blocks as the sequencing batch reactor on the same kinetics
// draws its layers: the same maps, over a parameter slice whose kinetic block starts ten
// places later.
constexpr int kSbrKineticShift = 10;
// The share of the volume at the top water level below it over which the overflow before
// a decant comes in.
constexpr double kSpillShare = 0.01;

template <int32_t code>
void asm2_outlets(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
                  const double* Y, double* X, double Bb, const CycleMemory* cycle) {
  constexpr int32_t sbrCode = code - 2053 + 1703;
  outlets(*model_of(code), t, S, pr, P1, P2, Y, X, cycle, [&](Block c, Out o, Par P) {
    batch_outlet_values(sbrCode, c.data(), o.data(), P.data() + kSbrKineticShift, 0.0, Bb);
  });
}

template <class Map>
void outlets(const Model& model, double t, double* S, ProcessRecord pr, const double* P1p,
             const double* P2p, const double* Yp, double* Xp, const CycleMemory* committed,
             Map map) {
  const auto P1 = one_based(P1p);
  const auto P2 = one_based(P2p);
  const auto Y = one_based(Yp);
  const auto X = one_based(Xp);
  const CycleMemory cycle = committed ? *committed : cycle_from_outputs(Xp);
  const Sizes z{whole_number(P1(kStages)), whole_number(P1(kMixedStages)),
                whole_number(P1(kLayers))};
  const int w = whole_number(P1(kWaste)), m = whole_number(P1(kMlss)),
            l = whole_number(P1(kMlssLayer));
  const double V = Y(1);
  const double L = P1(kLength), W = P1(kWidth), slope = P1(kSlope), shape = P1(kShape),
               TWL = P1(kTWL), BWL = P1(kBWL);
  const PhaseInForce p = phase_at(t, P2p, cycle);

  const auto record = [&](int32_t s) { return Out(S + int64_t{kStreamLength} * (s - 1)); };
  const Out decant = record(pr.outlet(1)), waste = record(pr.outlet(2)),
            mlss = record(pr.outlet(3));
  const double Qin = S[int64_t{kStreamLength} * (pr.inlet(1) - 1)];

  const double Qw = p.wasteStart <= p.tauCycle && p.tauCycle < p.wasteStop ? P2(kWasteFlow) : 0.0;
  double Qd = 0.0;
  if (t - cycle.stormStart < p.decantStart) {
    // Before its decant a full tank passes what comes in over its top water level, in the
    // share of the spill's law over the last hundredth of that volume: a spill that came
    // on fully at the level gave a volume rate that jumped from Qin to 0 there.
    Qd = std::max(0.0, Qin) * spill_share(V, P1(kVolumeTWL), kSpillShare);
  } else {
    Qd = QATV(BWL, TWL, shape, slope, L, W, p.decant, p.decantWait, V, P1(kWeirLength),
              p.sinceDecant);
  }
  ZERO1(decant.data());
  ZERO1(waste.data());
  ZERO1(mlss.data());
  if (Qw > 0.0) waste(kFlow) = Qw;
  // A unit without a draw-off stage draws nothing, as its exchange routines count it.
  if (m > 0 && V > 0.0) mlss(kFlow) = P2(kMlssFlow);
  const double H = IDEADEPTH(L, W, shape, slope, V);
  const int s = surface_layer(z.NV, std::max(H, 0.0), TWL);
  // The draw's intake stands at its layer's height whether or not its stage is layered:
  // with the surface below it, nothing is drawn. It comes in over a hundredth of the top
  // water level above the layer's floor (smooth_on), as the level rises past it: a draw
  // that stopped at once as the surface left its layer gave a jump in the volume's rate.
  if (l < 1) mlss(kFlow) = 0.0;
  else mlss(kFlow) *= smooth_on(H, TWL * (z.NV - l) / std::max(z.NV, 1), kSpillShare * TWL);
  if (p.code == 9) {
    if (Qd > 0.0 && V >= P1(kVolumeBWL)) decant(kFlow) = Qd;
  } else if (Qd > 0.0) {
    decant(kFlow) = Qd;
  }
  const int wasteBlock = w > z.NM ? z.block(w, z.NV) : w;
  const int mlssBlock = m > z.NM ? z.block(m, l) : m;
  const int decantBlock = z.NM == z.NZ ? z.NZ : z.block(z.NZ, std::min(s, z.NV));
  const auto fill = [&](Out o, int b) {
    if (!(o(kFlow) > 0.0)) {
      ZERO1(o.data());
      return;
    }
    o(kTemperature) = Y(2);
    o(kPH) = 7.0;
    map(Block(Yp + 2 + int64_t{model.stride} * (b - 1)), o, P1);
  };
  fill(decant, decantBlock);
  fill(waste, wasteBlock);
  fill(mlss, mlssBlock);

  X(kNextEvent) = cycle.nextEvent;
  X(kDayStart) = cycle.dayStart;
  X(kPhase) = p.code;
  X(kStormFlag) = cycle.stormFlag;
  X(kGrowth) = p.growth;
  X(kUpflowRatio) = p.upflow;
  X(kStormStart) = cycle.stormStart;
}

}  // namespace

void IDEAIA2S(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* X, double Bb, const CycleMemory* cycle) {
  asm2_outlets<2053>(t, S, pr, P1, P2, Y, X, Bb, cycle);
}
void IDEAIA2AS(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* X, double Bb, const CycleMemory* cycle) {
  asm2_outlets<2054>(t, S, pr, P1, P2, Y, X, Bb, cycle);
}
void IDEAIA2BS(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* X, double Bb, const CycleMemory* cycle) {
  asm2_outlets<2055>(t, S, pr, P1, P2, Y, X, Bb, cycle);
}
void IDEAIA2CS(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* X, double Bb, const CycleMemory* cycle) {
  asm2_outlets<2056>(t, S, pr, P1, P2, Y, X, Bb, cycle);
}
void IDEAIA2DS(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* X, double Bb, const CycleMemory* cycle) {
  asm2_outlets<2057>(t, S, pr, P1, P2, Y, X, Bb, cycle);
}

CycleMemory cycle_from_outputs(const double* Xp) {
  const auto X = one_based(Xp);
  return {X(kNextEvent), X(kDayStart), X(kStormFlag), X(kStormStart), X(kSolidsReference)};
}

void IDEAZEM3S(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* X, double Bv, double Bb, const CycleMemory* cycle) {
  outlets(*model_of(2051), t, S, pr, P1, P2, Y, X, cycle, [&](Block c, Out o, Par P) {
    o(kSolBOD) = c(1);
    o(kPartBOD) = c(11) + Bb * (c(6) + c(7) + c(8) + c(9));
    const OutletSolids solids = outlet_solids(c(6) + c(7) + c(8) + c(9) + c(11) / Bv, c(10));
    o(kVolS) = solids.volatileSolids;
    o(kNonVolS) = solids.nonVolatile;
    o(kSolNH3) = c(2);
    o(kSolNO3) = c(3);
    o(kPartOrgN) = P(52) * o(kVolS);
    o(kSolPO4) = c(5);
    o(kSolO2) = c(4);
    o(kVAuto) = c(6);
    o(kNVAuto) = c(7);
    o(kVHet) = c(8);
    o(kNVHet) = c(9);
  });
}

void IDEAIA1S(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* X, double Bv, double Bb, const CycleMemory* cycle) {
  outlets(*model_of(2052), t, S, pr, P1, P2, Y, X, cycle, [&](Block c, Out o, Par P) {
    o(kSolBOD) = c(2);
    o(kSolInertCOD) = c(1);
    o(kPartBOD) = c(4) + c(5) + c(6);
    o(kPartInertCOD) = c(3);
    o(kVolS) = (c(5) + c(6)) / Bb + (c(3) + c(4)) / Bv;
    o(kNonVolS) = c(13);
    o(kSolNH3) = c(9);
    o(kSolNO3) = c(8);
    o(kSolOrgN) = c(10);
    o(kPartOrgN) = c(11) + P(46) * (c(5) + c(6));
    // The inert particulates with the decay products carry iXP of their COD.
    o(kXndon) = P(47) * c(3);
    o(kSolPO4) = c(12);
    o(kSolO2) = c(7);
    o(kVAuto) = c(6) / Bb;
    o(kVHet) = c(5) / Bb;
    // What the block carries leaves with it as it came.
    batch_carried::write(asm1_inert_contents(P.at(kKinetic)), c.data() + model_of(2052)->components,
                         o.data());
  });
}

void IDEAIA3S(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* X, double Bv, double Bb, const CycleMemory* cycle) {
  outlets(*model_of(2070), t, S, pr, P1, P2, Y, X, cycle, [&](Block c, Out o, Par P) {
    o(kSolBOD) = c(3);
    o(kSolInertCOD) = c(2);
    o(kPartBOD) = c(9) + c(10) + c(11) + c(12);
    o(kPartInertCOD) = c(8);
    const OutletSolids solids =
        outlet_solids(0.6 * c(11) + (c(10) + c(12)) / Bb + (c(8) + c(9)) / Bv, c(13));
    o(kVolS) = solids.volatileSolids;
    o(kNonVolS) = solids.nonVolatile;
    o(kSolNH3) = c(4);
    o(kSolNO3) = c(6);
    o(kSolOrgN) = P(60) * c(3);
    o(kPartOrgN) = P(62) * c(9) + P(63) * (c(10) + c(12));
    o(kSolPO4) = c(14);
    o(kSolO2) = c(1);
    o(kPHBInVPRem) = c(11);
    o(kVAuto) = P(66) * c(12);
    o(kVHet) = P(66) * c(10);
    o(kAlkalinity) = c(7);
    o(kSndon) = P(59) * c(2);
    o(kXndon) = P(61) * c(8);
    // What the block carries leaves with it as it came.
    batch_carried::write(asm3_inert_contents(P.at(kKinetic)), c.data() + model_of(2070)->components,
                         o.data());
  });
}

}  // namespace velda::engine::idea
