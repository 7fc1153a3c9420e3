#pragma once
// The ASM2d-type kinetics on the 17-component set (S_O2 .. X_MeP), 21 processes, and
// its variant W, which replaces the substrate terms of the four heterotrophic growth
// processes by a competition of S_F and S_A. Denitrifying PAO (processes 12 and 14)
// and nitrogen and phosphorus by continuity from the contents of S_F, S_I, X_S, X_I and
// biomass; no alkalinity and no nitrogen gas.
//
// Kinetic block (value k, 80): 1-30 fifteen pairs of a rate at 15 degrees Celsius and
// its coefficient theta (mu_H, mu_PAO, mu_AUT, b_H, b_PAO, b_AUT, b_PP, b_PHA, k_h,
// K_X, q_fe, q_PHA, q_PP, k_PRE, k_RED); 31-34 oxygen switches (hydrolysis, X_H, X_PAO,
// X_AUT); 35-37 nitrate switches (hydrolysis, X_H, X_PAO); 38-40 ammonium switches
// (X_H, X_PAO, X_AUT); 41 K_F; 42 K_fe; 43 K_A,H; 44 K_A,PAO; 45 K_P,H; 46 K_PS;
// 47 K_P,PAO; 48 K_P,AUT; 49 K_PP; 50 K_MAX; 51 K_IPP; 52 K_PHA; 53 eta_NO3,hyd;
// 54 eta_fe; 55 eta_NO3,H; 56 eta_NO3,PAO; 57 Y_H; 58 Y_PAO; 59 Y_A; 60-62 f_XI of X_H,
// X_PAO, X_AUT; 63 f_SI; 64 Y_PHA; 65 Y_PO4; 66 i_N,BM; 67 i_P,BM; 68-71 i_N of S_I,
// S_F, X_I, X_S; 72-75 i_P of S_I, S_F, X_I, X_S; 76-78 i_TSS of X_I, X_S, biomass;
// 79 metal hydroxide and 80 metal phosphate (TSS) per unit of phosphate precipitated.

#include "models/asm/second_transfer.h"
#include "models/asm/switching.h"
#include "velda32v5.h"

namespace velda::engine {

inline constexpr int kAsm2dParameters = VELDA_ASM2D_KINETIC_PARAMETERS;
inline constexpr int kAsm2dProcesses = 21;
inline constexpr int kAsm2dComponents = 17;

using Asm2dMatrix = Stoichiometry<kAsm2dComponents, kAsm2dProcesses>;

Asm2dMatrix asm2d_stoichiometry(const double* P);

// The 21 process rates of one stage block C at T, each that is not a number set to 0;
// competing true for variant W.
void asm2d_rates(const double* C, double T, const double* P, bool competing,
                 double rho[kAsm2dProcesses]);

// Argument order of the ASM2 kinetics: the aeration coefficients before the outputs.
void IAWQ2D(int N, const double* Y, double* DY, double T, const double* KLA, double* X,
            double DOSAT, const double* P, double V, const double* FV, int NC);
void IAWQ2W(int N, const double* Y, double* DY, double T, const double* KLA, double* X,
            double DOSAT, const double* P, double V, const double* FV, int NC);

// IAWQ2D with a second, pure-oxygen transfer into every stage; where nitrogenGas is given,
// it receives each stage's nitrogen gas (g N/m3 h), the nitrate that its processes reduce.
void asm2d_kinetics(int N, const double* Y, double* DY, double T, const double* KLA, double* X,
                    double DOSAT, const double* P, double V, const double* FV, int NC,
                    const SecondTransfer& second, double* nitrogenGas = nullptr);

}  // namespace velda::engine
