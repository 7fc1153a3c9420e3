#pragma once
// SERK2 (version 2): a second-order stabilised explicit Runge-Kutta method whose step is
// ten blocks of m Chebyshev stages (s = 10 m stages in all, s one of 10, 20, ..., 250),
// combined with the published weights. The stage count is the smallest that keeps h rho
// inside its stability interval (0.8 s², 0.74 s² for 150 and 250 stages, whose published
// weights are stable only to 0.746 s²). rho is a fixed bound. The error is the RMS of the
// backward-Euler defect at the new point, an absolute measure held against the relative
// tolerance alone.
//
// The seven vectors of N: G (the solution, the caller's states), SUM, G_CALC, G_HELP,
// G_OLD, G_STAGES and G_OTH. `save` holds the outputs at the start of each step: a
// rejected attempt puts them back.

#include <cstdint>

#include "integrators/ode_system.h"

namespace velda::engine {

struct Serk2Vectors {
  double *SUM, *G_CALC, *G_HELP, *G_OLD, *G_STAGES, *G_OTH;
  double* save = nullptr;  // the output copy
  // Per state, the factor its tolerance takes (a unit's states held finer); null: 1 for
  // every state.
  const double* weightFactors = nullptr;
};

// The fixed stiffness bound per hour, and the step ceiling that the 250-stage step keeps.
inline constexpr double kSerk2Rho = 4080000.0;
inline constexpr int32_t kSerk2RejectionLimit = 30;

// The stage-count index k (0-based into the eleven counts) for a step h: the smallest
// count s with h rho within its interval, 250 when none is.
int32_t serk2_stage_index(double h, double rho);
// The stability interval of stage-count index k: 0.8 s², 0.74 s² for 150 and 250.
double serk2_stability_bound(int32_t k);
// One step from (t, G) of step h with stage-count index k, not counting the error test:
// the new solution in G, the old one in G_OTH, f at the new point in G_CALC.
// `fresh` evaluates f(t, G) for the first block; otherwise G_CALC already holds it.
void serk2_step(int32_t N, double t, double h, int32_t k, double* G, const Serk2Vectors& w,
                bool fresh, OdeSystem& sys);

// IDID: 1 TEND reached; 4 kSerk2RejectionLimit rejections in a row; 5 the call's step
// budget (integrators/step_budget.h) spent. On a failure T and G are the last accepted
// point. H: in, the first step (not positive: the ceiling); out, the step proposed next,
// never the length of the clipped last step.
constexpr int32_t kSerk2Reached = 1, kSerk2Rejections = 4, kSerk2Budget = 5;

void SERK(int32_t N, double& T, double TEND, double& H, double* G, const Serk2Vectors& w,
          double TOL, int32_t* STATS, int32_t& IDID, OdeSystem& sys);

}  // namespace velda::engine
