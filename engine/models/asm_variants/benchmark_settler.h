#pragma once
// The benchmark plant's layered secondary settler (model code 712): NL layers of
// equal volume numbered from the top, fed at layer JF, with the double-exponential
// settling velocity, the flux limited between layers and switched by a threshold
// above the feed. No reactions. Inlet 1 the feed, outlet 1 the effluent (top layer),
// outlet 2 the return sludge and outlet 3 the wasted sludge (bottom layer).
//
// Parameters P (15): 1 area, 2 volume, 3 NL (at most 100), 4 JF, 5 maximum settling
// velocity, 6 rh, 7 rp, 8 maximum practical velocity, 9 non-settleable fraction, 10
// threshold solids above the feed, 11 wastage method, 12-13 the upstream unit and stage
// whose MLSS is measured, 14 controller gain, 15 integral time.
// Operations (6): 1 return ratio R (>= 0) or minus the return flow, 2 waste flow, 3
// on-time, 4 cycle length, 5 MLSS set point, 6 start of the wastage cycles.
// States: layer blocks of 25 (stream values 4 to 26, non-settleable solids,
// temperature), then the wastage integral at 25 NL + 1.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kBenchmarkLayerValues = 25;
inline constexpr int kBenchmarkMaxLayers = 100;
inline constexpr int kBenchmarkSettlerParameters = 15;
inline constexpr int kBenchmarkSettlerOperations = 6;

void BSSEDG(const double* S, ProcessRecord PR, const double* P, const double* P2, const double* Y,
            double* DY, double MLSS);

void BSSEDGS(double t, double* S, ProcessRecord PR, const double* P, const double* P2,
             const double* Y, double MLSS);

// What the settler indexes, checked at a start call.
bool benchmark_settler_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
