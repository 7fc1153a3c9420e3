#include "driver/integrator_calls.h"

#include <cstring>
#include <vector>

#include "integrators/radau5.h"
#include "flowsheet/eqn.h"
#include "integrators/dopri5.h"
#include "integrators/adams_ode.h"
#include "integrators/brkf45.h"
#include "integrators/butcher.h"
#include "integrators/dop853.h"
#include "integrators/gerk.h"
#include "integrators/rk23.h"
#include "integrators/rkf45.h"
#include "integrators/rkg.h"
#include "integrators/rkc.h"
#include "integrators/rkck.h"
#include "integrators/rkgfs.h"
#include "integrators/rkm.h"
#include "integrators/rv.h"

namespace velda::engine {
namespace {

constexpr int kStatusElement = 2;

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
  return {d.controls[0], d.controls[1], d.controls[2], d.controls[3], d.controls[4], d.controls[5]};
}

double* segment(DriverState& d, int i) { return d.realWork.data() + (d.layout.segmentStart[i] - 1); }
double* at(DriverState& d, int64_t start) { return d.realWork.data() + (start - 1); }

Rk23Vectors rk23_vectors(DriverState& d) {
  return {segment(d, 0), segment(d, 1), segment(d, 2), segment(d, 3), at(d, d.layout.outputCopy)};
}

// The flowsheet block of an integrator call: the method's previous-flow area.
FlowsheetBlock block(EngineCall& call, DriverState& d) {
  FlowsheetBlock fb = call.fb;
  fb.previousFlows = at(d, d.layout.previousFlows);
  return fb;
}

// Method 21: the segment to RADAU5 with the run's controls, a full Jacobian, the
// output copy and previous-flow area of its layout; its outcome into the status word.
void call_radau5(double& T, double tStop, EngineCall& call, DriverState& d, int32_t& status) {
  Controls c = controls(d);
  ImplicitFrame frame{block(call, d), at(d, d.layout.outputCopy)};
  int32_t n = call.fb.nStates;
  int32_t mljac = n, mujac = n;
  int32_t result = 0;
  const auto lenwork = static_cast<int32_t>(d.layout.outputCopy - d.layout.segmentStart[0]);
  const auto leniwork = static_cast<int32_t>(d.layout.integerCount);
  RADAU5(n, T, call.stateVector, tStop, c.h, &c.rtol, &c.atol, 0, mljac, mujac, segment(d, 0),
         lenwork, d.integerWork.data(), leniwork, result, frame);
  radau_outcome(result, status);
}

// The explicit methods' vectors, in the order of their work-array rows.
RkgfsVectors rkgfs_vectors(DriverState& d) { return {segment(d, 0), segment(d, 1)}; }
RkckVectors rkck_vectors(DriverState& d) {
  return {segment(d, 0), segment(d, 1), segment(d, 2), segment(d, 3), segment(d, 4), segment(d, 5),
          at(d, d.layout.outputCopy), at(d, d.layout.outputCopy2)};
}
RkcVectors rkc_vectors(DriverState& d) {
  return {segment(d, 0), segment(d, 1), segment(d, 2), segment(d, 3), at(d, d.layout.outputCopy)};
}
RvVectors rv_vectors(DriverState& d) {
  return {segment(d, 0), segment(d, 1), segment(d, 2), segment(d, 3), segment(d, 4), segment(d, 5),
          at(d, d.layout.outputCopy), at(d, d.layout.outputCopy2)};
}
RkmVectors rkm_vectors(DriverState& d) {
  return {segment(d, 0), segment(d, 1), segment(d, 2), segment(d, 3), segment(d, 4), segment(d, 5)};
}

// Method 34: DOPRI5 on its work segment and the integer work array, with single
// tolerances. It always lands on the stop, so reaching it is -2; an input or storage
// error is 3; every other result (too many attempts, a step too small for the time,
// stiffness) failed to get there: 5.
void call_dopri5(double& T, double tStop, EngineCall& call, DriverState& d, int32_t& status) {
  Controls c = controls(d);
  const int32_t n = call.fb.nStates;
  const int32_t itol = 0;
  const auto lwork = static_cast<int32_t>(d.layout.outputCopy - d.layout.segmentStart[0]);
  const auto liwork = static_cast<int32_t>(d.layout.integerCount);
  int32_t result = 0;
  DOPRI5(n, T, call.stateVector, tStop, &c.rtol, &c.atol, itol, segment(d, 0), lwork,
         d.integerWork.data(), liwork, result, block(call, d), c.hmin, c.hmax, c.h,
         at(d, d.layout.outputCopy));
  status = result == kDopri5Reached ? -2 : result == kDopri5InputError ? 3 : 5;
}

// Methods 1 to 4, 23, 24 and 35: the explicit integrators of Butcher, Fehlberg (three
// forms), Gill with step doubling, Adams and Dormand-Prince 8(5,3).

// The driver's own words for these methods, kept from call to call: the outcome word,
// the five integers that each Fehlberg block method keeps between its calls, a start
// still to be made (a run whose first segment had nothing to integrate has not started
// its integrator yet), and the time and states at the end of the last segment.
struct ExplicitWords {
  int32_t outcome = 0;
  int32_t brkf45State[5] = {};
  int32_t gerkWork[5] = {};
  bool startPending = false;
  double segmentEndTime = 0.0;
  std::vector<double> segmentEndStates;
};
thread_local ExplicitWords t_explicit;

constexpr int32_t kFehlbergStart = 1, kFehlbergContinue = 2, kFehlbergRefused = 7;

ButcherVectors butcher_vectors(DriverState& d) {
  return {segment(d, 0), segment(d, 1), segment(d, 2), segment(d, 3), segment(d, 4),
          segment(d, 5), segment(d, 6), at(d, d.layout.outputCopy), at(d, d.layout.outputCopy2)};
}
Rkf45Vectors rkf45_vectors(DriverState& d) {
  return {segment(d, 0), segment(d, 1), segment(d, 2), segment(d, 3), segment(d, 4),
          segment(d, 5), at(d, d.layout.outputCopy), at(d, d.layout.outputCopy2)};
}
RkgVectors rkg_vectors(DriverState& d) {
  return {segment(d, 0), segment(d, 1), segment(d, 2), segment(d, 3), at(d, d.layout.outputCopy)};
}

void remember_segment_end(double T, const EngineCall& call) {
  ExplicitWords& w = t_explicit;
  w.segmentEndTime = T;
  w.segmentEndStates.assign(call.stateVector, call.stateVector + call.fb.nStates);
}

// Compared bit for bit, so that a value that is not a number counts as unchanged.
bool changed_since_segment_end(double T, const EngineCall& call) {
  const ExplicitWords& w = t_explicit;
  const auto n = static_cast<size_t>(call.fb.nStates);
  if (w.segmentEndStates.size() != n) return true;
  if (std::memcmp(&T, &w.segmentEndTime, sizeof T) != 0) return true;
  return n > 0 && std::memcmp(call.stateVector, w.segmentEndStates.data(), n * sizeof(double)) != 0;
}

// Methods 1, 2, 4, 23 and 24 carry a derivative or a solution of their own from one
// segment to the next. When the time or the states are no longer those they left
// (the caller set them between calls), they start from what they are given.
void resume(double T, EngineCall& call, DriverState& d) {
  if (!changed_since_segment_end(T, call)) return;
  switch (d.layout.method) {
  case 1:
  case 2:
    EQN(T, block(call, d), call.stateVector, segment(d, 0));
    break;
  case 4:
    ode_restart();
    break;
  case 23:
  case 24:
    t_explicit.startPending = true;
    break;
  default:
    break;
  }
}

int32_t fehlberg_request(int32_t status) {
  const bool start = status == 1 || status == -1 || t_explicit.startPending;
  return start ? kFehlbergStart : kFehlbergContinue;
}

// The Fehlberg block methods refuse a works without states; such a works has nothing
// to integrate, and its segments are reached as with every other method.
bool nothing_to_integrate(double& T, double tStop, const EngineCall& call, const DriverState& d,
                          int32_t& status) {
  if (call.fb.nStates > 0) return false;
  T = tStop;
  status = 2 * d.startSign;
  return true;
}

// Methods 23 and 24 report success with the sign of the run's start; every failure,
// whatever its flag, is 5.
void fehlberg_outcome(int32_t request, const DriverState& d, int32_t& status) {
  ExplicitWords& w = t_explicit;
  if (request == kFehlbergStart && w.outcome != kFehlbergRefused) w.startPending = false;
  status = w.outcome == 2 ? 2 * d.startSign : 5;
}

// Method 23. The evaluation budget counts from zero in every call, whatever the size
// of the works.
void call_brkf45(double& T, double tStop, EngineCall& call, DriverState& d, int32_t& status) {
  if (nothing_to_integrate(T, tStop, call, d, status)) return;
  Controls c = controls(d);
  ExplicitWords& w = t_explicit;
  const int32_t request = fehlberg_request(status);
  w.outcome = request;
  w.brkf45State[0] = 0;
  BRKF45(call.fb.nStates, call.stateVector, T, tStop, tStop, segment(d, 0), c.rtol, c.atol,
         w.outcome, segment(d, 1), w.brkf45State, block(call, d), c.hmin);
  fehlberg_outcome(request, d, status);
}

// Method 24. Its evaluation budget counts from zero in every call, so that a long run
// does not fail every so many steps; its warning that the stops lie closer together
// than its steps is answered by going on.
void call_gerk(double& T, double tStop, EngineCall& call, DriverState& d, int32_t& status) {
  if (nothing_to_integrate(T, tStop, call, d, status)) return;
  Controls c = controls(d);
  ExplicitWords& w = t_explicit;
  const int32_t n = call.fb.nStates;
  const int32_t request = fehlberg_request(status);
  const FlowsheetBlock fb = block(call, d);
  w.outcome = request;
  w.gerkWork[0] = 0;
  GERK(n, call.stateVector, T, tStop, c.rtol, c.atol, w.outcome, segment(d, 0), segment(d, 1),
       w.gerkWork, fb, c.hmin);
  constexpr int32_t kCrowded = 6;
  if (w.outcome == kCrowded) {
    w.outcome = kFehlbergContinue;
    GERK(n, call.stateVector, T, tStop, c.rtol, c.atol, w.outcome, segment(d, 0), segment(d, 1),
         w.gerkWork, fb, c.hmin);
  }
  fehlberg_outcome(request, d, status);
}

// Method 35: 1 reached the stop (-2); -1 a setting or a work array out of range (3); the
// step limit, a step too small for the time and stiffness failed to get there (5).
void call_dop853(double& T, double tStop, EngineCall& call, DriverState& d, int32_t& status) {
  Controls c = controls(d);
  ExplicitWords& w = t_explicit;
  const auto lwork = static_cast<int32_t>(d.layout.outputCopy - d.layout.segmentStart[0]);
  const auto liwork = static_cast<int32_t>(d.layout.integerCount);
  DOP853(call.fb.nStates, T, call.stateVector, tStop, &c.rtol, &c.atol, 0, segment(d, 0), lwork,
         d.integerWork.data(), liwork, w.outcome, block(call, d), c.hmax);
  status = w.outcome == 1 ? -2 : w.outcome == -1 ? 3 : 5;
}

// Methods 1 to 4, 23 and 24: one segment, from what the states are at its start.
void call_explicit(double& T, double tStop, EngineCall& call, DriverState& d, int32_t& status) {
  Controls c = controls(d);
  const FlowsheetBlock fb = block(call, d);
  resume(T, call, d);
  switch (d.layout.method) {
  case 1:
    BUTCHER(T, tStop, fb, call.stateVector, status, c.rtol, c.atol, c.h, c.hmin, c.hmax, c.hused,
            butcher_vectors(d));
    break;
  case 2:
    RKF45(T, tStop, fb, call.stateVector, status, c.rtol, c.atol, c.h, c.hmin, c.hmax,
          rkf45_vectors(d));
    break;
  case 3:
    RKG(T, tStop, fb, call.stateVector, status, c.rtol, c.atol, c.h, c.hmin, c.hmax, rkg_vectors(d));
    break;
  case 4:
    ODE(T, tStop, fb, call.stateVector, status, c.rtol, c.atol, c.h, c.hmin, c.hmax, c.hused,
        segment(d, 0), at(d, d.layout.outputCopy));
    break;
  case 23:
    call_brkf45(T, tStop, call, d, status);
    break;
  case 24:
    call_gerk(T, tStop, call, d, status);
    break;
  default:
    break;
  }
  remember_segment_end(T, call);
}

} // namespace

