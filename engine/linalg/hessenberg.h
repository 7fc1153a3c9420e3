#pragma once
// The elimination of matrices of Hessenberg form (DECH, SOLH, DECHC, SOLHC) is the dense
// one's, declared with it in dense_lu.h. Here: ELMHES, the reduction of a block
// of rows and columns IFIRST to ILAST of a real matrix to upper Hessenberg form by
// stabilised elementary similarity transformations. ELMHES leaves the multipliers below
// the first subdiagonal and the interchange record INT(m), m = IFIRST+1 .. ILAST-1, with
// which vectors are carried into the reduced basis and back. ELMHES takes the leading
// dimension first and the order second.

#include <cstdint>

#include "linalg/dense_lu.h"

namespace velda::engine {

void ELMHES(int32_t LDA, int32_t N, int32_t IFIRST, int32_t ILAST, double* A, int32_t* INT);

// Carry a vector z into the basis of a reduction made by ELMHES (z := G*z) and back
// (z := inverse(G)*z), with the reduced array A and its record INT. Between the two,
// a solve with the shifted Hessenberg matrix solves the system of the original matrix.
void hessenberg_forward(int32_t LDA, int32_t IFIRST, int32_t ILAST, const double* A,
                        const int32_t* INT, double* z);
void hessenberg_backward(int32_t LDA, int32_t IFIRST, int32_t ILAST, const double* A,
                         const int32_t* INT, double* z);

}  // namespace velda::engine
