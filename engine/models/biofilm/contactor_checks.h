#pragma once
// What a biological contactor indexes and divides by, checked at a start call: a unit
// that fails makes the call answer status 3 and nothing runs.

#include "common/engine_arrays.h"

namespace velda::engine {

struct ContactorSlices {
  int parameters;  // every parameter value the routines read
  int operations;  // every operation value
  int (*block)(int NL);
};

// Refuses a missing inlet or outlet, a short slice, fewer than 1 stage, 1 disc or 2
// sectors, film layers outside 2 to 20, a submergence outside (0, 100) %, and a trough
// volume, disc diameter, disc area or film density that is not positive.
bool contactor_fits(const FlowsheetBlock& fb, ProcessRecord pr, const ContactorSlices& slices);

}  // namespace velda::engine
