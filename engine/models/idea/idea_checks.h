#pragma once
// What an intermittent-decant tank indexes and divides by, checked at every call before
// anything is integrated; a unit that fails makes the call answer status 3.

#include "common/engine_arrays.h"

namespace velda::engine::idea {

// Why the unit cannot run, or nullptr when it can.
const char* idea_refusal(const FlowsheetBlock& fb, ProcessRecord pr);
inline bool idea_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return idea_refusal(fb, pr) == nullptr;
}

}  // namespace velda::engine::idea
