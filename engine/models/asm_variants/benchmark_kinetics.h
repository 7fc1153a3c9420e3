#pragma once
// The benchmark plant's ASM1 kinetics: eight processes on eleven reactive components,
// the products of decay lumped into the particulate inerts, no alkalinity.
//
// Stage block (positions 1-11 are read; 12 onward belong to the tank and are never
// touched): 1 S_I, 2 S_S, 3 X_I, 4 X_S, 5 X_B,H, 6 X_B,A, 7 S_O, 8 S_NO, 9 S_NH,
// 10 S_ND, 11 X_ND.
//
// Kinetic parameters (26), laid out as for the plant's ASM1 (models/asm/asm1_kinetics.h).

namespace velda::engine {

inline constexpr int kBenchmarkProcesses = 8;
inline constexpr int kBenchmarkParameters = 26;

// For each of the N stages (blocks `stride` apart in Y and DY) adds the reaction terms
// and A(k) (CSAT - S_O) to DY, and writes five rates per stage into X (5N values):
//   X(k)      oxygen transferred, kg/h
//   X(N+k)    total oxygen uptake rate
//   X(2N+k)   nitrate consumed by anoxic growth
//   X(3N+k)   carbonaceous oxygen uptake rate
//   X(4N+k)   nitrogenous oxygen uptake, as nitrogen
// CSAT not above 0 asks for the saturation computed from T.
void BIAWQ1(int N, const double* Y, double* DY, double T, double* X, const double* A, double CSAT,
            const double* P, double V, const double* FV, int stride);

// The eight process rates of one stage block C at T (no guard on non-finite values:
// the benchmark's rates are exactly its expressions).
void benchmark_rates(const double* C, double T, const double* P, double rho[kBenchmarkProcesses]);

}  // namespace velda::engine
