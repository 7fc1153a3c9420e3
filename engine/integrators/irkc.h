#pragma once
// The implicit-explicit Runge-Kutta-Chebyshev method of second order for
// y' = F_E(t, y) + F_I(t, y). The works supplies only the explicit part: F_I and its
// Jacobian are zero, every stage and filter matrix is the identity, and a step is an
// explicit Chebyshev step whose first stage has the weight 1 / x0. The number of stages
// grows with the square root of h rho, rho estimated by a nonlinear power method.
//
// One integration is a record made by SET1 and IRKC calls on it until it is finished.
// What the method keeps between the calls of one integration lives in the record and in
// IrkcMemory, which the run owns; nothing is static.

#include <cstdint>
#include <optional>
#include <vector>

#include "integrators/ode_system.h"

namespace velda::engine {

struct IrkcRecord {
  int32_t N = 0;
  int32_t NPDES = 1;
  double TNOW = 0.0;
  double TSTOP = 0.0;
  double LASTSTEP = 0.0;
  double RE = 0.01;
  double AE = 0.001;
  double HUPPER = 0.0;
  double HSTART = -1.0;
  // Factors of the error weights per component (null: none), which the caller keeps: a
  // component whose errors count more finely than RE and AE say.
  const double* weightFactors = nullptr;
  std::vector<double> Y, YLAST, YP, YPLAST;
  int32_t FECOUNT = 0, FICOUNT = 0, STEPCOUNT = 0, ACCEPTCOUNT = 0, REJECTCOUNT = 0, RHOCOUNT = 0,
          MAXSTAGEUSED = 0, ERRCODE = 0;
  bool FINISHED = false;
  bool ONESTEP = true;
  bool CONSTSPEC = false;
  bool STOPONERROR = true;  // the engine never stops the process: errors go to ERRCODE
};

// The state of the integration under way, beside the record.
struct IrkcMemory {
  double SQRTROUND = 0.0;
  int32_t STAGELIMIT = 2;
  double DIR = 1.0;
  double HLOWER = 0.0;
  double ABSSTEP = 0.0;
  double STEPSIZE = 0.0;
  int32_t NSTAGE = 0;
  double SPECRAD = 0.0;
  double PREVERR = 0.0;
  double PREVSTEP = 0.0;
  double ERRNORM = 0.0;
  bool REESTIMATE = true;
  bool ESTIMATED = false;
  int32_t ESTCOUNT = 0;
  double HMU1 = 0.0;
  std::vector<double> POWERVEC;
};

// The unit roundoff the method works with; RE must lie in [10 of it, 0.1].
inline constexpr double kIrkcUnitRoundoff = 2.220446049250313e-16;

// Error codes in ERRCODE: 1 RE outside [10 UROUND, 0.1]; 2 AE not positive; 3 the step
// fell below HLOWER after a rejection; 4 the spectral radius did not settle; 5 and 6 a
// singular stage or filter matrix; 7 storage; 8 a call on a finished record or on one
// that failed; 9 N not a whole multiple of NPDES; 10 SET2 asked for another NPDES; 11
// SET2 asked to turn back against the last step.
constexpr int32_t kIrkcRelativeTolerance = 1, kIrkcAbsoluteTolerance = 2, kIrkcAccuracy = 3,
                  kIrkcSpectralRadius = 4, kIrkcSingularStage = 5, kIrkcSingularFilter = 6,
                  kIrkcStorage = 7, kIrkcFinishedOrFailed = 8, kIrkcBlocks = 9,
                  kIrkcNpdesChanged = 10, kIrkcDirectionChanged = 11;

// The optional settings of SET1 and SET2; one left empty keeps its default (SET1) or
// the record's value (SET2).
struct IrkcSettings {
  std::optional<double> RE, AE;
  std::optional<bool> ONESTEP, CONSTSPEC, STOPONERROR;
  std::optional<int32_t> NPDES;
  std::optional<double> HUPPER, HSTART;
};

// A record for an integration from t0 with y0 to tEnd: RE 0.01, AE 0.001, one accepted
// step a call, HUPPER |tEnd - t0| and no HSTART, unless the settings say otherwise. No
// setting is checked here; the first IRKC call checks the tolerances and the blocks.
IrkcRecord SET1(double t0, const double* y0, int32_t n, double tEnd,
                const IrkcSettings& settings = {});

// A copy of the record going on to tEnd, the settings given replacing the stored ones
// (HSTART as its magnitude) and FINISHED cleared; TSTOP of the record passed in moves to
// tEnd as well. NPDES can only be repeated, and the end may not lie behind the last
// step's direction: either request leaves the record as it was and returns a copy with
// ERRCODE 10 or 11, which IRKC refuses to go on with.
IrkcRecord SET2(IrkcRecord& r, double tEnd, const IrkcSettings& settings = {});

// Steps on the record: one accepted step when ONESTEP is set, else up to TSTOP; on an
// error ERRCODE is set and nothing else of the record is written back.
void IRKC(IrkcRecord& r, IrkcMemory& m, OdeSystem& sys);

// The solution at t interpolated over the last accepted step.
std::vector<double> IRKC_VAL(const IrkcRecord& r, double t);

// One step of M >= 2 stages from (t, YN) over h into YJ; YJM1 and YJM2 are stage
// storage. STEPFAIL when a stage solve did not converge.
void RK_STEP(int32_t N, int32_t NPDES, double t, const double* YN, double h, int32_t M, double* YJ,
             double* YJM1, double* YJM2, bool& STEPFAIL, int32_t& code, double RE, double AE,
             IrkcMemory& m, IrkcRecord& r, OdeSystem& sys);

// The weighted error norm of a step (after the filter, the identity here).
void ERR_EST(int32_t N, int32_t NPDES, double h, const double* Y, const double* YP,
             const double* YNEW, double* YLAST, double RE, double AE, double& errnorm,
             int32_t& code, const double* weightFactors = nullptr);

// The Euclidean norm of v(n), and its root mean square sqrt(sum v(i)^2 / n); both 0 for n = 0.
double ENORM(const double* v, int32_t n);
double RMSNORM(const double* v, int32_t n);

// Gaussian elimination with partial pivoting of the n x n matrix A (leading dimension
// lda, by columns), multipliers kept negated below the diagonal; PIVOTS(n) is the parity.
// IER: 0, -1 for a bad order, k > 0 for a zero pivot at stage k.
void FACTOR(double* A, int32_t lda, int32_t n, int32_t& IER, int32_t* PIVOTS);
// The solution for b of the system FACTOR left in A and PIVOTS.
std::vector<double> SOLVE(const double* A, int32_t lda, int32_t n, const int32_t* PIVOTS,
                          const double* b);

}  // namespace velda::engine
