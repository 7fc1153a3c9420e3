#pragma once
// ASM1 kinetics of a lane that carries formate: eight processes on thirteen components,
// the nitrate position holding formate and the particulate organic nitrogen position a
// formate-oxidising activity. Heterotrophs grow aerobically only; nitrification takes
// ammonia and oxygen and yields nothing tracked; formate goes at a rate set by the
// activity, which builds up while a per-stage switch is on and decays slowly always.
//
// Stage block (positions 1-13 are read; 14 belongs to the lane's oxygen controller and
// is never touched): 1 S_I, 2 S_S, 3 X_I, 4 X_S, 5 X_B,H, 6 X_B,A, 7 S_O, 8 S_FOR,
// 9 S_NH, 10 S_ND, 11 A_FOR, 12 S_P, 13 X_NV.
//
// Kinetic parameters (26), laid out as for the plant's ASM1 (models/asm/asm1_kinetics.h),
// K_NO the half-saturation of formate.

namespace velda::engine {

inline constexpr int kFormateComponents = 13;
inline constexpr int kFormateProcesses = 8;
inline constexpr int kFormateParameters = 26;

// For each of the N stages (blocks NS apart in Y and DY) adds the reaction terms and
// KLA(k) (CS - S_O) to DY. X holds 2N values: X(k) the stage's formate switch (0 or 1,
// read and written: it turns on when formate reaches S_S + 400 and off when it falls to
// S_S + 1, and keeps its state in between), X(N+k) the biological oxygen uptake rate.
// CS not above 0 asks for the saturation computed from T. V and FV are not read.
void FORMATE_IAWQ1(int N, const double* Y, double* DY, double T, double* X, const double* KLA,
                   double CS, const double* P, double V, const double* FV, int NS);

// The eight process rates of one stage block C at T with the switch state `sw` (updated
// as FORMATE_IAWQ1 updates X(k)); and the stoichiometric matrix (13 x 8) they multiply.
void formate_rates(const double* C, double T, const double* P, double& sw,
                   double rho[kFormateProcesses]);
void formate_stoichiometry(const double* P, double S[kFormateComponents][kFormateProcesses]);

}  // namespace velda::engine
