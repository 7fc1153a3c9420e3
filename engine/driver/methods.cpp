#include "driver/methods.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "driver/segment_end.h"
#include "driver/stabilised_methods.h"
#include "integrators/adams_ode.h"
#include "integrators/brkf45.h"
#include "integrators/butcher.h"
#include "integrators/dop853.h"
#include "integrators/dopri5.h"
#include "integrators/dvode.h"
#include "integrators/eptrk.h"
#include "integrators/gerk.h"
#include "integrators/irkc.h"
#include "integrators/mebdf.h"
#include "integrators/radau.h"
#include "integrators/radau5.h"
#include "integrators/rk23.h"
#include "integrators/rkc.h"
#include "integrators/rkc1996.h"
#include "integrators/rkck.h"
#include "integrators/rkf45.h"
#include "integrators/rkg.h"
#include "integrators/rkgfs.h"
#include "integrators/rkm.h"
#include "integrators/rowmap.h"
#include "integrators/rv.h"
#include "integrators/sdirk4.h"
#include "integrators/seulex.h"
#include "integrators/sodex.h"
#include "integrators/step_budget.h"
#include "integrators/stint.h"
#include "integrators/zode2.h"
#include "velda32v5.h"

namespace velda::engine {
namespace {

// --- What every row's routines share ---

// Control copies of the run (RealControl elements 1 to 6).
struct Controls {
  double& rtol;
  double& atol;
  double& h;
  double& hmin;
  double& hmax;
  double& hused;
};
Controls controls(DriverState& d) {
  const auto C = one_based(d.controls);
  return {C(VELDA_RC_RELTOL),   C(VELDA_RC_ABSTOL),   C(VELDA_RC_INITIAL_STEP),
          C(VELDA_RC_MIN_STEP), C(VELDA_RC_MAX_STEP), C(VELDA_RC_LAST_STEP)};
}

double* segment(DriverState& d, int i) {
  return d.realWork.data() + (d.layout.segmentStart[i] - 1);
}
double* at(DriverState& d, int64_t start) { return d.realWork.data() + (start - 1); }
int32_t& status_word(MethodCall& c) { return c.call.integerControl[VELDA_IC_STATUS - 1]; }
OdeSystem& system(MethodCall& c) { return *c.call.system; }
double* states(MethodCall& c) { return c.call.stateVector; }
int32_t state_count(const MethodCall& c) { return c.call.fb.nStates; }
// The length of a work array part that runs from a segment to the first output copy.
int32_t length_to_output_copy(const DriverState& d) {
  return static_cast<int32_t>(d.layout.outputCopy - d.layout.segmentStart[0]);
}

// A method's memory of type T in the run.
template <class T>
struct MemoryOf : MethodMemory {
  T value{};
};
template <class T>
std::unique_ptr<MethodMemory> fresh() {
  return std::make_unique<MemoryOf<T>>();
}
template <class T>
T& memory(MethodCall& c) {
  return static_cast<MemoryOf<T>*>(c.run.memory.get())->value;
}

// The integrators that speak the status word themselves: their flag is the status.
int32_t as_reported(int32_t result, const DriverState&) { return result; }

// The derivative at (T, states) evaluated afresh into the start call's scratch, then the
// method's start put in place, so that no method starts its next segment from a
// derivative of before the change.
void fresh_derivative(double T, MethodCall& c) {
  system(c).derivatives(T, states(c), c.run.startDerivatives.data());
  if (c.run.method->prepare) c.run.method->prepare(T, c);
}

void copy_start_derivatives(MethodCall& c, double* to) {
  for (int32_t i = 0; i < state_count(c); ++i) to[i] = c.run.startDerivatives[i];
}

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
  RK23(T, tStop, system(c), states(c), status, k.rtol, k.atol, k.h, k.hmin, k.hmax, k.hused,
       rk23_vectors(c.run), memory<Rk23Memory>(c));
  return status;
}

// --- Methods 1 and 2: Butcher, Runge-Kutta-Fehlberg ---

// Their first work vector holds the derivative at the start of every step.
void derivative_carrier_prepare(double T, MethodCall& c) {
  copy_start_derivatives(c, segment(c.run, 0));
  memory<SegmentEnd>(c).remember(T, c);
}
void derivative_carrier_resume(double T, MethodCall& c) {
  if (memory<SegmentEnd>(c).changed(T, c)) system(c).derivatives(T, states(c), segment(c.run, 0));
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
          butcher_vectors(c.run));
  memory<SegmentEnd>(c).remember(T, c);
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
        rkf45_vectors(c.run));
  memory<SegmentEnd>(c).remember(T, c);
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
  RKG(T, tStop, system(c), states(c), status, k.rtol, k.atol, k.h, k.hmin, k.hmax,
      rkg_vectors(c.run), memory<RkgMemory>(c));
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
      segment(c.run, 0), at(c.run, c.run.layout.outputCopy), a.ode);
  a.end.remember(T, c);
  return status;
}

