#pragma once
// The description of the final settling tanks' works tables.

#include "units/secondary/secondry.h"

namespace velda::frontend {

struct ProgramState;

// The works-wide flags that reading a unit sets go to the state, when there is one.
UnitTables<SECONDRYRecord> SecondaryTables(ProgramState* state);

}  // namespace velda::frontend
