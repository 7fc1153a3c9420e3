#pragma once
// The cycle event of a cyclic activated-sludge tank, which the time loop runs at the
// unit's next event time and never integrates past. Two events alternate: the settle
// event at the cycle's settle offset (the earlier of SettleStart and DecantStart)
// empties the layers above the water surface; the cycle start at the end of the cycle
// begins a new cycle and mixes the main zone, each layered stage over its wet depth and
// then all layered stages together. A cycle start in an empty tank clears the unit's
// states.
//
// Arguments: t; the unit's parameters, operations and states; its outputs 1 (the next
// event time E) and 3 (the start of the current cycle B); its model code.

#include <cstdint>

namespace velda::engine {

void CASSTIME(double t, const double* P1, const double* P2, double* Y, double& E, double& B,
              int32_t modelCode);

}  // namespace velda::engine
