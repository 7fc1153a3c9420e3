#pragma once
// The slices of the lanes and ditches on the engine's own kinetics, generations 1 to 5,
// with one feed or two.
//
// Parameters P1. Generations 1, 2 and 5: 1 N, 2 volume, 3 wastage method, 4 wastage
// stage, 5 the stage whose MLSS the wastage controller measures, 6 nitrification class,
// 7 saturation DO (not above 0: computed), 8 R recycles (a ditch: its recirculation
// flow, R = 0); then the stage lists FV, FF, [FF2], FR, TANK (N each; FF2 only with two
// feeds), FROM and TO (R each), then two model values (generation 2 the hydrolysis rate
// and half-rate, generation 5 the phosphorus uptake). Generation 3: as above with 6
// unused and 9, 10 the wastage controller's gain and integral time, the stage lists from
// 11, after the recycle tables the stages' gains, integral times and control methods
// (N each) and the 30 kinetic parameters. Generation 4 (one feed only): 1 to 5 as above,
// 6 R (a ditch: the recirculation flow), the lists FV, FF, FR from 7 and four further
// lists nothing reads, FROM and TO, the wastage controller's gain and integral time,
// then the 78 kinetic parameters.
// Operations P2: 1 MLSS set point, 2 waste pump flow, 3 run time, 4 cycle length; then
// generations 1, 2, 5: SP, KLAMIN, KLAMAX (N each); generation 3: seven aeration
// blocks of N (first law value, KLAMAX, KLAMIN, KLA2, KLA3, SP3, second law value);
// generation 4: four blocks of N nothing reads; then the R recycle flows; lane 561 then
// its 11 dosing values (stage, metal concentration, dose flow, 8 precipitation values);
// the dose flow's water enters the dose stage and leaves with the outlets.
// States: [generation 3 the lane temperature], N blocks of NS, the wastage integral.
// Outputs: KLa (N), oxygen transferred (N), generation 3 the oxygen uptake rate (N).

#include <cmath>
#include <cstdint>

#include "common/one_based.h"
#include "models/asm/whole_number.h"

namespace velda::engine {

struct OwnLaneKind {
  int generation = 1;
  bool ditch = false;
  bool twoFeed = false;
  bool variantB = false;     // generation 3 with chemical phosphorus removal (561)
  int32_t growthSwitch = 0;  // the growth routine's anoxic switch (generation 3: its mode)
  bool oxygenClamp = false;  // an unaerated stage's oxygen held once it has run out
};

// The values of a stage block shared by generations 1, 2, 3 and 5.
namespace own {
enum Value { BOD = 1, NH3, NO3, O2, PO4, XVIA, XNVA, XVIH, XNVH, MLSS, X11, X12, X13 };
inline constexpr int kFourthMLSS = 21;  // generation 4's suspended solids
inline constexpr int kDosingValues = 11;
inline constexpr int kFourthKinetics = 78;
inline constexpr int kThirdKinetics = 30;
}  // namespace own

struct OwnLaneLayout {
  int NS = 0;    // values per stage block
  int lead = 0;  // values before the first block
  int32_t N = 0, R = 0, wasteMethod = 0, wasteStage = 0, controlStage = 0;
  double V = 0.0;
  // Element numbers in P1.
  int64_t FV = 0, FF = 0, FF2 = 0, FR = 0, TANK = 0, FROM = 0, TO = 0, after = 0;
  int64_t K = 0, TAU = 0, METH = 0, PAR = 0, gain = 0, integralTime = 0, recirculation = 0;
  // Element numbers in P2.
  int64_t SP = 0, KLAMIN = 0, KLAMAX = 0, RFLOW = 0, dose = 0;
  int64_t block[8] = {};  // generation 3's aeration blocks 1 to 7
  int64_t parameters = 0, operations = 0, states = 0, outputs = 0;

