// The rows of the multistep methods that carry one integration across the calls of a
// run: MEBDF (8), DVODE with a full or banded Newton iteration or functional iteration
// (9, 10, 11), VODPK with functional iteration or GMRES (12, 13), STINT (30) and
// ZODE2 (31).

#include "driver/method_rows.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/run_diagnostics.h"
#include "driver/segment_end.h"
#include "flowsheet/feeds.h"
#include "integrators/dvode.h"
#include "integrators/mebdf.h"
#include "integrators/step_budget.h"
#include "integrators/stint.h"
#include "integrators/zode2.h"

namespace velda::engine {
namespace {

using namespace method_rows;

// --- Methods 9, 10 and 11: DVODE with a full or banded chord Newton iteration, or
// functional iteration. One integration runs across the calls of a run, stopping
// exactly at every stop; a restart, or states or operations changed between calls, start
// it afresh.
// The Newton iterations keep a copy of their Jacobian (a positive method flag) and form
// the iteration matrix again from it, without evaluating a new Jacobian, while the
// integrator's own tests find it still good; a fresh start always forms a new one. ---

struct DvodeRun {
  DvodeMemory vode;
  std::vector<int32_t> iwork;  // the integer part of the layout, held as integers
  SegmentEnd end;
  bool running = false;  // an integration that a continuing call goes on with
};

// The run's smallest step bounds the steps of an integration once it has taken one at
// least that long. A start from a state off its fast equilibria (published values
// rounded to a few digits, whose charge balance gives a pH far from the one they stand
// for) has a layer whose first steps must be far shorter than the default of a
// millisecond: held above it, every error test fails and the start ends with status 4.
// Unbounded, the steps resolve the layer and grow again as it decays; the call's step
// budget and the package's own step limit still end a start that creeps.
void hold_to_smallest_step(DvodeMemory& vode, double hmin) {
  if (vode.INIT == 1 && vode.HMIN < hmin && std::fabs(vode.HU) >= hmin) vode.HMIN = hmin;
}

void dvode_prepare(double T, MethodCall& c) {
  DvodeRun& r = memory<DvodeRun>(c);
  r.running = false;
  r.iwork.assign(static_cast<size_t>(c.run.layout.integerPartLength), 0);
  r.end.remember(T, c);
  // A layout without whole matrices: the full method holds its Jacobian compressed.
  r.vode.holdMatrices = c.run.layout.heldEntries > 0;
}

constexpr int32_t kDvodeStepLimit = -1, kDvodeSuccess = 2;

enum class Package { kDvode, kVodpk };

// The evaluations of one step attempt of the multistep package at most: its corrector's
// iterations (MAXCOR).
constexpr int32_t kDvodeEvaluationsPerAttempt = 3;

// The work (integrators/step_budget.h) that a run of the multistep package has cost
// since its start, from its counts: its evaluations, the factorisations and solves of
// its Newton matrix (banded, or sparse by its factors' entries; a full one's
// factorisations at their fixed cost alone, their multiply-adds counted as they are done,
// dense_factorisation_done) and its Krylov iterations and preconditioner solves.
// The counts are those of the calls to be priced (a difference of the package's counts),
// all at what an evaluation costs now: the price of an evaluation is learnt from the
// works' evaluations as they are made (step_budget.h), and the package's counts run on
// across the calls of a run, so that pricing their totals at two prices would charge a
// call for the whole run's evaluations again.
struct DvodeCounts {
  int64_t evaluations = 0, factorisations = 0, solves = 0, krylovIterations = 0;
};
DvodeCounts dvode_counts(const DvodeMemory& v) {
  return {v.NFE, v.NLU, v.krylov ? int64_t{v.NPS} : int64_t{v.NNI}, v.krylov ? int64_t{v.NLI} : 0};
}
DvodeCounts operator-(const DvodeCounts& a, const DvodeCounts& b) {
  return {a.evaluations - b.evaluations, a.factorisations - b.factorisations, a.solves - b.solves,
          a.krylovIterations - b.krylovIterations};
}
int64_t dvode_work(const DvodeMemory& v, const DvodeCounts& counts, int64_t n,
                   const HalfBandwidths& band) {
  int64_t factorisation = 0, solve = 0;
  if (v.krylov && v.preconditioner.active()) {  // the Krylov solves' preconditioner
    factorisation = sparse_factorisation_work(v.preconditioner.factor_entries());
    solve = sparse_solve_work(v.preconditioner.factor_entries());
  } else if (v.krylov) {
    factorisation = evaluation_work(n);
    solve = evaluation_work(n);
  } else if (v.sparse.active()) {
    factorisation = sparse_factorisation_work(v.sparse.factor_entries());
    solve = sparse_solve_work(v.sparse.factor_entries());
  } else if (v.MITER == 4 || v.MITER == 5) {
    factorisation = band_factorisation_work(n, band.lower, band.upper);
    solve = band_solve_work(n, band.lower, band.upper);
  } else if (v.MITER == 1 || v.MITER == 2) {
    factorisation = kEvaluationOverhead;
    solve = dense_solve_work(n);
  } else if (v.MITER == 3) {
    solve = evaluation_work(n);  // a diagonal
  }
  return counts.evaluations * evaluation_work(n) + counts.factorisations * factorisation +
         counts.solves * solve +
         counts.krylovIterations * (krylov_iteration_work(n) - evaluation_work(n));
}

// Whether the feeds of the call that starts at T change over it, and the call is shorter
// than the integration's last step: a profile's step drawn as a ramp of a fraction of a
// second is such a call. The history's step, cut to the call, passes over the whole ramp
// at the order it had reached, and its error estimate, made for a smooth solution, sees
// in the ramp's two corners no more than a change of its highest difference: a storm's
// end ramped over 0.0001 h left a full storm tank's contents 12 of their tolerances off a
// tight run a quarter hour later on DVODE at 1e-6, one step of order 4 having passed it.
// Over a call shorter than the method's step its feeds' change is a jump to the method,
// and it starts afresh from the call's start as it does from a jump. A call at least as
// long as the last step (every call of a profile whose rows lie farther apart than the
// steps) is integrated as before.
bool feeds_ramp_within_step(double T, const MethodCall& c, double lastStep) {
  const FlowsheetBlock& fb = c.call.fb;
  if (!(T == fb.callStart) || !(fb.callEnd - fb.callStart < std::fabs(lastStep))) return false;
  std::vector<double> from, to;
  feed_ends(fb, false, from);
  feed_ends(fb, true, to);
  for (size_t i = 0; i < from.size() && i < to.size(); ++i)
    if (!(std::fabs(to[i] - from[i]) <= 1e-12 * std::max(std::fabs(to[i]), std::fabs(from[i]))))
      return true;
  return false;
}

int32_t dvode_segment(double& T, double tStop, MethodCall& c, int32_t methodFlag, Package package) {
  DvodeRun& r = memory<DvodeRun>(c);
  DriverState& d = c.run;
  const int32_t n = state_count(c);
  if (n <= 0) {
    T = tStop;
    return kDvodeSuccess;
  }
  // On a band's edge where the time loop ended the integration before, the unit's law
  // changes: its switch is smooth but its higher derivatives are not, and the Nordsieck
  // history of the steps taken on the law before, carried across the edge, goes on
  // predicting the law it left. A storm tank drawn past the far edge of its settling band
  // went on settling on VODPK's functional iteration at 1e-6 for a quarter hour, its
  // contents 26 of their tolerances off a tight run, and DVODE, carried into the last
  // hundredth below the tank's maximum, set its spill 17 off. It starts afresh there.
  if (r.end.works_changed(T, c) || d.onBandEdge ||
      (r.running && feeds_ramp_within_step(T, c, r.vode.HU)))
    r.running = false;
  const Controls k = controls(d);
  // The run's tolerances are read into copies; nothing is written back to them. Where a
  // unit holds states finer, one pair per state (tolerance type 4).
  double rtol = k.rtol, atol = k.atol;
  Controls own{rtol, atol, k.h, k.hmin, k.hmax, k.hused};
  const Tolerances tol = tolerances(d, own);
  const int32_t itol = tol.perState ? 4 : 1;
  double* rwork = segment(d, 0);
  const auto lrw = static_cast<int32_t>(d.layout.segmentLength[0]);
  int32_t* iwork = r.iwork.data();
  const auto liw = static_cast<int32_t>(r.iwork.size());
  rwork[0] = tStop;  // the critical time: nothing is evaluated past the stop
  rwork[4] = k.h;
  rwork[5] = k.hmax;
  // The smallest step bounds the steps of an integration under way, not its start: see
  // hold_to_smallest_step.
  rwork[6] = r.running ? k.hmin : 0.0;
  iwork[4] = iwork[5] = iwork[6] = 0;
  if (std::abs(methodFlag) == 25) {
    // The band the layout holds: the works' own, every coupling in it.
    iwork[0] = d.layout.band.lower;
    iwork[1] = d.layout.band.upper;
  }
  int32_t state = r.running ? 2 : 1;
  int32_t mf = methodFlag;
  // Its unit is a step attempt, whose corrector evaluates up to three times.
  StepBudget budget(tStop - T, n, kStiffnessBound, kDvodeEvaluationsPerAttempt);
  for (;;) {
    const double before = T;
    // What its calls cost: every evaluation (those of difference Jacobians among them),
    // every factorisation and solve of the Newton matrix, every Krylov iteration. A start
    // (state 1) sets the counts back to 0.
    const DvodeCounts countsBefore = state == 1 ? DvodeCounts{} : dvode_counts(r.vode);
    const int64_t multiplyAddsBefore = factor_multiply_adds();
    if (package == Package::kVodpk) {
      VODPK(system(c), n, states(c), T, tStop, itol, tol.rtol, tol.atol, 4, state, 1, rwork, lrw,
            iwork, liw, mf, r.vode);
    } else {
      DVODE(system(c), n, states(c), T, tStop, itol, tol.rtol, tol.atol, 4, state, 1, rwork, lrw,
            iwork, liw, mf, r.vode);
    }
    hold_to_smallest_step(r.vode, k.hmin);
    // The step limit of one call: go on from where it stopped, while it gets anywhere
    // and the segment's work budget lasts (past it the limit counts as no progress).
    if (state != kDvodeStepLimit || T == before) break;
    // The next call would cost about as much: it is made only while the budget holds
    // it, so that the segment ends within its budget rather than one call past it.
    const int64_t made = std::max<int64_t>(
        dvode_work(r.vode, dvode_counts(r.vode) - countsBefore, n, d.layout.band) +
            dense_factorisation_done(factor_multiply_adds() - multiplyAddsBefore),
        1);
    if (!budget.spend_work(made) || !budget.holds(made)) {
      state = -7;
      break;
    }
    state = 2;
  }
  r.running = r.vode.INIT == 1;
  // The outputs belong to the states returned (the trial evaluations wrote a copy).
  if (state != -3 && system(c).output_count() > 0) system(c).output_pass(T, states(c));
  if (state == 1) state = kDvodeSuccess;     // nothing to integrate
  if (state == kDvodeStepLimit) state = -7;  // the step limit without progress
  r.end.leave(T, c);
  return state;
}
int32_t dvode_full_segment(double& T, double tStop, MethodCall& c) {
  return dvode_segment(T, tStop, c, 22, Package::kDvode);
}
// A band so wide that its factorisation would cost more than that of the whole matrix
// (about n ML (ML + MU + 1) against n^3 / 3 operations) is the whole matrix: it is formed
// and factorised as such, in the full method's real part.
bool band_is_whole_matrix(const HalfBandwidths& band, int64_t n) {
  return 3 * int64_t{band.lower} * (band.lower + band.upper + 1) >= n * n;
}
int64_t banded_real_part(const HalfBandwidths& band, int64_t n) {
  if (band_is_whole_matrix(band, n)) return n * (2 * n + 9) + 22;
  return (3 * int64_t{band.lower} + 2 * int64_t{band.upper} + 11) * n + 22;
}
int32_t dvode_banded_segment(double& T, double tStop, MethodCall& c) {
  const bool whole = band_is_whole_matrix(c.run.layout.band, state_count(c));
  return dvode_segment(T, tStop, c, whole ? 22 : 25, Package::kDvode);
}
int32_t dvode_functional_segment(double& T, double tStop, MethodCall& c) {
  return dvode_segment(T, tStop, c, -20, Package::kDvode);
}
// Methods 12 and 13: VODPK, functional iteration or matrix-free GMRES.
int32_t vodpk_functional_segment(double& T, double tStop, MethodCall& c) {
  return dvode_segment(T, tStop, c, 20, Package::kVodpk);
}
int32_t vodpk_krylov_segment(double& T, double tStop, MethodCall& c) {
  return dvode_segment(T, tStop, c, 21, Package::kVodpk);
}
// 2 reached the stop; -3 refused input or work lengths (3); too much accuracy asked,
// repeated error-test failures and a weight that is no longer positive did not reach
// the accuracy (4); repeated convergence failures and a step limit that got nowhere
// made no progress (5).
int32_t dvode_status(int32_t result, const DriverState& run) {
  switch (result) {
  case kDvodeSuccess: return 2 * run.startSign;
  case -3: return 3;
  case -2:
  case -6: return 4;
  case -4:  // the error test failed repeatedly, or at the smallest step
    note_stop_cause(VELDA_STOP_SMALLEST_STEP);
    return 4;
  case -5:  // the corrector failed repeatedly, or at the smallest step
    note_stop_cause(VELDA_STOP_SMALLEST_STEP);
    return 5;
  case -1:  // the method's own limit of steps for one call
    note_stop_cause(VELDA_STOP_WORK_BUDGET);
    return 5;
  default: return 5;  // -7
  }
}

// --- Method 8: MEBDF, full iteration matrix (method flag 22). One integration runs
// across the calls of a run and lands on every stop; a restart, states or operations
// changed between calls, or a band's edge, start it afresh from them. ---

struct MebdfRun {
  MebdfMemory mebdf;
  std::vector<int32_t> pivots;
  int32_t band[4] = {};
  SegmentEnd end;
  bool running = false;
};

void mebdf_prepare(double T, MethodCall& c) {
  MebdfRun& r = memory<MebdfRun>(c);
  r.running = false;
  r.pivots.assign(static_cast<size_t>(std::max(state_count(c), 1)), 0);
  r.end.remember(T, c);
  // A layout without whole matrices: the iteration matrix is held compressed.
  r.mebdf.holdMatrices = c.run.layout.heldEntries > 0;
}

constexpr int32_t kMebdfSuccess = 0, kMebdfStart = 1, kMebdfContinue = 2;
// The most of an integration that starts on a band's edge that its first step takes.
constexpr double kEdgeStartShare = 0.5;

int32_t mebdf_segment(double& T, double tStop, MethodCall& c) {
  MebdfRun& r = memory<MebdfRun>(c);
  DriverState& d = c.run;
  const int32_t n = state_count(c);
  if (n <= 0) {
    T = tStop;
    return kMebdfSuccess;
  }
  // On a band's edge a state came to, the unit's law changes, as for DVODE: the stages of the backward
  // difference formulae lie only at a step's end, where the law inside a band may meet
  // the law outside it, and the history of the steps taken on the law before went on
  // across the band in one long step at order 5 with its error estimate near 0. An
  // off-line tank drawn from 10.1 m3 to 10 m3, the band over which the volume its return
  // spreads its sludge in rounds over onto its last draw's and meets the tank's own at
  // both edges, left the sludge 8e-6 of itself off a tight run, the return's volatile
  // solids 45 of their tolerances at 1e-7. It starts afresh there, at order 1, its first
  // step no more than half the integration, so that a stage lies inside the band: started
  // with the whole of it, one step of the backward Euler formula crossed that band and
  // passed its error test just as blindly. Carried across the edges of a balancing tank's
  // overflow band, the history left the tank's volume 12 of its tolerances off a tight run
  // at 1e-6 as it spilled after a storm.
  if (r.end.works_changed(T, c) || d.onBandEdge) r.running = false;
  Controls k = controls(d);
  int32_t task = r.running ? kMebdfContinue : kMebdfStart;
  double h = k.h;
  // A start steps no further than the stop: the first step is taken as given.
  if (task == kMebdfStart && !(h > 0.0 && h <= tStop - T)) h = tStop - T;
  if (task == kMebdfStart && d.onBandEdge) h = std::min(h, kEdgeStartShare * (tStop - T));
  const auto lwork = static_cast<int32_t>(d.layout.segmentLength[0]);
  // Its one tolerance is relative: a unit's states held finer take their factors on the
  // component scales.
  const double tol = single_tolerance(k.rtol, k.atol);
  r.mebdf.weightFactors = d.stateTolerances.factors(tol, 0.0);
  DRIVER(system(c), n, T, h, states(c), tStop, tStop, tol, 22, task, lwork, segment(d, 0),
         static_cast<int32_t>(r.pivots.size()), r.pivots.data(), r.band, r.mebdf);
  const bool refused = task == -4 || task == -10 || task == -11;
  if (!refused) {
    k.h = h;
    k.hused = r.mebdf.HUSED;
    r.running = true;
    // The outputs belong to the states returned (the trial evaluations wrote a copy).
    if (system(c).output_count() > 0) system(c).output_pass(T, states(c));
  }
  // A first step that reached the stop leaves the start's code.
  if (task > 0) task = T == tStop ? kMebdfSuccess : 5;
  r.end.leave(T, c);
  return task;
}
// 0 reached the stop, as did -5; step failures that the retries did not mend and a
// tolerance below the unit roundoff did not reach the accuracy (4); refused input and
// work arrays too short are 3; anything else made no progress (5).
int32_t mebdf_status(int32_t result, const DriverState& run) {
  switch (result) {
  case 0:
  case -5: return 2 * run.startSign;
  case -1:
  case -2:
  case -3: return 4;
  case -4:
  case -10:
  case -11: return 3;
  default: return 5;
  }
}

// --- Method 31: ZODE2, with a negative task flag so that no step passes the stop. The
// history lives in the work arrays; a restart, or states or operations changed between
// calls, start it afresh. On a band's edge it goes on with its history, its first step
// no more than half the integration. Raised tolerances go to the run's copies, never to
// the caller's controls. ---

struct ZodeRun {
  ZodeMemory zode;
  SegmentEnd end;
  bool running = false;
};

void zode_prepare(double T, MethodCall& c) {
  ZodeRun& r = memory<ZodeRun>(c);
  r.running = false;
  r.end.remember(T, c);
  // A layout without the whole matrix: the Jacobian is held compressed.
  r.zode.holdMatrices = c.run.layout.heldEntries > 0;
}

constexpr int32_t kZodeReached = 2, kZodeSteps = 6, kZodeIllegal = 8, kZodeAttempts = 10000;
// The works from which ZODE2's calls take fewer attempts than its own limit.
constexpr int32_t kZodeLargeWorks = 200;

// What a factorisation of ZODE2's Newton matrix costs: sparse by its factors' entries, or
// the fixed part of a dense one, whose multiply-adds are counted as they are done.
int64_t zode_factorisation_work(const ZodeMemory& z, int64_t) {
  return z.sparse.active() ? sparse_factorisation_work(z.sparse.factor_entries())
                           : kEvaluationOverhead;
}
// A dense solve of ZODE2's: its n^2 multiply-adds run through the row exchanges, an
// indexed load and store each, at about a quarter of a unit where a solve that runs down
// its columns takes a seventh. Counted at a seventh, a call on a chain of 1,000 states
// took 1.6 times the processor time per unit of the other methods at the budget's ceiling.
constexpr int64_t zode_dense_solve_work(int64_t n) {
  return kEvaluationOverhead + (n > 0 ? n * n / 4 : 0);
}
// The work (integrators/step_budget.h) that ZODE2's run has cost since its start, from
// its counts (IWORK 5 to 11): every evaluation (a difference Jacobian's among them), a
// solve of its Newton matrix with each but a Jacobian's, and every factorisation.
// As the multistep package's, the counts of the calls to be priced, all at one price.
struct ZodeCounts {
  int64_t evaluations = 0, factorisations = 0, solves = 0;
};
ZodeCounts zode_counts(const int32_t* iwork, const ZodeMemory& z) {
  const int64_t evaluations = iwork[10];
  return {evaluations, iwork[6], std::max<int64_t>(evaluations - z.jacobianEvaluations, 0)};
}
int64_t zode_work(const ZodeCounts& counts, const ZodeMemory& z, int64_t n) {
  const int64_t solve =
      z.sparse.active() ? sparse_solve_work(z.sparse.factor_entries()) : zode_dense_solve_work(n);
  return counts.evaluations * evaluation_work(n) + counts.solves * solve +
         counts.factorisations * zode_factorisation_work(z, n);
}

int32_t zode_segment(double& T, double tStop, MethodCall& c) {
  ZodeRun& r = memory<ZodeRun>(c);
  DriverState& d = c.run;
  const int32_t n = state_count(c);
  if (n <= 0) {
    T = tStop;
    return kZodeReached;
  }
  if (r.end.works_changed(T, c)) r.running = false;
  Controls k = controls(d);
  const auto nwork = static_cast<int32_t>(d.layout.segmentLength[0]);
  const auto niwork = static_cast<int32_t>(d.layout.integerCount);
  int32_t flag = r.running ? -2 : -1;
  // On a band's edge a state came to, the first step takes at most half the integration,
  // as DRIVER's: the formula evaluates only at a step's end, and a step over the whole of
  // an integration that the time loop ended at the band's far edge ends where the laws
  // either side agree, so that its error estimate sees nothing of the law between. Across
  // the hundredth of its last draw over which a storm tank's return rounds the volume it
  // takes its sludge up in, one such step of order 5 left the sludge 1e-5 of itself off a
  // tight run at 1e-7, and the return's concentrations 12 of their tolerances off as the
  // tank ran dry. Ending inside the band, the step's error test weighs the law there. Its
  // history goes on across the edge: started afresh at every edge, climbing from order 1
  // at each as a balancing tank's pump stepped up and drew it out of its overflow, it
  // saved a settler layer's solids 15 of their tolerances off a tight run at 1e-6.
  double initialStep = k.h > 0.0 ? k.h : 0.0;
  if (d.onBandEdge) {
    const double most = kEdgeStartShare * (tStop - T);
    double& h = segment(d, 0)[0];  // HNOW, the step the history goes on with
    if (r.running && std::fabs(h) > most) h = std::copysign(most, h);
    if (!r.running) initialStep = initialStep > 0.0 ? std::min(initialStep, most) : most;
  }
  // Its weights carry no tolerance: a unit's states held finer than the run's
  // tolerances take their factors on the weights.
  r.zode.weightFactors = d.stateTolerances.factors(k.rtol, k.atol);
  StepBudget budget(tStop - T, n);
  // On a large works a call of the integrator takes at most so many attempts that the
  // budget is asked often enough: one attempt may factorise its whole matrix. A smaller
  // works goes on in calls of the integrator's own limit, whose ends and resumptions
  // change its steps.
  const int64_t attemptWork =
      (r.zode.sparse.active() ? zode_factorisation_work(r.zode, n) : dense_factorisation_work(n)) +
      (n + 1) * evaluation_work(n);
  const int32_t attempts = n < kZodeLargeWorks
                               ? kZodeAttempts
                               : static_cast<int32_t>(std::clamp<int64_t>(
                                     kMostWork / 50 / attemptWork, 10, kZodeAttempts));
  for (;;) {
    const double before = T;
    const ZodeCounts countsBefore = zode_counts(d.integerWork.data(), r.zode);
    const int64_t multiplyAddsBefore = factor_multiply_adds();
    ZODE2(system(c), n, states(c), T, tStop, k.rtol, k.atol, attempts, flag, segment(d, 0),
          d.integerWork.data(), nwork, niwork, initialStep, r.zode);
    // The attempt limit of one call: go on from where it stopped, while it gets anywhere
    // and the segment's work budget lasts.
    if (std::abs(flag) != kZodeSteps || !(T > before)) break;
    // The attempt that used up the limit reached the stop: the segment is done (a call
    // from the stop to itself is refused).
    if (!(T < tStop)) {
      flag = kZodeReached;
      break;
    }
    // A smaller works spends its calls' attempts, each an evaluation; a large one what its
    // calls cost from its counts (a start sets them back to 0).
    const ZodeCounts countsAfter = zode_counts(d.integerWork.data(), r.zode);
    const bool restarted = countsAfter.evaluations < countsBefore.evaluations;
    const ZodeCounts made =
        restarted ? countsAfter
                  : ZodeCounts{countsAfter.evaluations - countsBefore.evaluations,
                               countsAfter.factorisations - countsBefore.factorisations,
                               std::max<int64_t>(countsAfter.solves - countsBefore.solves, 0)};
    const bool within = n < kZodeLargeWorks
                            ? budget.spend(kZodeAttempts)
                            : budget.spend_work(zode_work(made, r.zode, n) +
                                                dense_factorisation_done(factor_multiply_adds() -
                                                                         multiplyAddsBefore));
    if (!within) break;
    flag = -2;
  }
  r.running = flag != kZodeIllegal;
  if (flag != kZodeIllegal && system(c).output_count() > 0) system(c).output_pass(T, states(c));
  if (flag == kZodeReached) k.hused = segment(d, 0)[1];  // HSCALED, the step in use
  r.end.leave(T, c);
  return flag;
}
// 2 reached the stop; a tolerance the precision cannot meet and a step below the
// resolution of the time did not reach the accuracy (4); illegal input or work arrays
// too short are 3; a singular matrix three times in one step and an attempt limit that
// got nowhere made no progress (5).
int32_t zode_status(int32_t result, const DriverState& run) {
  switch (std::abs(result)) {
  case kZodeReached: return 2 * run.startSign;
  case 3:
  case 4: return 4;
  case kZodeIllegal: return 3;
  default: return 5;
  }
}

// --- Method 30: STINT, one cycle per call of the integrator, repeated to each stop;
// the cycle that would pass the stop is shortened to end on it. The history is the
// integrator's own (32 values a state), its scale starts at max(|y|, 1). A restart,
// states or operations changed between calls, or a band's edge, start it afresh. ---

struct StintRun {
  StintMemory stint;
  SegmentEnd end;
  bool running = false;
  bool floored = false;  // the run's smallest step holds (see hold_to_smallest_step)
  int32_t start = 0, cycleLength = 3;
  double step = 0.0, recommended = 0.0;
  std::vector<double> factors;  // the weight factors its scales were last given, or none
};

// The scales (the largest magnitude to date, times the state's weight factor) taken to the
// factors in force: a state that a band holds finer from now on is weighed finer now. Its
// scales only ever grew, so a factor that fell between segments reached no state that had
// once been larger: a storm tank's sludge masses, held finer as the tank is drawn below its
// draw level, kept the scale of their 5 kg to the end, and STINT wrote the drawn-empty
// return 40 of its tolerances off a tight run.
void keep_stint_factors(StintRun& r, const double* factors, int32_t n) {
  if (factors) r.factors.assign(factors, factors + n);
  else r.factors.clear();
}
void rescale_stint(StintRun& r, const double* factors, int32_t n, double* YMAX) {
  const auto count = static_cast<size_t>(n);
  const bool had = r.factors.size() == count;
  for (size_t i = 0; i < count; ++i) {
    const double was = had ? r.factors[i] : 1.0, now = factors ? factors[i] : 1.0;
    if (was != now && was > 0.0 && now > 0.0) YMAX[i] *= now / was;
  }
  keep_stint_factors(r, factors, n);
}

void stint_prepare(double T, MethodCall& c) {
  StintRun& r = memory<StintRun>(c);
  r.running = false;
  r.end.remember(T, c);
  // A layout without whole matrices: the Jacobian is held compressed.
  r.stint.holdMatrices = c.run.layout.heldEntries > 0;
}

constexpr int32_t kStintReached = 3, kStintCycles = -8;
// Cycles of one segment before it counts as making no progress: a segment of the works
// takes hundreds.
constexpr int64_t kStintCycleLimit = 100000;

int32_t stint_segment(double& T, double tStop, MethodCall& c) {
  StintRun& r = memory<StintRun>(c);
  DriverState& d = c.run;
  const int32_t n = state_count(c);
  if (n <= 0) {
    T = tStop;
    return kStintReached;
  }
  // On a band's edge a state came to, as DVODE: carried across the edges of an off-line
  // tank's bands as it emptied, its history left the tank's return 26 of its tolerances
  // off a tight run at 1e-6.
  if (r.end.works_changed(T, c) || c.run.onBandEdge) r.running = false;
  Controls k = controls(d);
  double* DY = segment(d, 0);
  double* SAVE = DY + 4 * int64_t{n};
  double* RW = segment(d, 1);
  double* RJ = segment(d, 2);
  double* YMAX = segment(d, 3);
  StintMemory& m = r.stint;
  // Its one tolerance is relative: a unit's states held finer take their factors on the
  // component scales.
  const double tol = single_tolerance(k.rtol, k.atol);
  m.weightFactors = d.stateTolerances.factors(tol, 0.0);
  if (r.running) rescale_stint(r, m.weightFactors, n, YMAX);
  if (!r.running) {
    keep_stint_factors(r, m.weightFactors, n);
    m.Y.assign(32 * static_cast<size_t>(n), 0.0);
    for (int32_t i = 0; i < n; ++i) {
      m.Y[i] = states(c)[i];
      YMAX[i] = std::max(std::fabs(states(c)[i]), 1.0);
      if (!(YMAX[i] >= 1.0)) YMAX[i] = 1.0;
      if (m.weightFactors) YMAX[i] *= m.weightFactors[i];
    }
    r.start = 0;
    r.cycleLength = 3;
    r.recommended = k.h;
    r.floored = false;
  }
  m.tStop = tStop;
  m.stopSet = true;
  int32_t flag = kStintReached;
  StepBudget budget(tStop - T, n);
  for (int64_t cycles = 0;; ++cycles) {
    const double remaining = tStop - T;
    // What rounding leaves of the interval is no step.
    if (!(remaining > 1e-9 * std::fabs(r.step)) || T == tStop) {
      T = tStop;
      break;
    }
    if (cycles == kStintCycleLimit || !budget.spend(r.cycleLength)) {
      flag = kStintCycles;
      break;
    }
    const double L = r.cycleLength;
    double h = r.recommended > 0.0 ? r.recommended : remaining / L;
    // The last cycles before the stop: one that lands on it, or two of equal steps.
    if (L * h >= remaining) {
      h = remaining / L;
    } else if (2.0 * L * h > remaining) {
      h = remaining / (2.0 * L);
    }
    // As for DVODE: no floor until a step at least the smallest has been taken.
    const double hmin = r.floored ? std::min(k.hmin, h) : 0.0;
    double hreq = h;
    STINT(system(c), n, T, DY, SAVE, r.step, hreq, tol, YMAX, flag, r.cycleLength, r.start, 7, RW,
          RJ, d.integerWork.data(), hmin, k.hmax, m);
    r.running = true;
    for (int32_t i = 0; i < n; ++i) states(c)[i] = m.Y[i];
    if (flag < 0) break;
    if (std::fabs(r.step) >= k.hmin) r.floored = true;
    r.recommended = hreq;
  }
  // A refused call set nothing up.
  if (flag == -5 || flag == -7) r.running = false;
  if (system(c).output_count() > 0) system(c).output_pass(T, states(c));
  k.h = r.step;
  k.hused = r.step;
  r.end.leave(T, c);
  return flag < 0 ? flag : kStintReached;
}
// Reaching the stop is success; an error test failing at the smallest step and order 1
// did not reach the accuracy (4); a tolerance that is not positive or an order limit out
// of range is refused input (3); a corrector that fails at the smallest step and order 1,
// or cycles without end, made no progress (5).
int32_t stint_status(int32_t result, const DriverState& run) {
  if (result == kStintReached) return 2 * run.startSign;
  if (result >= -4 && result <= -2) return 4;
  if (result == -5 || result == -7) return 3;
  return 5;
}

// --- The rows ---

const MethodDescriptor kRows[] = {
    {8, "DRIVER",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       // The iteration matrix and the Jacobian's copy (held: the matrix alone).
       b.segments({b.matrices(2, n, 1) + 31 * n})
           .factors(1)
           .integer_part(n)
           .output_copies(1, m)
           .previous_flows(s)
           .integers(1);
     },
     fresh<MebdfRun>, mebdf_prepare, mebdf_segment, mebdf_status, fresh_derivative,
     SkipStatus::kKeepSign, false},
    // DVODE's real part holds the saved Jacobian (n squared) beside the iteration matrix,
    // the banded one's the band of the works' half-bandwidths ML and MU: its factors
    // (2 ML + MU + 1 rows) and the saved band (ML + MU + 1 rows), 461 n + 22 at 90 each
    // (or the full method's part where the band is as good as the whole matrix).
    {9, "DVODE",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       // The Jacobian and its saved copy (held: one compressed Jacobian).
       b.segments({b.matrices(2, n, 1) + 9 * n + 22})
           .factors(1)
           .integer_part(n + 30)
           .output_copies(1, m)
           .previous_flows(s)
           .integers(1);
     },
     fresh<DvodeRun>, dvode_prepare, dvode_full_segment, dvode_status, fresh_derivative,
     SkipStatus::kMinusTwo, false},
    {10, "DVODE banded",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({banded_real_part(b.half_bandwidths(n), n)})
           .integer_part(2 * n + 30)
           .output_copies(1, m)
           .previous_flows(s)
           .integers(1);
     },
     fresh<DvodeRun>, dvode_prepare, dvode_banded_segment, dvode_status, fresh_derivative,
     SkipStatus::kMinusTwo, false},
    {11, "DVODE functional",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({9 * n + 20}).integer_part(60).output_copies(1, m).previous_flows(s).integers(1);
     },
     fresh<DvodeRun>, dvode_prepare, dvode_functional_segment, dvode_status, fresh_derivative,
     SkipStatus::kMinusTwo, false},
    {12, "VODPK",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({17 * n + 61}).integer_part(60).output_copies(1, m).previous_flows(s).integers(1);
     },
     fresh<DvodeRun>, dvode_prepare, vodpk_functional_segment, dvode_status, fresh_derivative,
     SkipStatus::kMinusTwo, false},
    {13, "VODPK Krylov",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({17 * n + 61}).integer_part(60).output_copies(1, m).previous_flows(s).integers(1);
     },
     fresh<DvodeRun>, dvode_prepare, vodpk_krylov_segment, dvode_status, fresh_derivative,
     SkipStatus::kMinusTwo, false},
    {30, "STINT",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       // RW and RJ (held: one compressed Jacobian, and no room for either).
       b.segments({17 * n, b.matrices(1, n), b.matrices(1, n, 0), n})
           .factors(1)
           .output_copies(1, m)
           .previous_flows(s)
           .integers(n);
     },
     fresh<StintRun>, stint_prepare, stint_segment, stint_status, fresh_derivative,
     SkipStatus::kKeepSign, false},
    {31, "ZODE2",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({b.matrices(1, n) + 14 * n + 22})
           .factors(1)
           .output_copies(1, m)
           .previous_flows(s)
           .integers(n + 34);
     },
     fresh<ZodeRun>, zode_prepare, zode_segment, zode_status, fresh_derivative,
     SkipStatus::kKeepSign, false},
};

}  // namespace

std::span<const MethodDescriptor> multistep_method_rows() { return kRows; }

}  // namespace velda::engine
