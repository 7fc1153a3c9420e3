#include "models/idea/idea_tanks.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "common/smooth_switch.h"
#include "models/asm/aeration_control.h"
#include "models/asm/switching.h"
#include "models/batch/batch_kinetics.h"
#include "models/batch/sbr_outlets.h"
#include "models/idea/idea_exchange.h"
#include "models/idea/idea_layout.h"
#include "models/idea/idea_outlets.h"
#include "models/idea/idea_settling.h"
#include "models/settlers/own_kinetics.h"

namespace velda::engine::idea {
namespace {

// The time of its inflow that the tank holds from which its exchange is the mixed law's
// in full, and the share of its volume at the top water level from which a tank with no
// inflow counts as mixed (mixing_share).
constexpr double kMixedAfterHours = 0.01;
constexpr double kStillMixedShare = 1e-9;

// The suspended solids of a block, as the settling of the model measures them.
double solids_of(Kinetics k, const double* c, double Bv, double Bb) {
  switch (k) {
  case Kinetics::Own3: return c[9];
  case Kinetics::Asm1: return c[12] + (c[4] + c[5]) / Bb + (c[2] + c[3]) / Bv;
  case Kinetics::Asm3: return c[12];
  default: return c[14];  // the ASM2 family
  }
}

// Whether a layer holds biomass that its uptake rate belongs to.
bool holds_biomass(Kinetics k, const double* c) {
  switch (k) {
  case Kinetics::Asm1: return c[4] > 0.0 || c[5] > 0.0;
  case Kinetics::Asm3: return c[9] > 0.0 || c[11] > 0.0;
  case Kinetics::Own3: return c[9] > 0.0;
  default: return c[9] > 0.0 || c[10] > 0.0 || c[13] > 0.0;
  }
}

// The settling reference: the mean of the layered stages' top solids, weighted by their
// volume fractions; `reference` keeps its value without a layered stage.
void reference_of(const Model& m, const Sizes& z, const double* P1p, const double* Yp, double Bv,
                  double Bb, double& reference) {
  const double* F = P1p + fractions_slot(m) - 1;
  double sum = 0.0, weights = 0.0;
  for (int i = z.NM + 1; i <= z.NZ; ++i) {
    sum +=
        F[i - 1] * solids_of(m.kinetics, Yp + 2 + int64_t{m.stride} * (z.block(i, 1) - 1), Bv, Bb);
    weights += F[i - 1];
  }
  if (weights > 0.0) reference = sum / weights;
}

sbr::Kinetics batch_kinetics(Kinetics k) {
  switch (k) {
  case Kinetics::Asm2: return sbr::Kinetics::Asm2;
  case Kinetics::Asm2A: return sbr::Kinetics::Asm2A;
  case Kinetics::Asm2B: return sbr::Kinetics::Asm2B;
  case Kinetics::Asm2C: return sbr::Kinetics::Asm2C;
  case Kinetics::Asm2D: return sbr::Kinetics::Asm2D;
  case Kinetics::Asm1: return sbr::Kinetics::Asm1;
  case Kinetics::Asm3: return sbr::Kinetics::Asm3;
  case Kinetics::Own3: break;
  }
  return sbr::Kinetics::Own3;
}

// The model's kinetics on n blocks from Y: w holds the n KLa values, then n oxygen
// transfers and n uptake rates on return; gas, where given, each block's nitrogen gas.
void kinetics(const Model& m, int n, const double* Y, double* DY, double T, double* w, double DOs,
              const double* K, double V, const double* FV, double Bb, double* gas) {
  if (n < 1) return;
  if (m.kinetics == Kinetics::Own3)
    GROWTH3(Y, DY, w, Bb, T, DOs, 1, V, FV, n, K, m.stride, -1.0, -1.0);
  else batch_iwa_kinetics(batch_kinetics(m.kinetics), n, Y, DY, T, w, DOs, K, V, FV, m.stride, gas);
}

void tank(const Model& m, double t, const double* S, ProcessRecord pr, const double* P1p,
          const double* P2p, const double* Yp, double* DYp, double* Xp, double Bv, double Bb,
          const CycleMemory* committed, BatchTerms* terms) {
  const auto P1 = one_based(P1p);
  const auto P2 = one_based(P2p);
  const auto Y = one_based(Yp);
  const auto X = one_based(Xp);
  const Sizes z{whole_number(P1(kStages)), whole_number(P1(kMixedStages)),
                whole_number(P1(kLayers))};
  const int S_ = m.stride, C = m.components;
  const double L = P1(kLength), W = P1(kWidth), slope = P1(kSlope), shape = P1(kShape),
               TWL = P1(kTWL), VT = P1(kVolumeTWL);
  const double V = Y(1), T = Y(2);
  const double DOs = P2(kSaturationDO);
  const int PH = whole_number(X(kPhase));
  const int K = whole_number(P2(kEntries));
  const int growth = whole_number(X(kGrowth));
  const double upflow = X(kUpflowRatio);
  const double* F = P1p + fractions_slot(m) - 1;  // stage i at F[i - 1]
  const double* kin = P1p + kKinetic - 1;
  const CycleMemory cycle = committed ? *committed : cycle_from_outputs(Xp);
  const int nb = z.blocks();
  const auto block = [&](int b) { return Yp + 2 + int64_t{S_} * (b - 1); };
  const auto dblock = [&](int b) { return DYp + 2 + int64_t{S_} * (b - 1); };
  const bool own = m.kinetics == Kinetics::Own3;
  // The process terms of this evaluation, block by block (none for the own model).
  if (own) terms = nullptr;
  if (terms) terms->clear(V, nb);
  const auto gas_at = [&](int b) { return terms ? terms->gas_at(b) : nullptr; };
  const double Cs = DOs > 0.0 ? DOs : computed_oxygen_saturation(T);
  const auto transfer = [&](int b, double kla) {
    if (terms) terms->oxygen[static_cast<size_t>(b - 1)] = kla * (Cs - block(b)[m.oxygen - 1]);
  };
  // The own model and the ASM2 family keep one uptake rate per stage, a settling layered
  // stage's the solids-weighted mean of its layers.
  const bool perStage = own || asm2_family(m.kinetics);
  const int weightSlot = own ? 9 : 14;
  // Uptake slot of block b (or of stage b where the model keeps one per stage).
  const auto uptake = [&](int b) -> double& { return X(8 + 2 * z.NZ + b); };

  const bool settle = PH == 9 || PH == 10;
  const bool fill = PH >= 1 && PH <= 8;
  bool reactions = fill;
  if (settle) {
    for (int i = 1; i <= z.NZ; ++i) X(8 + i) = X(8 + z.NZ + i) = 0.0;
    for (int b = 1; b <= (perStage ? z.NZ : nb); ++b) uptake(b) = 0.0;
    reactions = growth == 2;
  } else if (fill) {
    const AerationSlots a(K, z.NZ, PH);
    const double zeros[kMaxStages] = {};
    double stages[kMaxStages];
    for (int k = 0; k < kMaxStages; ++k) stages[k] = k + 1;
    const int integral = held_values(m) + PH;
    const auto control = [&](int first, int n, int b) {
      if (n < 1) return;
      const int o = first - 1;
      DOCONT(t - cycle.dayStart, &X(8 + first), P2p + a.maxKLa - 1 + o, P2p + a.minKLa - 1 + o,
             zeros, zeros, P2p + a.setPoint - 1 + o, zeros, zeros, block(b), dblock(b),
             P2p + a.on - 1 + o, P2p + a.off - 1 + o, P2p + a.gain - 1 + o, P2p + a.tau - 1 + o,
             stages, P2p + a.method - 1 + o, n, S_, m.oxygen, m.nitrate, integral);
    };
    control(1, z.NM, 1);
    for (int i = z.NM + 1; i <= z.NZ; ++i) control(i, 1, z.block(i, 1));
  }

  const double H = IDEADEPTH(L, W, shape, slope, V);
  if (PH == 2 || PH == 4 || PH == 6 || PH == 8)
    reference_of(m, z, P1p, Yp, Bv, Bb, X(kSolidsReference));
  // The settle reads the reference its last stop committed: a trial evaluation's output
  // slice may be a scratch copy that no even fill phase wrote.
  const double Xref = committed ? committed->solidsReference : X(kSolidsReference);

  const double* records[4];
  for (int k = 0; k < 4; ++k) {
    const int32_t s = k == 0 ? pr.inlet(1) : pr.outlet(k);
    records[k] = S + int64_t{kStreamLength} * (s - 1);
  }
  Transport x{&m,
              z,
              records[0],
              records[1],
              records[2],
              records[3],
              whole_number(P1(kWaste)),
              whole_number(P1(kMlss)),
              whole_number(P1(kMlssLayer)),
              V,
              T,
              Yp + 2,
              DYp + 2,
              &DYp[0],
              &DYp[1]};
  Feed f;
  switch (m.kinetics) {
  case Kinetics::Asm1:
  case Kinetics::Asm3: {
    // Settled against the outlets' map, which reads the parameters as the SBR's.
    // Each model reads only its own parameter of the feed (ASM1 the 46th, ASM3 the 66th):
    // an ASM1 tank's parameters may end before the 66th.
    // ASM3's feed gives what its blocks carry after its components (batch_carried.h).
    const FeedMap map{batch_kinetics(m.kinetics), P1p + kKinetic - sbr::kKinetic, Bv, Bb,
                      m.carried > 0};
    const bool asm1 = m.kinetics == Kinetics::Asm1;
    batch_feed(map.kinetics, records[0], Bb, asm1 ? P1(46) : 0.0, 0.0, asm1 ? 0.0 : P1(66), f.F,
               metal_phosphate::kRecordMeasure, &map);
    break;
  }
  case Kinetics::Own3:
    f = own_feed(records[0], Bb);
    batch_settle_feed(sbr::Kinetics::Own3, records[0], P1p + kKinetic - sbr::kKinetic, f.F, Bv, Bb);
    break;
  default: {
    const Asm2Factors a = asm2_factors(m, P1p);
    // Settled against the outlets' map, which reads the parameters as the SBR's.
    const FeedMap map{batch_kinetics(m.kinetics), P1p + kKinetic - sbr::kKinetic, Bv, Bb};
    batch_feed(map.kinetics, records[0], Bb, a.FN, a.FP, a.FB, f.F, {a.fMeOH, a.fMeP}, &map);
    // The dose runs within its window of the day.
    const int dose = dose_slot(K, z.NZ);
    double tau = t - cycle.dayStart;
    if (tau >= 24.0) tau -= 24.0 * std::floor(tau / 24.0);
    if (P2(dose + 2) <= tau && tau < P2(dose + 3)) {
      x.doseConcentration = P2(dose);
      x.doseFlow = P2(dose + 1);
      x.doseStage = whole_number(P2(dose + 4));
    }
    break;
  }
  }
  if (!(V > 0.0) || !(H > 0.0)) {
    // Nothing to share out: the volume alone follows its flows.
    double dV = records[0][0] - records[1][0] - records[2][0];
    if (x.mlssStage > 0) dV -= records[3][0];
    DYp[0] = dV + dose_flow(x);
    return;
  }
  const auto stageVolume = [&](int i) {
    return VOLUME1(F[i - 1] * L, W, STAGESIDES(shape, i, z.NZ), slope, H);
  };
  // The exchange comes in with the share of the mixed law that the tank's volume gives
  // (mixing_share): none when it is empty, all of it once it holds 0.01 h of its inflow.
  // A tank that came to be mixed at once from a second of its inflow took its blocks'
  // rates from 0 to thousands of times their difference from the feed within one
  // evaluation. Its volume's rate is the flows' own whatever the share.
  const double mixed = mixing_share(records[0][0], V, kMixedAfterHours, kStillMixedShare * VT);
  const int64_t n = int64_t{S_} * nb;
  std::vector<double> before;
  if (mixed < 1.0) before.assign(DYp + 1, DYp + 2 + n);
  if (settle) {
    vertical_exchange(x, f, P2(PH == 10 ? kDecantInternalFlow : kSettlingFlow), L, W, slope, shape,
                      H, F, upflow, TWL);
  } else {
    double FV[kMaxStages], rise[kMaxStages];
    for (int i = 1; i <= z.NZ; ++i) {
      FV[i - 1] = VOLUME2(L, W, shape, slope, H, i, z.NZ, F[i - 1]) / V;
      rise[i - 1] = rise_share(L, W, slope, shape, H, i, z.NZ, F[i - 1]);
    }
    horizontal_exchange(x, f, FV, rise, P2(kInternalFlow));
  }
  if (mixed < 1.0) {
    for (int64_t k = 0; k <= n; ++k) DYp[1 + k] = before[k] + mixed * (DYp[1 + k] - before[k]);
  }

  double w[3 * kMaxLayers], FV[kMaxLayers];
  if (reactions && fill) {
    if (z.NM >= 1) {
      for (int i = 1; i <= z.NM; ++i) {
        w[i - 1] = X(8 + i);
        FV[i - 1] = stageVolume(i) / V;
      }
      kinetics(m, z.NM, block(1), dblock(1), T, w, DOs, kin, V, FV, Bb, gas_at(1));
      for (int i = 1; i <= z.NM; ++i) {
        transfer(i, w[i - 1]);
        X(8 + z.NZ + i) = w[z.NM + i - 1];
        uptake(i) = w[2 * z.NM + i - 1];
      }
    }
    for (int i = z.NM + 1; i <= z.NZ; ++i) {
      const int top = z.block(i, 1);
      w[0] = X(8 + i);
      FV[0] = stageVolume(i) / V;
      kinetics(m, 1, block(top), dblock(top), T, w, DOs, kin, V, FV, Bb, gas_at(top));
      transfer(top, w[0]);
      X(8 + z.NZ + i) = w[1];
      if (perStage) {
        uptake(i) = w[2];
      } else {
        for (int l = 1; l <= z.NV; ++l) uptake(z.block(i, l)) = w[2];
      }
      // The stage is mixed: its layers follow the top block.
      for (int l = 2; l <= z.NV; ++l) {
        for (int c = 0; c < C; ++c) dblock(z.block(i, l))[c] = dblock(top)[c];
        if (terms) {
          const auto b = static_cast<size_t>(z.block(i, l) - 1), t0 = static_cast<size_t>(top - 1);
          terms->oxygen[b] = terms->oxygen[t0];
          terms->nitrogenGas[b] = terms->nitrogenGas[t0];
        }
      }
    }
  } else if (reactions && settle) {
    for (int i = z.NM + 1; i <= z.NZ; ++i) {
      const int top = z.block(i, 1);
      for (int l = 1; l <= z.NV; ++l) {
        w[l - 1] = 0.0;
        FV[l - 1] = STAGEVOLUME(F[i - 1] * L, W, shape, slope, TWL, l, z.NV) / VT;
      }
      kinetics(m, z.NV, block(top), dblock(top), T, w, DOs, kin, V, FV, Bb, gas_at(top));
      double weighted = 0.0, weights = 0.0;
      for (int l = 1; l <= z.NV; ++l) {
        const double* c = block(z.block(i, l));
        const double rate = w[2 * z.NV + l - 1];
        if (perStage) {
          const double ws = c[weightSlot];
          if (ws > 0.0) weighted += ws * FV[l - 1] * rate, weights += ws * FV[l - 1];
        } else if (holds_biomass(m.kinetics, c)) {
          uptake(z.block(i, l)) = rate;
        }
      }
      if (perStage) uptake(i) = weights > 0.0 ? weighted / weights : 0.0;
    }
    // Mixed stages react on their own, unaerated.
    if (z.NM >= 1) {
      for (int i = 1; i <= z.NM; ++i) {
        w[i - 1] = 0.0;
        FV[i - 1] = stageVolume(i) / V;
      }
      kinetics(m, z.NM, block(1), dblock(1), T, w, DOs, kin, V, FV, Bb, gas_at(1));
      for (int i = 1; i <= z.NM; ++i) uptake(i) = w[2 * z.NM + i - 1];
    }
  }

  if (!settle) return;
  for (int i = z.NM + 1; i <= z.NZ; ++i) {
    const double ends = STAGESIDES(shape, i, z.NZ), Li = F[i - 1] * L;
    const double VZ = VOLUME1(Li, W, ends, slope, H);
    const int top = z.block(i, 1);
    const double* SP = P1p + kSettling - 1;
    if (committed && committed->hinderedDecided && (z.NZ - z.NM) * (z.NV - 1) <= 64) {
      idea_settle_decided(m.code, z.NV, VZ, Li, W, slope, ends, H, SP, block(top), dblock(top),
                          Xref, Bv, Bb, TWL, committed->hindered + (i - z.NM - 1) * (z.NV - 1));
      continue;
    }
    switch (m.kinetics) {
    case Kinetics::Asm1:
      IDEAIA1SETTLE(z.NV, VZ, Li, W, slope, ends, H, SP, block(top), dblock(top), Xref, Bv, Bb,
                    TWL);
      break;
    case Kinetics::Asm3:
      IDEAIA3SETTLE(z.NV, VZ, Li, W, slope, ends, H, SP, block(top), dblock(top), Xref, Bv, Bb,
                    TWL);
      break;
    case Kinetics::Own3:
      IDEAZEM3SETTLE(z.NV, VZ, Li, W, slope, ends, H, SP, block(top), dblock(top), Xref, TWL);
      break;
    case Kinetics::Asm2:
    case Kinetics::Asm2A:
    case Kinetics::Asm2B:
      IDEAIA2SETTLE(z.NV, VZ, Li, W, slope, ends, H, SP, block(top), dblock(top), Xref, TWL);
      break;
    case Kinetics::Asm2C:
    case Kinetics::Asm2D:
      IDEAIA2CSETTLE(z.NV, VZ, Li, W, slope, ends, H, SP, block(top), dblock(top), Xref, TWL);
      break;
    }
  }
}

}  // namespace

void IDEAIA1(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double Bv, double Bb, const CycleMemory* cycle,
             BatchTerms* terms) {
  tank(*model_of(2052), t, S, pr, P1, P2, Y, DY, X, Bv, Bb, cycle, terms);
}
void IDEAIA3(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double Bv, double Bb, const CycleMemory* cycle,
             BatchTerms* terms) {
  tank(*model_of(2070), t, S, pr, P1, P2, Y, DY, X, Bv, Bb, cycle, terms);
}
void IDEAZEM3(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double Bv, double Bb,
              const CycleMemory* cycle, BatchTerms* terms) {
  tank(*model_of(2051), t, S, pr, P1, P2, Y, DY, X, Bv, Bb, cycle, terms);
}
void IDEAIA2(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double Bb, const CycleMemory* cycle,
             BatchTerms* terms) {
  tank(*model_of(2053), t, S, pr, P1, P2, Y, DY, X, 0.0, Bb, cycle, terms);
}
void IDEAIA2A(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double Bb, const CycleMemory* cycle,
              BatchTerms* terms) {
  tank(*model_of(2054), t, S, pr, P1, P2, Y, DY, X, 0.0, Bb, cycle, terms);
}
void IDEAIA2B(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double Bb, const CycleMemory* cycle,
              BatchTerms* terms) {
  tank(*model_of(2055), t, S, pr, P1, P2, Y, DY, X, 0.0, Bb, cycle, terms);
}
void IDEAIA2C(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double Bb, const CycleMemory* cycle,
              BatchTerms* terms) {
  tank(*model_of(2056), t, S, pr, P1, P2, Y, DY, X, 0.0, Bb, cycle, terms);
}
void IDEAIA2D(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double Bb, const CycleMemory* cycle,
              BatchTerms* terms) {
  tank(*model_of(2057), t, S, pr, P1, P2, Y, DY, X, 0.0, Bb, cycle, terms);
}

void decide_boundaries(double t, double inside, const double* P1p, const double* P2,
                       const double* Yp, double Bv, double Bb, int32_t modelCode,
                       CycleMemory& cycle) {
  const bool wasDecided = cycle.hinderedDecided;
  signed char before[64];
  std::copy(std::begin(cycle.hindered), std::end(cycle.hindered), before);
  cycle.hinderedDecided = false;
  cycle.hinderedSwitch = std::numeric_limits<double>::infinity();
  const Model* m = model_of(modelCode);
  const int PH = phase_at(inside, P2, cycle).code;
  if (!m || !(PH == 9 || PH == 10)) return;
  const auto P1 = one_based(P1p);
  const Sizes z{whole_number(P1(kStages)), whole_number(P1(kMixedStages)),
                whole_number(P1(kLayers))};
  if (z.NM >= z.NZ || z.NV < 2 || (z.NZ - z.NM) * (z.NV - 1) > 64) return;
  const double L = P1(kLength), W = P1(kWidth), slope = P1(kSlope), shape = P1(kShape),
               TWL = P1(kTWL);
  const double V = Yp[0];
  const double H = IDEADEPTH(L, W, shape, slope, V);
  if (!(V > 0.0) || !(H > 0.0)) return;
  const double* F = P1p + fractions_slot(*m) - 1;
  double span = std::numeric_limits<double>::infinity();
  double previous[64];
  std::copy(std::begin(cycle.hinderedExcess), std::end(cycle.hinderedExcess), previous);
  const bool history = wasDecided && t > cycle.hinderedAt;
  for (int i = z.NM + 1; i <= z.NZ; ++i) {
    const double ends = STAGESIDES(shape, i, z.NZ), Li = F[i - 1] * L;
    const double VZ = VOLUME1(Li, W, ends, slope, H);
    const double* top = Yp + 2 + int64_t{m->stride} * (z.block(i, 1) - 1);
    span = std::min(
        span, idea_hindered_switch(modelCode, z.NV, VZ, Li, W, slope, ends, H, P1p + kSettling - 1,
                                   top, cycle.solidsReference, Bv, Bb, TWL,
                                   cycle.hindered + (i - z.NM - 1) * (z.NV - 1),
                                   cycle.hinderedExcess + (i - z.NM - 1) * (z.NV - 1),
                                   history ? previous + (i - z.NM - 1) * (z.NV - 1) : nullptr,
                                   t - cycle.hinderedAt));
  }
  cycle.hinderedAt = t;
  cycle.hinderedDecided = true;
  cycle.hinderedSwitch = t + span;
  if (wasDecided && !std::equal(std::begin(before), std::end(before), std::begin(cycle.hindered)))
    cycle.hinderedChanged = t;
}

bool commit_settling_reference(double t, const double* P1p, const double* P2, const double* Y,
                               double Bv, double Bb, int32_t modelCode, CycleMemory& cycle) {
  const Model* m = model_of(modelCode);
  const int PH = phase_at(t, P2, cycle).code;
  if (!m || !(PH == 2 || PH == 4 || PH == 6 || PH == 8)) return false;
  const auto P1 = one_based(P1p);
  const Sizes z{whole_number(P1(kStages)), whole_number(P1(kMixedStages)),
                whole_number(P1(kLayers))};
  reference_of(*m, z, P1p, Y, Bv, Bb, cycle.solidsReference);
  return true;
}

}  // namespace velda::engine::idea
