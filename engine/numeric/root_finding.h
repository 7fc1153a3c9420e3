#pragma once
// Scalar root finders: a safeguarded secant-and-bisection search in reverse-
// communication form (ROOT, and ROOT1 with its own saved state so that a search of
// one can run inside every step of a search of the other), and Brent's zero finder.

#include <cstdint>

#include "numeric/scalar_function.h"

namespace velda::engine {

// IFLAG values of ROOT and ROOT1.
inline constexpr int32_t kRootEvaluate = -1;      // -1, -2, -3: evaluate at X and call again
inline constexpr int32_t kRootConverged = 1;      // B within tolerance of a root
inline constexpr int32_t kRootExactZero = 2;      // f(B) is exactly 0
inline constexpr int32_t kRootPole = 3;           // sign change, but |f(B)| grew: a pole
inline constexpr int32_t kRootNoSignChange = 4;   // interval shrunk without a sign change
inline constexpr int32_t kRootTooManyValues = 5;  // 500 function values without convergence

// One call of a search for a zero of f between B and C. Start with IFLAG >= 0; while
// IFLAG comes back negative, set FX = f(X) and call again. On a positive IFLAG, B is
// the best estimate and C the other end of the final bracket.
void ROOT(double& X, const double& FX, double& B, double& C, const double& RE, const double& AE,
          int32_t& IFLAG);
void ROOT1(double& X, const double& FX, double& B, double& C, const double& RE, const double& AE,
           int32_t& IFLAG);

// Brent's zero of F between A and B, across which F changes sign, to the absolute
// tolerance T. Returns the estimate, which is also left in B.
double ZERO(double& A, double& B, const double& T, const ScalarFunction& F);

}  // namespace velda::engine
