#pragma once
// The aeration equipment that serves stages of other units: the surface aerator (code
// 6401), whose power follows the stages' oxygen supply or transfer coefficient, and the
// diffused-air blower (code 6301), whose air flow follows the stages' transfer
// coefficient by one of four diffuser correlations and whose power is the isothermal
// compression of that air to the deepest diffuser. Both keep the running maximum and
// smallest positive value of what they report.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kAeratorOperations = 102, kAeratorOutputs = 3, kMaxServedStages = 32;
inline constexpr int kBlowerOperations = 450, kBlowerOutputs = 6, kBlowerGroupValues = 14;

// The aerator power per unit volume that delivers a transfer coefficient K (1/h, per
// alpha) by the aerator law of coefficients c1, c2, c3, searched from the power per unit
// volume `start` (from u = 1 when that is not positive).
double EVALP(double c1, double c2, double c3, double K, double start);

void SURFACEAERATORS(const FlowsheetBlock& fb, ProcessRecord PR, const double* y);
void FBDAS(const FlowsheetBlock& fb, ProcessRecord PR, const double* y);

bool surface_aerator_fits(const FlowsheetBlock& fb, ProcessRecord pr);
bool blower_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
