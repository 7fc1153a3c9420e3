#pragma once
// Running counts of the steps the integrators take, kept per thread for benchmarks
// that compare the methods on one flowsheet. The engine never reads or resets them.

#include <cstdint>

namespace velda::engine {

struct StepCounts {
  int64_t accepted = 0;  // steps taken
  int64_t rejected = 0;  // trials thrown away (for step doubling: passes repeated)
  int64_t jacobians = 0; // Jacobians formed (the implicit methods)
};

inline StepCounts& step_counts() {
  thread_local StepCounts counts;
  return counts;
}

} // namespace velda::engine
