#pragma once
// What the primary tank of model 3 and the generic layered settler index, checked
// before a call integrates anything. A unit that fails makes the call answer status 3.

#include "common/engine_arrays.h"

namespace velda::engine {

bool primary_tank3_fits(const FlowsheetBlock& fb, ProcessRecord pr);     // 203
bool generic_settler_fits(const FlowsheetBlock& fb, ProcessRecord pr);   // 710
bool generic_settler3_fits(const FlowsheetBlock& fb, ProcessRecord pr);  // 711

} // namespace velda::engine
