#pragma once
// Flow splitters: output routines that divide the inlet stream (ProcessRecord field 1)
// between the outlets (fields 4 to 6). They have no states. S is the whole
// StreamTable; U and P are the unit's operation and parameter slices.

#include <vector>

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"

namespace velda::engine {

// Fixed fractions U(1..3) of the inflow to outlets 1 to 3, each if present; an outlet
// whose flow comes out exactly 0 is cleared, one with a negative flow is kept.
void DIV1(double* S, ProcessRecord PR, const double* U);
// Two sets of fractions alternating on a cycle: U(1) length of phase a, U(2) the cycle
// time, U(3..5) and U(6..8) the fractions of phases a and b, U(9) the cycle origin.
void DIV2(double t, double* S, ProcessRecord PR, const double* U);
// The whole inlet to outlet 1 while its solids (elements 9 + 10) are within the limit
// U(1), in per cent dry solids; to outlet 2 otherwise.
void DIV3(double* S, ProcessRecord PR, const double* U);
// A timetable: U(1) = N rows, row k at U(4k − 2) its start time and U(4k − 1..4k + 1)
// its fractions to outlets 1 to 3.
void DIV4(double t, double* S, ProcessRecord PR, const double* U);
// Outlet 1 takes what the reference stream P(1) falls short of the set flow U(1), the
// rest goes to outlet 2.
void DIV5(double* S, ProcessRecord PR, const double* P, const double* U);
// At most U(1) to outlet 1, the excess to outlet 2.
void OVER1(double* S, ProcessRecord PR, const double* U);
// The weir's corner, where its inflow crosses its limit U(1) and it starts or stops
// spilling, as a corner in the flows alone (StateBand::state 0); none without a limit.
void weir_bands(const double* U, ProcessRecord PR, std::vector<StateBand>& bands);
// Flow fraction P(1) to outlet 1, and of each standard component k the load fraction
// P(1 + k).
void SEP1(double* S, ProcessRecord PR, const double* P);

}  // namespace velda::engine
