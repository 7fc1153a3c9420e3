// The rows of the stabilised and Krylov methods: ROCK2 (15), ROCK4 (16), RKC1996 (18),
// SERK2 (19), IRKC (22), M3RK (25), ROWMAP (26), EPTRK (28) and DUMKA3 (29). Their
// restart after an event is the table's fresh derivative (every one but M3RK evaluates
// the derivative at the start of each call itself), M3RK's a fresh start.

#include "driver/method_rows.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "common/run_diagnostics.h"
#include "driver/segment_end.h"
#include "integrators/eptrk.h"
#include "integrators/irkc.h"
#include "integrators/rkc1996.h"
#include "integrators/rowmap.h"
#include "integrators/stabilised/dumka3.h"
#include "integrators/stabilised/m3rk.h"
#include "integrators/stabilised/rock.h"
#include "integrators/stabilised/serk2.h"
#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

using namespace method_rows;

// The result of a segment whose settings the method cannot work with: nothing is
// integrated and the states stay as they are.
constexpr int32_t kUnusableSettings = -1000;

struct RockRun {
  int32_t iwork[12] = {};
};

// ROCK2 holds its step to a floor: a tenth of a second, and a second once the works'
// spectral radius passes what its 40 stages reach. A step at the floor that misses the
// tolerance cannot be shortened, and the call ends at once on accuracy, before its budget
// is spent.
void report_stage_cap(double from, double reached, double to) {
  char text[500];
  std::snprintf(text, sizeof text,
                "ROCK2: at t = %.6g h (from %.6g h to %.6g h) a step at its floor (a tenth "
                "of a second, or a second where its 40 stages cannot reach the works' "
                "spectral radius) did not meet the tolerance, and no shorter step is "
                "allowed: accuracy not reached. A stiff method (%s, for instance) may serve.",
                reached, from, to, other_stiff_methods(15).c_str());
  add_diagnostic(text);
  note_stop_cause(VELDA_STOP_SMALLEST_STEP);
}

int32_t rock_segment(int order, double& T, double tStop, MethodCall& c) {
  const int32_t n = state_count(c);
  if (n <= 0) {  // nothing to integrate
    T = tStop;
    return kRockReached;
  }
  DriverState& d = c.run;
  int32_t idid = kRockReached;
  // The tolerances go in by value: what the method replaces is its own for the call.
  const double atol = control(d, VELDA_RC_ABSTOL), rtol = control(d, VELDA_RC_RELTOL);
  // Its weights take one pair of tolerances: a unit's states held finer take factors.
  const RockCall call{control(d, VELDA_RC_MIN_STEP), output_copy(d),
                      d.stateTolerances.factors(rtol, atol)};
  double& h = control(d, VELDA_RC_INITIAL_STEP);
  if (order == 2) {
    const double from = T;
    ROCK2(n, T, tStop, h, c.call.stateVector, atol, rtol, segment(d, 0), memory<RockRun>(c).iwork,
          idid, call, *c.call.system);
    outputs_of_the_states_returned(from, T, c);
    if (idid == kRockAccuracy) report_stage_cap(from, T, tStop);
  } else {
    ROCK4(n, T, tStop, h, c.call.stateVector, atol, rtol, segment(d, 0), memory<RockRun>(c).iwork,
          idid, call, *c.call.system);
  }
  return idid;
}

// --- ROCK2 and ROCK4 ---

std::unique_ptr<MethodMemory> rock_memory() { return std::make_unique<MemoryOf<RockRun>>(); }
int32_t rock2_segment(double& T, double tStop, MethodCall& c) {
  return rock_segment(2, T, tStop, c);
}
int32_t rock4_segment(double& T, double tStop, MethodCall& c) {
  return rock_segment(4, T, tStop, c);
}
// 1 reached the stop; a step at its floor that missed the tolerance did not reach the
// accuracy (4); a step below its bound, a spectral radius that did not settle, values
// that are not numbers and a spent step budget made no progress (5).
int32_t rock_status(int32_t result, const DriverState& run) {
  switch (result) {
  case kRockReached: return 2 * run.startSign;
  case kRockAccuracy: return 4;
  default: return 5;
  }
}

