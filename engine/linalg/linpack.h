#pragma once
// LINPACK factorisation and solution of dense and banded real systems, column by column
// through the BLAS. Their conventions differ from DEC and SOL: IPVT(N) is N, and a zero
// pivot does not stop the factorisation; IER is the last stage whose pivot was exactly
// zero (N when the last diagonal element of U is), 0 when there was none. A solve with
// factors whose IER is not 0 would divide by zero.
//
// Band storage: element (i, j) in ABD(i - j + ML + MU + 1, j), with LDA >= 2*ML + MU + 1;
// rows 1 to ML are work rows for the fill-in and need not be set by the caller.
// ITRANS = 0 solves A*x = b, any other value A'*x = b.

#include <cstdint>

namespace velda::engine {

void DGEFA(double* A, int32_t LDA, int32_t N, int32_t* IPVT, int32_t& IER);
void DGESL(const double* A, int32_t LDA, int32_t N, const int32_t* IPVT, double* B, int32_t ITRANS);
void DGBFA(double* ABD, int32_t LDA, int32_t N, int32_t ML, int32_t MU, int32_t* IPVT,
           int32_t& IER);
void DGBSL(const double* ABD, int32_t LDA, int32_t N, int32_t ML, int32_t MU, const int32_t* IPVT,
           double* B, int32_t ITRANS);

}  // namespace velda::engine
