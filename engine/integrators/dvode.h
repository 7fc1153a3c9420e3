#pragma once
// DVODE: variable-coefficient BDF and Adams-Moulton formulae in Nordsieck form, with a
// chord Newton corrector on a full or banded finite-difference Jacobian, or functional
// iteration. One integration runs across many calls: everything the integrator keeps
// between them lives in a DvodeMemory that belongs to the run, never in statics.
//
// Arrays follow the package's own 1-based layout: RWORK(1) critical time, (5) to (7)
// initial, maximum and minimum step, (11) to (14) outputs, history from (21); IWORK(1),
// (2) half-bandwidths, (5) to (7) order, step and warning limits, (11) to (22)
// statistics, pivots from (31).

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "integrators/ode_system.h"
#include "linalg/column_groups.h"
#include "linalg/sparse_newton.h"

namespace velda::engine {

struct DvodeMemory {
  // Shared state of the driver, step, coefficients and corrector.
  double ACNRM = 0, CCMXJ = 0, CONP = 0, CRATE = 0, DRC = 0;
  double EL[14] = {}, TAU[14] = {}, TQ[6] = {};
  double ETA = 0, ETAMAX = 0, H = 0, HMIN = 0, HMXI = 0, HNEW = 0, HSCAL = 0, PRL1 = 0;
  double RC = 0, RL1 = 0, TN = 0, UROUND = 0, HU = 0;
  int32_t ICF = 0, INIT = 0, IPUP = 0, JCUR = 0, JSTART = 0, JSV = 0, KFLAG = 0, KUTH = 0;
  int32_t L = 0, LMAX = 0, LYH = 0, LEWT = 0, LACOR = 0, LSAVF = 0, LWM = 0, LOCJS = 0;
  int32_t MAXORD = 0, METH = 0, MITER = 0, MSBJ = 0, MXHNIL = 0, MXSTEP = 0, N = 0;
  int32_t NEWH = 0, NEWQ = 0, NHNIL = 0, NQ = 0, NQNYH = 0, NQWAIT = 0, NSLJ = 0, NSLP = 0;
  int32_t NYH = 0;
  int32_t NCFN = 0, NETF = 0, NFE = 0, NJE = 0, NLU = 0, NNI = 0, NQU = 0, NST = 0;
  // Whether the step is at the smallest step the run allows (within a rounding of it):
  // there no shorter step is left to answer a failed corrector or error test.
  bool at_smallest_step() const { return std::fabs(H) <= HMIN * 1.00001; }
  // The driver's own.
  double H0 = 0, HMAX = 0, TCRIT = 0, TOLSF = 0;
  int32_t NSLAST = 0;
  bool IHIT = false;
  // The step's and the corrector's values that outlive one of their calls.
  double ETAQ = 0, ETAQM1 = 0, TOLD = 0;
  // The rate at which functional iteration contracted over its last two iterations in
  // the step just accepted: the step control grows the next step only as far as the rate
  // allows (dvode_work.h, functional_growth).
  double functionalRate = 0;
  int32_t NCF = 0, NFLAG = 0;
  // The Krylov corrector's (VODPK): iteration code 1 solves with incomplete GMRES.
  bool krylov = false;
  int32_t MAXL = 0, KMP = 0, MNEWT = 0, NLI = 0, NPS = 0, NCFL = 0, LVSAV = 0;
  double DELT = 0, SQRTN = 0, RSQRTN = 0;
  // Its preconditioner: the iteration matrix I - h rl1 J on the works' own structure,
  // factorised sparse at its last set-up, apart from the direct solves' `sparse` so that
  // an integration of the other package set aside in the same memory leaves it as it was.
  // Off until a set-up has made it, and after one that failed.
  SparseNewton preconditioner;
  bool preconditioned = false;
  // Whether the solves are to be preconditioned at all: from the first plain solve that
  // fails on a works of SparseNewton::kSmallest states or more, for the rest of the run.
  bool preconditionWanted = false;
  // Whether the Krylov products of this step's corrector move the states by the mean's
  // weight (the secant across a switch within a weight) where the pass on products that
  // move each state by no more than one weight has failed.
  bool wideProducts = false;
  // What the trial evaluations leave behind goes here, never into the caller's outputs.
  std::vector<double> outputScratch;
  // The states at the start of a step, for the floor of the states that cannot go below
  // 0 (integrators/state_floor.h); empty where the system names none.
  std::vector<double> floorStart;
  // The saved values and increments of a Jacobian formed by column groups (2 N).
  std::vector<double> groupScratch;
  // The full iteration matrix factorised sparse, while the Jacobian it is formed from was
  // formed by these column groups (null: column by column).
  const ColumnGroups* jacobianGroups = nullptr;
  SparseNewton sparse;
  // WM holds the Jacobian itself (the last factorisation was sparse), not factors.
  bool jacobianHeld = false;
  // The caller laid RWORK out without whole matrices (set before the first call): the
  // full Jacobian (MITER 2) is then held compressed in `sparse`, saved Jacobian and all,
  // and WM has no room for a matrix (heldJacobian, from the call that lays out RWORK).
  bool holdMatrices = false;
  bool heldJacobian = false;
  std::optional<ColumnGroups> wholeGroups;  // the works as one block, where none are given
};

// The test coefficients and EL of the current order and step history (method code METH,
// order NQ, L = NQ + 1, step H, TAU, order-change wait NQWAIT).
void DVSET(DvodeMemory& m);
// The history of the current order adjusted for an order change by IORD (+1 or -1).
void DVJUST(double* YH, int32_t LDYH, int32_t IORD, DvodeMemory& m);
// The K-th derivative of the interpolating polynomial at T into DKY; IFLAG 0, -1 (K
// out of range) or -2 (T outside the last step).
void DVINDY(double T, int32_t K, const double* YH, int32_t LDYH, double* DKY, int32_t& IFLAG,
            const DvodeMemory& m);

// The driver. MF is -(10*METH + MITER) or its positive form (a saved Jacobian); it is
// replaced by its magnitude on a first call. ISTATE in: 1 start, 2 continue, 3 restart
// after changed inputs; out: 2 success, -1 step limit, -2 too much accuracy, -3 input,
// -4 error-test failures, -5 convergence failures, -6 a weight not positive.
void DVODE(OdeSystem& F, int32_t NEQ, double* Y, double& T, double TOUT, int32_t ITOL,
           const double* RTOL, const double* ATOL, int32_t ITASK, int32_t& ISTATE, int32_t IOPT,
           double* RWORK, int32_t LRW, int32_t* IWORK, int32_t LIW, int32_t& MF, DvodeMemory& m);

// VODPK: the same method with a matrix-free Newton iteration whose linear systems are
// solved by scaled incomplete GMRES without a preconditioner (MF 21), or functional
// iteration (MF 20). Its own IWORK(8), (9) and RWORK(8) set the Krylov dimension, the
// orthogonalisation window and the linear tolerance factor. A preconditioner is not
// built: IWORK(3) and (4) must be 0. ISTATE -7 is an unrecoverable corrector failure.
void VODPK(OdeSystem& F, int32_t NEQ, double* Y, double& T, double TOUT, int32_t ITOL,
           const double* RTOL, const double* ATOL, int32_t ITASK, int32_t& ISTATE, int32_t IOPT,
           double* RWORK, int32_t LRW, int32_t* IWORK, int32_t LIW, int32_t MF, DvodeMemory& m);

}  // namespace velda::engine
