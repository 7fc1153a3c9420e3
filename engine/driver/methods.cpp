#include "driver/methods.h"

#include <array>
#include <cstddef>

#include "driver/method_rows.h"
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

}  // namespace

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
  MethodCall c{run, call};
  if (run.method->prepare) run.method->prepare(T, c);
}

void integrate_segment(double& T, double tStop, EngineCall& call, DriverState& run) {
  const MethodDescriptor* m = run.method;
  MethodCall c{run, call};
  // No integrator: the states stay as they are.
  if (m && m->segment) status_word(call) = m->outcome(m->segment(T, tStop, c), run);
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
