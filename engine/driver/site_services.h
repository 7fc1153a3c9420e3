#pragma once
// The site electricity balance around an engine call: the set-up of the electricity
// units' tables before the call integrates, and the demand left unmet written into
// their first output after its final output pass.

#include "common/engine_arrays.h"

namespace velda::engine {

class ElectricityDemand;

// Every call takes the base-load line afresh from the electricity units' operation
// slices (the first unit's times and loads, the others' loads added); a call that
// starts at time 0 or earlier also loads their power-user lists, calendar and tariffs,
// replacing what an earlier such call loaded.
void set_up_site_demand(double tStart, const FlowsheetBlock& fb, ElectricityDemand& e);

// O(1) of every electricity unit: the demand that the generating units left unmet.
void write_unsatisfied_demand(const FlowsheetBlock& fb, ElectricityDemand& e);

}  // namespace velda::engine
