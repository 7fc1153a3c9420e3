#pragma once
// The combined heat and power unit (code 891): generates the power asked of it (a set
// demand, optionally with the site's unmet demand, or as much as its biogas allows),
// draws its fuel from its gas link, buys pipeline gas for a shortfall, heats a hot-water
// circuit and lowers the site's electricity demand by its generation. Inlet 1 water in,
// inlet 2 fuel; outlet 1 water out, outlet 2 flue gas.

#include "common/engine_arrays.h"

namespace velda::engine {

class ElectricityDemand;

inline constexpr int kChpFixedOperations = 11;
inline constexpr int kChpOutputs = 5;

// The efficiency of a part-load curve of n rows (load, electrical, thermal, all in
// percent) at load x, as a fraction; column 1 electrical, 2 thermal. A load above the
// last row takes the last row's value.
double INTERPOLATE(double x, const double* table, int n, int column);

// The electricity balance is null where no run holds one: the unit then covers no site
// demand.
void CHP1S(double t, ProcessRecord PR, double* S, const double* U, double* O,
           ElectricityDemand* electricity, const FlowsheetBlock& fb);
bool chp_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
