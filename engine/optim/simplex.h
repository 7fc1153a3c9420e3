#pragma once
// The Nelder-Mead simplex minimiser's trial-point helpers. The vertex matrix p holds one
// vertex per row, nVertices rows of n values; the worst vertex is numbered from 1.

#include <cstdint>

namespace velda::engine::optim {

// ptry = c + f (p(worst) - c), with c the centroid of the vertices other than the worst,
// computed from the column sums psum.
void AMOTRY1(const double* p, const double* psum, double* ptry, int32_t nVertices, int32_t n,
             int32_t worst, double f);

// Replaces the worst vertex by ptry when its value is strictly lower, keeping psum.
void AMOTRY2(double* p, double* y, double* psum, const double* ptry, int32_t nVertices, int32_t n,
             int32_t worst, double ytry);

}  // namespace velda::engine::optim
