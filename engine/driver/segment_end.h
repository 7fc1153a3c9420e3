#pragma once
// The time and states at the end of the last segment, for the methods that carry a
// derivative or a solution of their own from one segment to the next: when the time or
// the states are no longer those they left (the caller set them between calls), they
// start from what they are given. The methods that carry a history of the works from one
// call to the next compare the operations the calls were handed too.

#include <cstring>
#include <vector>

#include "driver/methods.h"

namespace velda::engine {

struct SegmentEnd {
  double time = 0.0;
  std::vector<double> states;
  std::vector<double> operations;  // as the call of the segment was handed them

  // The time and states a method starts from.
  void remember(double T, const MethodCall& c) {
    time = T;
    states.assign(c.call.stateVector, c.call.stateVector + c.call.fb.nStates);
    operations = c.run.handedOperations.values();
  }
  // The states a segment leaves, a rounding below 0 lifted to 0 where their unit names
  // them never below it, as the call hands them back: the next call, given them again,
  // goes on with its integration.
  void leave(double T, MethodCall& c) {
    c.run.stateTolerances.lift_roundings(c.call.stateVector, c.call.fb.nStates,
                                         c.run.controls[VELDA_RC_RELTOL - 1],
                                         c.run.controls[VELDA_RC_ABSTOL - 1]);
    remember(T, c);
  }
  // Compared bit for bit, so that a value that is not a number counts as unchanged.
  bool changed(double T, const MethodCall& c) const {
    const auto n = static_cast<size_t>(c.call.fb.nStates);
    if (states.size() != n) return true;
    if (std::memcmp(&T, &time, sizeof T) != 0) return true;
    return n > 0 && std::memcmp(c.call.stateVector, states.data(), n * sizeof(double)) != 0;
  }
  // Changed as above, or handed other operations than the call of the last segment was
  // (the clocks that units advance at every call apart): a history of the works under
  // the operations before holds no longer. Within a call they are the same.
  bool works_changed(double T, const MethodCall& c) const {
    return changed(T, c) || !c.run.handedOperations.same_as(operations);
  }
};

}  // namespace velda::engine