bool integrator_available(int32_t method) {
  switch (method) {
  // Butcher, Fehlberg (three forms), Gill with step doubling, Adams, Dormand-Prince 8(5,3)
  case 1: case 2: case 3: case 4: case 23: case 24: case 35:
    return true;
  // Gill with a fixed step, Cash-Karp, Chebyshev, step doubling, Merson, Dormand-Prince 5(4)
  case 5: case 6: case 7: case 14: case 17: case 34:
    return true;
  default:
    return method == 0 || method == 21;
  }
}

void begin_run() {
  // What the step-doubling and Merson integrators learn in a run is the run's alone.
  rv_reset();
  rkm_reset();
}

void prepare_start(double T, EngineCall& call, DriverState& driver) {
  switch (driver.layout.method) {
  case 1:  // Butcher, Fehlberg: their first work vector holds the derivative at the start
  case 2:
    for (int32_t i = 0; i < call.fb.nStates; ++i) segment(driver, 0)[i] = driver.startDerivatives[i];
    remember_segment_end(T, call);
    break;
  case 3:
    rkg_reset();
    break;

  case 4:
    ode_restart();
    remember_segment_end(T, call);
    break;
  case 23:  // the Fehlberg block methods start afresh at their next call
  case 24:
    t_explicit.startPending = true;
    for (int32_t& v : t_explicit.brkf45State) v = 0;
    for (int32_t& v : t_explicit.gerkWork) v = 0;
    remember_segment_end(T, call);
    break;
  case 0:
    rk23_prepare_start(T, block(call, driver), call.stateVector, driver.startDerivatives.data(),
                       rk23_vectors(driver));
    break;
  case 6:  // Cash-Karp: its first step starts from the derivative in YP
    for (int32_t i = 0; i < call.fb.nStates; ++i) segment(driver, 0)[i] = driver.startDerivatives[i];
    break;
  default:
    break;
  }
}

