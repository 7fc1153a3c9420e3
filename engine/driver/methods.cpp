#include "driver/methods.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "common/run_diagnostics.h"
#include "driver/method_rows.h"
#include "integrators/step_budget.h"
#include "velda32v5.h"

namespace velda::engine {
namespace {

// Every method value from 0 to 35 has a row in one family.
constexpr int32_t kFirstCode = 0;
constexpr int32_t kMethodCount = 36;
using Table = std::array<const MethodDescriptor*, kMethodCount>;

// The families' rows by method value, gathered once.
Table gather() {
  Table t{};
  for (auto rows : {explicit_method_rows(), implicit_method_rows(), multistep_method_rows(),
                    stabilised_method_rows()}) {
    for (const MethodDescriptor& row : rows) {
      const int32_t i = row.code - kFirstCode;
      if (i >= 0 && i < kMethodCount && !t[static_cast<size_t>(i)])
        t[static_cast<size_t>(i)] = &row;
    }
  }
  return t;
}
const Table& table() {
  static const Table t = gather();
  return t;
}

int32_t& status_word(EngineCall& call) { return call.integerControl[VELDA_IC_STATUS - 1]; }

// A segment that its method's budget ended says so: which method, the time it reached,
// the segment, and the budget in units of work and in evaluations of this works.
void report_spent_budget(int32_t code, const char* method, double reached, double from, double to,
                         int32_t states, bool finiteWhereItStopped) {
  const SpentBudget& b = spent_budget();
  char text[600];
  if (b.unusableRates && finiteWhereItStopped) {
    // The works' rates are sound at the states the method reached: what was not finite
    // were its own trial states, grown by a step beyond its stability.
    std::snprintf(text, sizeof text,
                  "%s: the rates at its own trial states were not finite (not a number or "
                  "infinite) in more than %lld attempts, though finite at the states it reached, "
                  "t = %.6g h (from %.6g h to %.6g h): its steps went beyond its stability and "
                  "the trial states grew until the rates overflowed. A shorter largest step or a "
                  "stiff method (%s, for instance) may serve.",
                  method, static_cast<long long>(kUnusableRateAttempts), reached, from, to,
                  other_stiff_methods(code).c_str());
  } else if (b.unusableRates) {
    std::snprintf(text, sizeof text,
                  "%s: the works' rates were not finite (not a number or infinite) in more "
                  "than %lld attempts, and the call ended at t = %.6g h (from %.6g h to %.6g h): "
                  "no method can step past rates that are not finite; the inputs or parameters "
                  "of the works at that time need looking at.",
                  method, static_cast<long long>(kUnusableRateAttempts), reached, from, to);
  } else {
    const double evaluations =
        b.unitWork > 0 ? static_cast<double>(b.limit) / static_cast<double>(b.unitWork) : 0.0;
    const std::string others = other_stiff_methods(code);
    // A call that got nowhere would get nowhere in a shorter one either, whose budget is
    // no larger.
    char advice[300];
    if (reached > from) {
      std::snprintf(advice, sizeof advice,
                    "the method could not cross the interval within it. A shorter input step "
                    "(each call has a budget of its own) or a stiff method (%s, for "
                    "instance) may serve.",
                    others.c_str());
    } else {
      std::snprintf(advice, sizeof advice,
                    "the method made no progress from the start of the call, and a shorter "
                    "input step would not serve. A stiff method (%s, for instance) or "
                    "looser tolerances may serve.",
                    others.c_str());
    }
    std::snprintf(text, sizeof text,
                  "%s: the call's work budget of %.4g units (%.3g evaluations of this works of "
                  "%d states) was spent at t = %.6g h (from %.6g h to %.6g h): %s",
                  method, static_cast<double>(b.limit), evaluations, states, reached, from, to,
                  advice);
  }
  add_diagnostic(text);
}

// A segment that made no progress (5) for another reason, where its method wrote nothing
// of its own: which method, and where it stopped.
void report_no_progress(const char* method, double reached, double from, double to) {
  char text[400];
  std::snprintf(text, sizeof text,
                "%s: no progress past t = %.6g h (from %.6g h to %.6g h): its steps kept failing "
                "or it reached its own limit of steps for one call. A shorter input step or "
                "another method may serve.",
                method, reached, from, to);
  add_diagnostic(text);
}

// A failure (3 or 4) for which the method wrote nothing of its own: which method, the
// cause its status stands for, and where it stopped. Without it the status alone would
// reach the person running the works.
void report_failure_status(int32_t code, const char* method, int32_t status, double reached,
                           double from, double to, double smallestStep) {
  char text[600];
  if (status == VELDA_STATUS_TOLERANCE) {
    char smallest[80];
    if (smallestStep > 0.0)
      std::snprintf(smallest, sizeof smallest, "its smallest step, %.3g h,", smallestStep);
    else std::snprintf(smallest, sizeof smallest, "the smallest step it allows itself");
    std::snprintf(text, sizeof text,
                  "%s (method %d): accuracy not reached at t = %.6g h (from %.6g h to %.6g h): "
                  "a step of %s still missed the tolerance, so the call ended there. Looser "
                  "tolerances, a smaller smallest step or a stiff method (%s, for instance) may "
                  "serve.",
                  method, code, reached, from, to, smallest, other_stiff_methods(code).c_str());
  } else {
    std::snprintf(text, sizeof text,
                  "%s (method %d): an input or storage error at t = %.6g h (from %.6g h to %.6g "
                  "h): its settings (tolerances, steps) or work arrays are not ones it can work "
                  "with, and nothing was integrated.",
                  method, code, reached, from, to);
  }
  add_diagnostic(text);
}

}  // namespace

void report_state_not_a_number(const DriverState& run, double T) {
  const MethodDescriptor* m = run.method;
  char text[400];
  std::snprintf(text, sizeof text,
                "%s (method %d): a state is not a number at t = %.6g h, so no step of any length "
                "gets anywhere from it: the states handed in, or what a unit's event made of "
                "them, need looking at.",
                m ? m->name : "no method", m ? m->code : -1, T);
  add_diagnostic(text);
}

void report_results_not_numbers(const DriverState& run, double T, double from, double to) {
  const MethodDescriptor* m = run.method;
  char text[500];
  std::snprintf(text, sizeof text,
                "%s (method %d): its step to t = %.6g h (from %.6g h to %.6g h) reported success, "
                "but states, outputs or streams are not numbers after it: a step beyond the "
                "method's stability, or a unit that wrote a value that is not a number. A shorter "
                "largest step or a stiff method (%s, for instance) may serve.",
                m ? m->name : "no method", m ? m->code : -1, T, from, to,
                other_stiff_methods(m ? m->code : -1).c_str());
  add_diagnostic(text);
}

std::string other_stiff_methods(int32_t code) {
  static constexpr int32_t kStiff[] = {9, 13, 21, 33, 20};
  std::string list;
  int taken = 0;
  for (const int32_t m : kStiff) {
    if (m == code || taken == 4) continue;
    if (taken > 0) list += taken == 3 ? " or " : ", ";
    list += std::to_string(m);
    ++taken;
  }
  return list;
}

void report_own_limit(int32_t code, const char* method, const char* limit, double from,
                      double reached, double to) {
  char text[600];
  std::snprintf(text, sizeof text,
                "%s: its own limit of %s for one call was reached at t = %.6g h (from %.6g h to "
                "%.6g h), before the call's work budget was spent: its steps are held at the "
                "stability limit of the works' fastest rates whatever the tolerance. A shorter "
                "input step (each call has a limit of its own) or a stiff method (%s, for "
                "instance) may serve.",
                method, limit, reached, from, to, other_stiff_methods(code).c_str());
  add_diagnostic(text);
  note_stop_cause(VELDA_STOP_WORK_BUDGET);
}

const MethodDescriptor* find_method(int32_t code) {
  if (code < kFirstCode || code >= kFirstCode + kMethodCount) return nullptr;
  return table()[static_cast<size_t>(code - kFirstCode)];
}

bool integrator_available(int32_t code) {
  const MethodDescriptor* row = find_method(code);
  return row && row->segment;
}

void start_method(double T, EngineCall& call, DriverState& run) {
  run.method = find_method(run.layout.method);
  if (!run.method || !run.method->segment) return;
  run.memory = run.method->memory ? run.method->memory() : nullptr;
  // The start call's derivative is of the inputs of this call.
  run.derivativeCall = run.calls;
  MethodCall c{run, call};
  if (run.method->prepare) run.method->prepare(T, c);
}

void integrate_segment(double& T, double tStop, EngineCall& call, DriverState& run) {
  const MethodDescriptor* m = run.method;
  MethodCall c{run, call};
  // No integrator: the states stay as they are.
  if (m && m->segment) {
    const double from = T;
    const RunDiagnostics& said = run_diagnostics();
    const size_t records = said.records.size() + static_cast<size_t>(said.dropped);
    clear_spent_budget();
    note_stop_cause(VELDA_STOP_UNKNOWN);
    status_word(call) = m->outcome(m->segment(T, tStop, c), run);
    const int32_t status = status_word(call);
    if (spent_budget().spent && (status == 4 || status == 5)) {
      note_stop_cause(spent_budget().unusableRates ? VELDA_STOP_NOT_FINITE
                                                   : VELDA_STOP_WORK_BUDGET);
      // Whether the rates are finite at the states the call hands back tells the works'
      // fault from the method's: one more evaluation, made only on this failure.
      bool finite = false;
      if (spent_budget().unusableRates && call.fb.nStates > 0) {
        std::vector<double> rates(static_cast<size_t>(call.fb.nStates));
        call.system->derivatives(T, call.stateVector, rates.data());
        finite = std::all_of(rates.begin(), rates.end(), [](double r) { return std::isfinite(r); });
      }
      report_spent_budget(m->code, m->name, T, from, tStop, call.fb.nStates, finite);
    } else if (said.records.size() + static_cast<size_t>(said.dropped) == records) {
      if (status == 5) report_no_progress(m->name, T, from, tStop);
      else if (status == 3 || status == 4)
        report_failure_status(m->code, m->name, status, T, from, tStop,
                              run.controls[VELDA_RC_MIN_STEP - 1]);
    }
    // Accuracy not reached is a step at the method's smallest that missed its test.
    if (status == 4 && stop_cause() == VELDA_STOP_UNKNOWN)
      note_stop_cause(VELDA_STOP_SMALLEST_STEP);
    clear_spent_budget();
  }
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
    call.system->derivatives(T, call.stateVector, run.startDerivatives.data());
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
