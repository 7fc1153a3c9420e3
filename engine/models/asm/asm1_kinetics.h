#pragma once
// ASM1 kinetics for a chain of completely mixed stages: the eight process rates of
// every stage at the unit's temperature, their reaction terms and the aeration term
// added to the stage derivatives, and the oxygen transferred and taken up per stage.
//
// Stage block (stride NC, at least 13): 1 S_I, 2 S_S, 3 X_I (inerts and decay
// products), 4 X_S, 5 X_B,H, 6 X_B,A, 7 S_O, 8 S_NO, 9 S_NH, 10 S_ND, 11 X_ND,
// 12 S_P and 13 X_II carried without reactions; positions 14 onward belong to the caller.
//
// Kinetic parameters (26): 1-2 muH, 3-4 muA, 5-6 bH, 7-8 bA, 9-10 ka, 11-12 kh (each a
// value at 15 degrees Celsius and its coefficient theta), 13 K_S, 14 K_OH, 15 K_NO,
// 16 K_NH, 17 K_OA, 18-19 K_X and theta, 20 Y_H, 21 Y_A, 22 eta_g, 23 eta_h, 24 i_XB,
// 25 i_XP, 26 f_P.

#include "models/asm/second_transfer.h"
#include "models/asm/switching.h"

namespace velda::engine {

inline constexpr int kAsm1Components = 13;
inline constexpr int kAsm1Processes = 8;
inline constexpr int kAsm1Parameters = 26;

// Adds the reaction terms of every stage to DY and KLA(i) (Cs - S_O) to its S_O; writes
// X(i) the oxygen transferred (kg/h) and X(N + i) the oxygen uptake rate (g/m3/h).
// DOSAT not above 0 asks for the saturation computed from T.
void IAWQ1(int N, const double* Y, double* DY, double T, double* X, const double* KLA, double DOSAT,
           const double* K, double V, const double* FV, int NC);

// IAWQ1 with a second, pure-oxygen transfer into every stage (none: IAWQ1 itself); where
// nitrogenGas is given, it receives each stage's nitrogen gas (g N/m3 h), the nitrate that
// anoxic growth reduces.
void asm1_kinetics(int N, const double* Y, double* DY, double T, double* X, const double* KLA,
                   double DOSAT, const double* K, double V, const double* FV, int NC,
                   const SecondTransfer& second, double* nitrogenGas = nullptr);

using Asm1Matrix = Stoichiometry<kAsm1Components, kAsm1Processes>;

// The stoichiometric matrix from the yields, nitrogen contents and inert fraction.
Asm1Matrix asm1_stoichiometry(const double* K);

// The eight process rates (1/h times concentration) of one stage block C at T, each
// that is not a number set to 0.
void asm1_rates(const double* C, double T, const double* K, double rho[kAsm1Processes]);

}  // namespace velda::engine
