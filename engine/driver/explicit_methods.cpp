// The rows of the explicit Runge-Kutta and Adams methods: RK23 (0), Butcher (1),
// Runge-Kutta-Fehlberg (2), Gill with step doubling (3), Adams (4), fixed-step Gill (5),
// Cash-Karp (6), Chebyshev (7), step doubling (14), Merson (17), Fehlberg in blocks (23)
// and with a global error estimate (24), Dormand-Prince 5(4) (34) and 8(5,3) (35).

#include "driver/method_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/run_diagnostics.h"
#include "driver/segment_end.h"
#include "integrators/adams_ode.h"
#include "integrators/brkf45.h"
#include "integrators/butcher.h"
#include "integrators/dop853.h"
#include "integrators/dopri5.h"
#include "integrators/gerk.h"
#include "integrators/rk23.h"
#include "integrators/rkc.h"
#include "integrators/rkck.h"
#include "integrators/rkf45.h"
#include "integrators/rkg.h"
#include "integrators/rkgfs.h"
#include "integrators/rkm.h"
#include "integrators/rv.h"

namespace velda::engine {
namespace {

using namespace method_rows;

// --- Method 0: RK23 ---

Rk23Vectors rk23_vectors(DriverState& d) {
  return {segment(d, 0), segment(d, 1), segment(d, 2), segment(d, 3), at(d, d.layout.outputCopy)};
}
void rk23_prepare(double T, MethodCall& c) {
  rk23_prepare_start(T, system(c), states(c), c.run.startDerivatives.data(), rk23_vectors(c.run),
                     memory<Rk23Memory>(c));
}
int32_t rk23_segment(double& T, double tStop, MethodCall& c) {
  Controls k = controls(c.run);
  int32_t& status = status_word(c);
  // A run started with 1 steps past the stop and interpolates back; with a unit's switch
  // ahead it lands on the stop as a run started with -1 does, and keeps its sign. A
  // history left beyond the stop by such a step is started afresh from the stop.
  const bool land = c.run.landOnStops && status > 0;
  // A new call may bring new inputs: the step past the last stop and the derivative
  // there were made on the old ones, so the call starts afresh from the stop.
  if (first_of_call(c)) fresh_derivative(T, c);
  if (land) {
    if (!std::isnan(memory<Rk23Memory>(c).TPAST)) fresh_derivative(T, c);
    status = -status;
  }
  RK23(T, tStop, system(c), states(c), status, k.rtol, k.atol, k.h, k.hmin, k.hmax, k.hused,
       rk23_vectors(c.run), memory<Rk23Memory>(c), c.run.stateTolerances.factors(k.rtol, k.atol));
  if (land && status == -2) status = 2;
  return status;
}

// --- Methods 1 and 2: Butcher, Runge-Kutta-Fehlberg ---

// Their first work vector holds the derivative at the start of every step.
void derivative_carrier_prepare(double T, MethodCall& c) {
  copy_start_derivatives(c, segment(c.run, 0));
  memory<SegmentEnd>(c).remember(T, c);
}
void derivative_carrier_resume(double T, MethodCall& c) {
  const bool newCall = first_of_call(c);
  if (newCall || memory<SegmentEnd>(c).changed(T, c))
    system(c).derivatives(T, states(c), segment(c.run, 0));
}

ButcherVectors butcher_vectors(DriverState& d) {
  return {segment(d, 0),
          segment(d, 1),
          segment(d, 2),
          segment(d, 3),
          segment(d, 4),
          segment(d, 5),
          segment(d, 6),
          at(d, d.layout.outputCopy),
          at(d, d.layout.outputCopy2)};
}
int32_t butcher_segment(double& T, double tStop, MethodCall& c) {
  Controls k = controls(c.run);
  int32_t& status = status_word(c);
  derivative_carrier_resume(T, c);
  BUTCHER(T, tStop, system(c), states(c), status, k.rtol, k.atol, k.h, k.hmin, k.hmax, k.hused,
          butcher_vectors(c.run), c.run.stateTolerances.factors(k.rtol, k.atol));
  memory<SegmentEnd>(c).leave(T, c);
  return status;
}

Rkf45Vectors rkf45_vectors(DriverState& d) {
  return {segment(d, 0),
          segment(d, 1),
          segment(d, 2),
          segment(d, 3),
          segment(d, 4),
          segment(d, 5),
          at(d, d.layout.outputCopy),
          at(d, d.layout.outputCopy2)};
}
int32_t rkf45_segment(double& T, double tStop, MethodCall& c) {
  Controls k = controls(c.run);
  int32_t& status = status_word(c);
  derivative_carrier_resume(T, c);
  RKF45(T, tStop, system(c), states(c), status, k.rtol, k.atol, k.h, k.hmin, k.hmax,
        rkf45_vectors(c.run), c.run.stateTolerances.factors(k.rtol, k.atol));
  memory<SegmentEnd>(c).leave(T, c);
  return status;
}

// --- Method 3: Gill with step doubling ---

RkgVectors rkg_vectors(DriverState& d) {
  return {segment(d, 0), segment(d, 1), segment(d, 2), segment(d, 3), at(d, d.layout.outputCopy)};
}
// Forgets a failure at the minimum step.
void rkg_prepare(double, MethodCall& c) { memory<RkgMemory>(c) = RkgMemory{}; }
int32_t rkg_segment(double& T, double tStop, MethodCall& c) {
  Controls k = controls(c.run);
  int32_t& status = status_word(c);
  const double from = T;
  RKG(T, tStop, system(c), states(c), status, k.rtol, k.atol, k.h, k.hmin, k.hmax,
      rkg_vectors(c.run), memory<RkgMemory>(c), c.run.stateTolerances.factors(k.rtol, k.atol));
  outputs_of_the_states_returned(from, T, c);
  return status;
}

// --- Method 4: Adams ---

struct AdamsRun {
  OdeMemory ode;
  SegmentEnd end;
};
void adams_prepare(double T, MethodCall& c) {
  AdamsRun& a = memory<AdamsRun>(c);
  ode_restart(a.ode);
  a.end.remember(T, c);
}
int32_t adams_segment(double& T, double tStop, MethodCall& c) {
  Controls k = controls(c.run);
  int32_t& status = status_word(c);
  AdamsRun& a = memory<AdamsRun>(c);
  if (a.end.changed(T, c)) ode_restart(a.ode);
  ODE(T, tStop, system(c), states(c), status, k.rtol, k.atol, k.h, k.hmin, k.hmax, k.hused,
      segment(c.run, 0), at(c.run, c.run.layout.outputCopy), a.ode,
      c.run.stateTolerances.factors(k.rtol, k.atol));
  a.end.leave(T, c);
  return status;
}

// --- Methods 5, 6, 7, 14 and 17: fixed-step Gill, Cash-Karp, Chebyshev, step
// doubling, Merson ---

int32_t rkgfs_segment(double& T, double tStop, MethodCall& c) {
  Controls k = controls(c.run);
  int32_t& status = status_word(c);
  const double from = T;
  RKGFS(T, tStop, system(c), states(c), status, k.h, k.hmax,
        {segment(c.run, 0), segment(c.run, 1)});
  outputs_of_the_states_returned(from, T, c);
  return status;
}

// Cash-Karp's first step starts from the derivative in YP.
void rkck_prepare(double, MethodCall& c) { copy_start_derivatives(c, segment(c.run, 0)); }
int32_t rkck_segment(double& T, double tStop, MethodCall& c) {
  Controls k = controls(c.run);
  int32_t& status = status_word(c);
  DriverState& d = c.run;
  // The derivative at the end of its last step is that of the last call's inputs.
  if (first_of_call(c)) system(c).derivatives(T, states(c), segment(d, 0));
  const RkckVectors w{segment(d, 0),
                      segment(d, 1),
                      segment(d, 2),
                      segment(d, 3),
                      segment(d, 4),
                      segment(d, 5),
                      at(d, d.layout.outputCopy),
                      at(d, d.layout.outputCopy2)};
  RKCK(T, tStop, system(c), states(c), status, k.rtol, k.atol, k.h, k.hmin, k.hmax, w,
       c.run.stateTolerances.factors(k.rtol, k.atol));
  return status;
}

int32_t rkc_segment(double& T, double tStop, MethodCall& c) {
  Controls k = controls(c.run);
  int32_t& status = status_word(c);
  DriverState& d = c.run;
  const RkcVectors w{segment(d, 0),
                     segment(d, 1),
                     segment(d, 2),
                     segment(d, 3),
                     at(d, d.layout.outputCopy),
                     d.stateTolerances.factors(k.rtol, k.atol)};
  RKC(T, tStop, system(c), states(c), status, k.rtol, k.atol, k.h, k.hmin, k.hmax, k.hused, w);
  return status;
}

// At the start and after every restart (an event, a phase end of a unit's cycle) the
// sub-step scale is at least the one a run starts with, whatever the stretch before agreed
// on: an empty tank's hour, whose cells stood still, left it at 1, and at the fill from
// empty that followed two passes agreed on a surface oxygen 42 of its tolerances off.
void rv_prepare(double, MethodCall& c) {
  int32_t& N = memory<RvMemory>(c).N;
  N = std::max(N, RvMemory{}.N);
}

int32_t rv_segment(double& T, double tStop, MethodCall& c) {
  Controls k = controls(c.run);
  int32_t& status = status_word(c);
  DriverState& d = c.run;
  const RvVectors w{segment(d, 0),
                    segment(d, 1),
                    segment(d, 2),
                    segment(d, 3),
                    segment(d, 4),
                    segment(d, 5),
                    at(d, d.layout.outputCopy),
                    at(d, d.layout.outputCopy2)};
  const double from = T;
  RV(T, tStop, system(c), states(c), status, k.rtol, k.atol, k.h, k.hmin, k.hmax, k.hused, w,
     memory<RvMemory>(c), d.stateTolerances.factors(k.rtol, k.atol));
  outputs_of_the_states_returned(from, T, c);
  return status;
}

int32_t rkm_segment(double& T, double tStop, MethodCall& c) {
  Controls k = controls(c.run);
  int32_t& status = status_word(c);
  DriverState& d = c.run;
  const RkmVectors w{segment(d, 0), segment(d, 1), segment(d, 2),
                     segment(d, 3), segment(d, 4), segment(d, 5)};
  const double from = T;
  RKM(T, tStop, system(c), states(c), status, k.rtol, k.atol, k.h, k.hmin, k.hmax, w,
      memory<RkmMemory>(c), d.stateTolerances.factors(k.rtol, k.atol));
  outputs_of_the_states_returned(from, T, c);
  return status;
}

// --- Methods 23 and 24: Fehlberg in blocks, Fehlberg with a global error estimate ---

constexpr int32_t kFehlbergStart = 1, kFehlbergContinue = 2, kFehlbergSuccess = 2,
                  kFehlbergRefused = 7;

// The outcome word, the five integers that each method keeps between its calls, a
// start still to be made (a run whose first segment had nothing to integrate has not
// started its integrator yet), and where the last segment ended.
struct FehlbergRun {
  int32_t outcome = 0;
  int32_t words[5] = {};
  bool startPending = false;
  SegmentEnd end;
};

// They start afresh at their next call.
void fehlberg_prepare(double T, MethodCall& c) {
  FehlbergRun& f = memory<FehlbergRun>(c);
  f.startPending = true;
  for (int32_t& v : f.words) v = 0;
  f.end.remember(T, c);
}

int32_t fehlberg_request(MethodCall& c) {
  const FehlbergRun& f = memory<FehlbergRun>(c);
  const int32_t status = status_word(c);
  const bool start = status == 1 || status == -1 || f.startPending;
  return start ? kFehlbergStart : kFehlbergContinue;
}

// Every failure, whatever its flag, is 5; success carries the sign of the run's start.
int32_t fehlberg_status(int32_t result, const DriverState& run) {
  return result == kFehlbergSuccess ? 2 * run.startSign : 5;
}

// A start that was not refused has been made.
void fehlberg_started(int32_t request, FehlbergRun& f) {
  if (request == kFehlbergStart && f.outcome != kFehlbergRefused) f.startPending = false;
}

// Method 23. The evaluation budget counts from zero in every call, whatever the size
// of the works. A works without states, which the method refuses, has nothing to
// integrate, and its segments are reached as with every other method.
int32_t brkf45_segment(double& T, double tStop, MethodCall& c) {
  FehlbergRun& f = memory<FehlbergRun>(c);
  if (f.end.changed(T, c)) f.startPending = true;
  if (state_count(c) > 0) {
    Controls k = controls(c.run);
    const int32_t request = fehlberg_request(c);
    const double from = T;
    f.outcome = request;
    f.words[0] = 0;
    BRKF45(state_count(c), states(c), T, tStop, tStop, segment(c.run, 0), k.rtol, k.atol, f.outcome,
           segment(c.run, 1), f.words, system(c), k.hmin,
           c.run.stateTolerances.factors(k.rtol, k.atol));
    // A relative tolerance below its floor (a pure absolute tolerance among them) was
    // raised to the floor in the run's copy, and the method returned before it started:
    // it goes on with the raised one, so that the pair is accepted as every method
    // accepts it.
    constexpr int32_t kToleranceRaised = 3;
    if (f.outcome == kToleranceRaised) {
      f.outcome = kFehlbergContinue;
      BRKF45(state_count(c), states(c), T, tStop, tStop, segment(c.run, 0), k.rtol, k.atol,
             f.outcome, segment(c.run, 1), f.words, system(c), k.hmin,
             c.run.stateTolerances.factors(k.rtol, k.atol));
    }
    constexpr int32_t kEvaluationsSpent = 4;
    if (f.outcome == kEvaluationsSpent) {
      report_own_limit(23, "BRKF45",
                       (std::to_string(kBrkf45MostEvaluations) + " evaluations").c_str(), from, T,
                       tStop);
    }
    fehlberg_started(request, f);
  } else {
    T = tStop;
    f.outcome = kFehlbergSuccess;
  }
  f.end.leave(T, c);
  return f.outcome;
}

// Method 24. Its evaluation budget counts from zero in every call, so that a long run
// does not fail every so many steps; its warning that the stops lie closer together
// than its steps is answered by going on.
int32_t gerk_segment(double& T, double tStop, MethodCall& c) {
  FehlbergRun& f = memory<FehlbergRun>(c);
  if (f.end.changed(T, c)) f.startPending = true;
  if (state_count(c) > 0) {
    Controls k = controls(c.run);
    const int32_t n = state_count(c);
    const int32_t request = fehlberg_request(c);
    const double from = T;
    f.outcome = request;
    f.words[0] = 0;
    const double* factors = c.run.stateTolerances.factors(k.rtol, k.atol);
    GERK(n, states(c), T, tStop, k.rtol, k.atol, f.outcome, segment(c.run, 0), segment(c.run, 1),
         f.words, system(c), k.hmin, factors);
    constexpr int32_t kCrowded = 6;
    if (f.outcome == kCrowded) {
      f.outcome = kFehlbergContinue;
      GERK(n, states(c), T, tStop, k.rtol, k.atol, f.outcome, segment(c.run, 0), segment(c.run, 1),
           f.words, system(c), k.hmin, factors);
    }
    constexpr int32_t kEvaluationsSpent = 3;
    if (f.outcome == kEvaluationsSpent) {
      report_own_limit(24, "GERK", (std::to_string(kGerkMostEvaluations) + " evaluations").c_str(),
                       from, T, tStop);
    }
    fehlberg_started(request, f);
  } else {
    T = tStop;
    f.outcome = kFehlbergSuccess;
  }
  f.end.leave(T, c);
  return f.outcome;
}

// A Dormand-Prince call that spent its step attempts before the stop says why: on a stiff
// works an explicit method's step is held at the stability limit of the fastest rates,
// whatever the tolerance, so the attempts of one call cover only a small part of it.
void report_attempts_spent(const char* name, double from, double reached, double stop,
                           const int32_t* iwork, int64_t liwork) {
  const int32_t steps = liwork >= 20 ? iwork[18] : 0;
  const int32_t attempts = liwork >= 20 ? iwork[17] : 0;
  char text[400];
  std::snprintf(text, sizeof text,
                "%s stopped at t = %.6g h, %.6g h short of its stop at %.6g h: %d attempts, "
                "%d steps accepted of %.3g h on average. An explicit method's step is held at the "
                "stability limit of the works' fastest rates whatever the tolerance; a works this "
                "stiff needs a stiff method (9, 13, 21 or 33, for instance).",
                name, reached, stop - reached, stop, attempts, steps,
                steps > 0 ? (reached - from) / steps : 0.0);
  add_diagnostic(text);
  note_stop_cause(VELDA_STOP_WORK_BUDGET);
}

// --- Methods 34 and 35: Dormand-Prince 5(4) and 8(5,3), on their work segment and the
// integer work array, with the run's tolerances (a pair per state where a unit holds
// some states finer) ---

struct Dopri5Run {
  int32_t nonStiff = 0;  // the count of non-stiff tests, from the start of the run
};
int32_t dopri5_segment(double& T, double tStop, MethodCall& c) {
  Controls k = controls(c.run);
  DriverState& d = c.run;
  const int32_t n = state_count(c);
  const Tolerances tol = tolerances(d, k);
  const int32_t itol = tol.perState ? 1 : 0;
  const double from = T;
  const int32_t lwork = length_to_output_copy(d);
  const auto liwork = static_cast<int32_t>(d.layout.integerCount);
  int32_t result = 0;
  DOPRI5(n, T, states(c), tStop, tol.rtol, tol.atol, itol, segment(d, 0), lwork,
         d.integerWork.data(), liwork, result, system(c), k.hmin, k.hmax, k.h,
         at(d, d.layout.outputCopy), memory<Dopri5Run>(c).nonStiff);
  if (result == kDopri5TooManyAttempts)
    report_attempts_spent("DOPRI5", from, T, tStop, d.integerWork.data(), liwork);
  return result;
}
// It always lands on the stop, so reaching it is -2; an input or storage error is 3;
// every other result (too many attempts, a step too small for the time, stiffness)
// failed to get there: 5.
int32_t dopri5_status(int32_t result, const DriverState&) {
  return result == kDopri5Reached ? -2 : result == kDopri5InputError ? 3 : 5;
}

constexpr int32_t kDop853TooManySteps = -2;  // more step attempts than its limit
int32_t dop853_segment(double& T, double tStop, MethodCall& c) {
  Controls k = controls(c.run);
  DriverState& d = c.run;
  const auto liwork = static_cast<int32_t>(d.layout.integerCount);
  int32_t result = 0;
  const Tolerances tol = tolerances(d, k);
  const double from = T;
  DOP853(state_count(c), T, states(c), tStop, tol.rtol, tol.atol, tol.perState ? 1 : 0,
         segment(d, 0), length_to_output_copy(d), d.integerWork.data(), liwork, result, system(c),
         k.hmax);
  if (result == kDop853TooManySteps)
    report_attempts_spent("DOP853", from, T, tStop, d.integerWork.data(), liwork);
  return result;
}
// 1 reached the stop (-2); -1 a setting or a work array out of range (3); the step
// limit, a step too small for the time and stiffness failed to get there (5).
int32_t dop853_status(int32_t result, const DriverState&) {
  return result == 1 ? -2 : result == -1 ? 3 : 5;
}

// --- The rows ---

const MethodDescriptor kRows[] = {
    {0, "RK23",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n, n, n, n}).output_copies(1, m).previous_flows(s).integers(1);
     },
     fresh<Rk23Memory>, rk23_prepare, rk23_segment, as_reported, fresh_derivative,
     SkipStatus::kKeepSign, false},
    {1, "BUTCHER",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n, n, n, n, n, n, n}).output_copies(2, m).previous_flows(s).integers(1);
     },
     fresh<SegmentEnd>, derivative_carrier_prepare, butcher_segment, as_reported, fresh_derivative,
     SkipStatus::kKeepSign, false},
    {2, "RKF45",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n, n, n, n, n, n}).output_copies(2, m).previous_flows(s).integers(1);
     },
     fresh<SegmentEnd>, derivative_carrier_prepare, rkf45_segment, as_reported, fresh_derivative,
     SkipStatus::kMinusTwo, false},
    {3, "RKG",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n, n, n, n}).output_copies(1, m).previous_flows(s).integers(1);
     },
     fresh<RkgMemory>, rkg_prepare, rkg_segment, as_reported, fresh_derivative,
     SkipStatus::kMinusTwo, true},
    {4, "ODE",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({21 * n + 100}).output_copies(1, m).previous_flows(s).integers(1);
     },
     fresh<AdamsRun>, adams_prepare, adams_segment, as_reported, fresh_derivative,
     SkipStatus::kKeepSign, false},
    {5, "RKGFS",
     [](B& b, int64_t n, int64_t, int64_t s) {
       b.segments({n, n}).previous_flows(s).integers(1);
     },
     nullptr, nullptr, rkgfs_segment, as_reported, fresh_derivative, SkipStatus::kMinusTwo, false},
    {6, "RKCK",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n, n, n, n, n, n}).output_copies(2, m).previous_flows(s).integers(1);
     },
     nullptr, rkck_prepare, rkck_segment, as_reported, fresh_derivative, SkipStatus::kMinusTwo,
     false},
    {7, "RKC",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n, n, n, n}).output_copies(1, m).previous_flows(s).integers(1);
     },
     nullptr, nullptr, rkc_segment, as_reported, fresh_derivative, SkipStatus::kMinusTwo, false},
    {14, "RV",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n, n, n, n, n, n}).output_copies(2, m).previous_flows(s).integers(1);
     },
     fresh<RvMemory>, rv_prepare, rv_segment, as_reported, fresh_derivative, SkipStatus::kMinusTwo,
     false},
    {17, "RKM",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n, n, n, n, n, n}).output_copies(2, m).previous_flows(s).integers(1);
     },
     fresh<RkmMemory>, nullptr, rkm_segment, as_reported, fresh_derivative, SkipStatus::kMinusTwo,
     false},
    {23, "BRKF45",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n, 9 * n + 6}).output_copies(1, m).previous_flows(s).integers(1);
     },
     fresh<FehlbergRun>, fehlberg_prepare, brkf45_segment, fehlberg_status, fresh_derivative,
     SkipStatus::kKeepSign, false},
    {24, "GERK",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n, 8 * n + 3}).output_copies(1, m).previous_flows(s).integers(1);
     },
     fresh<FehlbergRun>, fehlberg_prepare, gerk_segment, fehlberg_status, fresh_derivative,
     SkipStatus::kKeepSign, false},
    {34, "DOPRI5",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({13 * n + 20}).output_copies(1, m).previous_flows(s).integers(n + 20);
     },
     fresh<Dopri5Run>, nullptr, dopri5_segment, dopri5_status, fresh_derivative,
     SkipStatus::kMinusTwo, false},
    {35, "DOP853",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({19 * n + 20}).output_copies(1, m).previous_flows(s).integers(n + 20);
     },
     nullptr, nullptr, dop853_segment, dop853_status, fresh_derivative, SkipStatus::kMinusTwo,
     false},
};

}  // namespace

std::span<const MethodDescriptor> explicit_method_rows() { return kRows; }

}  // namespace velda::engine
