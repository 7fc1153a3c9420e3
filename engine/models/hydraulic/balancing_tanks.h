#pragma once
// Balancing tanks: a completely mixed tank of variable volume with one inlet, a pumped
// outlet (outlet 1) and, in mode 2, an overflow (outlet 2). Models 1, 2 and 3 carry 23,
// 44 and 64 components.
//
// Parameters P(1) the mode (0 mixing only at the fixed volume P(2), 1 pumped, 2 pumped
// with overflow), P(2) the upper volume, P(3) the lower volume; operation U(1) the pump
// rate; output O(1) the largest volume seen; states Y(1) volume, Y(2) temperature,
// Y(3) mean age of the water, Y(4 ...) the components.
// A flowing outlet carries the inflow's pH and the inflow's values of the components
// beyond the model's n: they pass straight through with the water.

#include <vector>

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"

namespace velda::engine {

inline constexpr int kBalanceComponents1 = 23;
inline constexpr int kBalanceComponents2 = 44;
inline constexpr int kBalanceComponents3 = 64;
inline constexpr int kBalanceLeadingStates = 3;  // volume, temperature, age

// Derivative routines; they read the outlet flows that the output routine wrote.
void BALANCE1(const double* S, ProcessRecord PR, const double* P, const double* Y, double* DY);
void BALANCE2(const double* S, ProcessRecord PR, const double* P, const double* Y, double* DY);
void BALANCE3(const double* S, ProcessRecord PR, const double* P, const double* Y, double* DY);

// Output routines: outlet flows and compositions, and the running maximum of the volume.
void BALANCE1S(double* S, ProcessRecord PR, const double* P, const double* U, const double* Y,
               double* O);
void BALANCE2S(double* S, ProcessRecord PR, const double* P, const double* U, const double* Y,
               double* O);
void BALANCE3S(double* S, ProcessRecord PR, const double* P, const double* U, const double* Y,
               double* O);

// The volume the tank works with at its states Y (its upper volume in mode 0).
double balancing_tank_volume(const double* P, const double* Y);
// The outlets the tank writes: its pumped outlet, and in mode 2 its overflow.
int balancing_tank_outlets(const double* P);

// The reset at the start of a leg: the age to 0 once the volume is not above 0, and in
// modes 1 and 2 once the pump has drawn the tank down to a millionth of its last 0.01 h
// of draw or below.
void reset_emptied_balancing_tank(const double* P, const double* U, double* Y);

// The bands of the tank's switches of its volume in modes 1 and 2, its first state at
// `firstState` of the StateVector, its inflow `inflow` (m3/h) as it stands: the pump's
// slowing to the inflow over its last 0.01 h of draw above the lower volume and the
// corner where it leaves its rate at that inflow, and in mode 2 its restart below it,
// the overflow over the last hundredth below the upper volume and the excess over the
// hundredth above it. Full, the tank spills what its pump does not take of its inflow:
// that corner lies in the flows of its inlet stream `inlet` and its pumped outlet's
// `pumped` (StateBand::crossInflow; 0: not watched).
void balancing_tank_bands(const double* P, const double* U, int32_t firstState, double inflow,
                          std::vector<StateBand>& bands, int32_t inlet = 0, int32_t pumped = 0);

}  // namespace velda::engine
