#pragma once
// What a sequencing batch reactor indexes and divides by, checked before a call
// integrates anything; a unit that fails makes the call answer status 3.

#include "common/engine_arrays.h"

namespace velda::engine {

// Why the unit cannot run, or nullptr when it can.
const char* sbr_refusal(const FlowsheetBlock& fb, ProcessRecord pr);
inline bool sbr_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return sbr_refusal(fb, pr) == nullptr;
}

}  // namespace velda::engine
