#pragma once
// Convergence aids for a fixed-point iteration x = g(x). Y is the value g(X) that the
// caller has just computed at the present X.

namespace velda::engine::ACCEL {

// Damped substitution X = X + W * (Y - X). Converged tells whether |X - Y| was below
// |TOL * (X + Y)| for the X on entry.
void Relaxation(double& X, const double& Y, const double& W, const double& TOL, bool& converged);

// Wegstein's secant step on x - g(x) = 0 through the last two points, kept by the
// caller in XOLD and YOLD. On converging X becomes Y. The first call (first set) only
// records the point and leaves X alone: the caller must move X, for example by
// X = Y, before calling again.
void Wegstein(double& X, const double& Y, double& XOLD, double& YOLD, const double& TOL,
              bool& converged, bool& first);

}  // namespace velda::engine::ACCEL
