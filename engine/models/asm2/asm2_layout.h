#pragma once
// The slices of the ASM2-family lanes (model codes 520 to 525) and oxidation ditches
// (620 to 624), for N stages and m internal recirculations (a ditch has none: its P1(6)
// is the circulation flow from the last stage back to the first).
//
// Parameters P1: 1 N, 2 volume V, 3 wastage method, 4 wastage stage, 5 solids control
// stage, 6 m (ditch: circulation flow), 7 saturation DO (not above 0: computed), 8.. FV,
// FF, FR, TANK (N each), FROM, TO (m each, lane only), then the kinetic block (78 or
// 80 values).
// Operations P2: 1 wastage gain, 2 integral time, 3 solids set point, 4 waste pump
// flow, 5 pump run time, 6 cycle length, 7 metal dose concentration, 8 dose flow,
// 9 dosed stage (none when not a stage), 10.. METH, K, TAU_I, KLAMAX, KLAMIN, SP1, SP2,
// SP3 (N each), then the m recirculation flows QR.
// States: 1 temperature, stage blocks of 23 (22 components) or 18 (17 components), the
// last value of a block the stage's aeration integral, then the wastage integral at
// stride N + 2. Outputs: 1..N KLa, N+1..2N oxygen transferred (kg/h), 2N+1..3N oxygen
// uptake rate.

#include <cstdint>

#include "models/asm/lane_layout.h"
#include "velda32v5.h"

namespace velda::engine {

// The operation slice of the ASM2 family: three dose values ahead of the aeration
// arrays, which otherwise lie as in the ASM1 and ASM3 lanes.
inline constexpr int kAsm2LeadingOperations = VELDA_ASM2_LEADING_OPERATIONS;
inline constexpr int kAsm1LeadingOperations = VELDA_ASM1_LEADING_OPERATIONS;

struct Asm2Layout {
  LaneLayout p;  // the parameter slice, shared with the ASM1 and ASM3 lanes
  // Element numbers within P2.
  int64_t METH = 0, K = 0, TAU_I = 0, KLAMAX = 0, KLAMIN = 0, SP1 = 0, SP2 = 0, SP3 = 0, QR = 0;

  static Asm2Layout of(const double* P1, bool lane, int leadingOperations, bool twoFeed = false) {
    Asm2Layout L;
    L.p = LaneLayout::of(P1, lane, twoFeed);
    const int64_t N = L.p.N, B = leadingOperations + 1;
    L.METH = B;
    L.K = B + N;
    L.TAU_I = B + 2 * N;
    L.KLAMAX = B + 3 * N;
    L.KLAMIN = B + 4 * N;
    L.SP1 = B + 5 * N;
    L.SP2 = B + 6 * N;
    L.SP3 = B + 7 * N;
    L.QR = B + 8 * N;
    return L;
  }
};

}  // namespace velda::engine