void integrate_segment(double& T, double tStop, EngineCall& call, DriverState& driver) {
  int32_t& status = call.integerControl[kStatusElement - 1];
  Controls c = controls(driver);
  switch (driver.layout.method) {
  case 0:
    RK23(T, tStop, block(call, driver), call.stateVector, status, c.rtol, c.atol, c.h, c.hmin,
         c.hmax, c.hused, rk23_vectors(driver));
    break;
  case 21:
    call_radau5(T, tStop, call, driver, status);
    break;
  case 5:
    RKGFS(T, tStop, block(call, driver), call.stateVector, status, c.h, c.hmax, rkgfs_vectors(driver));
    break;
  case 6:
    RKCK(T, tStop, block(call, driver), call.stateVector, status, c.rtol, c.atol, c.h, c.hmin,
         c.hmax, rkck_vectors(driver));
    break;
  case 7:
    RKC(T, tStop, block(call, driver), call.stateVector, status, c.rtol, c.atol, c.h, c.hmin,
        c.hmax, c.hused, rkc_vectors(driver));
    break;
  case 14:
    RV(T, tStop, block(call, driver), call.stateVector, status, c.rtol, c.atol, c.h, c.hmin,
       c.hmax, c.hused, rv_vectors(driver));
    break;
  case 17:
    RKM(T, tStop, block(call, driver), call.stateVector, status, c.rtol, c.atol, c.h, c.hmin,
        c.hmax, rkm_vectors(driver));
    break;
  case 34:
    call_dopri5(T, tStop, call, driver, status);
    break;
  case 1: case 2: case 3: case 4: case 23: case 24:
    call_explicit(T, tStop, call, driver, status);
    break;
  case 35:
    call_dop853(T, tStop, call, driver, status);
    break;
  default:
    break;  // no integrator: the states stay as they are
  }
  // The last step is the one control the caller reads back from the integrators.
  call.realControl[5] = c.hused;
}

void skip_segment(EngineCall& call, DriverState& driver) {
  int32_t& status = call.integerControl[kStatusElement - 1];
  if (status != 1 && status != -1) return;
  switch (driver.layout.method) {
  case 1:
  case 4:
  case 23:
  case 24:
    status = 2 * status;  // sign kept
    break;
  case 2: case 3: case 35:
    status = -2;
    break;
  case 0:
    status = 2 * status;  // sign kept
    break;
  case 5: case 6: case 7: case 14: case 17: case 34:
    status = -2;  // these land on the stop and report -2 whatever the sign
    break;
  case 21:
    status = -2;  // the Radau integrators report -2 whatever the sign
    break;
  default:
    break;
  }
}

void restart_after_event(double T, EngineCall& call, DriverState& driver) {
  EQN(T, block(call, driver), call.stateVector, driver.startDerivatives.data());
  prepare_start(T, call, driver);
}

} // namespace velda::engine
