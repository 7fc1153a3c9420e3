#pragma once
// The storm tank with metals (model code 104): the storm tank of model 3 that also
// stores the twenty industrial compounds, which carry the metals, completely mixed in
// states 104 to 123. Its slices and settling classes are those of storm-tank model 4
// (models/storage/storm_tanks.h); a leg start clears an emptied tank's 123 states.

#include "common/engine_arrays.h"

namespace velda::engine {

void STRM4(const double* S, ProcessRecord PR, const double* P, const double* O, const double* Y,
           double* DY);
void STRM4S(double* S, ProcessRecord PR, const double* P, const double* O, const double* Y);
bool strm4_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
