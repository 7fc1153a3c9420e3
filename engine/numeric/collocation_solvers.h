#pragma once
// Small dense and tridiagonal solvers of the collocation routines. Matrices are square,
// stored by columns; none of these pivots or tests its pivots, so a zero pivot gives
// non-finite results. Calls with an order below 1 change nothing.

#include <cstdint>

namespace velda::engine {

inline constexpr int32_t kMaxInvertOrder = 20;  // INVR's work storage

// Crout factorisation in place (leading dimension NORD): on and below the diagonal the
// lower triangle L, above it the unit upper triangle U, with L * U the matrix given.
void LUDECOMP(double* A, const int32_t& NORD);

// Solves L * U * X = B with the factors of LUDECOMP. X and B may be the same vector.
void LUSOLVE(const double* A, double* X, const double* B, const int32_t& NORD);

// Replaces the leading NORD x NORD block of A (leading dimension NDIM) by its inverse.
// NORD runs from 1 to 20; a call with a larger order, or with NDIM below NORD, leaves
// A as it was.
void INVR(double* A, const int32_t& NORD, const int32_t& NDIM);

// Thomas algorithm for A(i) x(i-1) + B(i) x(i) + C(i) x(i+1) = D(i), i = 1..NORD.
// B is overwritten by the eliminated diagonal and D by the solution.
void THOMAS(const double* A, double* B, const double* C, double* D, const int32_t& NORD);

}  // namespace velda::engine