// --- Methods 5, 6, 7, 14 and 17: fixed-step Gill, Cash-Karp, Chebyshev, step
// doubling, Merson ---

int32_t rkgfs_segment(double& T, double tStop, MethodCall& c) {
  Controls k = controls(c.run);
  int32_t& status = status_word(c);
  RKGFS(T, tStop, system(c), states(c), status, k.h, k.hmax,
        {segment(c.run, 0), segment(c.run, 1)});
  return status;
}

// Cash-Karp's first step starts from the derivative in YP.
void rkck_prepare(double, MethodCall& c) { copy_start_derivatives(c, segment(c.run, 0)); }
int32_t rkck_segment(double& T, double tStop, MethodCall& c) {
  Controls k = controls(c.run);
  int32_t& status = status_word(c);
  DriverState& d = c.run;
  const RkckVectors w{segment(d, 0),
                      segment(d, 1),
                      segment(d, 2),
                      segment(d, 3),
                      segment(d, 4),
                      segment(d, 5),
                      at(d, d.layout.outputCopy),
                      at(d, d.layout.outputCopy2)};
  RKCK(T, tStop, system(c), states(c), status, k.rtol, k.atol, k.h, k.hmin, k.hmax, w);
  return status;
}

int32_t rkc_segment(double& T, double tStop, MethodCall& c) {
  Controls k = controls(c.run);
  int32_t& status = status_word(c);
  DriverState& d = c.run;
  const RkcVectors w{segment(d, 0), segment(d, 1), segment(d, 2), segment(d, 3),
                     at(d, d.layout.outputCopy)};
  RKC(T, tStop, system(c), states(c), status, k.rtol, k.atol, k.h, k.hmin, k.hmax, k.hused, w);
  return status;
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
  RV(T, tStop, system(c), states(c), status, k.rtol, k.atol, k.h, k.hmin, k.hmax, k.hused, w,
     memory<RvMemory>(c));
  return status;
}

int32_t rkm_segment(double& T, double tStop, MethodCall& c) {
  Controls k = controls(c.run);
  int32_t& status = status_word(c);
  DriverState& d = c.run;
  const RkmVectors w{segment(d, 0), segment(d, 1), segment(d, 2),
                     segment(d, 3), segment(d, 4), segment(d, 5)};
  RKM(T, tStop, system(c), states(c), status, k.rtol, k.atol, k.h, k.hmin, k.hmax, w,
      memory<RkmMemory>(c));
  return status;
}

// The arguments that the implicit methods RADAU5, RADAU, SDIRK4, SODEX and SEULEX take
// from the run alike: its controls, a full Jacobian, the work and integer areas of the
// layout, the output copy and the flowsheet's system. `call` passes them on in the
// method's own order; the method's result is handed back.
template <class Call>
int32_t implicit_segment(MethodCall& c, Call call) {
  Controls k = controls(c.run);
  DriverState& d = c.run;
  ImplicitFrame frame{&system(c), at(d, d.layout.outputCopy)};
  int32_t n = state_count(c);
  int32_t mljac = n, mujac = n;
  int32_t result = 0;
  const auto leniwork = static_cast<int32_t>(d.layout.integerCount);
  call(n, k, mljac, mujac, segment(d, 0), length_to_output_copy(d), d.integerWork.data(), leniwork,
       result, frame);
  return result;
}

// --- Method 21: RADAU5, with the run's controls, a full Jacobian, the output copy and
// previous-flow area of its layout ---

int32_t radau5_segment(double& T, double tStop, MethodCall& c) {
  return implicit_segment(c, [&](int32_t& n, Controls& k, int32_t& mljac, int32_t& mujac, double* w,
                                 auto lw, int32_t* iw, int32_t liw, int32_t& result,
                                 ImplicitFrame& frame) {
    RADAU5(n, T, states(c), tStop, k.h, &k.rtol, &k.atol, 0, mljac, mujac, w, lw, iw, liw, result,
           frame);
  });
}
int32_t radau5_status(int32_t result, const DriverState&) {
  int32_t status = 0;
  radau_outcome(result, status);
  return status;
}

// --- Methods 27, 32, 33: SDIRK4, SODEX and SEULEX, with the run's controls, a full Jacobian, the
// output copy and previous-flow area of their layouts. Their outcomes reach the status
// word too: success keeps the sign of the start, an input error is 3, a step that the
// time no longer resolves 4, the step limit and a singular matrix 5.

