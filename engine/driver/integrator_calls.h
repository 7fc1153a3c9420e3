#pragma once
// The integrator of the run's method for one segment, called with its arguments, and
// its outcome in the status word.

#include <cstdint>

#include "driver/driver_state.h"
#include "driver/time_loop.h"

namespace velda::engine {

// Whether an integrator is built for the method; a method in 0 to 35 without one is
// answered like a method that names none.
bool integrator_available(int32_t method);

// At a start call: forgets what the integrators learned in an earlier run.
void begin_run();

// After the start call's derivative evaluation: puts the start into the method's own
// work vectors where its first call reads it from there.
void prepare_start(double T, EngineCall& call, DriverState& driver);

// From T to tStop (tStop > T); T advanced in place, the status word set.
void integrate_segment(double& T, double tStop, EngineCall& call, DriverState& driver);

// After an event pass that changed the states, parameters, operations or outputs: the
// derivative at (T, states) evaluated afresh and handed to prepare_start, so that no
// method starts its next segment from a derivative of before the change.
void restart_after_event(double T, EngineCall& call, DriverState& driver);

// A segment with nothing to integrate. A start status (1 or -1) becomes the success
// the method reports for its sign, so a run never restarts itself on the next call.
void skip_segment(EngineCall& call, DriverState& driver);

} // namespace velda::engine
