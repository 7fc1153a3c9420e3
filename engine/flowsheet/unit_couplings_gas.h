#pragma once
// What the biogas train and the site's electricity balance reach besides their own
// states and their inlets: the gas holder reads the draw its users set on its gas outlet,
// the splitter passes its branches' draws back onto its inlet, the burners set the draw
// on their fuel link and the flow of their water inlet (a boiler may read a reference
// stream named in its operations), and the electricity-demand unit reads the power the
// listed power users report.

#include <cstdint>

#include "common/engine_arrays.h"
#include "flowsheet/unit_couplings.h"

namespace velda::engine {

// The couplings of a unit of these models: 1 where they are known and written to reads,
// 0 where the unit is not known to keep to them (a combined heat and power unit that
// covers the site demand, a holder whose flare rises in proportion, a unit naming what
// lies outside the tables), -1 where the unit's model is none of these.
int gas_train_couplings(const FlowsheetBlock& fb, ProcessRecord pr, UnitCouplings& reads);

// Whether the code is one of these models (whose couplings, known or not, depend on its
// operations).
bool gas_train_code(int32_t code);

// The model names in its operations what it reads (a boiler's reference stream, a combined
// heat and power unit's choice of the site demand, the electricity unit's power users) or
// whether it is declared at all (a holder's proportional flare).
bool gas_train_reads_operations(int32_t code);

}  // namespace velda::engine
