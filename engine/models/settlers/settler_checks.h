#pragma once
// What the primary tanks and the layered settlers index, checked
// before a call integrates anything. A unit that fails makes the call answer status 3.

#include "common/engine_arrays.h"

namespace velda::engine {

bool primary_tank3_fits(const FlowsheetBlock& fb, ProcessRecord pr);     // 203, 206, 204
bool generic_settler_fits(const FlowsheetBlock& fb, ProcessRecord pr);   // 710
bool generic_settler3_fits(const FlowsheetBlock& fb, ProcessRecord pr);  // 711
// The same checks for layers of layerValues values (66: the settler with metals, 721).
bool layered_settler3_fits(const FlowsheetBlock& fb, ProcessRecord pr, int layerValues);
bool four_layer_settler_fits(const FlowsheetBlock& fb, ProcessRecord pr);  // 701
bool layered_settler_fits(const FlowsheetBlock& fb, ProcessRecord pr);     // 702 to 706
bool primary_tank_fits(const FlowsheetBlock& fb, ProcessRecord pr);        // 201, 202
// A layered settler of the generic settler's slices with layers of `stride` values and
// at most maxLayers of them (the halogen settler 730).
bool layered_settler_of_fits(const FlowsheetBlock& fb, ProcessRecord pr, int stride, int maxLayers);
// The industrial client's settler 731: layers of their own volume, all positive.
bool industrial_settler_fits(const FlowsheetBlock& fb, ProcessRecord pr);
bool otterpohl_fits(const FlowsheetBlock& fb, ProcessRecord pr);         // 210, 211
bool reactive_settler_fits(const FlowsheetBlock& fb, ProcessRecord pr);  // 713 to 716
bool lamella_settler_fits(const FlowsheetBlock& fb, ProcessRecord pr);   // 732
bool partner_settler_fits(const FlowsheetBlock& fb, ProcessRecord pr);   // 4101

}  // namespace velda::engine
