#pragma once
// Complete orthogonal-collocation operators on [0, 1] in one call: first- and second-
// derivative matrices, a coefficient matrix and quadrature weights. The matrices are
// stored by columns with leading dimension NDIM; only the leading block of the points
// is written. A call whose point count is out of range or does not fit in NDIM writes
// nothing.

#include <cstdint>

namespace velda::engine {

inline constexpr int32_t kMaxSymmetricRoots = 6;  // SYMCOLL1: up to 7 points
inline constexpr int32_t kMaxPlanarPoints = 30;   // PLANAR
inline constexpr int32_t kMaxGeneratedPlanarPoints = 7;

// Problems symmetric about x = 0 in even powers of x, with geometry factor a = GEOM (1
// planar, 2 cylindrical, 3 spherical): NROOT interior points (from the tables when GEOM
// rounds to 1, 2 or 3, else the caller's positive distinct points) and X(NROOT+1) = 1.
// A: d/dx; B: (1 / x^(a-1)) d/dx (x^(a-1) d/dx); Q: the inverse of the power matrix
// X(j)^(2k-2); W: weights of the integral of f(x) x^(a-1) over [0, 1].
void SYMCOLL1(double* A, double* B, double* Q, double* X, double* W, const int32_t& NDIM,
              const int32_t& NROOT, const double& GEOM);

// Planar problems on [0, 1] with NPTS points including both ends: for NPTS up to 7 the
// routine sets 0, the Gauss-Legendre points of [0, 1] and 1; above that it takes the
// caller's distinct points. A(i, j) = l_j'(X(i)), B(i, j) = l_j''(X(i)), Q(k, i) the
// coefficient of x^(k-1) in l_i, W(i) the integral of l_i over [0, 1], l_i being the
// Lagrange basis polynomials of the points.
void PLANAR(double* A, double* B, double* Q, double* X, double* W, const int32_t& NDIM,
            const int32_t& NPTS);

}  // namespace velda::engine