int32_t implicit_status(int32_t result, const DriverState& run) {
  switch (result) {
  case 1:
    return 2 * run.startSign;
  case -1:
    return 3;
  case -3:
    return 4;
  default:
    return 5;
  }
}

int32_t sdirk4_segment(double& T, double tStop, MethodCall& c) {
  return implicit_segment(c, [&](int32_t& n, Controls& k, int32_t& mljac, int32_t& mujac, double* w,
                                 auto lw, int32_t* iw, int32_t liw, int32_t& result,
                                 ImplicitFrame& frame) {
    SDIRK4(n, T, states(c), tStop, k.h, &k.rtol, &k.atol, 0, mljac, mujac, w, lw, iw, liw, result,
           memory<Sdirk4Memory>(c), frame);
  });
}

int32_t sodex_segment(double& T, double tStop, MethodCall& c) {
  return implicit_segment(c, [&](int32_t& n, Controls& k, int32_t& mljac, int32_t& mujac, double* w,
                                 auto lw, int32_t* iw, int32_t liw, int32_t& result,
                                 ImplicitFrame& frame) {
    SODEX(n, 1, T, states(c), tStop, k.h, &k.rtol, &k.atol, 0, mljac, mujac, w, lw, iw, liw, result,
          frame);
  });
}

int32_t seulex_segment(double& T, double tStop, MethodCall& c) {
  return implicit_segment(c, [&](int32_t& n, Controls& k, int32_t& mljac, int32_t& mujac, double* w,
                                 auto lw, int32_t* iw, int32_t liw, int32_t& result,
                                 ImplicitFrame& frame) {
    SEULEX(n, 1, T, states(c), tStop, k.h, &k.rtol, &k.atol, 0, mljac, mujac, w, lw, iw, liw,
           result, frame);
  });
}

// --- Method 20: RADAU, as method 21; the stage count it ends a call with waits in its
// integer work array for the next call of the run ---

int32_t radau_segment(double& T, double tStop, MethodCall& c) {
  return implicit_segment(c, [&](int32_t& n, Controls& k, int32_t& mljac, int32_t& mujac, double* w,
                                 auto lw, int32_t* iw, int32_t liw, int32_t& result,
                                 ImplicitFrame& frame) {
    RADAU(n, T, states(c), tStop, k.h, &k.rtol, &k.atol, 0, mljac, mujac, w, lw, iw, liw, result,
          frame);
  });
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
    f.outcome = request;
    f.words[0] = 0;
    BRKF45(state_count(c), states(c), T, tStop, tStop, segment(c.run, 0), k.rtol, k.atol, f.outcome,
           segment(c.run, 1), f.words, system(c), k.hmin);
    fehlberg_started(request, f);
  } else {
    T = tStop;
    f.outcome = kFehlbergSuccess;
  }
  f.end.remember(T, c);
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
    f.outcome = request;
    f.words[0] = 0;
    GERK(n, states(c), T, tStop, k.rtol, k.atol, f.outcome, segment(c.run, 0), segment(c.run, 1),
         f.words, system(c), k.hmin);
    constexpr int32_t kCrowded = 6;
    if (f.outcome == kCrowded) {
      f.outcome = kFehlbergContinue;
      GERK(n, states(c), T, tStop, k.rtol, k.atol, f.outcome, segment(c.run, 0), segment(c.run, 1),
           f.words, system(c), k.hmin);
    }
    fehlberg_started(request, f);
  } else {
    T = tStop;
    f.outcome = kFehlbergSuccess;
  }
  f.end.remember(T, c);
  return f.outcome;
}

// --- Methods 34 and 35: Dormand-Prince 5(4) and 8(5,3), on their work segment and the
// integer work array, with single tolerances ---

struct Dopri5Run {
  int32_t nonStiff = 0;  // the count of non-stiff tests, from the start of the run
};
int32_t dopri5_segment(double& T, double tStop, MethodCall& c) {
  Controls k = controls(c.run);
  DriverState& d = c.run;
  const int32_t n = state_count(c);
  const int32_t itol = 0;
  const int32_t lwork = length_to_output_copy(d);
  const auto liwork = static_cast<int32_t>(d.layout.integerCount);
  int32_t result = 0;
  DOPRI5(n, T, states(c), tStop, &k.rtol, &k.atol, itol, segment(d, 0), lwork, d.integerWork.data(),
         liwork, result, system(c), k.hmin, k.hmax, k.h, at(d, d.layout.outputCopy),
         memory<Dopri5Run>(c).nonStiff);
  return result;
}
// It always lands on the stop, so reaching it is -2; an input or storage error is 3;
// every other result (too many attempts, a step too small for the time, stiffness)
// failed to get there: 5.
int32_t dopri5_status(int32_t result, const DriverState&) {
  return result == kDopri5Reached ? -2 : result == kDopri5InputError ? 3 : 5;
}

