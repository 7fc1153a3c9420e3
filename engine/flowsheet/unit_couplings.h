#pragma once
// What a unit's routines reach of the rest of the works besides its own states and its
// inlet and outlet streams: the units it names by number (a settler's unit upstream
// whose stage MLSS it measures, a controller's measured unit) and the streams it names
// by number (a splitter's reference stream, a controller's measured stream), and what a
// controller writes (its manipulated unit or stream). A model is listed here only once
// its routines have been read through for every such reach; any other model is not
// known to keep to its streams.

#include <cstdint>
#include <vector>

#include "common/engine_arrays.h"

namespace velda::engine {

struct UnitCouplings {
  std::vector<int32_t> units;        // units whose states (or outlets) the unit reads
  std::vector<int32_t> streams;      // streams the unit reads that are not its inlets
  std::vector<int32_t> setsUnits;    // units whose parameters or operations it sets
  std::vector<int32_t> setsStreams;  // streams whose flow or temperature it sets
};

// False where the unit's model is not known to keep to its streams and the units and
// streams it names (a control or signal unit, the ambient unit, an unaudited model), or
// a unit or stream it names lies outside the tables.
bool unit_couplings(const FlowsheetBlock& fb, ProcessRecord pr, UnitCouplings& reads);

// Whether the routines of the code have been read through for what they reach, so that
// unit_couplings can answer for a unit of it (for the biogas train and the site's
// electricity, what its operations choose may still leave it undeclared). A registered
// code that is not is left out of every grouped Jacobian: the tables are held against
// the model registry by a test.
bool couplings_declared(int32_t code);

// The model names the units it reads in its operations, not its parameters (the blowers
// and surface aerators name the stages they serve, the in-tank pump its tank): a works
// holding one has its structure formed afresh when the operations change.
bool couplings_read_operations(int32_t code);

}  // namespace velda::engine
