#pragma once
// The heat-demand unit (code 6101): a heat consumer on a hot-water circuit that takes
// a demand (kJ/h) interpolated in time from the water passing through it, never cooling
// it below a minimum return temperature plus 5 K, and reports what the water leaves
// unmet. Inlet 1 water in, outlet 1 water out.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kHeatDemandOperations = 10;

void CALCHEATDEMAND(double t, ProcessRecord PR, double* S, const double* U, double* O);
bool heat_demand_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
