#pragma once
// The stage layouts of the activated-sludge codes whose routines are still to come, so
// that the look-ups of a settler's feeding unit answer for every code of their table.
// A code registered here has no start check, so no run takes a unit of it; each moves
// to its family's registration when the family is built.

#include "common/model_descriptor.h"

namespace velda::engine {

void register_awaited_layouts(ModelRegistry& registry);

} // namespace velda::engine
