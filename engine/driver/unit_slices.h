#pragma once
// Where a unit's slice of an array laid out unit after unit (its states, its operations)
// ends: at the slot before the next unit's slice begins, or at the array's end.

#include <algorithm>
#include <cstdint>

#include "common/engine_arrays.h"

namespace velda::engine {

// The last slot (counted from 1) of the slice that starts at `start` in an array of `n`
// slots, each unit's first slot given by `startOf`.
inline int32_t slice_end(const FlowsheetBlock& fb, int32_t start, int32_t n,
                         int32_t (ProcessRecord::*startOf)() const) {
  int32_t end = n;
  for (int32_t j = 1; j <= fb.nProcesses; ++j) {
    const int32_t other = (fb.process(j).*startOf)();
    if (other > start) end = std::min(end, other - 1);
  }
  return end;
}

}  // namespace velda::engine
