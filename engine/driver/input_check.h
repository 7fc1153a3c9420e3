#pragma once
// The check that a starting or continuing call makes before it touches anything: every
// number that the engine will use as an index (slice starts, stream numbers, feed
// records, the calculation order, the ambient tables, the user-model blocks) lies
// inside its array. A call that fails it answers status 3 and leaves every array as it was.

#include "common/engine_arrays.h"

namespace velda::engine {

// startCall: the ambient unit's tables are read only by a start call.
bool arrays_consistent(const FlowsheetBlock& fb, bool startCall);

}  // namespace velda::engine