int32_t dop853_segment(double& T, double tStop, MethodCall& c) {
  Controls k = controls(c.run);
  DriverState& d = c.run;
  const auto liwork = static_cast<int32_t>(d.layout.integerCount);
  int32_t result = 0;
  DOP853(state_count(c), T, states(c), tStop, &k.rtol, &k.atol, 0, segment(d, 0),
         length_to_output_copy(d), d.integerWork.data(), liwork, result, system(c), k.hmax);
  return result;
}
// 1 reached the stop (-2); -1 a setting or a work array out of range (3); the step
// limit, a step too small for the time and stiffness failed to get there (5).
int32_t dop853_status(int32_t result, const DriverState&) {
  return result == 1 ? -2 : result == -1 ? 3 : 5;
}

// --- Methods 9, 10 and 11: DVODE with a full or banded chord Newton iteration, or
// functional iteration. One integration runs across the calls of a run, stopping
// exactly at every stop; a restart or states changed between calls start it afresh. ---

struct DvodeRun {
  DvodeMemory vode;
  std::vector<int32_t> iwork;  // the integer part of the layout, held as integers
  SegmentEnd end;
  bool running = false;  // an integration that a continuing call goes on with
};

void dvode_prepare(double T, MethodCall& c) {
  DvodeRun& r = memory<DvodeRun>(c);
  r.running = false;
  r.iwork.assign(static_cast<size_t>(c.run.layout.integerPartLength), 0);
  r.end.remember(T, c);
}

// Equal half-bandwidths of at most 90 that the integrator accepts for any size of works
// (they must lie below the number of states).
int32_t dvode_band(int32_t n) { return std::max(0, std::min(90, n - 1)); }

constexpr int32_t kDvodeStepLimit = -1, kDvodeSuccess = 2;

