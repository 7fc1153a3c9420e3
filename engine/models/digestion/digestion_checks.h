#pragma once
// What the digestion units index and divide by, checked at a start call: a set-up that
// fails any of these is refused (status 3) before anything runs.

#include "common/engine_arrays.h"

namespace velda::engine {

// The ADM1 forms; outputs 10, 16 or 17 by form.
bool adm1_digester_fits(const FlowsheetBlock& fb, ProcessRecord pr, int outputs);
bool asm1_to_adm1_fits(const FlowsheetBlock& fb, ProcessRecord pr);
bool adm1_to_asm1_fits(const FlowsheetBlock& fb, ProcessRecord pr);
bool food_converter_fits(const FlowsheetBlock& fb, ProcessRecord pr);
bool mad1_fits(const FlowsheetBlock& fb, ProcessRecord pr);
// Model 2 (802) or 2B (803).
bool mad2_fits(const FlowsheetBlock& fb, ProcessRecord pr, bool model2B);
bool cod_loading_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
