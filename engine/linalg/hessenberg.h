#pragma once
// Gaussian elimination with partial pivoting of real and complex matrices of Hessenberg
// form with lower bandwidth LB (zeros below the LB-th subdiagonal, never read or
// written), with the conventions of DEC and SOL; and ELMHES, the reduction of a block
// of rows and columns IFIRST to ILAST of a real matrix to upper Hessenberg form by
// stabilised elementary similarity transformations. ELMHES leaves the multipliers below
// the first subdiagonal and the interchange record INT(m), m = IFIRST+1 .. ILAST-1, with
// which vectors are carried into the reduced basis and back. ELMHES takes the leading
// dimension first and the order second.
// The solves test nothing: call them only with factors whose IER was 0.

#include <cstdint>

namespace velda::engine {

void DECH(int32_t N, int32_t LDA, double* A, int32_t LB, int32_t* IP, int32_t& IER);
void SOLH(int32_t N, int32_t LDA, const double* A, int32_t LB, double* B, const int32_t* IP);

void DECHC(int32_t N, int32_t LDA, double* AR, double* AI, int32_t LB, int32_t* IP,
           int32_t& IER);
void SOLHC(int32_t N, int32_t LDA, const double* AR, const double* AI, int32_t LB, double* BR,
           double* BI, const int32_t* IP);

void ELMHES(int32_t LDA, int32_t N, int32_t IFIRST, int32_t ILAST, double* A, int32_t* INT);

// Carry a vector z into the basis of a reduction made by ELMHES (z := G*z) and back
// (z := inverse(G)*z), with the reduced array A and its record INT. Between the two,
// a solve with the shifted Hessenberg matrix solves the system of the original matrix.
void hessenberg_forward(int32_t LDA, int32_t IFIRST, int32_t ILAST, const double* A,
                        const int32_t* INT, double* z);
void hessenberg_backward(int32_t LDA, int32_t IFIRST, int32_t ILAST, const double* A,
                         const int32_t* INT, double* z);

} // namespace velda::engine
