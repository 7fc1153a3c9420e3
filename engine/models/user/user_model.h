#pragma once
// Where the data blocks of a user-model unit begin, as its derivative and output
// entries receive them. The unit's parameter and operation slices begin with headers
// that give the lengths of the groups behind them.

#include <array>
#include <cstdint>

#include "common/engine_arrays.h"

namespace velda::engine {

struct UserModelBlocks {
  int32_t modelCode = 0;
  int32_t nStages = 0;
  int32_t nRecycles = 0;
  // ParameterArray element numbers: unit specification (from its third value),
  // kinetic calibration, stoichiometry, switching parameters.
  int32_t a1 = 0, a2 = 0, a3 = 0, a4 = 0;
  // OperationArray element numbers: operation values, distribution values, recycles.
  int32_t b1 = 0, b2 = 0, b3 = 0;
};

// Reads the headers P(1) to P(6), U(1) and U(2); sums are formed in double precision
// and truncated toward zero.
UserModelBlocks user_model_blocks(const FlowsheetBlock& fb, ProcessRecord pr);

// The six stream records handed to the plug-in: the unit's inlets and outlets, or, for
// a connection the unit does not have, a scratch record of the engine cleared before
// every call, so that a plug-in that touches it changes no stream of the flowsheet.
struct UserModelStreams {
  std::array<double*, 6> records{};
};
UserModelStreams user_model_streams(const FlowsheetBlock& fb, ProcessRecord pr);

// Checks at the start of a run that the headers and block starts of a user-model unit
// lie inside the arrays (a block start may be one past the end: an empty last group).
bool user_model_blocks_valid(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
