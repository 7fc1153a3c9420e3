#pragma once
// The kinetics of the halogen-carrying lane: ASM1 with a reacting phosphate of fixed
// phosphorus contents, a first-order decay of the degradable adsorbable organic halogen,
// and a first-order decay of the chlorinated compounds while that halogen is present.
//
// Stage block (stride NS): 1 to 13 as the ASM1 kinetics (12 the phosphate, 13 the inert
// inorganic solids), 14 degradable and 15 inert adsorbable organic halogen (industrial
// compounds 1 and 2), 16 to NS - 1 the chlorinated compounds 3 onward; position NS
// belongs to the aeration controller.
//
// The kinetic block keeps its own order: 1-2 muH, 3-4 bH, 5-6 muA, 7-8 bA, then as the
// ASM1 kinetics (9-10 ka, 11-12 kh, 13 K_S, ..., 24 i_XB, 25 i_XP, 26 f_P).

namespace velda::engine {

inline constexpr int kAoxKineticParameters = 26;
// Decay of the degradable halogen and of the chlorinated compounds, per hour.
inline constexpr double kAoxDecay = 0.113;

// Adds the reaction and aeration terms of every stage to DY; writes X(J) the oxygen
// transferred and X(N + J) the oxygen uptake rate of stage J; stores the transfer
// coefficient of every compound of the property table for each stage with halogen.
void AOX_IAWQ1(int N, const double* Y, double* DY, double T, double* X, const double* KLA,
               double CS, const double* P, double VT, const double* FV, int NS);

}  // namespace velda::engine
