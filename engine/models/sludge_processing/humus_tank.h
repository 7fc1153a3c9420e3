#pragma once
// The humus tank (code 401): a settling tank without states that splits the inflow
// into a clarified outlet and a humus sludge. Settleable matter escapes by a law on
// the surface overflow rate; the sludge flow follows from a solids balance at a set
// sludge solids content; the two are solved together, to the arithmetic's last digits, so
// that the split is a smooth function of the inflow.
//
// Slices: P(1) sludge total solids (%), P(2) area (m2), P(3) overflow rate at 95 %
// removal. Inlet 1; outlet 1 clarified, outlet 2 sludge.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kHumusParameters = 3;
// Passes of the split's solve at most: Newton's steps inside a bracket, the bracket halved
// where a step would leave it; halving alone takes the bracket to the last digits of a
// sludge share of 1e-12 in about 90.
inline constexpr int kHumusIterations = 200;

// The fraction of the settleable matter that escapes at overflow rate q.
double humus_escape(double q, double q95);

void HUMUS1(double* S, ProcessRecord PR, const double* P, const double& bodVolatileSolids,
            const double& bodBiomass);

}  // namespace velda::engine
