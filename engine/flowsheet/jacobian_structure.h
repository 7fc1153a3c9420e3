#pragma once
// Which states of the works a unit's derivatives can depend on, from the process and
// stream tables: its own states and those of every unit upstream of its inlets through
// the streams, recycles included (a recycle puts the whole loop upstream of each of its
// units). Those are the column groups of the works' difference Jacobian.
//
// The structure is claimed only for works whose every unit is of a model known to reach
// the rest of the works through its streams and the units and streams it names by
// number alone (flowsheet/unit_couplings.h: the benchmark lane, the primary tanks and
// settlers, the flow-routing units and user models); a unit named by another reaches it
// as if it fed it. A control, signal or ambient unit, or a unit of a model not yet read
// through, leaves the Jacobian full (no groups).

#include "common/engine_arrays.h"
#include "linalg/column_groups.h"

namespace velda::engine {

// The groups of the works, or none (n = 0) where the structure is not known or saves no
// evaluation.
ColumnGroups flowsheet_column_groups(const FlowsheetBlock& fb);

// The same without the test of savings: every structure that is known (for tests).
ColumnGroups flowsheet_column_structure(const FlowsheetBlock& fb);

// The groups of a structure from flowsheet_column_structure, or none where it saves no
// evaluation: flowsheet_column_groups without forming the structure again.
ColumnGroups saving_column_groups(const ColumnGroups& structure);

// The half-bandwidths that hold every coupling of a works of n states, given its structure
// from flowsheet_column_structure: those of the structure where it is known, and the whole
// matrix (n - 1 each) where it is not.
HalfBandwidths flowsheet_bandwidths(const ColumnGroups& structure, int32_t n);
// The same from the works' tables.
HalfBandwidths flowsheet_bandwidths(const FlowsheetBlock& fb);

}  // namespace velda::engine
