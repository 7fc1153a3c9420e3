#pragma once
// Which components of the 64-determinand set (the 44 standard determinands and the 20
// industrial compounds) are particulate: only those settle, float, leave with sludge or
// are scaled by a solids factor. Every model on the 64-determinand set reads this one
// table. The standard determinands keep the settlers' flags; the industrial compounds
// are all dissolved, since nothing in a run declares one particulate.

#include "models/settlers/particulate_flags.h"

namespace velda::engine {

inline constexpr int kFullDeterminands = 64;

// Component c of 1 to 64 is particulate.
constexpr bool full_solid(int c) { return c <= kStandardDeterminands && particulate(c); }

}  // namespace velda::engine
