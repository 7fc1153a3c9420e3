#pragma once
// The ASM2 kinetics and their variants A, B and C (one 78-value kinetic block, the same
// rates of processes 1 to 19), for a chain of completely mixed stages: the process
// rates of every stage at the unit's temperature, their reaction terms and the
// aeration term added to the stage derivatives, and the oxygen transferred and taken
// up per stage.
//
//   IAWQ2   22 components, 22 processes; biomass phosphorus goes to X_P,org at lysis.
//   IAWQ2A  as IAWQ2, phosphorus by continuity from the contents of S_F, S_I, X_S, X_I
//           and biomass; X_P,org takes no part.
//   IAWQ2B  as IAWQ2A, the phosphorus of X_S carried by X_P,org, which process 21
//           hydrolyses; ammonification referred to S_F.
//   IAWQ2C  17 components, 19 processes; nitrogen and phosphorus both by continuity.
//
// Kinetic block (value k): 1-30 fifteen pairs of a rate at 15 degrees Celsius and its
// coefficient theta (mu_H, mu_PAO, mu_AUT, b_H, b_PAO, b_AUT, b_PP, b_PHA, k_h, K_X,
// q_fe, q_PHA, q_PP, k_PRE, k_RED); 31-34 oxygen switches (hydrolysis, X_H, X_PAO,
// X_AUT); 35-36 nitrate switches (hydrolysis, X_H); 37-39 ammonium switches (X_H,
// X_PAO, X_AUT); 40 K_F; 41 K_fe; 42 K_A,H; 43 K_A,PAO; 44 K_P,H; 45 K_PS; 46 K_P,PAO;
// 47 K_P,AUT; 48 K_PP; 49 K_MAX; 50 K_IPP; 51 K_PHA; 52 eta_NO3,hyd; 53 eta_fe;
// 54 eta_NO3,H; 55 Y_H; 56 Y_PAO; 57 Y_A; 58-60 f_XI of X_H, X_PAO, X_AUT; 61 f_SI;
// 62 Y_PHA; 63 Y_PO4; 64 i_N,BM; 65 i_P,BM; 66-69 i_N of S_I, S_F, X_I, X_S; 70-73
// i_P of S_I, S_F, X_I, X_S; 74-76 i_TSS of X_I, X_S, biomass; 77 f_MeOH; 78 f_MeP.

#include "models/asm/switching.h"
#include "velda32v5.h"

namespace velda::engine {

inline constexpr int kAsm2Parameters = VELDA_ASM2_KINETIC_PARAMETERS;
inline constexpr int kAsm2Processes = 22;
inline constexpr int kAsm2Components = 22;

enum class Asm2Variant { Plain, A, B, C };

using Asm2Matrix = Stoichiometry<kAsm2Components, kAsm2Processes>;

// Components and processes the variant works on (22 and 22, or 17 and 19 for C).
int asm2_components(Asm2Variant v);
int asm2_processes(Asm2Variant v);

// The stoichiometric matrix of the variant (entries outside its components and
// processes are 0).
Asm2Matrix asm2_stoichiometry(Asm2Variant v, const double* K);

// The process rates of one stage block C at T (rates beyond the variant's processes 0),
// each that is not a number set to 0.
void asm2_rates(Asm2Variant v, const double* C, double T, const double* K,
                double rho[kAsm2Processes]);

// Adds the reaction terms of every stage to DY and KLA(i) (Cs - S_O2) to its S_O2;
// writes X(i) the oxygen transferred (kg/h) and X(N + i) the oxygen uptake rate
// (g/m3/h). DOSAT not above 0 asks for the saturation computed from T. Stage i starts
// at Y((i - 1) NC + 1); positions after the variant's components are not touched.
void IAWQ2(int N, const double* Y, double* DY, double T, const double* KLA, double* X, double DOSAT,
           const double* K, double V, const double* FV, int NC);
void IAWQ2A(int N, const double* Y, double* DY, double T, const double* KLA, double* X,
            double DOSAT, const double* K, double V, const double* FV, int NC);
void IAWQ2B(int N, const double* Y, double* DY, double T, const double* KLA, double* X,
            double DOSAT, const double* K, double V, const double* FV, int NC);
void IAWQ2C(int N, const double* Y, double* DY, double T, const double* KLA, double* X,
            double DOSAT, const double* K, double V, const double* FV, int NC);
// The variant's kinetics as its entry above runs them; where nitrogenGas is given, it
// receives each stage's nitrogen gas (g N/m3 h), the nitrate that its processes reduce.
void asm2_kinetics(Asm2Variant v, int N, const double* Y, double* DY, double T, const double* KLA,
                   double* X, double DOSAT, const double* K, double V, const double* FV, int NC,
                   double* nitrogenGas);

}  // namespace velda::engine
