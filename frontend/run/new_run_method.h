#pragma once
// The integration method a new run starts on, chosen by the units of its works. The
// stabilised explicit default (RKC, method 7) serves a works whose fastest rates it
// can follow with a few stages a step; some units carry rates far faster than a
// quarter-hour interval, and behind another unit RKC cannot make its first step on them
// at the new run's tolerances, or needs minutes for a day. A works that holds one starts
// on an implicit method instead (see the definition for which units and why).

#include "run/run_table.h"
#include "works/flowsheet_lists.h"

#include <cstdint>
#include <optional>
#include <string>

namespace velda::frontend {

// The method a new run of a works of stiff units starts on: RADAU5, or VODPK Krylov
// where the works precipitates phosphorus with a metal salt.
inline constexpr std::int16_t StiffWorksMethod = 21, PrecipitatingWorksMethod = 13;

// The name of the first live unit of the works whose kind needs an implicit method;
// none when every unit is one the default method serves.
std::optional<std::string> FirstStiffUnit(const Flowsheet& flowsheet);

// A new run's method by its works' units: an implicit one where a unit needs it, the
// run's method as it stands otherwise. The tolerances and step limits stay the new run's.
void ChooseMethodForUnits(CurrentRun& run, const Flowsheet& flowsheet);

}  // namespace velda::frontend
