#pragma once
// The primary settler with metals (model code 205): primary tank model 3 carrying
// Ind1 .. Ind20 (models/settlers/primary_tank3.h), whose dissolved metals 1 to 4 sorb
// onto the compartment's solids with the capacity of primary sludge; the metal sorbed
// goes to the settleable and non-settleable solids in their shares.

#include "common/model_descriptor.h"

namespace velda::engine {

// Sorption rate (g/m3/h) of metal m (1 to 4) in a compartment C of 113 values on the
// sorbent X (g/m3): 0 when X is not above 0.
double PRIMARY_RATE(double T, int m, const double* C, double X);

void MET_PSED3(const double* S, ProcessRecord PR, const double* P, const double* Y, double* DY);

void add_primary_settler_with_metals(ModelRegistry& r);

}  // namespace velda::engine
