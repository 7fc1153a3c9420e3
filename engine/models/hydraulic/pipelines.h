#pragma once
// Pipelines as tanks in series: always full, the inflow passes on at once, and the
// temperature and components move through N equal completely mixed sections. Models
// 1 and 2 carry 23 and 44 components.
//
// Parameters P(1) the number of sections N (its integer part), P(2) the volume of the
// whole pipeline; states: N blocks of 1 + n values, the temperature first, section 1
// at the inlet end.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kPipelineComponents1 = 23;
inline constexpr int kPipelineComponents2 = 44;

// The record comes before the stream table in these routines.
void TDL3(ProcessRecord PR, const double* S, const double* P, const double* Y, double* DY);
void TDL3A(ProcessRecord PR, const double* S, const double* P, const double* Y, double* DY);

void TDL3S(ProcessRecord PR, double* S, const double* P, const double* Y);
void TDL3AS(ProcessRecord PR, double* S, const double* P, const double* Y);

}  // namespace velda::engine
