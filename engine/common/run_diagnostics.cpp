#include "common/run_diagnostics.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "velda32v5.h"

namespace velda::engine {

RunDiagnostics& run_diagnostics() {
  thread_local RunDiagnostics d;
  return d;
}

int32_t& stop_cause() {
  thread_local int32_t cause = VELDA_STOP_UNKNOWN;
  return cause;
}

void clear_run_diagnostics() { run_diagnostics() = RunDiagnostics{}; }

void add_diagnostic(std::string record) {
  RunDiagnostics& d = run_diagnostics();
  if (d.records.size() >= kMaxDiagnosticRecords) {
    ++d.dropped;
    return;
  }
  d.records.push_back(std::move(record));
}

}  // namespace velda::engine

extern "C" VELDA_API void EngineMessages(char* buffer, int32_t* length) {
  if (!length) return;
  const velda::engine::RunDiagnostics& d = velda::engine::run_diagnostics();
  std::string text;
  for (const std::string& r : d.records) {
    text += r;
    text += '\n';
  }
  const int32_t capacity = *length;
  *length = static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
  if (!buffer || capacity <= 0) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(capacity - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

extern "C" VELDA_API void StopCause(int32_t* cause) {
  if (cause) *cause = velda::engine::stop_cause();
}
