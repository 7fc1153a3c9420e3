#pragma once
// ASM3 kinetics with dissolved nitrogen gas for a chain of completely mixed stages:
// the twelve process rates of every stage, their reaction terms, oxygen transfer and
// the exchange of nitrogen gas with the air added to the stage derivatives, and the
// oxygen transferred and taken up per stage.
//
// Stage block (stride NC, at least 13): 1 S_O2, 2 S_I, 3 S_S, 4 S_NH4, 5 S_N2, 6 S_NOX,
// 7 S_ALK, 8 X_I, 9 X_S, 10 X_H, 11 X_STO, 12 X_A, 13 X_SS; positions 14 onward belong
// to the caller.
//
// Parameters (46): 1-18 nine rate pairs (muH, muA, kSTO, bH,O2, bH,NOX, bSTO,O2,
// bSTO,NOX, bA,O2, bA,NOX: value at 15 degrees Celsius and theta), 19 K_S, 20 K_O2,
// 21 K_NOX, 22 K_NH4, 23 K_ALK, 24 K_STO, 25 K_A,O2, 26 K_A,NH4, 27 K_A,ALK, 28-29 kH
// and theta, 30 K_X, 31 Y_H,O2, 32 Y_H,NOX, 33 Y_STO,O2, 34 Y_STO,NOX, 35 Y_A,
// 36 eta_NOX, 37 i_N,SI, 38 i_N,SS, 39 i_N,XI, 40 i_N,XS, 41 i_N,BM, 42 i_SS,XI,
// 43 i_SS,XS, 44 i_SS,BM, 45 f_XI, 46 f_SI.

#include "models/asm/switching.h"

namespace velda::engine {

inline constexpr int kAsm3Components = 13;
inline constexpr int kAsm3Processes = 12;
inline constexpr int kAsm3Parameters = 46;

using Asm3Matrix = Stoichiometry<kAsm3Components, kAsm3Processes>;

// Adds the reaction terms of every stage, KLA(j) (Cs - S_O2) to S_O2 and
// KLA(j) E (Sat_N2 - S_N2) to S_N2; writes X(j) the oxygen transferred (kg/h) and
// X(N + j) the oxygen uptake rate (g/m3/h). Note the order: results fifth, KLa sixth.
void IAWQ3(int N, const double* Y, double* DY, double T, double* X, const double* KLA, double DOSAT,
           const double* P, double V, const double* FV, int NC);
// IAWQ3; where nitrogenGas is given, it receives each stage's nitrogen gas (g N/m3 h) as
// its processes give it off, the nitrate they reduce.
void asm3_kinetics(int N, const double* Y, double* DY, double T, double* X, const double* KLA,
                   double DOSAT, const double* P, double V, const double* FV, int NC,
                   double* nitrogenGas);

// Saturation concentration of dissolved nitrogen gas (g/m3) at T degrees Celsius, in
// equilibrium with the nitrogen of dry air at one atmosphere less the vapour pressure
// of water.
double SATURATIONN2(double T);
// Ratio of the nitrogen-gas to the oxygen transfer coefficient.
double ENHANCEMENTN2(double T);

Asm3Matrix asm3_stoichiometry(const double* P);
// The twelve process rates of one stage block C at T, each that is not a number set to 0.
void asm3_rates(const double* C, double T, const double* P, double rho[kAsm3Processes]);

}  // namespace velda::engine
