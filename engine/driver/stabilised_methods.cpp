#include "driver/stabilised_methods.h"

#include "driver/segment_end.h"
#include "integrators/stabilised/dumka3.h"
#include "integrators/stabilised/m3rk.h"
#include "integrators/stabilised/rock.h"
#include "integrators/stabilised/serk2.h"
#include "velda32v5.h"

namespace velda::engine {
namespace {

// The result of a segment whose settings the method cannot work with: nothing is
// integrated and the states stay as they are.
constexpr int32_t kUnusableSettings = -1000;

double* segment(DriverState& d, int i) {
  return d.realWork.data() + (d.layout.segmentStart[i] - 1);
}
double* output_copy(DriverState& d) {
  return d.layout.outputCopy > 0 ? d.realWork.data() + (d.layout.outputCopy - 1) : nullptr;
}
double& control(DriverState& d, int element) { return d.controls[element - 1]; }
int32_t state_count(const MethodCall& c) { return c.call.fb.nStates; }

template <class T>
struct MemoryOf : MethodMemory {
  T value{};
};
template <class T>
T& memory(MethodCall& c) {
  return static_cast<MemoryOf<T>*>(c.run.memory.get())->value;
}

struct RockRun {
  int32_t iwork[12] = {};
};

int32_t rock_segment(int order, double& T, double tStop, MethodCall& c) {
  const int32_t n = state_count(c);
  if (n <= 0) {  // nothing to integrate
    T = tStop;
    return kRockReached;
  }
  DriverState& d = c.run;
  int32_t idid = kRockReached;
  const RockCall call{control(d, VELDA_RC_MIN_STEP), output_copy(d)};
  // The tolerances go in by value: what the method replaces is its own for the call.
  const double atol = control(d, VELDA_RC_ABSTOL), rtol = control(d, VELDA_RC_RELTOL);
  double& h = control(d, VELDA_RC_INITIAL_STEP);
  if (order == 2) {
    ROCK2(n, T, tStop, h, c.call.stateVector, atol, rtol, segment(d, 0), memory<RockRun>(c).iwork,
          idid, call, *c.call.system);
  } else {
    ROCK4(n, T, tStop, h, c.call.stateVector, atol, rtol, segment(d, 0), memory<RockRun>(c).iwork,
          idid, call, *c.call.system);
  }
  return idid;
}

}  // namespace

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
  case kRockReached:
    return 2 * run.startSign;
  case kRockAccuracy:
    return 4;
  default:
    return 5;
  }
}

// --- SERK2: the relative tolerance is its only one; without it there is nothing to
// hold its error against. ---

int32_t serk2_segment(double& T, double tStop, MethodCall& c) {
  const int32_t n = state_count(c);
  DriverState& d = c.run;
  const double tol = control(d, VELDA_RC_RELTOL);
  if (!(tol > 0.0)) return kUnusableSettings;
  if (n <= 0) {
    T = tStop;
    return kSerk2Reached;
  }
  const Serk2Vectors w{segment(d, 1), segment(d, 2), segment(d, 3), segment(d, 4),
                       segment(d, 5), segment(d, 6), output_copy(d)};
  int32_t idid = kSerk2Reached;
  SERK(n, T, tStop, control(d, VELDA_RC_INITIAL_STEP), c.call.stateVector, w, tol,
       d.integerWork.data(), idid, *c.call.system);
  return idid;
}
// 1 reached the stop; rejections without end did not reach the accuracy (4); a spent
// step budget made no progress (5).
int32_t serk2_status(int32_t result, const DriverState& run) {
  switch (result) {
  case kSerk2Reached:
    return 2 * run.startSign;
  case kUnusableSettings:
    return 3;
  case kSerk2Rejections:
    return 4;
  default:
    return 5;
  }
}

// --- M3RK, with the relative tolerance as its only one; its evaluation limit of 18000 a
// call. A start, an event or states changed between calls start it afresh. ---

namespace {
struct M3rkRun {
  M3rkMemory m;
  SegmentEnd end;
};
constexpr int32_t kM3rkEvaluationLimit = 18000;
}  // namespace

std::unique_ptr<MethodMemory> m3rk_memory() { return std::make_unique<MemoryOf<M3rkRun>>(); }
void m3rk_restart(double, MethodCall& c) { memory<M3rkRun>(c).m.INFO[1] = 0; }
int32_t m3rk_segment(double& T, double tStop, MethodCall& c) {
  const int32_t n = state_count(c);
  DriverState& d = c.run;
  const double tol = control(d, VELDA_RC_RELTOL);
  if (!(tol > 0.0)) return kM3rkTolerance;
  if (n <= 0) {
    T = tStop;
    return kM3rkReached;
  }
  M3rkRun& r = memory<M3rkRun>(c);
  if (r.end.changed(T, c)) r.m.INFO[1] = 0;
  r.m.INFO[2] = 2;
  r.m.INFO[3] = kM3rkEvaluationLimit;
  const M3rkVectors w{segment(d, 0), segment(d, 1), segment(d, 2), segment(d, 3),
                      segment(d, 4), segment(d, 5), output_copy(d)};
  int32_t ierr = kM3rkReached;
  M3RK(T, tStop, n, tol, c.call.stateVector, w, ierr, r.m, *c.call.system);
  if (r.m.H > 0.0) control(d, VELDA_RC_INITIAL_STEP) = r.m.H;
  r.end.remember(T, c);
  return ierr;
}
// 0 reached the stop; a tolerance that no degree can meet is an input error (3); the
// evaluation limit, a power method that did not converge, values that are not numbers
// and a spent step budget made no progress (5).
int32_t m3rk_status(int32_t result, const DriverState& run) {
  switch (result) {
  case kM3rkReached:
    return 2 * run.startSign;
  case kM3rkTolerance:
    return 3;
  default:
    return 5;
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
  const Dumka3Vectors w{segment(d, 0), segment(d, 1), segment(d, 2),
                        segment(d, 3), segment(d, 4), output_copy(d)};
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
  case kDumka3Reached:
    return 2 * run.startSign;
  case kDumka3NotIntegrated:
    return 3;
  case kDumka3StepTooSmall:
    return 4;
  default:
    return 5;
  }
}

}  // namespace velda::engine
