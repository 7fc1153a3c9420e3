#pragma once
// The singular value decomposition that the principal-axis minimiser takes of its scaled
// direction matrix after every main cycle, and the ordering of its result.

#include <cstdint>

namespace velda::engine::optim {

// Golub-Reinsch decomposition of the n x n matrix ab (by columns) restricted to what the
// minimiser needs: q receives the singular values (made non-negative, unordered), ab the
// right singular vectors, one per column; e is n values of work space. eps is the
// machine precision, tol the smallest sum of squares that a Householder step acts on.
void MINFIT(int32_t n, double eps, double tol, double* ab, double* q, double* e);

// Sorts d into descending order (the first of equal values stays first) and permutes the
// columns of the n x n matrix v (by columns) with it.
void SORT(double* d, double* v, int32_t n);

}  // namespace velda::engine::optim
