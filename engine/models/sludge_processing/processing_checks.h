#pragma once
// What the sludge-processing and polishing units index, checked at a start call: their
// streams, the lengths of their slices, and the stage counts, volumes and areas that
// their routines divide by.

#include "common/engine_arrays.h"

namespace velda::engine {

bool degritter_fits(const FlowsheetBlock& fb, ProcessRecord pr);
// 1505, 1506 (parameters as the contact tanks', volume in P(2)), 4701 and 4201 (volume
// in P(1)).
bool kill_unit_fits(const FlowsheetBlock& fb, ProcessRecord pr);
bool contact_tank_fits(const FlowsheetBlock& fb, ProcessRecord pr);
bool humus_tank_fits(const FlowsheetBlock& fb, ProcessRecord pr);
bool sand_filter_fits(const FlowsheetBlock& fb, ProcessRecord pr);
// Flotation: layers at least 1, a positive volume and bubble diameter.
bool flotation_fits(const FlowsheetBlock& fb, ProcessRecord pr);
// Dryers: 1 to 20 stages, a positive area and volumes (and gas cross-section and
// hydraulic diameter of the direct dryer).
bool dryer_fits(const FlowsheetBlock& fb, ProcessRecord pr);
// Incinerator: three inlets and three outlets, a positive wall area, fuel kind 0, 1 or 2.
bool incinerator_fits(const FlowsheetBlock& fb, ProcessRecord pr);
// Thermophilic digester: the air composition has a molar mass; without a fixed air flow
// its oxygen and the transfer efficiency are positive; without a set power the
// oxygenation efficiency is; and the run's BOD of volatile solids is positive.
bool thermophilic_digester_fits(const FlowsheetBlock& fb, ProcessRecord pr);
bool dewatering_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
