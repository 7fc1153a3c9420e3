#pragma once
// Counts of the steps a run's integrator takes, for benchmarks that compare the methods
// on one flowsheet. The run keeps them, fed by the hooks of its system; the engine never
// reads them.

#include <cstdint>

namespace velda::engine {

struct StepCounts {
  int64_t accepted = 0;   // steps taken
  int64_t rejected = 0;   // trials thrown away (for step doubling: passes repeated)
  int64_t jacobians = 0;  // Jacobians formed (the implicit methods)
};

}  // namespace velda::engine
