#pragma once
// Dissolved-air flotation (code 261): a stack of N equal layers through which feed and
// pressurised recycle flow down; bubble-floc contact gives one first-order removal
// rate for the particulate components, which leave with the float.
//
// Slices: P(1) layers N, P(2) depth (m), P(3) volume (m3); O(1) saturator pressure
// (bar), O(2) saturator efficiency (%), O(3) bubble diameter (micrometres), O(4)
// attachment efficiency (%), O(5) floc diameter (micrometres), O(6) desludge rate and
// O(7) recycle rate (% of the feed). States: the tank temperature, then N layers of
// the 44 standard determinands, layer 1 at the top. Inlet 1; outlet 1 effluent,
// outlet 2 float.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kFlotationParameters = 3;
inline constexpr int kFlotationOperations = 7;
constexpr int flotation_states(int layers) { return 1 + 44 * layers; }

// The removal rate (per hour) at tank temperature T.
double flotation_rate(const double* P, const double* operations, double T);

void DAF(const double* S, ProcessRecord PR, const double* P, const double* operations,
         const double* Y, double* DY);
void DAFS(double* S, ProcessRecord PR, const double* P, const double* operations, const double* Y);

}  // namespace velda::engine
