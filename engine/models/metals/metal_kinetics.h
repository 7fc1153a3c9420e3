#pragma once
// The metal-fate kinetics of the metals lane: the ASM2d kinetics of variant W on the
// 17 components (S_O2 .. X_MeP, with chemical phosphate precipitation), four metals
// sorbed onto the suspended solids, and the inhibition of heterotrophic and autotrophic
// activity by the metal the solids carry. Stage components 18 to 37 are Ind1 to Ind20:
// metal m dissolved at 3m + 15, sorbed at 3m + 16, a third form at 3m + 17 that does
// not react; 30 to 37 belong to no metal. Kinetic block of 80 values as the ASM2d
// kinetics (models/asm2/asm2d_kinetics.h).

namespace velda::engine {

inline constexpr int kMetals = 4;
inline constexpr int kMetalComponents = 37;  // the 17 and Ind1 .. Ind20
inline constexpr int kMetalProcesses = 25;   // the 21 and the sorption of four metals

// Fixed data of the four metals, indexed from 0 for metal 1.
struct MetalCoefficients {
  double KIHET[kMetals], KIAUT[kMetals], MW[kMetals], LOGK1[kMetals], SGAMMA[kMetals],
      PGAMMA[kMetals];
};
const MetalCoefficients& METALCOEFFICIENTS();

// Sorption and desorption rate constants (per h) of a metal with complexation constant
// logK1 and molar mass MW at T degC and pH.
double KA(double T, double pH, double logK1, double MW);
double KD(double T, double pH, double logK1, double MW);

// Sorption rate of metal m (1 to 4) in a stage block C (from component 1), at pH 7:
// 0 without suspended solids.
double RATE(double T, int m, const double* C);
// Inhibition factors in (0, 1]: 1 without suspended solids.
double INHIBHET(const double* C);
double INHIBAUT(const double* C);

// Adds the reaction terms of every stage to DY and KLA(i) (Cs - S_O2) to its S_O2, stage
// i at Y((i - 1) NC + 1); writes X(i) the oxygen transferred (kg/h) and X(N + i) the
// oxygen uptake rate (g/m3/h). DOSAT not above 0 asks for the saturation from T.
void MET_IAWQ2W(int N, const double* Y, double* DY, double T, const double* KLA, double* X,
                double DOSAT, const double* P, double V, const double* FV, int NC);

}  // namespace velda::engine
