// The rows of the implicit one-step methods on a full Jacobian: RADAU (20), RADAU5 (21),
// SDIRK4 (27), SODEX (32) and SEULEX (33).

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/engine_arrays.h"
#include "driver/method_rows.h"
#include "driver/segment_end.h"

#include "integrators/implicit_frame.h"
#include "integrators/kept_jacobian.h"
#include "integrators/radau.h"
#include "integrators/radau5.h"
#include "integrators/sdirk4.h"
#include "integrators/seulex.h"
#include "integrators/sodex.h"
#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

using namespace method_rows;

// What the run keeps for the next call of its method: the Jacobian the method left (with
// its factors and sparse orderings), and what the call that left it started from, so
// that the next call goes on with it only where it starts where that one ended: the
// same time, the states to the bit, the same parameters, operations, process table and
// tolerances. The operation slots that units name as their clocks (a digester's hours since
// its exchanger was cleaned) move on with every call as the time does, and are not
// compared: compared, they dropped the Jacobian at every call. A restart after an event
// drops it.
struct OneStepRun {
  KeptJacobian kept;
  SegmentEnd end;
  std::vector<double> parameters, operations;
  std::vector<int32_t> processes;
  double rtol = 0.0, atol = 0.0;
  Sdirk4Memory sdirk4;  // SDIRK4's own memory of the run
};

template <class T>
bool same_values(const std::vector<T>& kept, const T* now, int32_t count) {
  const auto n = static_cast<size_t>(std::max(count, 0));
  if (!now) return kept.empty();
  return kept.size() == n && (n == 0 || std::memcmp(kept.data(), now, n * sizeof(T)) == 0);
}
template <class T>
void keep_values(std::vector<T>& into, const T* from, int32_t count) {
  if (from) into.assign(from, from + std::max(count, 0));
  else into.clear();
}
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void one_step_restart(double T, MethodCall& c) {
  memory<OneStepRun>(c).kept.drop();
  fresh_derivative(T, c);
}

// The arguments that the implicit methods RADAU5, RADAU, SDIRK4, SODEX and SEULEX take
// from the run alike: its controls, a full Jacobian, the work and integer areas of the
// layout, the output copy and the flowsheet's system. `call` passes them on in the
// method's own order; the method's result is handed back.
// What one attempt of an implicit method may cost at most, the unit its work budget
// counts in (step_budget.h): the evaluations of its Newton iterations and error estimate,
// and the factorisations of its iteration matrices, each as real matrices of the works'
// order (a complex one four real ones).
struct AttemptCost {
  int32_t evaluations;
  int32_t factorisations;
};

// The evaluations of the works that an attempt's cost comes to, for the budget's unit.
int32_t attempt_evaluations(AttemptCost a, int32_t n) {
  const double factorisation =
      static_cast<double>(dense_factorisation_work(n)) / static_cast<double>(evaluation_work(n));
  const double units = a.evaluations + a.factorisations * factorisation;
  return static_cast<int32_t>(std::min(units, 1.0e9));
}

template <class Call>
int32_t implicit_segment(double& T, double tStop, MethodCall& c, AttemptCost cost, Call call) {
  Controls k = controls(c.run);
  DriverState& d = c.run;
  OneStepRun& r = memory<OneStepRun>(c);
  const FlowsheetBlock& fb = c.call.fb;
  const int32_t fields = kProcessFields * std::max(fb.nProcesses, 0);
  r.kept.continues =
      !r.end.changed(T, c) && same_bits(k.rtol, r.rtol) && same_bits(k.atol, r.atol) &&
      same_values(r.parameters, fb.parameters, fb.nParameters) &&
      d.handedOperations.same_but_clocks(r.operations, fb.operations, fb.nOperations) &&
      same_values(r.processes, fb.processTable, fields);
  ImplicitFrame frame{&system(c), at(d, d.layout.outputCopy)};
  frame.holdMatrices = d.layout.heldEntries > 0;
  frame.kept = &r.kept;
  int32_t n = state_count(c);
  // The call's work: its evaluations, factorisations and solves (step_budget.h), in
  // units of its attempts.
  StepBudget budget(tStop - T, n, kStiffnessBound, attempt_evaluations(cost, n), kMostImplicitWork);
  frame.budget = &budget;
  frame.countedMultiplyAdds = factor_multiply_adds();
  int32_t mljac = n, mujac = n;
  int32_t result = 0;
  const auto leniwork = static_cast<int32_t>(d.layout.integerCount);
  const double from = T;
  call(n, k, mljac, mujac, segment(d, 0), length_to_output_copy(d), d.integerWork.data(), leniwork,
       result, frame);
  outputs_of_the_states_returned(from, T, c);
  r.kept.continues = false;
  r.end.leave(T, c);
  r.rtol = k.rtol;
  r.atol = k.atol;
  keep_values(r.parameters, fb.parameters, fb.nParameters);
  keep_values(r.operations, fb.operations, fb.nOperations);
  keep_values(r.processes, fb.processTable, fields);
  return result;
}

// --- Method 21: RADAU5, with the run's controls, a full Jacobian, the output copy and
// previous-flow area of its layout ---