// --- SERK2: one tolerance, the relative one or, without it, the absolute one; without
// either there is nothing to hold its error against. ---

int32_t serk2_segment(double& T, double tStop, MethodCall& c) {
  const int32_t n = state_count(c);
  DriverState& d = c.run;
  const double tol = single_tolerance(control(d, VELDA_RC_RELTOL), control(d, VELDA_RC_ABSTOL));
  if (!(tol > 0.0)) return kUnusableSettings;
  if (n <= 0) {
    T = tStop;
    return kSerk2Reached;
  }
  const Serk2Vectors w{
      segment(d, 1), segment(d, 2), segment(d, 3),  segment(d, 4),
      segment(d, 5), segment(d, 6), output_copy(d), d.stateTolerances.factors(tol, tol)};
  int32_t idid = kSerk2Reached;
  SERK(n, T, tStop, control(d, VELDA_RC_INITIAL_STEP), c.call.stateVector, w, tol,
       d.integerWork.data(), idid, *c.call.system);
  return idid;
}
// 1 reached the stop; rejections without end did not reach the accuracy (4); a spent
// step budget made no progress (5).
int32_t serk2_status(int32_t result, const DriverState& run) {
  switch (result) {
  case kSerk2Reached: return 2 * run.startSign;
  case kUnusableSettings: return 3;
  case kSerk2Rejections: return 4;
  default: return 5;
  }
}

// --- M3RK, with one tolerance as SERK2 takes it; its evaluation limit of 18000 a
// call. A start, an event or states changed between calls start it afresh. ---

struct M3rkRun {
  M3rkMemory m;
  SegmentEnd end;
};
constexpr int32_t kM3rkEvaluationLimit = 18000;

std::unique_ptr<MethodMemory> m3rk_memory() { return std::make_unique<MemoryOf<M3rkRun>>(); }
void m3rk_restart(double, MethodCall& c) { memory<M3rkRun>(c).m.INFO[1] = 0; }
int32_t m3rk_segment(double& T, double tStop, MethodCall& c) {
  const int32_t n = state_count(c);
  DriverState& d = c.run;
  const double tol = single_tolerance(control(d, VELDA_RC_RELTOL), control(d, VELDA_RC_ABSTOL));
  if (!(tol > 0.0)) return kM3rkTolerance;
  if (n <= 0) {
    T = tStop;
    return kM3rkReached;
  }
  M3rkRun& r = memory<M3rkRun>(c);
  if (r.end.changed(T, c)) r.m.INFO[1] = 0;
  r.m.INFO[2] = 2;
  r.m.INFO[3] = kM3rkEvaluationLimit;
  r.m.pureAbsolute = !(control(d, VELDA_RC_RELTOL) > 0.0);
  // One tolerance for every state: a unit's states held finer take factors on their
  // shares of the error.
  const M3rkVectors w{
      segment(d, 0), segment(d, 1), segment(d, 2),  segment(d, 3),
      segment(d, 4), segment(d, 5), output_copy(d), d.stateTolerances.factors(tol, tol)};
  int32_t ierr = kM3rkReached;
  const double from = T;
  M3RK(T, tStop, n, tol, c.call.stateVector, w, ierr, r.m, *c.call.system);
  if (ierr == kM3rkEvaluations) {
    report_own_limit(25, "M3RK", (std::to_string(kM3rkEvaluationLimit) + " evaluations").c_str(),
                     from, T, tStop);
  }
  if (r.m.H > 0.0) control(d, VELDA_RC_INITIAL_STEP) = r.m.H;
  r.end.leave(T, c);
  return ierr;
}
// 0 reached the stop; a tolerance that no degree can meet is an input error (3); the
// evaluation limit, a power method that did not converge, values that are not numbers
// and a spent step budget made no progress (5).
int32_t m3rk_status(int32_t result, const DriverState& run) {
  switch (result) {
  case kM3rkReached: return 2 * run.startSign;
  case kM3rkTolerance: return 3;
  default: return 5;
  }
}

// --- DUMKA3 ---

