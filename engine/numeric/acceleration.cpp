/*
 * Tests the iterate against its function value, then moves it; Wegstein's secant state lives with
 * the caller between calls.
 */
#include "numeric/acceleration.h"

#include <cmath>

namespace velda::engine::ACCEL {

void Relaxation(double& X, const double& Y, const double& W, const double& TOL, bool& converged) {
  converged = std::fabs(X - Y) < std::fabs(TOL * (X + Y));
  X = X + W * (Y - X);
}

void Wegstein(double& X, const double& Y, double& XOLD, double& YOLD, const double& TOL,
              bool& converged, bool& first) {
  converged = std::fabs(X - Y) < std::fabs(TOL * (X + Y));
  if (converged) {
    X = Y;
    return;
  }
  if (first) {
    XOLD = X;
    YOLD = Y;
    first = false;
    return;
  }
  // For g(x) = 0.5x + 1, points (0, 1) and (1, 1.5) give -1 / -0.5 = 2, the fixed point.
  const double next = (XOLD * Y - YOLD * X) / ((XOLD - X) + Y - YOLD);
  XOLD = X;
  YOLD = Y;
  X = next;
}

}  // namespace velda::engine::ACCEL
