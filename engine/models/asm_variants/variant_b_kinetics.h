#pragma once
// ASM1 variant B: variant A with alkalinity limiting growth, heterotrophs taking their
// nitrogen from nitrate when ammonia runs short, and hydrolysis under aerobic, anoxic
// and anaerobic conditions: 14 processes.
//
// Stage block (stride 17 in the lane): 1..13 as variant A, 14 S_ALK, 15 S_P, 16 X_NV,
// 17 the stage's aeration integral; positions 16 onward are never touched here.
// Kinetic parameters (31): 1-19 as variant A (rate pairs, K_S, K_OH, K_NO, K_NH, K_OA,
// K_X pair), 20 K_NH,H, 21 K_ALK,H, 22 K_ALK,A, 23 K_OX,ana, 24 Y_H, 25 Y_A, 26 eta_g,
// 27 eta_h, 28 eta_ana, 29 i_XB, 30 i_XP, 31 f_P.

#include "models/asm/switching.h"

namespace velda::engine {

inline constexpr int kVariantBComponents = 16;
inline constexpr int kVariantBProcesses = 14;
inline constexpr int kVariantBParameters = 31;

using VariantBMatrix = Stoichiometry<kVariantBComponents, kVariantBProcesses>;

VariantBMatrix variant_b_stoichiometry(const double* P);
void variant_b_rates(const double* C, double T, const double* P, double rho[kVariantBProcesses]);

// As IAWQ1A, on the variant-B block and parameters.
void IAWQ1B(int N, const double* Y, double* DY, double T, double* X, const double* KLA, double CS,
            const double* P, double V, const double* FV, int stride);

}  // namespace velda::engine
