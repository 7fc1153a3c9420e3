#pragma once
// The sequencing batch reactors' model codes 1701 to 1707 and 1720, registered once.

#include "common/model_descriptor.h"

namespace velda::engine {

void register_sbr_models(ModelRegistry& registry);

// The driver's side of a unit's cycle, shared by the tanks that run on cycle events: the
// event at or past the unit's next event time, then no leg beyond the next one. The stops
// are the accepted states, so nothing the event commits depends on trial steps.
template <class Event>
void at_cycle_stop(double T, const double& next, double& tStop, Event&& event) {
  if (T >= next) event();
  if (next < tStop) tStop = next;
}

}  // namespace velda::engine