int32_t dvode_segment(double& T, double tStop, MethodCall& c, int32_t methodFlag) {
  DvodeRun& r = memory<DvodeRun>(c);
  DriverState& d = c.run;
  const int32_t n = state_count(c);
  if (n <= 0) {
    T = tStop;
    return kDvodeSuccess;
  }
  if (r.end.changed(T, c)) r.running = false;
  const Controls k = controls(d);
  // The run's tolerances are read into copies; nothing is written back to them.
  const double rtol = k.rtol, atol = k.atol;
  double* rwork = segment(d, 0);
  const auto lrw = static_cast<int32_t>(d.layout.segmentLength[0]);
  int32_t* iwork = r.iwork.data();
  const auto liw = static_cast<int32_t>(r.iwork.size());
  rwork[0] = tStop;  // the critical time: nothing is evaluated past the stop
  rwork[4] = k.h;
  rwork[5] = k.hmax;
  rwork[6] = k.hmin;
  iwork[4] = iwork[5] = iwork[6] = 0;
  if (methodFlag == -25) iwork[0] = iwork[1] = dvode_band(n);
  int32_t state = r.running ? 2 : 1;
  int32_t mf = methodFlag;
  StepBudget budget(tStop - T);
  for (;;) {
    const double before = T;
    if (methodFlag > 0) {
      VODPK(system(c), n, states(c), T, tStop, 1, &rtol, &atol, 4, state, 1, rwork, lrw, iwork, liw,
            mf, r.vode);
    } else {
      DVODE(system(c), n, states(c), T, tStop, 1, &rtol, &atol, 4, state, 1, rwork, lrw, iwork, liw,
            mf, r.vode);
    }
    // The step limit of one call: go on from where it stopped, while it gets anywhere
    // and the segment's step budget lasts (past it the limit counts as no progress).
    if (state != kDvodeStepLimit || T == before) break;
    if (!budget.spend(r.vode.MXSTEP)) {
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
  r.end.remember(T, c);
  return state;
}
int32_t dvode_full_segment(double& T, double tStop, MethodCall& c) {
  return dvode_segment(T, tStop, c, -22);
}
int32_t dvode_banded_segment(double& T, double tStop, MethodCall& c) {
  return dvode_segment(T, tStop, c, -25);
}
int32_t dvode_functional_segment(double& T, double tStop, MethodCall& c) {
  return dvode_segment(T, tStop, c, -20);
}
// Methods 12 and 13: VODPK, functional iteration or matrix-free GMRES.
int32_t vodpk_functional_segment(double& T, double tStop, MethodCall& c) {
  return dvode_segment(T, tStop, c, 20);
}
int32_t vodpk_krylov_segment(double& T, double tStop, MethodCall& c) {
  return dvode_segment(T, tStop, c, 21);
}
// 2 reached the stop; -3 refused input or work lengths (3); too much accuracy asked,
// repeated error-test failures and a weight that is no longer positive did not reach
// the accuracy (4); repeated convergence failures and a step limit that got nowhere
// made no progress (5).
int32_t dvode_status(int32_t result, const DriverState& run) {
  switch (result) {
  case kDvodeSuccess:
    return 2 * run.startSign;
  case -3:
    return 3;
  case -2:
  case -4:
  case -6:
    return 4;
  default:
    return 5;  // -5, -7 and a step limit that got nowhere
  }
}

// --- Method 8: MEBDF, full iteration matrix (method flag 22). One integration runs
// across the calls of a run and lands on every stop; a restart or states changed
// between calls start it afresh from them. ---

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
}

constexpr int32_t kMebdfSuccess = 0, kMebdfStart = 1, kMebdfContinue = 2;

int32_t mebdf_segment(double& T, double tStop, MethodCall& c) {
  MebdfRun& r = memory<MebdfRun>(c);
  DriverState& d = c.run;
  const int32_t n = state_count(c);
  if (n <= 0) {
    T = tStop;
    return kMebdfSuccess;
  }
  if (r.end.changed(T, c)) r.running = false;
  Controls k = controls(d);
  int32_t task = r.running ? kMebdfContinue : kMebdfStart;
  double h = k.h;
  // A start steps no further than the stop: the first step is taken as given.
  if (task == kMebdfStart && !(h > 0.0 && h <= tStop - T)) h = tStop - T;
  const auto lwork = static_cast<int32_t>(d.layout.segmentLength[0]);
  DRIVER(system(c), n, T, h, states(c), tStop, tStop, k.rtol, 22, task, lwork, segment(d, 0),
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
  r.end.remember(T, c);
  return task;
}
// 0 reached the stop, as did -5; step failures that the retries did not mend and a
// tolerance below the unit roundoff did not reach the accuracy (4); refused input and
// work arrays too short are 3; anything else made no progress (5).
int32_t mebdf_status(int32_t result, const DriverState& run) {
  switch (result) {
  case 0:
  case -5:
    return 2 * run.startSign;
  case -1:
  case -2:
  case -3:
    return 4;
  case -4:
  case -10:
  case -11:
    return 3;
  default:
    return 5;
  }
}

// --- Method 31: ZODE2, with a negative task flag so that no step passes the stop. The
// history lives in the work arrays; a restart or states changed between calls start it
// afresh. Raised tolerances go to the run's copies, never to the caller's controls. ---

struct ZodeRun {
  ZodeMemory zode;
  SegmentEnd end;
  bool running = false;
};

void zode_prepare(double T, MethodCall& c) {
  ZodeRun& r = memory<ZodeRun>(c);
  r.running = false;
  r.end.remember(T, c);
}

constexpr int32_t kZodeReached = 2, kZodeSteps = 6, kZodeIllegal = 8, kZodeAttempts = 10000;

int32_t zode_segment(double& T, double tStop, MethodCall& c) {
  ZodeRun& r = memory<ZodeRun>(c);
  DriverState& d = c.run;
  const int32_t n = state_count(c);
  if (n <= 0) {
    T = tStop;
    return kZodeReached;
  }
  if (r.end.changed(T, c)) r.running = false;
  Controls k = controls(d);
  const auto nwork = static_cast<int32_t>(d.layout.segmentLength[0]);
  const auto niwork = static_cast<int32_t>(d.layout.integerCount);
  int32_t flag = r.running ? -2 : -1;
  StepBudget budget(tStop - T);
  for (;;) {
    const double before = T;
    ZODE2(system(c), n, states(c), T, tStop, k.rtol, k.atol, kZodeAttempts, flag, segment(d, 0),
          d.integerWork.data(), nwork, niwork, k.h > 0.0 ? k.h : 0.0, r.zode);
    // The attempt limit of one call: go on from where it stopped, while it gets anywhere
    // and the segment's step budget lasts.
    if (std::abs(flag) != kZodeSteps || !(T > before)) break;
    if (!budget.spend(kZodeAttempts)) break;
    flag = -2;
  }
  r.running = flag != kZodeIllegal;
  if (flag != kZodeIllegal && system(c).output_count() > 0) system(c).output_pass(T, states(c));
  if (flag == kZodeReached) k.hused = segment(d, 0)[1];  // HSCALED, the step in use
  r.end.remember(T, c);
  return flag;
}
// 2 reached the stop; a tolerance the precision cannot meet and a step below the
// resolution of the time did not reach the accuracy (4); illegal input or work arrays
// too short are 3; a singular matrix three times in one step and an attempt limit that
// got nowhere made no progress (5).
int32_t zode_status(int32_t result, const DriverState& run) {
  switch (std::abs(result)) {
  case kZodeReached:
    return 2 * run.startSign;
  case 3:
  case 4:
    return 4;
  case kZodeIllegal:
    return 3;
  default:
    return 5;
  }
}

// --- Method 30: STINT, one cycle per call of the integrator, repeated to each stop;
// the cycle that would pass the stop is shortened to end on it. The history is the
// integrator's own (32 values a state), its scale starts at max(|y|, 1). A restart or
// states changed between calls start it afresh. ---

struct StintRun {
  StintMemory stint;
  SegmentEnd end;
  bool running = false;
  int32_t start = 0, cycleLength = 3;
  double step = 0.0, recommended = 0.0;
};

void stint_prepare(double T, MethodCall& c) {
  StintRun& r = memory<StintRun>(c);
  r.running = false;
  r.end.remember(T, c);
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
  if (r.end.changed(T, c)) r.running = false;
  Controls k = controls(d);
  double* DY = segment(d, 0);
  double* SAVE = DY + 4 * int64_t{n};
  double* RW = segment(d, 1);
  double* RJ = segment(d, 2);
  double* YMAX = segment(d, 3);
  StintMemory& m = r.stint;
  if (!r.running) {
    m.Y.assign(32 * static_cast<size_t>(n), 0.0);
    for (int32_t i = 0; i < n; ++i) {
      m.Y[i] = states(c)[i];
      YMAX[i] = std::max(std::fabs(states(c)[i]), 1.0);
      if (!(YMAX[i] >= 1.0)) YMAX[i] = 1.0;
    }
    r.start = 0;
    r.cycleLength = 3;
    r.recommended = k.h;
  }
  m.tStop = tStop;
  m.stopSet = true;
  int32_t flag = kStintReached;
  StepBudget budget(tStop - T);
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
    const double hmin = std::min(k.hmin, h);
    double hreq = h;
    STINT(system(c), n, T, DY, SAVE, r.step, hreq, k.rtol, YMAX, flag, r.cycleLength, r.start, 7,
          RW, RJ, d.integerWork.data(), hmin, k.hmax, m);
    r.running = true;
    for (int32_t i = 0; i < n; ++i) states(c)[i] = m.Y[i];
    if (flag < 0) break;
    r.recommended = hreq;
  }
  // A refused call set nothing up.
  if (flag == -5 || flag == -7) r.running = false;
  if (system(c).output_count() > 0) system(c).output_pass(T, states(c));
  k.h = r.step;
  k.hused = r.step;
  r.end.remember(T, c);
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
  RKC1996(n, states(c), T, tStop, rtol, &atol, options, segment(c.run, 0), status, system(c), r.m);
  r.running = status == kRkc1996Reached || status == kRkc1996OneStep;
  r.end.remember(T, c);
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
  EPTRK(n, T, states(c), tStop, k.rtol, k.atol, kEptrkStages, kEptrkAttemptLimit,
        segment(c.run, 0), c.run.layout.segmentLength[0], idid, system(c));
  // The last evaluations were at the stages: the outputs belong to the states returned.
  if (system(c).output_count() > 0) system(c).output_pass(T, states(c));
  return idid;
}
// 0 reached the stop; a short work array or a stage count out of range is an input or
// storage error (3); a step too small for the time did not reach the accuracy (4); an
// error norm that is not a number, the attempt limit and a starting iteration that did
// not converge made no progress (5).
int32_t eptrk_status(int32_t result, const DriverState& run) {
  switch (result) {
  case kEptrkReached:
    return 2 * run.startSign;
  case kEptrkShortWork:
  case kEptrkBadStages:
    return 3;
  case kEptrkStepTooSmall:
    return 4;
  default:
    return 5;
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
  ROWMAP(n, T, states(c), tStop, k.h, k.rtol, k.atol, segment(d, 0), d.layout.segmentLength[0],
         d.integerWork.data(), static_cast<int64_t>(d.integerWork.size()), idid, system(c));
  return idid;
}
// 1 reached the stop; work arrays too short or a coefficient set without values are an
// input or storage error (3); a step too small for the time did not reach the accuracy
// (4); the attempt limit and repeated Krylov failures made no progress (5).
int32_t rowmap_status(int32_t result, const DriverState& run) {
  switch (result) {
  case kRowmapReached:
    return 2 * run.startSign;
  case kRowmapShortWork:
  case kRowmapNoCoefficients:
    return 3;
  case kRowmapStepTooSmall:
    return 4;
  default:
    return 5;
  }
}

// --- Method 22: IRKC. Every segment is an integration of its own, one record made at
// its start with the method's default settings and stepped until it is finished. ---

// The driver's own outcome: the segment's step budget spent (no progress).
constexpr int32_t kIrkcStepBudget = 10;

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
  run.r = SET1(T, states(c), n, tStop);
  run.accepted = run.r.Y;
  // One accepted step per call of the integrator; its attempts count against the budget.
  StepBudget budget(tStop - T);
  bool creeping = false;
  while (!run.r.FINISHED) {
    const int32_t attempts = run.r.STEPCOUNT;
    IRKC(run.r, run.m, system(c));
    if (run.r.ERRCODE > 0) break;
    run.accepted = run.r.Y;
    if (!budget.spend(std::max(1, run.r.STEPCOUNT - attempts)) && !run.r.FINISHED) {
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
  case 0:
    return 2 * run.startSign;
  case kIrkcRelativeTolerance:
  case kIrkcAbsoluteTolerance:
  case kIrkcStorage:
  case kIrkcBlocks:
    return 3;
  case kIrkcAccuracy:
    return 4;
  default:
    return 5;
  }
}

// --- The table ---

using B = WorkLayoutBuilder;

const MethodDescriptor kMethods[] = {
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
    {8, "DRIVER",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n * (2 * n + 31)})
           .integer_part(n)
           .output_copies(1, m)
           .previous_flows(s)
           .integers(1);
     },
     fresh<MebdfRun>, mebdf_prepare, mebdf_segment, mebdf_status, fresh_derivative,
     SkipStatus::kKeepSign, false},
    {9, "DVODE",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n * (n + 9) + 22})
           .integer_part(n + 30)
           .output_copies(1, m)
           .previous_flows(s)
           .integers(1);
     },
     fresh<DvodeRun>, dvode_prepare, dvode_full_segment, dvode_status, fresh_derivative,
     SkipStatus::kMinusTwo, false},
    {10, "DVODE banded",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({461 * n + 22})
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
    {14, "RV",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n, n, n, n, n, n}).output_copies(2, m).previous_flows(s).integers(1);
     },
     fresh<RvMemory>, nullptr, rv_segment, as_reported, fresh_derivative, SkipStatus::kMinusTwo,
     false},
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
    {17, "RKM",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n, n, n, n, n, n}).output_copies(2, m).previous_flows(s).integers(1);
     },
     fresh<RkmMemory>, nullptr, rkm_segment, as_reported, fresh_derivative, SkipStatus::kMinusTwo,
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
     nullptr, nullptr, serk2_segment, serk2_status, fresh_derivative, SkipStatus::kKeepSign,
     false},
    {20, "RADAU",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({22 * n * n + 24 * n + 20})
           .output_copies(1, m)
           .previous_flows(s)
           .integers(5 * n + 20);
     },
     nullptr, nullptr, radau_segment, radau5_status, fresh_derivative, SkipStatus::kMinusTwo,
     false},
    {21, "RADAU5",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({4 * n * n + 12 * n + 20})
           .output_copies(1, m)
           .previous_flows(s)
           .integers(3 * n + 20);
     },
     nullptr, nullptr, radau5_segment, radau5_status, fresh_derivative, SkipStatus::kMinusTwo,
     false},
    // IRKC keeps its own solution record; the driver needs an output copy and the flows
    {22, "IRKC",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n}).output_copies(1, m).previous_flows(s).integers(1);
     },
     fresh<IrkcRun>, nullptr, irkc_segment, irkc_status, fresh_derivative, SkipStatus::kKeepSign,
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
    {25, "M3RK",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n, n, n, n, n, n}).output_copies(1, m).previous_flows(s).integers(1);
     },
     m3rk_memory, nullptr, m3rk_segment, m3rk_status, m3rk_restart, SkipStatus::kKeepSign,
     false},
    {26, "ROWMAP",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({81 * n + 5190}).output_copies(1, m).previous_flows(s).integers(1000);
     },
     nullptr, nullptr, rowmap_segment, rowmap_status, fresh_derivative, SkipStatus::kKeepSign,
     false},
    {27, "SDIRK4",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({2 * n * n + 12 * n + 7}).output_copies(1, m).previous_flows(s).integers(2 * n + 4);
     },
     fresh<Sdirk4Memory>, nullptr, sdirk4_segment, implicit_status, fresh_derivative,
     SkipStatus::kKeepSign, false},
    {28, "EPTRK",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({45 * n}).output_copies(1, m).previous_flows(s).integers(1);
     },
     nullptr, nullptr, eptrk_segment, eptrk_status, fresh_derivative, SkipStatus::kKeepSign,
     false},
    {29, "DUMKA3",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n, n, n, n, n}).output_copies(1, m).previous_flows(s).integers(12);
     },
     dumka3_memory, nullptr, dumka3_segment, dumka3_status, fresh_derivative,
     SkipStatus::kKeepSign, false},
    {30, "STINT",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({17 * n, n * n, n * n, n}).output_copies(1, m).previous_flows(s).integers(n);
     },
     fresh<StintRun>, stint_prepare, stint_segment, stint_status, fresh_derivative,
     SkipStatus::kKeepSign, false},
    {31, "ZODE2",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({n * n + 14 * n + 22}).output_copies(1, m).previous_flows(s).integers(n + 34);
     },
     fresh<ZodeRun>, zode_prepare, zode_segment, zode_status, fresh_derivative,
     SkipStatus::kKeepSign, false},
    {32, "SODEX",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({2 * n * n + 15 * n + 31})
           .output_copies(1, m)
           .previous_flows(s)
           .integers(2 * n + 10);
     },
     nullptr, nullptr, sodex_segment, implicit_status, fresh_derivative, SkipStatus::kKeepSign,
     false},
    {33, "SEULEX",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({2 * n * n + 112 * n + 68})
           .output_copies(1, m)
           .previous_flows(s)
           .integers(3 * n + 32);
     },
     nullptr, nullptr, seulex_segment, implicit_status, fresh_derivative,
     SkipStatus::kKeepSign, false},
    {34, "DOPRI5",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({13 * n + 20}).output_copies(1, m).previous_flows(s).integers(n + 20);
     },
     fresh<Dopri5Run>, nullptr, dopri5_segment, dopri5_status, fresh_derivative,
     SkipStatus::kMinusTwo, false},
    {35, "DOP853",
     [](B& b, int64_t n, int64_t m,
        int64_t
            s) { b.segments({19 * n + 20}).output_copies(1, m).previous_flows(s).integers(n + 20); },
     nullptr, nullptr, dop853_segment, dop853_status, fresh_derivative, SkipStatus::kMinusTwo,
     false},
};

