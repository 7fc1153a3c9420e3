#pragma once
// The ASM2d-type kinetics that carry alkalinity as an eighteenth component: the 21
// processes and 17 components of the ASM2d set (models/asm2/asm2d_kinetics.h), each
// process's alkalinity change from the charges of what it converts (ammonium +1/14 and
// nitrate -1/14 per g N, phosphate -1.5/31 per g P, acetate -1/64 per g COD, 0.016 per
// g of poly-phosphate), and alkalinity switches on the growth, storage, nitrification
// and redissolution rates. Variant W has the substrate competition of ASM2w.
//
// Stage block: 1-17 as the ASM2d set (S_O2 .. X_MeP), 18 S_ALK (mol/m3); position 19,
// the aeration integral, is never touched. Kinetic block (84): 1-80 as for ASM2d,
// 81-84 the alkalinity half-saturations of heterotrophs and fermentation, of PAO, of
// autotrophs and of redissolution.

#include "models/asm/switching.h"

namespace velda::engine {

inline constexpr int kAsm2dAlkParameters = 84;
inline constexpr int kAsm2dAlkComponents = 18;
inline constexpr int kAsm2dAlkProcesses = 21;
inline constexpr int kAsm2dAlkalinity = 18;  // S_ALK in a stage block

using Asm2dAlkMatrix = Stoichiometry<kAsm2dAlkComponents, kAsm2dAlkProcesses>;

Asm2dAlkMatrix asm2d_alk_stoichiometry(const double* P);

// The 21 process rates of one stage block C at T, each that is not a number set to 0;
// competing true for variant W.
void asm2d_alk_rates(const double* C, double T, const double* P, bool competing,
                     double rho[kAsm2dAlkProcesses]);

// For each of the N stages (blocks NS apart) adds the reaction terms and KLA(k) (Cs -
// S_O2) to DY, and writes X(k) the oxygen transferred (kg/h) and X(N+k) the oxygen
// uptake rate. DOSAT not above 0 asks for the saturation computed from T.
void IAWQ2D_ALK(int N, const double* Y, double* DY, double T, const double* KLA, double* X,
                double DOSAT, const double* P, double V, const double* FV, int NS);
void IAWQ2W_ALK(int N, const double* Y, double* DY, double T, const double* KLA, double* X,
                double DOSAT, const double* P, double V, const double* FV, int NS);

}  // namespace velda::engine
