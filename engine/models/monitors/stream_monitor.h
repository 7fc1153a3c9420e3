#pragma once
// The stream monitor (model code 5601): 129 lagged statistics of the stream it watches,
// Y(1) the flow, Y(1+i) component i and Y(65+i) its load (flow times value), i = 1..64,
// each following its input with the time constant P(1) and restarted every P(1) hours.
// It passes its inlet on unchanged. A monitor without an inlet watches nothing and
// holds its statistics. The screen (4901) estimates the screenings a bar screen
// removes per day and passes its inlet on unchanged.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kMonitorStates = VELDA_MONITOR_STATES;
inline constexpr int kMonitoredComponents = 64;

void STREAMMONITOR(const double* S, ProcessRecord PR, const double* P, const double* Y, double* DY);
void STREAMMONITORS(ProcessRecord PR, double* S);

// At a stop T of the time loop: the statistics restart when T lies within 0.00001 h of a
// whole number of periods P(1), on either side of it.
void stream_monitor_event(double T, const FlowsheetBlock& fb, double* states, ProcessRecord pr,
                          double& tStop);

// The restart reads P(1), which must be a positive time, and clears Y(1) to Y(129); the
// inlet and outlet are streams or 0.
bool stream_monitor_fits(const FlowsheetBlock& fb, ProcessRecord pr);

// OUT = screenings volume per day for the bar spacing P(1) (m) on curve P(4) (0 or 1).
void SCREEN(double* S, ProcessRecord PR, const double* P, double* OUT);
bool screen_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
