#pragma once
// The biological aerated filters' model codes (2801-2803, 2810-2812, 2901-2903,
// 2910-2912) and their start checks.

#include "common/model_descriptor.h"

namespace velda::engine {

// Every state of a film reactor's slice (the trickling and aerated filters', the
// fluidised beds'), held to a relative tolerance of at most 1e-3 and an absolute one
// shrunk in proportion. Its film solids are volume fractions of the film, and its slowest
// organisms (the nitrifiers, the heterotrophs of its inner layers) a small share of them,
// below the 1e-2 absolute tolerance of a new run: weighed at that, their errors count for
// nothing in a method's error estimate, and a method whose steps grow to what the
// estimate allows (the matrix-free Krylov one) let them drift over two days until its
// outlet stood 1 % to 4 % off a tight run's. The slice is the unit's own: it ends where
// the next unit's begins.
inline constexpr FineStates kFilmStates{.first = 1, .last = 1 << 30, .relative = 1e-3};

// What a filter code's routines index: its slices and the stage and layer counts.
struct AeratedFilterLayout {
  int parameters;
  int operations;
  int bulk;  // values per liquid block (12 own kinetics, 13 ASM1)
  int film;  // values per film layer (9, 13)
};

// A missing stream, a short slice, a count that is not a whole number of at least 0, no
// packed stage, NL outside 2..20, a plan area, packed depth, porosity, specific surface,
// grain diameter or film density that is not positive, or a negative zone depth: refused.
bool aerated_filter_fits(const FlowsheetBlock& fb, ProcessRecord pr, const AeratedFilterLayout& l);

void register_aerated_filter_models(ModelRegistry& r);

}  // namespace velda::engine
