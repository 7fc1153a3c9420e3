#pragma once
// What the driver reads of the state tolerances of a works of one unit of a code whose
// slice of `states` states starts at state 1.

#include <cstdint>
#include <vector>

#include "common/engine_arrays.h"
#include "driver/state_tolerances.h"

namespace settler_tests {

inline velda::engine::StateTolerances UnitTolerances(int32_t code, int states) {
  using namespace velda::engine;
  std::vector<int32_t> process(kProcessFields, 0);
  process[kStateStart - 1] = 1;
  process[kModelCode - 1] = code;
  FlowsheetBlock fb;
  fb.nProcesses = 1;
  fb.nStates = states;
  fb.processTable = process.data();
  StateTolerances t;
  t.read(fb);
  return t;
}

}  // namespace settler_tests
