#pragma once
// What an implicit one-step method (RADAU5, RADAU, SDIRK4, SODEX, SEULEX) leaves for the
// next call of its run: its last Jacobian, the factors of it where they are still those
// of the step the next call starts with, and the sparse factorisations with their
// orderings and held values. A call goes on with them only where its caller says it
// starts where the last one ended on the same system (time, states to the bit,
// parameters, operations, process table, tolerances), and only where the method's own
// test at its last step kept the Jacobian for the step after. The first step on a kept
// Jacobian is taken again on a fresh one where its iteration fails or its error test
// rejects it, and (RADAU5, SODEX, SEULEX) where it contracts slower than the step-to-step
// keep asks; RADAU and SDIRK4 accept such a step, as any step on an older Jacobian, and
// their own test after it decides whether the next step forms a new one. Anything else
// starts the call on a fresh Jacobian.

#include <array>
#include <cstdint>
#include <optional>

#include "linalg/column_groups.h"
#include "linalg/sparse_newton.h"

namespace velda::engine {

struct KeptJacobian {
  // Set by the caller before each call: the call continues the last one (see above).
  bool continues = false;
  // Set by the method when a call ends: 0 nothing to go on with (a failed call, a
  // Jacobian its own test would renew, a form it cannot keep), 1 its last Jacobian,
  // 2 the factors of it too, formed for `step`.
  int32_t holds = 0;
  double step = 0.0;
  // The method's own measure at its last step (the contraction its keep test reads).
  double rate = 0.0;
  // The run's sparse factorisations and held Jacobian: the method works in these rather
  // than in objects of its own call, so what they hold serves the next call.
  std::array<SparseNewton, 4> sparse;
  std::optional<ColumnGroups> whole;  // the works as one block, for a held Jacobian

  // What this call may start on.
  int32_t usable() const { return continues ? holds : 0; }
  void drop() { holds = 0; }
};

}  // namespace velda::engine
