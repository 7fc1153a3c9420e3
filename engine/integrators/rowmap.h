#pragma once
// A four-stage Rosenbrock-type W-method of order 4 whose linear stage equations
// (I / (gamma h) - J) X = RHS are solved in one Krylov subspace that all four stages of a
// step share and extend: the Jacobian J is never formed, only its products with vectors
// by finite differences of the right-hand side. The time derivative of the right-hand
// side enters every stage, by a finite difference too.

#include <cstdint>

#include "integrators/ode_system.h"

namespace velda::engine {

// The coefficients of one set, raw and derived.
struct RowmapCoefficients {
  double gamma = 0, a21 = 0, a31 = 0, a32 = 0, g21 = 0, g31 = 0, g32 = 0, g41 = 0, g42 = 0, g43 = 0;
  double b[4] = {}, bh[4] = {};
  double c21 = 0, c31 = 0, c32 = 0, c41 = 0, c42 = 0, c43 = 0;
  double alpha2 = 0, alpha3 = 0;
  double gamma1 = 0, gamma2 = 0, gamma3 = 0, gamma4 = 0;
  double e[4] = {};
};

// Fills the set (only set 2, the GRK4T set of Kaps and Rentrop, has its raw values here;
// any other set answers false).
bool ROWCOE(int32_t set, RowmapCoefficients& k);

// IDID: 1 TEND reached; -1 a proposed step too small for T; -2 NMAX attempts in this
// call; -3 WORK or IWORK too short; -4 a coefficient set without values; -5 three
// Krylov failures in a row. HS: the first step to try (0 or less: an estimate), on
// return the step proposed for the next call. Settings in WORK(1..5) and IWORK(1..3)
// outside their windows take their defaults.
// ITOL 0: RTOL and ATOL are one value each; 1: they hold one value per component.
void ROWMAP(int32_t N, double& T, double* U, const double& TEND, double& HS, const double* RTOL,
            const double* ATOL, int32_t ITOL, double* WORK, int64_t LWORK, int32_t* IWORK,
            int64_t LIWORK, int32_t& IDID, OdeSystem& sys);
// With one tolerance of each kind for every component.
inline void ROWMAP(int32_t N, double& T, double* U, const double& TEND, double& HS,
                   const double& RTOL, const double& ATOL, double* WORK, int64_t LWORK,
                   int32_t* IWORK, int64_t LIWORK, int32_t& IDID, OdeSystem& sys) {
  ROWMAP(N, T, U, TEND, HS, &RTOL, &ATOL, 0, WORK, LWORK, IWORK, LIWORK, IDID, sys);
}

constexpr int32_t kRowmapReached = 1, kRowmapStepTooSmall = -1, kRowmapAttempts = -2,
                  kRowmapShortWork = -3, kRowmapNoCoefficients = -4, kRowmapKrylovFailed = -5,
                  kRowmapBudgetSpent = -6;  // the call's work budget, at the last accepted step

// The lengths of WORK and IWORK for N equations and Krylov dimension MX.
constexpr int64_t rowmap_work_length(int64_t n, int64_t mx) {
  return 10 + mx * n + mx * mx + 11 * n + 4 * mx;
}
constexpr int64_t rowmap_iwork_length(int64_t mx) { return mx + 20; }

// Cubic Hermite interpolation between two accepted points.
void ROWCON(int32_t N, double T, double TOLD, double TNEW, const double* YOLD, const double* YNEW,
            const double* F0, const double* F1, double* Y);

// --- The Krylov stage solver ---

// What the stages of one step attempt share: the basis (columns 1..K of Q, orthonormal),
// the pending images of the vectors whose chains are still open (the part of J q_j not
// yet expressed in the basis, in the columns after the basis, oldest first), and the
// projection H(i, j) = q_i . J q_j of the basis.
struct KrylovSpace {
  int32_t n = 0;
  int32_t mx = 0;
  double* Q = nullptr;       // n x mx
  double* H = nullptr;       // mx x mx
  int32_t* owner = nullptr;  // owner[p]: the basis vector whose image is pending p (0-based)
  int32_t K = 0;             // basis vectors
  int32_t chains = 0;        // chains started in this attempt
  int32_t pending = 0;       // open images
  // From the step.
  double G1 = 0.0;
  double KTOLH = 0.0;
  double UROUND = 1e-16;
  double UNRM = 0.0;
  const double* U = nullptr;
  const double* FU = nullptr;
  const double* SCAL = nullptr;
  double T = 0.0;
  double* scratch = nullptr;  // n values
  int64_t products = 0;       // Jacobian-vector products
};

// Solves stage s (1..4) of (G1 I - J) X = RHS in the shared space; RHS is overwritten, L
// (mx values) receives the coordinates of X. IER 0, or -1 when the projected matrix is
// singular.
void STAGE(KrylovSpace& ks, double* RHS, double* L, int32_t s, double* X, int32_t& IER,
           OdeSystem& sys);

// Z = (f(T, U + delta V) - FU) / delta, delta = 1e-7 max(UNRM, 1e-5); W is scratch.
void ROWDQ(KrylovSpace& ks, const double* V, double* W, double* Z, OdeSystem& sys);

}  // namespace velda::engine
