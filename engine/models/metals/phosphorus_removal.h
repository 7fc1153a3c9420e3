#pragma once
// The chemical phosphorus-removal tanks: one completely mixed tank of volume P(1) into
// which a metal salt is dosed. Model 2301 (PREM1) precipitates and redissolves phosphate
// at finite rates in its state; model 2302 (PREM2) only mixes and doses its state, with
// total carbonate as state 46, and precipitates at equilibrium in its outlet (PREM2S).
// States: 1 temperature, 2 to 45 the 44 standard components (state k is stream element
// k + 2). A dose OP(1) above 0 is the metal concentration of the dosing flow OP(2); 0 or
// below, its magnitude is a dose per volume of the water passing through. Model 2302's
// outlet adds what it precipitates to the metal phosphate it is fed, in the stream's
// measure (models/metals/metal_phosphate.h), and the metal that neither precipitate
// takes to the soluble metal. Its state keeps the non-volatile solids beside the
// precipitates: those of its feed leave them on entry, and the outlet weighs all that it
// carries precipitated by the metal's formula, so the tank adds only what it precipitates.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kPrem1States = 45, kPrem2States = 46;
inline constexpr int kPrem1Operations = 10, kPrem2Operations = 3;

void PREM1(const double* S, ProcessRecord PR, const double* P, const double* OP, const double* Y,
           double* DY);
void PREM1S(double* S, ProcessRecord PR, const double* OP, const double* Y);
void PREM2(const double* S, ProcessRecord PR, const double* P, const double* OP, const double* Y,
           double* DY);
void PREM2S(double* S, ProcessRecord PR, const double* OP, const double* Y);

// Inlet 1 and outlet 1 are streams, the slices fit and the volume P(1) is positive.
bool prem1_fits(const FlowsheetBlock& fb, ProcessRecord pr);
bool prem2_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
