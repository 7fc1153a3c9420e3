#pragma once
// The biological aerated filters' model codes (2801-2803, 2810-2812, 2901-2903,
// 2910-2912) and their start checks.

#include "common/model_descriptor.h"

namespace velda::engine {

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
