#pragma once
// What the hydraulic units index, checked before a call integrates anything: the
// streams they read and write, the lengths of their slices, and the stream, row and
// section numbers that they take from their parameters and operations. A unit that
// fails its check makes the call answer status 3.

#include "common/engine_arrays.h"

namespace velda::engine {

// Splitters 10001, 10101, 10201, 10301, 10601, 10701, 10801, 10901.
bool splitter_fits(const FlowsheetBlock& fb, ProcessRecord pr);
// Mixers 10401, 10501, 10402, 10502 and stream modifiers 10426, 10427.
bool mixer_fits(const FlowsheetBlock& fb, ProcessRecord pr);
// Balancing tanks carrying n components (codes 21, 22, 1101 to 1103).
bool balancing_tank_fits(const FlowsheetBlock& fb, ProcessRecord pr, int n);
// Wet wells carrying n components (1301, 1302).
bool wet_well_fits(const FlowsheetBlock& fb, ProcessRecord pr, int n);
// Pipelines carrying n components (1801, 1802).
bool pipeline_fits(const FlowsheetBlock& fb, ProcessRecord pr, int n);

}  // namespace velda::engine
