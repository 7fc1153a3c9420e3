#pragma once
// The time loop of a starting or continuing call: segments from the current time to
// the next unit event or the end time, with the units' event routines run before each.

#include <cstdint>

#include "common/engine_arrays.h"
#include "driver/driver_state.h"
#include "integrators/ode_system.h"

namespace velda::engine {

struct EngineCall {
  FlowsheetBlock fb;  // fb.outputs is the caller's OutputArray
  double* stateVector = nullptr;
  int32_t* integerControl = nullptr;
  double* realControl = nullptr;
  // The works as the integrators see it: the flowsheet's derivative evaluation with the
  // caller's outputs and the run's previous-flow area.
  OdeSystem* system = nullptr;
};

// Event pass at time T: each unit with discrete behaviour acts when due and may bring
// tStop forward to its next event; nextSwitch becomes the earliest switch of a unit's
// clock after T (+inf for none), and switchNow tells whether a unit's clock switches at T
// itself. Units in table order.
void event_pass(double T, EngineCall& call, double& tStop, double& nextSwitch, bool& switchNow);

// Every state finite.
bool states_finite(const EngineCall& call);
// Every state finite, and no output or stream value that is not a number: what a
// successful segment or call leaves.
bool results_usable(const EngineCall& call);

// Integrates from T to tEnd in segments; T is advanced in place.
void run_time_loop(double& T, double tEnd, EngineCall& call, DriverState& driver);

}  // namespace velda::engine
