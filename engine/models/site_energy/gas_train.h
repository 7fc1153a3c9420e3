#pragma once
// Two small units on gas links: the gas splitter (code 11101), which passes the gas's
// composition from its inlet to both branches and the branches' draws back to its
// inlet, and the gas monitor (code 5801), which passes its gas on unchanged and lags
// the mass flow, the methane content by volume and the methane energy flow.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kGasMonitorStates = 3;

void BOILERGASSPLITTER(ProcessRecord PR, double* S);
// The draws of both branches onto the inlet; again after the output passes, when the
// branches' users have set theirs.
void BOILERGASSPLITTERDRAW(ProcessRecord PR, double* S);
bool gas_splitter_fits(const FlowsheetBlock& fb, ProcessRecord pr);

void GASMONITORS(ProcessRecord PR, double* S);
void GASMONITOR(const double* S, ProcessRecord PR, const double* U, const double* Y, double* D);
bool gas_monitor_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
