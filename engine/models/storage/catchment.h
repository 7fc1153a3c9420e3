#pragma once
// Catchment runoff (codes 51 and 52): rain on an urban catchment becomes runoff by the
// percentage-runoff equation, joins the foul sewage in a store that releases a power
// law of its volume, and exchanges solids with a deposit on the catchment: deposition
// in dry weather, erosion in rain.
//
// Inlet 1 the foul sewage, inlet 2 the rainfall stream (flow the intensity in mm/h,
// element 4 the wetness index UCWI), outlet 1 the sewage leaving. P(1) area (ha),
// P(2) impermeable per cent, P(3) soil index; O(1..14) the rain thresholds, store-1
// settings, runoff concentrations and the release law A, B, Holdup; OUT(1..16)
// results, OUT(17) the release flow, OUT(19) the emptying time. States: volume,
// temperature, the three store-1 masses (kg), then n components (23 or 44). The outlet
// carries the foul sewage's pH (the rain's while no sewage flows) and its load of the
// components beyond the n, spread over the outflow: they pass through with the sewage.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kCatchmentStates1 = VELDA_CATCHMENT_STATES_1;
inline constexpr int kCatchmentStates2 = VELDA_CATCHMENT_STATES_2;

void SEWER1(const double* S, ProcessRecord PR, const double* P, const double* O, const double* Y,
            double* DY, double* OUT);
// Model 2 carries the 44 standard components and exchanges with the same three store
// states, whose masses the front end packs, at the same elements as model 1.
void SEWER2(const double* S, ProcessRecord PR, const double* P, const double* O, const double* Y,
            double* DY, double* OUT);
void SEWER1S(double* S, ProcessRecord PR, const double* Y, const double* OUT);
void SEWER2S(double* S, ProcessRecord PR, const double* Y, const double* OUT);
// Leg start: OUT(17) = A (V - Holdup)^B / emptyTime when V > Holdup and emptyTime > 0.
void SEWER1P(const double* O, const double* Y, double* OUT, const double& emptyTime);

}  // namespace velda::engine
