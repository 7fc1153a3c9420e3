#pragma once
// What a deep shaft's and a degasser's routines index, and the set-ups they can compute,
// checked at every engine call before anything runs. A refused unit makes the call
// answer status 3 and leaves every array as it was.

#include <initializer_list>

#include "common/engine_arrays.h"

namespace velda::engine::deepshaft {

// A deep shaft with C components per stage and `kinetics` kinetic parameters; the
// parameter entries `divisors` (numbered in the whole slice) must be positive.
bool shaft_fits(const FlowsheetBlock& fb, ProcessRecord pr, int C, int kinetics,
                std::initializer_list<int> divisors = {});

// A degasser: its inlet and outlet, and its one operation value.
bool degasser_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine::deepshaft
