#pragma once
// The degasser after a deep shaft (model code 2751): it passes its inflow on and releases
// the dissolved oxygen above saturation with air at its operating pressure (mmHg,
// absolute, operation 1) and the liquid's temperature. No volume, no states.

#include "common/engine_arrays.h"

namespace velda::engine::deepshaft {

// The saturation concentration (g/m3) of oxygen from air at p mmHg and T degrees.
double degasser_saturation(double p, double T);

// The output routine (S, R, O).
void DEGAS1(double* S, ProcessRecord PR, const double* operations);

}  // namespace velda::engine::deepshaft