std::unique_ptr<MethodMemory> dumka3_memory() { return std::make_unique<MemoryOf<Dumka3Memory>>(); }
int32_t dumka3_segment(double& T, double tStop, MethodCall& c) {
  const int32_t n = state_count(c);
  DriverState& d = c.run;
  if (n <= 0) {
    T = tStop;
    return kDumka3Reached;
  }
  const Dumka3Vectors w{
      segment(d, 0),
      segment(d, 1),
      segment(d, 2),
      segment(d, 3),
      segment(d, 4),
      output_copy(d),
      d.stateTolerances.factors(control(d, VELDA_RC_RELTOL), control(d, VELDA_RC_ABSTOL))};
  int32_t idid = kDumka3Reached;
  DUMKA3(n, T, tStop, control(d, VELDA_RC_INITIAL_STEP), c.call.stateVector, w,
         control(d, VELDA_RC_ABSTOL), control(d, VELDA_RC_RELTOL), d.integerWork.data(), idid,
         control(d, VELDA_RC_MIN_STEP), memory<Dumka3Memory>(c), *c.call.system);
  return idid;
}
// 0 reached the stop; a segment it did not integrate (tolerances or a step at or below its
// floors) is an input error (3); a step that fell below the smallest step did not reach
// the accuracy (4); values that are not numbers and a spent step budget made no
// progress (5).
int32_t dumka3_status(int32_t result, const DriverState& run) {
  switch (result) {
  case kDumka3Reached: return 2 * run.startSign;
  case kDumka3NotIntegrated: return 3;
  case kDumka3StepTooSmall: return 4;
  default: return 5;
  }
}

// --- Method 18: RKC1996. One integration runs across the calls of a run; a start, a
// restart after an event and states changed between calls begin it afresh from the
// given states. ---

struct Rkc1996Run {
  Rkc1996Memory m;
  SegmentEnd end;
  bool running = false;
};
void rkc1996_prepare(double T, MethodCall& c) {
  Rkc1996Run& r = memory<Rkc1996Run>(c);
  r.running = false;
  r.end.remember(T, c);
}
int32_t rkc1996_segment(double& T, double tStop, MethodCall& c) {
  Rkc1996Run& r = memory<Rkc1996Run>(c);
  const int32_t n = state_count(c);
  if (n <= 0) {  // nothing to integrate
    T = tStop;
    return kRkc1996Reached;
  }
  if (r.end.changed(T, c)) r.running = false;
  const Controls k = controls(c.run);
  const double rtol = k.rtol, atol = k.atol;
  const int32_t options[4] = {1, 0, 0, 0};
  int32_t status = r.running ? kRkc1996Continue : kRkc1996Start;
  RKC1996(n, states(c), T, tStop, rtol, &atol, options, segment(c.run, 0), status, system(c), r.m,
          c.run.stateTolerances.factors(rtol, atol));
  r.running = status == kRkc1996Reached || status == kRkc1996OneStep;
  r.end.leave(T, c);
  return status;
}
// 1 and 2 reached the stop; every failure (a zero weight, a step below its bound,
// refused input, a spectral radius that did not settle) is no progress.
int32_t rkc1996_status(int32_t result, const DriverState& run) {
  return result == kRkc1996Reached || result == kRkc1996OneStep ? 2 * run.startSign : 5;
}

// --- Method 28: EPTRK with five stages. Every call of it starts afresh, so it keeps
// nothing between segments. ---

constexpr int32_t kEptrkStages = 5, kEptrkAttemptLimit = 10000;

int32_t eptrk_segment(double& T, double tStop, MethodCall& c) {
  const int32_t n = state_count(c);
  if (n <= 0) {  // nothing to integrate
    T = tStop;
    return kEptrkReached;
  }
  const Controls k = controls(c.run);
  int32_t idid = 0;
  const double from = T;
  EPTRK(n, T, states(c), tStop, k.rtol, k.atol, kEptrkStages, kEptrkAttemptLimit, segment(c.run, 0),
        c.run.layout.segmentLength[0], idid, system(c),
        c.run.stateTolerances.factors(k.rtol, k.atol));
  // The last evaluations were at the stages: the outputs belong to the states returned.
  if (system(c).output_count() > 0) system(c).output_pass(T, states(c));
  if (idid == kEptrkAttempts) {
    report_own_limit(28, "EPTRK", (std::to_string(kEptrkAttemptLimit) + " attempts").c_str(), from,
                     T, tStop);
  }
  return idid;
}
// 0 reached the stop; a short work array or a stage count out of range is an input or
// storage error (3); a step too small for the time did not reach the accuracy (4); an
// error norm that is not a number, the attempt limit and a starting iteration that did
// not converge made no progress (5).
int32_t eptrk_status(int32_t result, const DriverState& run) {
  switch (result) {
  case kEptrkReached: return 2 * run.startSign;
  case kEptrkShortWork:
  case kEptrkBadStages: return 3;
  case kEptrkStepTooSmall: return 4;
  default: return 5;
  }
}

