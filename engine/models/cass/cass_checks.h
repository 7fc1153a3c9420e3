#pragma once
// What a cyclic activated-sludge tank indexes and divides by, checked before a call
// integrates anything; a unit that fails makes the call answer status 3.

#include "common/engine_arrays.h"

namespace velda::engine {

// Why the unit cannot run, or nullptr when it can.
const char* cass_refusal(const FlowsheetBlock& fb, ProcessRecord pr);
inline bool cass_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return cass_refusal(fb, pr) == nullptr;
}

}  // namespace velda::engine
