#pragma once
// Tolerances per state. Every state's error is weighed by the run's two tolerances alike,
// unless a unit's model holds some of its states finer (FineStates of its descriptor):
// then the methods whose error weights take a tolerance per component are handed one
// pair for every state, the run's own for all the others. The same read gives the
// states that units name as never below 0 (NonNegativeStates), the floor of the stiff
// methods.

#include <cstdint>
#include <vector>

#include "common/engine_arrays.h"

namespace velda::engine {

class StateTolerances {
public:
  // The bounds of the units' fine states and the states they name as never below 0,
  // from the process table (none: every state takes the run's tolerances).
  void read(const FlowsheetBlock& fb);
  bool any() const { return !bound_.empty(); }

  // The tolerances of state i (from 0) for the run's rtol and atol, into rtol() and
  // atol(); false, with nothing filled, where every state takes the run's own.
  bool fill(double rtol, double atol);
  double* rtol() { return rtol_.data(); }
  double* atol() { return atol_.data(); }
  // The factors alone, for methods whose error weights take no tolerance per component:
  // state i's weight is to be its factor times what the run's tolerances give (null
  // where every state takes the run's own). Valid until the next fill.
  const double* factors(double rtol, double atol) {
    return fill(rtol, atol) ? factor_.data() : nullptr;
  }
  // The states that units name as never below 0 (NonNegativeStates of their
  // descriptors), one entry per state; null where none names any.
  const uint8_t* nonnegative() const {
    return nonnegative_.empty() ? nullptr : nonnegative_.data();
  }

  // A state named never below 0 that a method leaves a rounding below it (by no more
  // than its absolute tolerance) is set to 0 in y, the n states of the works: the
  // integrators' floor (integrators/state_floor.h) with the run's tolerances. It leaves
  // the arrays of fill() as they are.
  void lift_roundings(double* y, int32_t n, double rtol, double atol) const;

private:
  std::vector<double> bound_;  // per state: the largest tolerance it may take, or 0 for any
  std::vector<double> share_;  // per state: the largest share of the run's it may take, or 0
  std::vector<double> rtol_, atol_, factor_;
  std::vector<uint8_t> nonnegative_;
};

}  // namespace velda::engine