// --- Method 26: ROWMAP with its default settings (the run's arrays were zeroed at the
// start). It keeps nothing between calls but the step it proposes in the run's copy of
// the initial step. ---

int32_t rowmap_segment(double& T, double tStop, MethodCall& c) {
  const int32_t n = state_count(c);
  if (n <= 0) {  // nothing to integrate
    T = tStop;
    return kRowmapReached;
  }
  Controls k = controls(c.run);
  DriverState& d = c.run;
  int32_t idid = 0;
  const Tolerances tol = tolerances(d, k);
  ROWMAP(n, T, states(c), tStop, k.h, tol.rtol, tol.atol, tol.perState ? 1 : 0, segment(d, 0),
         d.layout.segmentLength[0], d.integerWork.data(),
         static_cast<int64_t>(d.integerWork.size()), idid, system(c));
  return idid;
}
// 1 reached the stop; work arrays too short or a coefficient set without values are an
// input or storage error (3); a step too small for the time did not reach the accuracy
// (4); the attempt limit and repeated Krylov failures made no progress (5).
int32_t rowmap_status(int32_t result, const DriverState& run) {
  switch (result) {
  case kRowmapReached: return 2 * run.startSign;
  case kRowmapShortWork:
  case kRowmapNoCoefficients: return 3;
  case kRowmapStepTooSmall: return 4;
  default: return 5;
  }
}

// --- Method 22: IRKC. Every segment is an integration of its own, one record made at
// its start (one accepted step a call) with the run's tolerances: the method's own
// defaults (RE 0.01, AE 0.001) would answer a run at rtol 1e-7 with states a hundred
// thousand times its tolerance off, and call it a success. ---

// The driver's own outcome: the segment's step budget spent (no progress).
constexpr int32_t kIrkcStepBudget = 10;
// What the implicit solve of one stage costs beside its evaluation, a state.
constexpr int64_t kIrkcStageWorkPerState = 8;

struct IrkcRun {
  IrkcMemory m;
  IrkcRecord r;
  std::vector<double> accepted;  // the solution at the record's time
};
int32_t irkc_segment(double& T, double tStop, MethodCall& c) {
  const int32_t n = state_count(c);
  if (n <= 0) {  // nothing to integrate
    T = tStop;
    return 0;
  }
  IrkcRun& run = memory<IrkcRun>(c);
  // The run's tolerances within what the method accepts: a relative one of at least ten
  // unit roundoffs and at most 0.1 (a tighter one than asked where it lies outside), an
  // absolute one above 0 (the smallest positive double for a purely relative run).
  const Controls k = controls(c.run);
  IrkcSettings settings;
  settings.RE = std::clamp(k.rtol, 10.0 * kIrkcUnitRoundoff, 0.1);
  settings.AE = k.atol > 0.0 ? k.atol : std::numeric_limits<double>::min();
  run.r = SET1(T, states(c), n, tStop, settings);
  // Its own tolerances, one pair for all: a unit's states held finer take factors.
  run.r.weightFactors = c.run.stateTolerances.factors(run.r.RE, run.r.AE);
  run.accepted = run.r.Y;
  // One accepted step per call of the integrator; its evaluations, explicit and
  // implicit, count against the budget, each with the implicit solve of its stage (a
  // factorisation and the Newton solves of every block: some 8 units of work a state,
  // measured against an evaluation). Its stage count grows with the spectral radius, so
  // counted in attempts a call at a radius of 1e12 ran for minutes.
  StepBudget budget(tStop - T, n);
  const int64_t stageWork = evaluation_work(n) + kIrkcStageWorkPerState * n;
  bool creeping = false;
  while (!run.r.FINISHED) {
    const int64_t evaluations = int64_t{run.r.FECOUNT} + run.r.FICOUNT;
    IRKC(run.r, run.m, system(c));
    if (run.r.ERRCODE > 0) break;
    run.accepted = run.r.Y;
    const int64_t made = int64_t{run.r.FECOUNT} + run.r.FICOUNT - evaluations;
    if (!budget.spend_work(std::max<int64_t>(1, made) * stageWork) && !run.r.FINISHED) {
      creeping = true;
      break;
    }
  }
  // The states and the time of the last accepted step, whatever became of the attempt.
  T = run.r.FINISHED ? tStop : run.r.TNOW;
  std::copy(run.accepted.begin(), run.accepted.end(), states(c));
  return creeping ? kIrkcStepBudget : run.r.ERRCODE;
}
// 0 finished; tolerances, storage and blocks the method cannot work with are input
// errors (3); a step below its lower bound did not reach the accuracy (4); a spectral
// radius that did not settle, singular matrices and the step budget spent made no
// progress (5).
int32_t irkc_status(int32_t result, const DriverState& run) {
  switch (result) {
  case 0: return 2 * run.startSign;
  case kIrkcRelativeTolerance:
  case kIrkcAbsoluteTolerance:
  case kIrkcStorage:
  case kIrkcBlocks: return 3;
  case kIrkcAccuracy: return 4;
  default: return 5;
  }
}

