#pragma once
// Brent's scalar minimisers: golden section with parabolic steps for a local minimum,
// and the search for the global minimum of a function whose second derivative is
// bounded.

#include "numeric/scalar_function.h"

namespace velda::engine {

// Local minimum of F in [A, B] to the tolerance EPS * |X| + T. A and B are narrowed
// around the minimum; X receives its abscissa. Returns F(X).
double LOCALMIN(double& A, double& B, const double& EPS, const double& T, const ScalarFunction& F,
                double& X);

// Global minimum of F on [A, B], given M, an upper bound of F'' there, E, a bound of
// the error of F's values, and T, the tolerance on the minimum value. C is a first
// interior point (the midpoint when it is not inside) and serves as working storage.
// X receives the abscissa of the smallest value found, which is returned. F is
// evaluated only within [A, B]. Draws on RAN1 for its random probes.
double GLOBMIN(const double& A, const double& B, double& C, const double& M, const double& E,
               const double& T, const ScalarFunction& F, double& X);

}  // namespace velda::engine
