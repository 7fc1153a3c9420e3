/*
 * Evaluates a sequencing batch reactor at one instant for several kinetic models. The public
 * routines differ only in the model record and BOD factors they hand to tank, which finds the
 * phase and its KLa, mixes the layers, adds reactions or plain oxygen transfer, and settles last.
 * KLa and top-layer solids pass from react evaluations to later ones through the unit memory, or
 * through the outputs without one, so results depend on the order of calls. SBRTIME stands apart:
 * it rewrites the states themselves at cycle events.
 */
#include "models/batch/sbr_tanks.h"

#include <algorithm>

#include "models/asm/aeration_control.h"
#include "models/batch/batch_kinetics.h"
#include "models/batch/sbr_layout.h"
#include "models/batch/sbr_mixing.h"
#include "models/batch/sbr_settling.h"
#include "models/settlers/own_kinetics.h"

namespace velda::engine {
namespace {

using sbr::Kinetics;

// The suspended solids of a layer as the settling of the tank's model measures them.
double top_solids(Kinetics k, OneBased<const double> c, double Bv, double Bb) {
  // Bv divides only in the Asm1 case, so the 0.0 passed by the ASM2 routines is no divisor here.
  // For Asm1, c(5) + c(6) = 284 with Bb = 1.42 adds 200 to c(13).
  switch (k) {
  case Kinetics::Own3: return c(10);
  case Kinetics::Asm1: return c(13) + (c(5) + c(6)) / Bb + (c(3) + c(4)) / Bv;
  case Kinetics::Asm3: return c(13);
  default: return c(15);
  }
}

// Membership goes by exclusion: a new Kinetics value would count as ASM2 here and take c(15) above
// until it is named in both places.
bool asm2_family(Kinetics k) {
  return k != Kinetics::Own3 && k != Kinetics::Asm1 && k != Kinetics::Asm3;
}

// The react-phase controller of one stage measuring layer 1. Each method is handed the
// values its block carries for it: method 1 runs at MaxKLA; methods 2 and 5 switch on
// DOOn/DOOff and NO3On/NO3Off between the bounds MaxKLA and MinKLA; 3, 4 and 6 read
// values 10 to 16 as per-method values and 10 to 13 as the stage's switching and gain.
void react_control(double time, double& kla, OneBased<const double> U, const double* layers,
                   double* dLayers, const sbr::Model& m) {
  const double* v = U.at(sbr::kControlValues);  // values 10 to 16
  const double* on = v;
  const double* off = v + 1;
  const double* gain = v + 2;
  // The defaults point on, off and gain at values 10, 11 and 12. Method 2 moves the switching pair
  // to 14 and 15, method 5 to 12 and 13, and method 1 only turns gain to value 10.
  switch (whole_number(U(sbr::kDOControl))) {
  case 1: gain = v; break;
  case 2: on = v + 4, off = v + 5; break;
  case 5: on = v + 2, off = v + 3; break;
  default: break;
  }
  const double stage = 1.0;
  DOCONT(time, &kla, v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6, layers, dLayers, on, off, gain,
         v + 3, &stage, U.at(sbr::kDOControl), 1, m.stride, m.oxygen, m.nitrate, m.stride);
}

void tank(const sbr::Model& m, double t, const double* S, ProcessRecord pr, const double* P1p,
          const double* Up, const double* Yp, double* DYp, double* Op, double Bv, double Bb,
          UnitMemoryRecord* memory) {
  const auto P1 = one_based(P1p);
  // Up starts at the second operation value, so stepping back one makes U(2) read Up[0]. SBRTIME
  // gets the block from its first value and needs no such step.
  const auto U = one_based(Up - 1);  // the block's own numbering
  const auto Y = one_based(Yp);
  const auto O = one_based(Op);
  const sbr::Cycle cycle(t, U);
  const int n = whole_number(P1(sbr::kLayers));
  // Clearing comes before the idle return, so an idle tank holds its states constant while its
  // outputs stay as they were.
  for (int64_t i = 0; i < sbr::state_length(m, n); ++i) DYp[i] = 0.0;
  // The process terms of this evaluation, layer by layer (none for the own model).
  BatchTerms* terms = memory && m.kinetics != Kinetics::Own3 ? &memory->batchTerms : nullptr;
  // Cleared ahead of the idle return too, or an idle evaluation would leave the terms of an
  // earlier phase in the record.
  if (terms) terms->clear(Y(1), n);
  if (cycle.idle()) return;

  UnitMemoryRecord local;
  UnitMemoryRecord& mem = memory ? *memory : local;
  // The first evaluation outside idle seeds the memory from the outputs. Without a memory the
  // local record is seeded on every call, which makes the outputs the carrier between evaluations.
  if (!mem.batchSeeded) {
    mem.batchKLa = O(sbr::kKLa);
    mem.batchTopSolids = O(sbr::kTopSolids);
    mem.batchSeeded = memory != nullptr;
  }
  const double tc = cycle.tc;
  // Exactly one flag holds, and each boundary belongs to the later phase: with C3 = 2 and C4 = 5,
  // tc = 2 is react and tc = 5 is settling.
  const bool fill = tc < cycle.C3, react = !fill && tc < cycle.C4, settling = !fill && !react;
  const double* layers = Yp + 2;
  double* dLayers = DYp + 2;
  double kla = 0.0;
  // C2 splits the fill into an anoxic part and an aerobic part. Settling matches no branch and
  // keeps a KLa of 0.
  if (tc < cycle.C2) {
    kla = U(sbr::kAnoxicKLa);
  } else if (fill) {
    kla = U(sbr::kAerobicKLa);
  } else if (react) {
    // An on/off method holds its KLa between its thresholds: the controller starts from
    // the react-phase KLa of the evaluation before.
    kla = mem.batchKLa;
    // The controller's clock starts at 0 with the react phase, not with the cycle.
    react_control(tc - cycle.C3, kla, U, layers, dLayers, m);
    mem.batchKLa = kla;
    // Refreshed on each react evaluation and left alone afterwards, so settling works with the
    // solids at the end of react.
    mem.batchTopSolids = top_solids(m.kinetics, OneBased<const double>(layers), Bv, Bb);
    O(sbr::kTopSolids) = mem.batchTopSolids;
  }
  O(sbr::kKLa) = kla;

  // The first n places of KLATEMP carry the KLa in; the n places from 2n on are read back below as
  // respiration rates and stay 0 when no kinetics runs. The layer count must lie between 1 and
  // kMaxLayers, as both arrays have a fixed size.
  double KLATEMP[3 * sbr::kMaxLayers] = {}, VOLFN[sbr::kMaxLayers] = {};
  for (int k = 0; k < n; ++k) {
    KLATEMP[k] = kla;
    VOLFN[k] = 1.0 / n;
  }

  const double V = Y(1), T = Y(2);
  const double maxVolume = P1(sbr::kMaxVolume), upflow = P1(sbr::kUpflowRatio);
  const int M = whole_number(U(sbr::kWasteLayer));
  // Stream numbers count from 1, so stream 1 is at offset 0.
  const auto record = [&](int32_t s) { return S + int64_t{kStreamLength} * (s - 1); };
  const double *inlet = record(pr.inlet(1)), *decant = record(pr.outlet(1)),
               *waste = record(pr.outlet(2)), *bypass = record(pr.outlet(3));
  // ASM2D keeps its composition factors two places further on.
  const int shift = m.kinetics == Kinetics::Asm2D ? 2 : 0;
  // For ASM2D factor(76) reads P1(78); for the other models it reads P1(76).
  const auto factor = [&](int k) { return P1(k + shift); };
  double Qm = 0.0, CMetal = 0.0;
  // The ASM2 family precipitates by its own f_MeOH and f_MeP (kinetic values 77 and 78);
  // its inlet carries the stream's measure.
  const bool asm2 = asm2_family(m.kinetics);
  const metal_phosphate::Measure own =
      asm2 ? metal_phosphate::Measure{factor(89), factor(90)} : metal_phosphate::kRecordMeasure;
  if (asm2) {
    // ASM2D compares the dosing window with the cycle clock and so doses again in each cycle that
    // reaches it, while the others compare it with run time and pass through it once. The stop
    // time itself is already outside the window.
    const double tau = m.kinetics == Kinetics::Asm2D ? tc : t;
    if (U(sbr::kStartMetal) <= tau && tau < U(sbr::kStopMetal)) {
      Qm = U(sbr::kQMetal);
      CMetal = U(sbr::kCMetal);
    }
  }
  double& DV = DYp[0];
  double& DT = DYp[1];
  // ASM1, ASM3 and the ASM2 family settle their feeds against what their outlets write of
  // them.
  const FeedMap map{m.kinetics, P1p, Bv, Bb, m.carried > 0};
  // Mixing runs in every phase but idle and is given DV and DT, which alias the first two
  // derivatives. There is no default case, so a new model needs its own entry here.
  switch (m.kinetics) {
  case Kinetics::Own3:
    ZEM3MIX(n, V, DV, T, DT, layers, dLayers, inlet, decant, waste, bypass, Bb, maxVolume, M,
            upflow, &map);
    break;
  case Kinetics::Asm1:
    IA1MIX(n, V, DV, T, DT, layers, dLayers, inlet, decant, waste, bypass, Bb, maxVolume, M, upflow,
           P1(36), &map);
    break;
  case Kinetics::Asm3:
    IA3MIX(n, V, DV, T, DT, layers, dLayers, inlet, decant, waste, bypass, Bb, maxVolume, M, upflow,
           P1(56), &map);
    break;
  case Kinetics::Asm2:
  case Kinetics::Asm2A:
    IA2AMIX(n, V, DV, T, DT, layers, dLayers, inlet, decant, waste, bypass, maxVolume, M, upflow,
            factor(76), factor(77), factor(88), Qm, CMetal, Bb, own, &map);
    break;
  case Kinetics::Asm2B:
    IA2BMIX(n, V, DV, T, DT, layers, dLayers, inlet, decant, waste, bypass, maxVolume, M, upflow,
            factor(76), factor(77), factor(88), Qm, CMetal, Bb, own, &map);
    break;
  case Kinetics::Asm2C:
  case Kinetics::Asm2D:
    IA2CMIX(n, V, DV, T, DT, layers, dLayers, inlet, decant, waste, bypass, maxVolume, M, upflow,
            factor(76), factor(77), factor(88), Qm, CMetal, Bb, own, &map);
    break;
  }

  const int G = whole_number(P1(sbr::kGrowth));
  // React always has kinetics. With G = 0 nothing else does, G = 1 adds the settling phases, and G
  // = 2 adds the fill as well.
  const bool kinetics = react || (settling && G >= 1) || (fill && G == 2);
  const double supplied = U(sbr::kSaturationDO);
  const double* K = P1.at(sbr::kKinetic);
  if (kinetics) {
    if (m.kinetics == Kinetics::Own3)
      GROWTH3(layers, dLayers, KLATEMP, Bb, T, supplied, 1, V, VOLFN, n, K, m.stride, -1.0, -1.0);
    else
      batch_iwa_kinetics(m.kinetics, n, layers, dLayers, T, KLATEMP, supplied, K, V, VOLFN,
                         m.stride, terms ? terms->gas_at(1) : nullptr);
  }
  const double Cs = sbr::saturation_of(supplied, T);
  const auto layer = [&](int k, int c) { return layers[int64_t{m.stride} * (k - 1) + c - 1]; };
  // The kinetics routines take the KLa themselves, so transfer is added here only when they are
  // skipped; doing both would count it twice.
  if (!kinetics) {
    for (int k = 1; k <= n; ++k)
      dLayers[int64_t{m.stride} * (k - 1) + m.oxygen - 1] += kla * (Cs - layer(k, m.oxygen));
  }
  // Every layer takes the same transfer, by the kinetics or by the line above.
  if (terms) {
    for (int k = 1; k <= n; ++k)
      terms->oxygen[static_cast<size_t>(k - 1)] = kla * (Cs - layer(k, m.oxygen));
  }
  // Layer 1 stands for the whole volume: KLa 10, a deficit of 7 and V = 100 give 0.001 * 10 * 7 *
  // 100 = 7.
  O(sbr::kOxygenDissolved) = kla > 0.0 ? 0.001 * kla * (Cs - layer(1, m.oxygen)) * V : 0.0;
  double weighted = 0.0, weights = 0.0;
  for (int k = 1; k <= n; ++k) {
    const double W = layer(k, m.biomass);
    // Layers without biomass carry no weight. Biomass 1 and 3 with rates 10 and 20 give (10 + 60)
    // / 4 = 17.5.
    if (W > 0.0) {
      weighted += W * KLATEMP[2 * n + k - 1];
      weights += W;
    }
  }
  O(sbr::kRespiration) = weights > 0.0 ? weighted / weights : 0.0;

  if (!settling) return;
  const double area = P1(sbr::kArea), Xref = mem.batchTopSolids;
  const double* SP = P1.at(sbr::kSettling);
  // The n layers have n - 1 boundaries between them, so 10 layers need 9 stored decisions. With
  // fewer, a null pointer is passed instead of a partial list.
  const bool decided = mem.hinderedBoundaries.size() + 1 >= static_cast<size_t>(n);
  // A negative decant flow is passed on as 0.
  batch_settle(m.kinetics, n, V, maxVolume, area, SP, layers, dLayers, Xref, Bv, Bb,
               decided ? mem.hinderedBoundaries.data() : nullptr, 0, -1,
               std::max(0.0, decant[kFlow - 1]), m.carried > 0);
}

}  // namespace

// The model code is fixed and the lookup is dereferenced unchecked, so 1701 must stay in the model
// table; the same holds for the codes of the routines below.
void SBRZEM3(double t, const double* S, ProcessRecord pr, const double* P1, const double* U,
             const double* Y, double* DY, double* O, double Bv, double Bb, double,
             UnitMemoryRecord* memory) {
  tank(*sbr::model_of(1701), t, S, pr, P1, U, Y, DY, O, Bv, Bb, memory);
}
void SBRIA1(double t, const double* S, ProcessRecord pr, const double* P1, const double* U,
            const double* Y, double* DY, double* O, double Bv, double Bb, double,
            UnitMemoryRecord* memory) {
  tank(*sbr::model_of(1702), t, S, pr, P1, U, Y, DY, O, Bv, Bb, memory);
}
// The trailing values are ordered PhaseTime, then Bb, unlike SBRZEM3, SBRIA1 and SBRIA3. There is
// no Bv to hand on, so tank gets 0.0.
void SBRIA2(double t, const double* S, ProcessRecord pr, const double* P1, const double* U,
            const double* Y, double* DY, double* O, double, double Bb, UnitMemoryRecord* memory) {
  tank(*sbr::model_of(1703), t, S, pr, P1, U, Y, DY, O, 0.0, Bb, memory);
}
void SBRIA2A(double t, const double* S, ProcessRecord pr, const double* P1, const double* U,
             const double* Y, double* DY, double* O, double, double Bb, UnitMemoryRecord* memory) {
  tank(*sbr::model_of(1704), t, S, pr, P1, U, Y, DY, O, 0.0, Bb, memory);
}
void SBRIA2B(double t, const double* S, ProcessRecord pr, const double* P1, const double* U,
             const double* Y, double* DY, double* O, double, double Bb, UnitMemoryRecord* memory) {
  tank(*sbr::model_of(1705), t, S, pr, P1, U, Y, DY, O, 0.0, Bb, memory);
}
void SBRIA2C(double t, const double* S, ProcessRecord pr, const double* P1, const double* U,
             const double* Y, double* DY, double* O, double, double Bb, UnitMemoryRecord* memory) {
  tank(*sbr::model_of(1706), t, S, pr, P1, U, Y, DY, O, 0.0, Bb, memory);
}
void SBRIA2D(double t, const double* S, ProcessRecord pr, const double* P1, const double* U,
             const double* Y, double* DY, double* O, double, double Bb, UnitMemoryRecord* memory) {
  tank(*sbr::model_of(1707), t, S, pr, P1, U, Y, DY, O, 0.0, Bb, memory);
}
void SBRIA3(double t, const double* S, ProcessRecord pr, const double* P1, const double* U,
            const double* Y, double* DY, double* O, double Bv, double Bb, double,
            UnitMemoryRecord* memory) {
  tank(*sbr::model_of(1720), t, S, pr, P1, U, Y, DY, O, Bv, Bb, memory);
}

void SBRTIME(double, const double* P1p, const double* Up, double* Yp, double& nextEvent,
             int32_t modelCode) {
  const sbr::Model* m = sbr::model_of(modelCode);
  if (!m) return;
  const auto P1 = one_based(P1p);
  const auto U = one_based(Up);
  const auto Y = one_based(Yp);
  const int n = whole_number(P1(sbr::kLayers));
  double L = 0.0;
  for (int k = sbr::kIdle; k < sbr::kIdle + 7; ++k) L += U(k);
  // With PhaseTime 2 and a cycle of 8 the event times run 2, 10, 18. This first call returns
  // before any averaging; with PhaseTime 0 it averages at once.
  if (nextEvent <= 0.0 && U(sbr::kPhaseTime) > 0.0) {
    nextEvent = U(sbr::kPhaseTime);
    return;
  }
  nextEvent += L;
  const double V = Y(1);
  // This also keeps V from being a zero divisor in the mean below. Volume and temperature are
  // cleared with the layers.
  if (V <= 0.0) {
    for (int64_t i = 1; i <= sbr::state_length(*m, n); ++i) Y(i) = 0.0;
    return;
  }
  const sbr::Layers layers(n, V, P1(sbr::kMaxVolume));
  const auto value = [&](int k, int j) -> double& {
    return Y(2 + int64_t{m->stride} * (k - 1) + j);
  };
  // Only layers from layers.top down enter the sum, yet the mean is written to all n, so layers
  // above the liquid match it too. Volumes 30 and 10 holding 100 and 20 give 3200 / 40 = 80.
  for (int j = 1; j <= m->components + m->carried; ++j) {
    double sum = 0.0;
    for (int k = layers.top; k <= n; ++k) sum += layers.volume(k) * value(k, j);
    const double mean = sum / V;
    for (int k = 1; k <= n; ++k) value(k, j) = mean;
  }
}

}  // namespace velda::engine
