#pragma once
// The lanes and oxidation ditches on ASM1 and the ASM2d-type set whose every stage is
// aerated by an ordinary and a pure-oxygen system at once, each under its own staged
// controller: the ASM1 lane and ditch of model 510's shape and the ASM2d-type ones of
// the ASM2 family's, with a second controller's settings after the first's. No model
// code selects them yet; they have the shape of the dispatched lane routines, and
// pure_oxygen_checks.h holds the start check a code would register with them.
//
// Slices, for N stages, R recycles (a ditch: none; P1(6) is its circulation flow from
// the last stage to the first) and C components (13, or 17 for the ASM2d-type set):
// Parameters P1: 1 N, 2 volume, 3 wastage method, 4 wastage stage, 5 MLSS stage (0
// none), 6 R, 7 saturation DO (not above 0: computed), FV, FF, FR and the first
// controller's TANK (N each), FROM, TO (R each), the kinetic parameters (26, in which
// K_OA comes before K_NH, or 80).
// Operations P2: 1 wastage gain, 2 integral time, 3 MLSS set point, 4 and 5 the waste
// flow limits of method 2 and the others, 6 unused, the ASM2d-type set 7 dose
// concentration, 8 dose flow, 9 dosing stage; from B1 (7, or 10) the first controller's
// METH, K, TAU_I, KLAMAX, KLAMIN, SP1, SP2, SP3 (N each), the recycle flows (R; a ditch
// one unused value); from B2 the second controller's KLAMAX, KLAMIN, SP1, second and
// third levels, SP3, SP2, K, TAU_I, METH, TANK (N each), then the factors A and B.
// States: 1 lane temperature, blocks of C + 2 (components, the two controllers'
// integrals), the wastage integral. Outputs (4N): ordinary KLa, oxygen transferred,
// oxygen uptake rate, pure-oxygen KLa.

#include <cstdint>

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kPureOxygenAsm1Stride = 15;
inline constexpr int kPureOxygenAsm2Stride = 19;
inline constexpr int kPureOxygenAsm2TwoFeedStride = 24;

// The shape of one member's slices.
struct PureOxygenAsmLayout {
  bool asm2 = false, ditch = false, twoFeed = false;
  int32_t N = 0, R = 0, wasteMethod = 0, wasteStage = 0, controlStage = 0;
  int stride = 0, components = 0;
  double V = 0.0, circulation = 0.0, saturation = 0.0;
  // Element numbers in P1.
  int64_t FV = 0, FF = 0, FF2 = 0, FR = 0, TANK = 0, FROM = 0, TO = 0, kinetics = 0;
  // Element numbers in P2: the first controller's blocks, the recycle flows, the second's.
  int64_t METH = 0, K = 0, TAU_I = 0, KLAMAX = 0, KLAMIN = 0, SP1 = 0, SP2 = 0, SP3 = 0, QR = 0;
  int64_t MAX2 = 0, MIN2 = 0, SP1_2 = 0, LEVEL2 = 0, LEVEL3 = 0, SP3_2 = 0, SP2_2 = 0, K2 = 0,
          TAU2 = 0, METH2 = 0, TANK2 = 0, A = 0, B = 0;
  int64_t parameters = 0, operations = 0, states = 0, outputs = 0;

  static PureOxygenAsmLayout of(const double* P1, bool asm2, bool ditch, bool twoFeed = false);
  int64_t value(int64_t stage, int c) const { return 1 + int64_t{stride} * (stage - 1) + c; }
  int64_t wastage_integral() const { return int64_t{stride} * N + 2; }
};

// The MLSS of a stage: ASM1 (X_I + X_S)/BODVS + (X_BH + X_BA)/BODBIO + X_NV, the
// ASM2d-type set its X_TSS.
double pure_oxygen_asm_mlss(const PureOxygenAsmLayout& L, const double* Y, int64_t stage,
                            double BODVS, double BODBIO);

// rememberedMLSS: the unit's own memory of the MLSS it last measured, with which a
// lane without an MLSS stage goes on (none: 0).
void VITOXIA1(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double BODVS, double BODBIO,
              double* rememberedMLSS = nullptr);
void VOXIAWQ1(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double BODVS, double BODBIO,
              double* rememberedMLSS = nullptr);
// The ASM1 lane with two feeds: feed 1 on inlet 1, feed 2 on inlet 2 (0: not
// connected), the return sludge on inlet 3; feed 2's split FF2 follows FF in P1.
void VASIAWQ21(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
               const double* Y, double* DY, double* X, double BODVS, double BODBIO,
               double* rememberedMLSS = nullptr);
// The ASM2d-type lane with two feeds: feed 2 on inlet 2 (0: not connected), the return
// sludge on inlet 3, as every two-feed lane; P1 keeps feed 2's split after the return
// sludge's; stage blocks of 24 with the integrals at 23 and 24.
void VASIAWQ22(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
               const double* Y, double* DY, double* X, double* rememberedMLSS = nullptr);
void VITOXIA2(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double BODBIO,
              double* rememberedMLSS = nullptr);
void VOXIAWQ2(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double BODBIO,
              double* rememberedMLSS = nullptr);

}  // namespace velda::engine
