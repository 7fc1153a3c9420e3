#pragma once
// The cost role of a unit module: the module names the cost routine of its
// kind and the sizes it passes from a unit's record, in one line of its
// declarations, for example
//   d.cost = [](const STORMRecord& u, std::int16_t mode, float& cost) {
//       StormTankCost(mode, cost, u.Volume, u.Area, u.operation.rows.at(0).PumpRate); };
// The framework then offers CostParameters (unit ID, cost mode, out cost):
// mode 0 capital, 1 operating, 2 whole-life; a unit that is not there, or
// another mode, leaves the cost as it was.

#include "units/framework/cost_model.h"
#include "units/framework/cost_routines.h"

#include <cstdint>
#include <functional>

namespace velda::frontend {

template <class Record>
using CostRole = std::function<void(const Record& unit, std::int16_t mode, float& cost)>;

}  // namespace velda::frontend
