#pragma once
// The kinetics of the industrial client's activated-sludge lane (model code 541): an
// ASM3-type model with storage, two-step nitrification, nitrogen gas, iron chemistry,
// chloride inhibition and the industrial compounds, 35 processes on 38 stage states.
//
// Stage states (1-based positions in a block of `stride` values): 1 SO, 2 SI, 3 SS, 4 SNH,
// 5 SN2, 6 SNO2, 7 SNO3, 8 SALK, 9 XI, 10 XS, 11 XH, 12 XSTO, 13 XA1, 14 XA2, 15 XSS,
// 16 SFe, 17 XFeOH, 18 XFeP, 19 SPO4, 20 SCl (compound 4), 21 compound 3, 22-24 unused,
// 25 SAOX (compound 1), 26 compound 2, 27-36 compounds 5 to 14, 37 SVFA2, 38 SVFA; the
// stage's aeration integral follows. Time in hours, concentrations in g/m3, alkalinity in
// mol/m3, temperature in °C.

#include "models/asm/switching.h"

namespace velda::engine {

inline constexpr int kIndustrialStates = 38;
inline constexpr int kIndustrialProcesses = 35;
inline constexpr int kIndustrialKineticParameters = 133;

using IndustrialMatrix = Stoichiometry<kIndustrialStates, kIndustrialProcesses>;

// The lane's 38 states in order, shared by its kinetics and its stream maps
// (states 27 to 36 are the degradable compounds 5 to 14).
namespace industrial_state {
enum State {
  SO = 1,
  SI,
  SS,
  SNH,
  SN2,
  SNO2,
  SNO3,
  SALK,
  XI,
  XS,
  XH,
  XSTO,
  XA1,
  XA2,
  XSS,
  SFe,
  XFeOH,
  XFeP,
  SPO4,
  SCl,
  kCompound3,
  kDegradableAox = 25,
  kInertAox,
  kFirstDegraded,
  kLastDegraded = 36,
  SVFA2,
  SVFA
};
}  // namespace industrial_state

// The share of acceptor 1 when two acceptors compete: (S1/K1) / (1 + S1/K1 + S2/K2), the
// second term dropped when S2 is not above 0, and 0 when S1 is not above 0.
double COMPETE(double S1, double K1, double S2, double K2);
// Loss of activity with chloride (g/m3): max(0, 1 - 2.9e-6 chloride).
double CL_ON(double chloride);
// Non-competitive inhibition factor KI / (S + KI); 1 when KI is not above 0.
double INHIB(double S, double KI);
// The industrial compound carried at a stage position (20, 21, 25, 26, 27..36); 0 else.
int MAP_CHEM(int position);
// Saturation dissolved oxygen (g/m3) of water at T °C holding `chloride` g/m3.
double DISS_O2(double T, double chloride);

// The stoichiometric matrix from kinetic parameters 50 to 66 (P from parameter 1).
IndustrialMatrix industrial_stoichiometry(const double* P);
// The 35 process rates of one stage block C (from its state 1) at T.
void industrial_rates(const double* C, double T, const double* P, double rho[kIndustrialProcesses]);

// Adds, stage by stage, the reaction terms, the gas exchange of oxygen and nitrogen gas
// and the stripping of the volatile states to DY, which holds the transport terms on
// entry; Y and DY from the first stage's state 1. KLA the N stage transfer coefficients;
// X(s) receives the oxygen transferred (kg/h) and X(N + s) the oxygen uptake rate of
// stage s. DOSAT not above 0: each stage's saturation from T and its own chloride.
// Rewrites the property table's working transfer coefficients where degradable AOX is
// present.
void KESTRA_IAWQ3(int N, const double* Y, double* DY, double T, double* X, const double* KLA,
                  double DOSAT, const double* P, double V, const double* FV, int stride);

}  // namespace velda::engine
