#pragma once
// ASM1 variant A ("full nitrogen"): ASM1's eight processes with the nitrogen that decay
// binds in inert products carried as a component of its own, so that total nitrogen is
// conserved by every process but anoxic growth.
//
// Stage block (stride 16 in the lane): 1 S_I, 2 S_S, 3 X_I, 4 X_S, 5 X_B,H, 6 X_B,A,
// 7 S_O, 8 S_NO, 9 S_NH, 10 S_ND, 11 X_ND, 12 S_NI, 13 X_NI, 14 S_P, 15 X_NV, 16 the
// stage's aeration integral. Positions 14 onward are never touched here.
// Kinetic parameters (26), laid out as for the plant's ASM1.

#include "models/asm/switching.h"

namespace velda::engine {

inline constexpr int kVariantAComponents = 15;
inline constexpr int kVariantAProcesses = 8;
inline constexpr int kVariantAParameters = 26;

using VariantAMatrix = Stoichiometry<kVariantAComponents, kVariantAProcesses>;

VariantAMatrix variant_a_stoichiometry(const double* P);

// Adds the reaction terms of every stage and KLA(i) (CS - S_O) to DY; writes X(i) the
// oxygen transferred (kg/h) and X(N + i) the oxygen uptake rate. CS not above 0 asks
// for the saturation computed from T.
void IAWQ1A(int N, const double* Y, double* DY, double T, double* X, const double* KLA, double CS,
            const double* P, double V, const double* FV, int stride);

}  // namespace velda::engine
