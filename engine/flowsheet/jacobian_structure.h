#pragma once
// Which states of the works a unit's derivatives can depend on, from the process and
// stream tables: its own states and those of every unit upstream of its inlets through
// the streams, recycles included (a recycle puts the whole loop upstream of each of its
// units). Those are the column groups of the works' difference Jacobian.
//
// The structure is claimed only for works whose every unit is of a model that reaches
// the rest of the works through its streams alone (the activated-sludge lane 511, the
// layered settler 712 and user models): a control, signal or ambient unit reaches its
// targets by number, and a unit of another model has not been shown to keep to its
// streams, so any such unit leaves the Jacobian full (no groups).

#include "common/engine_arrays.h"
#include "linalg/column_groups.h"

namespace velda::engine {

// The groups of the works, or none (n = 0) where the structure is not known or saves no
// evaluation.
ColumnGroups flowsheet_column_groups(const FlowsheetBlock& fb);

// The same without the test of savings: every structure that is known (for tests).
ColumnGroups flowsheet_column_structure(const FlowsheetBlock& fb);

// The half-bandwidths that hold every coupling of the works: those of its structure where
// it is known, and the whole matrix (n - 1 each) where it is not.
HalfBandwidths flowsheet_bandwidths(const FlowsheetBlock& fb);

}  // namespace velda::engine
