#pragma once
// The couplings of the rule-based control units (1051, 1052) and the fuzzy-logic
// controller (6501): the quantities they measure and those they manipulate, each named in
// their operations as a target (kind, object, stage, code).

#include <cstdint>

#include "flowsheet/unit_couplings.h"

namespace velda::engine {

// The models whose couplings rule_unit_couplings reads.
bool is_rule_unit_model(int32_t code);

// The units and streams the unit measures and those it sets; false where its operations
// do not hold its records or a target is one its start check refuses (a kind outside
// those a measured or a manipulated quantity may have, a stream or unit outside the
// tables, a quantity or stage the named unit does not have).
bool rule_unit_couplings(const FlowsheetBlock& fb, ProcessRecord pr, UnitCouplings& reads);

}  // namespace velda::engine
