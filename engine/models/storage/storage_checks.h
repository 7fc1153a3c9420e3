#pragma once
// What the storage units index, checked at a start call: their streams (the control
// stream read from P(1) included), the lengths of their slices, and the release law of
// a catchment.

#include "common/engine_arrays.h"

namespace velda::engine {

// Storm and blind storm tanks of the given model (1 to 3, and 4 the storm tank with
// metals), and the off-line tank (model 1).
bool storm_tank_fits(const FlowsheetBlock& fb, ProcessRecord pr, int model);
bool inline_tank_fits(const FlowsheetBlock& fb, ProcessRecord pr);
// Catchment of model 1 or 2. O(12) is the coefficient of the release law, in both
// models: a number of at least 0, so that the store never releases water it lacks.
bool catchment_fits(const FlowsheetBlock& fb, ProcessRecord pr, int model);

}  // namespace velda::engine
