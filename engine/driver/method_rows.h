#pragma once
// What the rows of the method table share, and where each family of methods keeps its
// rows. A family's file holds, for each of its methods, the routines that carry the run's
// work arrays, controls and memory into the integrator's own call and turn its result
// into the status word, and the row that names them; methods.cpp gathers the families'
// rows into the one table the driver reads.

#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>

#include "driver/methods.h"
#include "velda32v5.h"

namespace velda::engine {

// The rows of each family, in no particular order: every method value appears in one
// family only.
// RK23, Butcher, Fehlberg, Gill, Adams, Cash-Karp, Chebyshev, step doubling, Merson, the
// Fehlberg block and global-error forms, Dormand-Prince 5(4) and 8(5,3).
std::span<const MethodDescriptor> explicit_method_rows();
// RADAU5, RADAU, SDIRK4, SODEX and SEULEX.
std::span<const MethodDescriptor> implicit_method_rows();
// DVODE (full, banded, functional), VODPK (functional, Krylov), MEBDF, STINT and ZODE2.
std::span<const MethodDescriptor> multistep_method_rows();
// ROCK2, ROCK4, RKC1996, SERK2, IRKC, M3RK, ROWMAP, EPTRK and DUMKA3.
std::span<const MethodDescriptor> stabilised_method_rows();

namespace method_rows {

// Control copies of the run (RealControl elements 1 to 6).
struct Controls {
  double& rtol;
  double& atol;
  double& h;
  double& hmin;
  double& hmax;
  double& hused;
};
inline Controls controls(DriverState& d) {
  const auto C = one_based(d.controls);
  return {C(VELDA_RC_RELTOL),   C(VELDA_RC_ABSTOL),   C(VELDA_RC_INITIAL_STEP),
          C(VELDA_RC_MIN_STEP), C(VELDA_RC_MAX_STEP), C(VELDA_RC_LAST_STEP)};
}

// The tolerances of a method whose error weights take a pair per component: the run's
// two (perState false) or, where a unit holds some states finer than the run's
// tolerances (FineStates), a pair for every state in the run's scratch, filled afresh.
struct Tolerances {
  double* rtol;
  double* atol;
  bool perState;
};
inline Tolerances tolerances(DriverState& d, Controls& k) {
  StateTolerances& s = d.stateTolerances;
  if (s.fill(k.rtol, k.atol)) return {s.rtol(), s.atol(), true};
  return {&k.rtol, &k.atol, false};
}

// The one tolerance of a method that takes a single one (SERK2, M3RK, MEBDF, STINT):
// the relative tolerance, or with a relative tolerance of 0 the absolute one, so that a
// pure absolute tolerance is accepted by these methods as by every other. Their error
// measures are absolute (SERK2's defect) or scaled by max(|y|, 1) (MEBDF, STINT), so
// that for states up to 1 the tolerance is absolute as given.
inline double single_tolerance(double rtol, double atol) { return rtol > 0.0 ? rtol : atol; }

inline double* segment(DriverState& d, int i) {
  return d.realWork.data() + (d.layout.segmentStart[i] - 1);
}
inline double* at(DriverState& d, int64_t start) { return d.realWork.data() + (start - 1); }
// The output copy, null where the layout has none.
inline double* output_copy(DriverState& d) {
  return d.layout.outputCopy > 0 ? d.realWork.data() + (d.layout.outputCopy - 1) : nullptr;
}
inline double& control(DriverState& d, int element) { return d.controls[element - 1]; }
inline int32_t& status_word(MethodCall& c) { return c.call.integerControl[VELDA_IC_STATUS - 1]; }
inline OdeSystem& system(MethodCall& c) { return *c.call.system; }
inline double* states(MethodCall& c) { return c.call.stateVector; }
// After a segment that moved the time on from `from`: the outputs of an evaluation at
// the states returned, for a method whose last evaluation lay elsewhere (a stage short
// of the step's end, a trial, a stop reached by interpolation). The outputs handed back
// (a stage's oxygen transferred, beside its oxygen in a results line) then belong to
// the states handed back.
inline void outputs_of_the_states_returned(double from, double T, MethodCall& c) {
  if (T != from && system(c).output_count() > 0) system(c).output_pass(T, states(c));
}
inline int32_t state_count(const MethodCall& c) { return c.call.fb.nStates; }
// The length of a work array part that runs from a segment to the first output copy.
inline int32_t length_to_output_copy(const DriverState& d) {
  return static_cast<int32_t>(d.layout.outputCopy - d.layout.segmentStart[0]);
}

// A method's memory of type T in the run.
template <class T>
struct MemoryOf : MethodMemory {
  T value{};
  std::unique_ptr<MethodMemory> copy() const override {
    if constexpr (std::is_copy_constructible_v<T>) {
      return std::make_unique<MemoryOf<T>>(*this);
    } else {
      return nullptr;
    }
  }
  bool take(const MethodMemory& other) override {
    if constexpr (std::is_copy_assignable_v<T>) {
      if (const auto* same = dynamic_cast<const MemoryOf<T>*>(&other)) {
        value = same->value;
        return true;
      }
    }
    return false;
  }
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
inline int32_t as_reported(int32_t result, const DriverState&) { return result; }

// The derivative at (T, states) evaluated afresh into the start call's scratch, then the
// method's start put in place, so that no method starts its next segment from a
// derivative of before the change.
inline void fresh_derivative(double T, MethodCall& c) {
  system(c).derivatives(T, states(c), c.run.startDerivatives.data());
  if (c.run.method->prepare) c.run.method->prepare(T, c);
}

// Whether this segment is the first of an engine call since the method last made afresh
// the derivative it carries from one step to the next (RK23's, the derivative carriers'
// and Cash-Karp's): a caller may hand in changed inputs between calls without saying so,
// so such a derivative is made afresh once every call.
inline bool first_of_call(MethodCall& c) {
  if (c.run.derivativeCall == c.run.calls) return false;
  c.run.derivativeCall = c.run.calls;
  return true;
}

inline void copy_start_derivatives(MethodCall& c, double* to) {
  for (int32_t i = 0; i < state_count(c); ++i) to[i] = c.run.startDerivatives[i];
}

using B = WorkLayoutBuilder;

}  // namespace method_rows
}  // namespace velda::engine