int32_t radau5_segment(double& T, double tStop, MethodCall& c) {
  return implicit_segment(
      T, tStop, c, AttemptCost{22, 5},
      [&](int32_t& n, Controls& k, int32_t& mljac, int32_t& mujac, double* w, auto lw, int32_t* iw,
          int32_t liw, int32_t& result, ImplicitFrame& frame) {
        const Tolerances tol = tolerances(c.run, k);
        RADAU5(n, T, states(c), tStop, k.h, tol.rtol, tol.atol, tol.perState ? 1 : 0, mljac, mujac,
               w, lw, iw, liw, result, frame);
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
// time no longer resolves 4, the step limit, a singular matrix and the work budget 5.

int32_t implicit_status(int32_t result, const DriverState& run) {
  switch (result) {
  case 1: return 2 * run.startSign;
  case -1: return 3;
  case -3: return 4;
  default: return 5;
  }
}

int32_t sdirk4_segment(double& T, double tStop, MethodCall& c) {
  return implicit_segment(
      T, tStop, c, AttemptCost{36, 1},
      [&](int32_t& n, Controls& k, int32_t& mljac, int32_t& mujac, double* w, auto lw, int32_t* iw,
          int32_t liw, int32_t& result, ImplicitFrame& frame) {
        const Tolerances tol = tolerances(c.run, k);
        SDIRK4(n, T, states(c), tStop, k.h, tol.rtol, tol.atol, tol.perState ? 1 : 0, mljac, mujac,
               w, lw, iw, liw, result, memory<OneStepRun>(c).sdirk4, frame);
      });
}

int32_t sodex_segment(double& T, double tStop, MethodCall& c) {
  return implicit_segment(
      T, tStop, c, AttemptCost{60, 6},
      [&](int32_t& n, Controls& k, int32_t& mljac, int32_t& mujac, double* w, auto lw, int32_t* iw,
          int32_t liw, int32_t& result, ImplicitFrame& frame) {
        const Tolerances tol = tolerances(c.run, k);
        SODEX(n, 1, T, states(c), tStop, k.h, tol.rtol, tol.atol, tol.perState ? 1 : 0, mljac,
              mujac, w, lw, iw, liw, result, frame);
      });
}

int32_t seulex_segment(double& T, double tStop, MethodCall& c) {
  return implicit_segment(
      T, tStop, c, AttemptCost{80, 12},
      [&](int32_t& n, Controls& k, int32_t& mljac, int32_t& mujac, double* w, auto lw, int32_t* iw,
          int32_t liw, int32_t& result, ImplicitFrame& frame) {
        const Tolerances tol = tolerances(c.run, k);
        SEULEX(n, 1, T, states(c), tStop, k.h, tol.rtol, tol.atol, tol.perState ? 1 : 0, mljac,
               mujac, w, lw, iw, liw, result, frame);
      });
}

// --- Method 20: RADAU, as method 21; the stage count it ends a call with waits in its
// integer work array for the next call of the run ---

int32_t radau_segment(double& T, double tStop, MethodCall& c) {
  return implicit_segment(
      T, tStop, c, AttemptCost{119, 13},
      [&](int32_t& n, Controls& k, int32_t& mljac, int32_t& mujac, double* w, auto lw, int32_t* iw,
          int32_t liw, int32_t& result, ImplicitFrame& frame) {
        const Tolerances tol = tolerances(c.run, k);
        RADAU(n, T, states(c), tStop, k.h, tol.rtol, tol.atol, tol.perState ? 1 : 0, mljac, mujac,
              w, lw, iw, liw, result, frame);
      });
}

// --- The rows ---

const MethodDescriptor kRows[] = {
    {20, "RADAU",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       // Held: the Jacobian, the real matrix and three complex ones.
       b.segments({b.matrices(22, n, 8) + 24 * n + 20})
           .factors(1, 3)
           .output_copies(1, m)
           .previous_flows(s)
           .integers(5 * n + 20);
     },
     fresh<OneStepRun>, nullptr, radau_segment, radau5_status, one_step_restart,
     SkipStatus::kMinusTwo, false},
    {21, "RADAU5",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       // The Jacobian and the three iteration matrices; held compressed where the
       // works' structure serves the sparse factorisation.
       b.segments({b.matrices(4, n) + 12 * n + 20})
           .factors(1, 1)
           .output_copies(1, m)
           .previous_flows(s)
           .integers(3 * n + 20);
     },
     fresh<OneStepRun>, nullptr, radau5_segment, radau5_status, one_step_restart,
     SkipStatus::kMinusTwo, false},
    {27, "SDIRK4",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({b.matrices(2, n) + 12 * n + 7})
           .factors(1)
           .output_copies(1, m)
           .previous_flows(s)
           .integers(2 * n + 4);
     },
     fresh<OneStepRun>, nullptr, sdirk4_segment, implicit_status, one_step_restart,
     SkipStatus::kKeepSign, false},
    {32, "SODEX",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({b.matrices(2, n) + 15 * n + 31})
           .factors(1)
           .output_copies(1, m)
           .previous_flows(s)
           .integers(2 * n + 10);
     },
     fresh<OneStepRun>, nullptr, sodex_segment, implicit_status, one_step_restart,
     SkipStatus::kKeepSign, false},
    {33, "SEULEX",
     [](B& b, int64_t n, int64_t m, int64_t s) {
       b.segments({b.matrices(2, n) + 112 * n + 68})
           .factors(1)
           .output_copies(1, m)
           .previous_flows(s)
           .integers(3 * n + 32);
     },
     fresh<OneStepRun>, nullptr, seulex_segment, implicit_status, one_step_restart,
     SkipStatus::kKeepSign, false},
};

}  // namespace

std::span<const MethodDescriptor> implicit_method_rows() { return kRows; }

}  // namespace velda::engine