// --- The rows ---

const MethodDescriptor kRows[] = {
    // ROCK2 and ROCK4: the settings part takes the last 12 real elements
    {15, "ROCK2",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({5 * n}).output_copies(1, m).previous_flows(s).integer_part(12).integers(1);
     },
     rock_memory, nullptr, rock2_segment, rock_status, fresh_derivative, SkipStatus::kKeepSign,
     false},
    {16, "ROCK4",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({8 * n}).output_copies(1, m).previous_flows(s).integer_part(12).integers(1);
     },
     rock_memory, nullptr, rock4_segment, rock_status, fresh_derivative, SkipStatus::kKeepSign,
     false},
    {18, "RKC1996",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({5 * n + 8}).output_copies(1, m).previous_flows(s).integers(1);
     },
     fresh<Rkc1996Run>, rkc1996_prepare, rkc1996_segment, rkc1996_status, fresh_derivative,
     SkipStatus::kKeepSign, false},
    {19, "SERK",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n, n, n, n, n, n, n}).output_copies(1, m).previous_flows(s).integers(10);
     },
     nullptr, nullptr, serk2_segment, serk2_status, fresh_derivative, SkipStatus::kKeepSign, false},
    // IRKC keeps its own solution record; the driver needs an output copy and the flows
    {22, "IRKC",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n}).output_copies(1, m).previous_flows(s).integers(1);
     },
     fresh<IrkcRun>, nullptr, irkc_segment, irkc_status, fresh_derivative, SkipStatus::kKeepSign,
     false},
    {25, "M3RK",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n, n, n, n, n, n}).output_copies(1, m).previous_flows(s).integers(1);
     },
     m3rk_memory, nullptr, m3rk_segment, m3rk_status, m3rk_restart, SkipStatus::kKeepSign, false},
    {26, "ROWMAP",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({81 * n + 5190}).output_copies(1, m).previous_flows(s).integers(1000);
     },
     nullptr, nullptr, rowmap_segment, rowmap_status, fresh_derivative, SkipStatus::kKeepSign,
     false},
    {28, "EPTRK",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({45 * n}).output_copies(1, m).previous_flows(s).integers(1);
     },
     nullptr, nullptr, eptrk_segment, eptrk_status, fresh_derivative, SkipStatus::kKeepSign, false},
    {29, "DUMKA3",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n, n, n, n, n}).output_copies(1, m).previous_flows(s).integers(12);
     },
     dumka3_memory, nullptr, dumka3_segment, dumka3_status, fresh_derivative, SkipStatus::kKeepSign,
     false},
};

}  // namespace

std::span<const MethodDescriptor> stabilised_method_rows() { return kRows; }

}  // namespace velda::engine
