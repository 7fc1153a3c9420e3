#pragma once
// The published coefficient tables of the stabilised explicit integrators, generated at
// build time from data/*.csv (see data/README.md for their sources and layout). Indices
// in the comments are the 1-based ones of the files; a matrix is stored row after row:
// X(i, j) = kfile_X[(i - 1) * columns + (j - 1)].

namespace velda::engine::stabilised {

// ROCK2: the 46 degrees, the two finishing coefficients of each, and the recurrence
// coefficients of all degrees, degree MS(i) in a block of 2 MS(i) - 1 values.
extern const double krock2_MS[46];
extern const double krock2_FP1[46];
extern const double krock2_FP2[46];
extern const double krock2_RECF[4476];

// ROCK4: the 50 degrees, their recurrence blocks laid out as ROCK2's, and the finishing
// coefficients FPA(50 x 6), FPB(50 x 4) and FPBE(50 x 5).
extern const double krock4_MS[50];
extern const double krock4_FPA[300];
extern const double krock4_FPB[200];
extern const double krock4_FPBE[250];
extern const double krock4_RECF[4382];

// SERK2 (version 2): the eleven stage counts, the weights of y(n) and the weights of the
// stage values of every stage count in one table.
extern const double kserk2_STAGES[11];
extern const double kserk2_B0[11];
extern const double kserk2_B[990];

// DUMKA3: for the 16 polynomials their degree, stability interval and first and last
// row of COEF (736 x 6).
extern const double kdumka3_N_DEG[16];
extern const double kdumka3_STAB_REG[16];
extern const double kdumka3_INDEX_FIRST[16];
extern const double kdumka3_INDEX_LAST[16];
extern const double kdumka3_COEF[4416];

// M3RK: five families of 88 polynomial coefficients, and the round-off levels of the
// degree limit.
extern const double km3rk_D[440];
extern const double km3rk_Q[11];

inline constexpr int kRock4FpaColumns = 6, kRock4FpbColumns = 4, kRock4FpbeColumns = 5;
inline constexpr int kDumka3CoefColumns = 6;

}  // namespace velda::engine::stabilised
