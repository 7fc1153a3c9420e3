#pragma once
// Orthogonal collocation on [0, 1]: the points (zeros of a Jacobi polynomial, with the
// ends on request), the derivatives of their node polynomial, and from those the rows of
// the derivative matrices, the quadrature weights and Lagrange interpolation weights.
//
// A point set holds NT = NROOT + NLEFT + NRIGHT points: 0 first when NLEFT > 0, then the
// NROOT interior zeros, then 1 when NRIGHT = 1. DIF1, DIF2 and DIF3 hold p', p'' and
// p''' of the node polynomial p(x) = (x - ROOT(1)) ... (x - ROOT(NT)) at the points.
// NDIM is the declared length of the vectors. A call whose counts do not fit in NDIM
// (or are negative) writes nothing.

#include <cstdint>

namespace velda::engine {

// Kinds of DFOPR.
inline constexpr int32_t kFirstDerivative = 1;
inline constexpr int32_t kSecondDerivative = 2;
inline constexpr int32_t kQuadratureWeights = 3;  // and above

// Zeros of the polynomial of degree NROOT orthogonal on [0, 1] under the weight
// (1 - x)^ALPHA * x^BETA, with the end points asked for, and p', p'', p''' there.
void JACOBI(const int32_t& NDIM, const int32_t& NROOT, const int32_t& NLEFT, const int32_t& NRIGHT,
            const double& ALPHA, const double& BETA, double* DIF1, double* DIF2, double* DIF3,
            double* ROOT);

// Row IROW of the first (KIND 1) or second (KIND 2) derivative matrix, or (KIND 3 or
// more) the quadrature weights, which add up to 1, of the point set of one JACOBI call.
void DFOPR(const int32_t& NDIM, const int32_t& NROOT, const int32_t& NLEFT, const int32_t& NRIGHT,
           const int32_t& IROW, const int32_t& KIND, const double* DIF1, const double* DIF2,
           const double* DIF3, const double* ROOT, double* VECT);

// Weights XINTP(1..NPTS) with f(XP) ~ sum of XINTP(j) * f(ROOT(j)).
void LAGRANGE(const int32_t& NDIM, const int32_t& NPTS, const double& XP, const double* ROOT,
              const double* DIF1, double* XINTP);

}  // namespace velda::engine
