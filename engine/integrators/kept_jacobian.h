#pragma once
// What an implicit one-step method (RADAU5, RADAU, SDIRK4, SODEX, SEULEX) leaves for the
// next call of its run: its last Jacobian, the factors of it where they are still those
// of the step the next call starts with, and the sparse factorisations with their
// orderings and held values. A call goes on with them only where its caller says it
// starts where the last one ended on the same system (time, states to the bit,
// parameters, operations, process table, tolerances), and only where the method's own
// test at its last step kept the Jacobian for the step after; the call's first attempt on
// them follows `FirstOnKept` below. Anything else starts the call on a fresh Jacobian.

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
  // RADAU5: the last step of the call, whose collocation polynomial its work array holds
  // for the next call's first Newton iteration to start from (0: none).
  double lastStep = 0.0;
  // The run's sparse factorisations and held Jacobian: the method works in these rather
  // than in objects of its own call, so what they hold serves the next call.
  std::array<SparseNewton, 4> sparse;
  std::optional<ColumnGroups> whole;  // the works as one block, for a held Jacobian

  // What this call may start on.
  int32_t usable() const { return continues ? holds : 0; }
  void drop() {
    holds = 0;
    lastStep = 0.0;
  }
};

// A call's first attempt on the Jacobian its last call kept, and the one rule every method
// that keeps one applies to it. The attempt stands as any attempt on an older Jacobian
// within a call does, however slowly its iteration contracted: the method's own test after
// it decides, as after every step, whether the next step forms a new Jacobian. Where its
// iteration fails (a singular matrix, divergence, too slow to converge in the iterations
// it has) or its error test rejects it, it is taken again from the call's start on a fresh
// Jacobian, and the call goes on as one that kept nothing: a failure on a Jacobian of
// another call says nothing of the step.
class FirstOnKept {
public:
  // The call's first attempt runs on the kept Jacobian.
  void start() { on_ = true; }
  bool on() const { return on_; }
  // The attempt's iteration or error test failed: true where it is the first on the kept
  // Jacobian, which the method then takes again from the call's start on a fresh one;
  // false where the method's own rule for a failed attempt follows.
  bool retakes() {
    const bool retake = on_;
    on_ = false;
    return retake;
  }
  // The attempt passed: what follows is the call's own.
  void stands() { on_ = false; }

private:
  bool on_ = false;
};

}  // namespace velda::engine
