#include "driver/methods.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>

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
                         int32_t states) {
  const SpentBudget& b = spent_budget();
  char text[600];
  if (b.unusableRates) {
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

}  // namespace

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
    status_word(call) = m->outcome(m->segment(T, tStop, c), run);
    const int32_t status = status_word(call);
    if (spent_budget().spent && (status == 4 || status == 5)) {
      report_spent_budget(m->code, m->name, T, from, tStop, call.fb.nStates);
    } else if (status == 5 && said.records.size() + static_cast<size_t>(said.dropped) == records) {
      report_no_progress(m->name, T, from, tStop);
    }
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
