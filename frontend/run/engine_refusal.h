#pragma once
// The engine names a unit it refuses at the start of a run by its row of the
// process table and by what it cannot index there ("unit 3 of the ProcessTable
// (model code 530) does not fit its slices ..."): the engine's words, which name
// nothing a person can find in the works. The process map gives the row's unit;
// the refusal is told of that unit, by its name, with what of its data to look at.

#include "units/framework/engine_arrays.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

// The name of a unit of a registration's type code ("" when none is known).
using RefusedUnitName = std::function<std::string(std::int32_t typeCode, std::int32_t unitId)>;

// The engine's messages with every line that refuses a row of the process table
// told of its unit instead; lines that name no row stand as they are.
std::string TellRefusedUnits(std::string_view said, const std::vector<ProcessMapEntry>& map,
                             const RefusedUnitName& nameOf);

}  // namespace velda::frontend
