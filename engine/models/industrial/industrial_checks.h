#pragma once
// What the industrial units on the 64-determinand set index, checked before a call
// integrates anything; a unit that fails makes the call answer status 3.

#include "common/engine_arrays.h"

namespace velda::engine {

bool acid_kill_unit_fits(const FlowsheetBlock& fb, ProcessRecord pr);  // 5101
bool ph_adjuster_fits(const FlowsheetBlock& fb, ProcessRecord pr);     // 5201
bool ph_adjuster2_fits(const FlowsheetBlock& fb, ProcessRecord pr);    // 5301
// Chemolysis 5001 to 5003.
bool chemolysis_fits(const FlowsheetBlock& fb, ProcessRecord pr);
// Flotation 262.
bool flotation64_fits(const FlowsheetBlock& fb, ProcessRecord pr);
bool peroxone_fits(const FlowsheetBlock& fb, ProcessRecord pr);  // 5501

}  // namespace velda::engine