  static OwnLaneLayout of(const OwnLaneKind& k, const double* P1p) {
    const auto P1 = one_based(P1p);
    OwnLaneLayout L;
    const int64_t t = k.twoFeed ? 1 : 0;
    L.N = whole_number(P1(1));
    L.V = P1(2);
    L.wasteMethod = whole_number(P1(3));
    L.wasteStage = whole_number(P1(4));
    L.controlStage = whole_number(P1(5));
    const int64_t N = L.N;
    if (k.generation == 4) {
      L.NS = 22;
      L.recirculation = 6;
      L.R = k.ditch ? 0 : whole_number(P1(6));
      const int64_t R = L.R;
      L.FV = 7;
      L.FF = 7 + N;
      L.FR = 7 + 2 * N;
      L.FROM = 7 + 7 * N;
      L.TO = L.FROM + R;
      L.after = L.FROM + 2 * R;
      L.gain = L.after;
      L.integralTime = L.after + 1;
      L.PAR = L.after + 2;
      L.parameters = L.PAR + own::kFourthKinetics - 1;
      L.RFLOW = 5 + 4 * N;
      L.operations = 4 + 4 * N + R;
      L.states = 22 * N + 1;
      L.outputs = 2 * N;
      return L;
    }
    L.recirculation = 8;
    L.R = k.ditch ? 0 : whole_number(P1(8));
    const int64_t R = L.R;
    const int64_t first = k.generation == 3 ? 11 : 9;
    L.FV = first;
    L.FF = first + N;
    L.FF2 = k.twoFeed ? first + 2 * N : 0;
    L.FR = first + (2 + t) * N;
    L.TANK = first + (3 + t) * N;
    L.FROM = first + (4 + t) * N;
    L.TO = L.FROM + R;
    L.after = L.FROM + 2 * R;
    if (k.generation == 3) {
      L.NS = k.variantB ? 14 : 12;
      L.lead = 1;
      L.gain = 9;
      L.integralTime = 10;
      L.K = L.after;
      L.TAU = L.after + N;
      L.METH = L.after + 2 * N;
      L.PAR = L.after + 3 * N;
      L.parameters = L.PAR + own::kThirdKinetics - 1;
      for (int b = 1; b <= 7; ++b) L.block[b] = 5 + (b - 1) * N;
      L.RFLOW = 5 + 7 * N;
      L.dose = L.RFLOW + R;
      L.operations = 4 + 7 * N + R + (k.variantB ? own::kDosingValues : 0);
      L.states = 1 + int64_t{L.NS} * N + 1;
      L.outputs = 3 * N;
      return L;
    }
    L.NS = k.generation == 1 ? 11 : 12;
    L.parameters = L.after + 1;
    L.SP = 5;
    L.KLAMIN = 5 + N;
    L.KLAMAX = 5 + 2 * N;
    L.RFLOW = 5 + 3 * N;
    L.operations = 4 + 3 * N + R;
    L.states = int64_t{L.NS} * N + 1;
    L.outputs = 2 * N;
    return L;
  }

  // Element number in the state slice of value c of stage i, and of the wastage integral.
  int64_t value(int64_t i, int c) const { return lead + int64_t{NS} * (i - 1) + c; }
  int64_t wastage_integral() const { return lead + int64_t{NS} * N + 1; }
  // Lane 561's dose stage: the stage whose number its first dosing value is, exactly (0:
  // none, so that nothing is dosed). The water its dose brings there: the dose flow when
  // above 0; a flow not above 0 doses per volume of the water passing and brings none.
  int32_t dose_stage(const double* P2p) const {
    const double s = one_based(P2p)(dose);
    return s >= 1.0 && s <= N && s == std::trunc(s) ? static_cast<int32_t>(s) : 0;
  }
  double dose_water(const double* P2p) const {
    const double q = one_based(P2p)(dose + 2);
    return dose_stage(P2p) > 0 && q > 0.0 ? q : 0.0;
  }
  // The MLSS the wastage controller measures.
  int mlss_value(int generation) const { return generation == 4 ? own::kFourthMLSS : own::MLSS; }
};

}  // namespace velda::engine
