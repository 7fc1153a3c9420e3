#pragma once
// ZODE2: variable-order (1 to 8), variable-step BDF in Nordsieck form for stiff
// systems, with a chord Newton corrector on a forward-difference Jacobian and its own
// LU factorisation with implicit row pivoting. The whole state of an integration lives
// in WORK and IWORK, which belong to the run, so one integration continues across the
// calls of a run; the memory below holds only what trial evaluations leave behind.
//
// WORK, 1-based: (1) HNOW, (2) HSCALED, (3) TREACHED, (4..12) XL, (13) GLOBERR, (14)
// TOLNOW, (15..21) TESTK, (22 ..) the history A(9,N), then from I1 = 9N + 23: WK1 (N), G
// (N N), WT, ERROR, WK2, GMEM (N each); (N + 14) N + 22 in all. IWORK: (1) STEPSTATE, (2)
// NSAME, (3) NFAIL, (4) GLOBFLAG, (5..11) ISTAT, (12) NORDER, (13) NORDPREV, (14..33)
// option counters, (34) GLOBINT, (35 ..) IPR; N + 34 in all.

#include <cstdint>
#include <optional>
#include <vector>

#include "integrators/ode_system.h"
#include "linalg/column_groups.h"
#include "linalg/sparse_newton.h"

namespace velda::engine {

struct ZodeMemory {
  // The time no step of the call may pass (the output time for a negative task flag).
  double TSTOP = 0;
  std::vector<double> outputScratch;
  // The saved values and increments of a Jacobian formed by column groups (2 N).
  std::vector<double> groupScratch;
  // The iteration matrix factorised sparse, where the Jacobian is formed by the works'
  // column groups.
  SparseNewton sparse;
  // The caller laid WORK out without the whole matrix (set before a run's first call):
  // the Jacobian is then held compressed in `sparse` and G has no room in WORK.
  bool holdMatrices = false;
  std::optional<ColumnGroups> wholeGroups;  // the works as one block, where none are given
  // Factors of the error weights per component (null: none), which the caller keeps for
  // the call: a component whose errors count more finely than the tolerances say.
  const double* weightFactors = nullptr;
  // Of the evaluations counted since the integration's start (ISTAT(7)), those of its
  // difference Jacobians, which solve nothing: the work budget counts a solve with each
  // of the others alone.
  int64_t jacobianEvaluations = 0;
};

// The coefficient vector XL(9) of order q (XL(2) untouched; q outside 1..7 gives 8).
void ZCOEF(int32_t q, double* XL);
// The test constants TESTK(7) of order q for tolerance EPS, from XL(1).
void ZTQ(double EPS, int32_t q, double* TESTK, const double* XL);
// Prediction of the history A(nrow, N) to the new time, and its undoing.
void ZPRE(double* A, int32_t q, int32_t nrow, int32_t N);
void ZAPRE(double* A, int32_t q, int32_t nrow, int32_t N);
// LU factorisation of G(ldg, N) with row order IPR; IER is raised by one for a pivot
// below 10 macheps, the last one included. ZMAT2 solves G C = B (B destroyed).
void ZMAT1(double* G, int32_t* IPR, int32_t& IER, int32_t N, int32_t ldg);
void ZMAT2(double* B, double* C, const double* G, const int32_t* IPR, int32_t N, int32_t ldg);
// Weights, maximum norm, tolerance floor, step change, order and step choice.
void ZWT(double afrac, int32_t N, double rfrac, double* WT, const double* Y);
double ZNORM(int32_t N, const double* WT, const double* V);
void ZTOL(double& eps, int32_t& state, int32_t N, const double* WT, const double* Y);
void ZHCH(double* A, double& eps, double& h, double& hscaled, int32_t& state, int32_t qp1,
          int32_t nrow, int32_t N, double t);
void ZORDH(const double* A, double err, const double* ERROR, double& h, int32_t& state,
           int32_t& nsame, int32_t& q, int32_t qm1, int32_t& qp1, int32_t qp2, int32_t qmax,
           int32_t nrow, int32_t N, const double* TESTK, double* v, const double* WT);
// The history polynomial at tout.
void ZINTP(const double* A, double h, int32_t q, int32_t nrow, int32_t N, double t, double tout,
           double* Y);

// The entry. TASKFLAG in: ±1 start, ±2..±7 continue; negative never steps past TOUT.
// Out: 2 TOUT reached; ±3 tolerance too small (RTOL, ATOL raised), ±4 step below the
// resolution of the time (raised too), ±5 singular iteration matrix three times, ±6
// MAXSTEPS attempts, 8 illegal input. RTOL and ATOL must be the run's own copies.
void ZODE2(OdeSystem& F, int32_t N, double* Y, double& T, double TOUT, double& RTOL, double& ATOL,
           int32_t MAXSTEPS, int32_t& TASKFLAG, double* WORK, int32_t* IWORK, int32_t NWORK,
           int32_t NIWORK, double HINIT, ZodeMemory& m);

}  // namespace velda::engine
