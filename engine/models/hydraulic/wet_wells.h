#pragma once
// Wet wells: a completely mixed sump of variable volume emptied by two pumps, each
// with a start and a stop volume. Models 1 and 2 carry 23 and 44 components.
//
// Operations U(1..3) start volume, rate and stop volume of pump 1, U(4..6) those of
// pump 2; outputs O(1), O(2) the last times at which pump 1 was found running and
// stopped, O(3), O(4) those of pump 2; states Y(1..n) the components, Y(n + 1) the
// volume, Y(n + 2) the temperature.
// The flowing outlet carries the inflow's pH and the inflow's values of the components
// beyond the model's n: they pass straight through with the water.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kWetWellComponents1 = 23;
inline constexpr int kWetWellComponents2 = 44;
inline constexpr int kWetWellPumps = 2;

// Derivative routines; they read the outflow that the output routine wrote.
void WETW1(const double* S, ProcessRecord PR, const double* Y, double* DY);
void WETW2(const double* S, ProcessRecord PR, const double* Y, double* DY);

// Output routines at the evaluation time t: switch the pumps, set the outlet.
void WETW1S(double t, double* S, ProcessRecord PR, const double* U, const double* Y, double* O);
void WETW2S(double t, double* S, ProcessRecord PR, const double* U, const double* Y, double* O);

}  // namespace velda::engine
