#pragma once
// Gaussian elimination with partial pivoting of dense real and complex matrices, held
// column after column with leading dimension LDA (a complex matrix as its real part AR
// and imaginary part AI). The factors overwrite the matrix: U on and above the diagonal,
// the negated multipliers below it. IP(k), k < N, is the row exchanged with row k at
// stage k; IP(N) is +1 or -1 by the parity of the exchanges, 0 for a singular matrix.
// IER is 0, or the stage at which an exactly zero pivot stopped the decomposition.
// The same elimination serves matrices of Hessenberg form with lower bandwidth LB (zeros
// below the LB-th subdiagonal, never read or written): DECH, SOLH, DECHC and SOLHC; the
// dense forms are those with LB = N - 1.
// The solves test nothing: call them only with factors whose IER was 0.

#include <cstdint>

namespace velda::engine {

void DEC(int32_t N, int32_t LDA, double* A, int32_t* IP, int32_t& IER);
void SOL(int32_t N, int32_t LDA, const double* A, double* B, const int32_t* IP);

void DECC(int32_t N, int32_t LDA, double* AR, double* AI, int32_t* IP, int32_t& IER);
void SOLC(int32_t N, int32_t LDA, const double* AR, const double* AI, double* BR, double* BI,
          const int32_t* IP);

void DECH(int32_t N, int32_t LDA, double* A, int32_t LB, int32_t* IP, int32_t& IER);
void SOLH(int32_t N, int32_t LDA, const double* A, int32_t LB, double* B, const int32_t* IP);

void DECHC(int32_t N, int32_t LDA, double* AR, double* AI, int32_t LB, int32_t* IP, int32_t& IER);
void SOLHC(int32_t N, int32_t LDA, const double* AR, const double* AI, int32_t LB, double* BR,
           double* BI, const int32_t* IP);

}  // namespace velda::engine
