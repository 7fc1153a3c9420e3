#pragma once
// The stream monitor (model code 5601): 129 states of statistics of the stream it
// watches, restarted every P(1) hours. Its derivative routine is still to come: the
// statistics hold their values between the restarts until it is built.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kMonitorStates = 129;

// At a stop T of the time loop: the statistics restart when T is a whole number of
// periods P(1), to within 0.00001 h (the remainder taking the sign of T).
void stream_monitor_event(double T, const FlowsheetBlock& fb, double* states, ProcessRecord pr,
                          double& tStop);

// The restart reads P(1) and clears Y(1) to Y(129).
bool stream_monitor_fits(const FlowsheetBlock& fb, ProcessRecord pr);

} // namespace velda::engine