constexpr int32_t kFirstCode = 0;
constexpr int32_t kMethodCount = static_cast<int32_t>(std::size(kMethods));

}  // namespace

const MethodDescriptor* find_method(int32_t code) {
  if (code < kFirstCode || code >= kFirstCode + kMethodCount) return nullptr;
  const MethodDescriptor& row = kMethods[code - kFirstCode];
  return row.code == code ? &row : nullptr;
}

bool integrator_available(int32_t code) {
  const MethodDescriptor* row = find_method(code);
  return row && row->segment;
}

void start_method(double T, EngineCall& call, DriverState& run) {
  run.method = find_method(run.layout.method);
  if (!run.method || !run.method->segment) return;
  run.memory = run.method->memory ? run.method->memory() : nullptr;
  MethodCall c{run, call};
  if (run.method->prepare) run.method->prepare(T, c);
}

void integrate_segment(double& T, double tStop, EngineCall& call, DriverState& run) {
  const MethodDescriptor* m = run.method;
  MethodCall c{run, call};
  // No integrator: the states stay as they are.
  if (m && m->segment) status_word(c) = m->outcome(m->segment(T, tStop, c), run);
  // The last step is the one control the caller reads back from the integrators.
  call.realControl[VELDA_RC_LAST_STEP - 1] = run.controls[VELDA_RC_LAST_STEP - 1];
}

void restart_after_event(double T, EngineCall& call, DriverState& run) {
  const MethodDescriptor* m = run.method;
  MethodCall c{run, call};
  if (m && m->restart) {
    m->restart(T, c);
  } else {
    // Without an integrator the evaluation still brings the outputs up to date.
    system(c).derivatives(T, states(c), run.startDerivatives.data());
  }
}

void skip_segment(EngineCall& call, DriverState& run) {
  int32_t& status = call.integerControl[VELDA_IC_STATUS - 1];
  if (status != 1 && status != -1) return;
  const MethodDescriptor* m = run.method;
  if (!m || !m->segment) return;
  status = m->skip == SkipStatus::kKeepSign ? 2 * status : -2;
}

}  // namespace velda::engine
