#pragma once
// What the driver keeps from call to call of a run: the work arrays with the layout of
// the run's start call, the step controls that the integrators work on, and the
// scratch of the start call's derivative evaluation.

#include <cstdint>
#include <vector>

#include "common/unit_memory.h"
#include "driver/work_layout.h"

namespace velda::engine {

struct DriverState {
  bool allocated = false;
  std::vector<double> realWork;
  std::vector<int32_t> integerWork;
  WorkLayout layout;
  // The sizes of the start call; a continuing call must come with the same.
  int32_t nStates = 0;
  int32_t nOutputs = 0;
  int32_t nStreams = 0;
  // RealControl elements 1 to 6 as the start call left them. The integrators work on
  // this copy, so the caller's tolerances and step limits are never rewritten by them.
  double controls[6] = {};
  // The sign of the start call's status word: the success that methods which report it
  // with the run's sign give in every later call.
  int32_t startSign = -1;
  // The largest step of the start call, as the continuing calls' times are checked
  // against it (some integrators replace their copy above by a length of their own).
  double maxStep = 0.0;
  // The derivatives of the start call's evaluation; they start the integrators whose
  // first work vector holds the derivative at the start of the run.
  std::vector<double> startDerivatives;
  // What the model routines remember of each unit; fresh at every start call.
  UnitMemory unitMemory;
};

DriverState& driver_state();

} // namespace velda::engine
