#pragma once
// Which components of the 64-determinand set (the 44 standard determinands and the 20
// industrial compounds) are particulate: only those settle, float, leave with sludge or
// are scaled by a solids factor. Every model on the 64-determinand set reads this one
// table. The standard determinands keep the settlers' flags; the industrial compounds
// are dissolved unless a caller declares some particulate with init_full_solids.

#include "models/settlers/particulate_flags.h"

namespace velda::engine {

inline constexpr int kFullDeterminands = 64;
inline constexpr int kIndustrialCompounds = kFullDeterminands - kStandardDeterminands;

// The flag of industrial compound i (1 to 20): 1 particulate, anything else dissolved.
int industrial_compound_flag(int i);

// Component c of 1 to 64 is particulate.
inline bool full_solid(int c) {
  if (c <= kStandardDeterminands) return particulate(c);
  return c <= kFullDeterminands && industrial_compound_flag(c - kStandardDeterminands) == 1;
}

// Declares the industrial compounds particulate or dissolved: compound i takes v[i - 1]
// truncated toward zero (1 particulate; 0, or any other value, dissolved); the standard
// determinands' flags never change. The flags are shared by every run of the process, so
// a caller sets them before runs start, not while one runs.
void init_full_solids(const double v[kIndustrialCompounds]);

}  // namespace velda::engine
