#pragma once
// Stream mixers: output routines that join the inlets (ProcessRecord fields 1 to 3,
// 0 for none) into the outlet (field 4). They have no states and no slices. S is
// the whole StreamTable.

#include "common/engine_arrays.h"

namespace velda::engine {

// Liquid mixer: flow-weighted temperature and components; the pH from the mixed
// hydrogen and hydroxide ions.
void MIX1(double* S, ProcessRecord PR);
// The hydrogen-ion concentration of a mixture whose mean hydrogen-ion and hydroxide-ion
// concentrations before reaction are A and B, for the ion product KW.
double EVALH(double A, double B, double KW);
// Flow of inlet 1 with the temperature, pH and components of inlet 2.
void MIX2(double* S, ProcessRecord PR);
// As MIX2, but the first five components come from inlet 1.
void MIX3(double* S, ProcessRecord PR);
// Gas mixer: flow-weighted components (elements 4 to 9 the gases N2, O2, CO2, CH4,
// SO2, H2O as mass concentrations), temperature from the enthalpy balance.
void GMIX1(double* S, ProcessRecord PR);

}  // namespace velda::engine
