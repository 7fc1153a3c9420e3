#pragma once
// What the biofilm reactors index, checked at a start call: a unit that fails makes the
// call answer status 3 and nothing runs. The reasons a check refuses are named beside
// each test: a stream that is not there, a slice shorter than the code's layout, a stage
// count below 1, a layer count outside 2 to 20 (every film form divides by NL - 1 and
// the film work arrays hold 20 layers).

#include "common/engine_arrays.h"

namespace velda::engine {

// The stage block of a film form as a function of its layer count.
using BlockOfLayers = int (*)(int NL);

struct FilmUnitLayout {
  int parameters;         // the parameter slice, every value the routines read
  int operations;         // the operation slice
  BlockOfLayers block;    // states per stage
  int leadingStates = 0;  // states before the first stage (a bed's temperature)
};

// A trickling filter or other staged film reactor with P1(3) stages of P1(4) layers.
bool film_filter_fits(const FlowsheetBlock& fb, ProcessRecord pr, const FilmUnitLayout& layout);

// A fluidised bed: one stage only (NumberOfStages P1(5) = 1), NL = P1(6) film layers, the
// bed temperature before the stage block, three operating figures.
bool bed_fits(const FlowsheetBlock& fb, ProcessRecord pr, const FilmUnitLayout& layout);
bool simple_filter_fits(const FlowsheetBlock& fb, ProcessRecord pr);  // 301
bool oxygenation1_fits(const FlowsheetBlock& fb, ProcessRecord pr);   // 3051
bool oxygenation2_fits(const FlowsheetBlock& fb, ProcessRecord pr);   // 3052

}  // namespace velda::engine
