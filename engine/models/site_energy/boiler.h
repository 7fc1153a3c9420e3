#pragma once
// The boiler (code 911): burns biogas to heat a hot-water circuit by one of four modes,
// draws its fuel from its gas link, buys pipeline gas for what the biogas lacks, and
// sends its flue gas on. Inlet 1 water in, inlet 2 fuel; outlet 1 water out, outlet 2
// flue gas. Output 1 and the one state: purchased gas (m3/h, m3).

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kBoilerOperations = 11;

void BOILER1S(double t, ProcessRecord PR, double* S, const double* U, double* O);
bool boiler_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
