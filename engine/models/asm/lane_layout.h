#pragma once
// The slices of the ASM1 and ASM3 activated-sludge lanes (and of the ditches that share
// their output routines), for N stages and m internal recirculations.
//
// Parameters P1: 1 N, 2 volume V, 3 wastage method, 4 wastage stage, 5 solids control
// stage (0 none), 6 m, 7 saturation DO (not above 0: computed), 8.. FV, FF, FR, TANK
// (N each), FROM, TO (m each, lane only), then the kinetic parameters.
// Operations P2: 1 wastage gain, 2 integral time, 3 solids set point, 4 waste pump
// flow, 5 pump run time, 6 cycle length, 7.. METH, K, TAU_I, KLAMAX, KLAMIN, SP1, SP2,
// SP3 (N each), then the m recirculation flows QR.
// States: 1 lane temperature, stage blocks of `stride` values (components, then the
// stage's aeration integral), then the wastage integral at stride N + 2.
// Outputs: 1..N KLa, N+1..2N oxygen transferred (kg/h), 2N+1..3N oxygen uptake rate.

#include <cstdint>

#include "common/model_descriptor.h"
#include "common/one_based.h"
#include "models/asm/whole_number.h"

namespace velda::engine {

struct LaneLayout {
  int32_t N = 0;
  double V = 0.0;
  int32_t wasteMethod = 0;
  int32_t wasteStage = 0;
  int32_t controlStage = 0;
  int32_t m = 0;
  double saturation = 0.0;
  // Element numbers within P1.
  int64_t FV = 0, FF = 0, FF2 = 0, FR = 0, TANK = 0, FROM = 0, TO = 0, kinetics = 0;
  // Element numbers within P2.
  int64_t METH = 0, K = 0, TAU_I = 0, KLAMAX = 0, KLAMIN = 0, SP1 = 0, SP2 = 0, SP3 = 0, QR = 0;

  // lane: the recirculation lists are present (a lane, not a ditch); twoFeed: a lane
  // with two feeds, whose second feed's split FF2 follows FF and moves the rest on by N.
  static LaneLayout of(const double* P1p, bool lane, bool twoFeed = false) {
    const auto P1 = one_based(P1p);
    LaneLayout L;
    L.N = whole_number(P1(1));
    L.V = P1(2);
    L.wasteMethod = whole_number(P1(3));
    L.wasteStage = whole_number(P1(4));
    L.controlStage = whole_number(P1(5));
    L.m = lane ? whole_number(P1(6)) : 0;
    L.saturation = P1(7);
    const int64_t N = L.N, m = L.m;
    const int64_t t = twoFeed ? 1 : 0;
    L.FV = 8;
    L.FF = 8 + N;
    L.FF2 = twoFeed ? 8 + 2 * N : 0;
    L.FR = 8 + (2 + t) * N;
    L.TANK = 8 + (3 + t) * N;
    L.FROM = 8 + (4 + t) * N;
    L.TO = L.FROM + m;
    L.kinetics = L.FROM + 2 * m;
    L.METH = 7;
    L.K = 7 + N;
    L.TAU_I = 7 + 2 * N;
    L.KLAMAX = 7 + 3 * N;
    L.KLAMIN = 7 + 4 * N;
    L.SP1 = 7 + 5 * N;
    L.SP2 = 7 + 6 * N;
    L.SP3 = 7 + 7 * N;
    L.QR = 7 + 8 * N;
    return L;
  }

  int64_t parameter_count(int kineticParameters) const { return kinetics - 1 + kineticParameters; }
  int64_t operation_count() const { return 6 + 8 * int64_t{N} + m; }
  int64_t state_count(int stride) const { return int64_t{stride} * N + 2; }
  int64_t output_count() const { return 3 * int64_t{N}; }
  // Element number in the state slice of component c of stage i, and of the integral.
  static int64_t component(int stride, int64_t i, int c) { return 1 + stride * (i - 1) + c; }
  int64_t wastage_integral(int stride) const { return int64_t{stride} * N + 2; }
};

// A lane's states that cannot go below 0: every stage's components, not the `lead` values
// ahead of the stages (the temperature), each stage's last value (its aeration integral)
// or the wastage integral after them.
constexpr NonNegativeStates lane_stage_components(int stride, int lead = 1) {
  return {.first = lead + 1, .fromEnd = 1, .period = stride, .kept = stride - 1};
}

}  // namespace velda::engine
