#pragma once
// Gaussian elimination with partial pivoting confined to the band, for real and complex
// band matrices in band storage: matrix element (i, j) in A(i - j + ML + MU + 1, j),
// LDA >= 2*ML + MU + 1, rows 1 to ML kept for the fill-in that row exchanges create.
// The conventions of DEC and SOL hold: negated multipliers below the diagonal row, IP(k)
// the matrix row exchanged with row k, IP(N) the sign of the permutation or 0 for a
// singular matrix, IER 0 or the stage of the first zero pivot. With ML = 0 there is
// nothing to eliminate, and every diagonal element is tested in turn.
// The solves test nothing: call them only with factors whose IER was 0.

#include <cstdint>

namespace velda::engine {

void DECB(int32_t N, int32_t LDA, double* A, int32_t ML, int32_t MU, int32_t* IP, int32_t& IER);
void SOLB(int32_t N, int32_t LDA, const double* A, int32_t ML, int32_t MU, double* B,
          const int32_t* IP);

void DECBC(int32_t N, int32_t LDA, double* AR, double* AI, int32_t ML, int32_t MU, int32_t* IP,
           int32_t& IER);
void SOLBC(int32_t N, int32_t LDA, const double* AR, const double* AI, int32_t ML, int32_t MU,
           double* BR, double* BI, const int32_t* IP);

}  // namespace velda::engine
