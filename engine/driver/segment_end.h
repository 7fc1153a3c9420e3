#pragma once
// The time and states at the end of the last segment, for the methods that carry a
// derivative or a solution of their own from one segment to the next: when the time or
// the states are no longer those they left (the caller set them between calls), they
// start from what they are given. The methods that carry a history of the works from one
// call to the next compare the operations the calls were handed too.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "driver/methods.h"
#include "flowsheet/feeds.h"

namespace velda::engine {

struct SegmentEnd {
  double time = 0.0;
  std::vector<double> states;
  std::vector<double> operations;  // as the call of the segment was handed them
  // The call the segment belonged to, and what its feeds handed at its end.
  double callStart = 0.0;
  std::vector<double> feedsAtEnd;

  // The time and states a method starts from.
  void remember(double T, const MethodCall& c) {
    time = T;
    states.assign(c.call.stateVector, c.call.stateVector + c.call.fb.nStates);
    operations = c.run.handedOperations.values();
    callStart = c.call.fb.callStart;
    feed_ends(c.call.fb, true, feedsAtEnd);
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
  // (the clocks that units advance at every call apart), or fed at the start of a new call
  // other than the last call's feeds handed at its end (a profile's step): a history of
  // the works before holds no longer. Within a call they are the same.
  bool works_changed(double T, const MethodCall& c) const {
    return changed(T, c) || !c.run.handedOperations.same_as(operations) || feeds_jumped(c);
  }
  bool feeds_jumped(const MethodCall& c) const {
    if (c.call.fb.callStart == callStart) return false;
    std::vector<double>& now = scratch_;
    feed_ends(c.call.fb, false, now);
    if (now.size() != feedsAtEnd.size()) return true;
    // The same value reached by another rounding is no jump.
    for (size_t i = 0; i < now.size(); ++i)
      if (!(std::fabs(now[i] - feedsAtEnd[i]) <=
            1e-12 * std::max(std::fabs(now[i]), std::fabs(feedsAtEnd[i]))))
        return !(now[i] != now[i] && feedsAtEnd[i] != feedsAtEnd[i]);
    return false;
  }

private:
  mutable std::vector<double> scratch_;
};

}  // namespace velda::engine
