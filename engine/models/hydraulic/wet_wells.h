#pragma once
// Wet wells: a completely mixed sump of variable volume emptied by two pumps, each
// with a start and a stop volume. Models 1 and 2 carry 23 and 44 components.
//
// Operations U(1..3) start volume, rate and stop volume of pump 1, U(4..6) those of
// pump 2; outputs O(1), O(2) the last stops of the time loop at which pump 1 was found
// running and stopped, O(3), O(4) those of pump 2; states Y(1..n) the components, Y(n + 1) the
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

// Output routines: the pumps' flow in their states held in O, the outlet.
void WETW1S(double* S, ProcessRecord PR, const double* U, const double* Y, const double* O);
void WETW2S(double* S, ProcessRecord PR, const double* U, const double* Y, const double* O);

// At a stop T of the time loop: each pump's state from the well's volume (started at its
// start volume, stopped in the band above its stop volume), its time written to O.
void WETW1P(double T, const double* U, const double* Y, double* O);
void WETW2P(double T, const double* U, const double* Y, double* O);

// At a stop of the time loop: a well that holds no water takes its inflow's components and
// temperature (what it holds as it fills is all inflow); one that holds some keeps its own.
void WETW1E(const double* S, ProcessRecord PR, double* Y);
void WETW2E(const double* S, ProcessRecord PR, double* Y);

// The next time after T at which a pump's state is due to change, at the well's present
// inflow and outflow (the middle of the band of the level ahead); infinity if none.
double WETW1_NEXT(double T, const double* S, ProcessRecord PR, const double* U, const double* Y,
                  const double* O);
double WETW2_NEXT(double T, const double* S, ProcessRecord PR, const double* U, const double* Y,
                  const double* O);

}  // namespace velda::engine
