#pragma once
// The identifiers that every unit-module role passes: works, runs, units and
// links are 16-bit integers; a link ID of 0 means none and -1 "leave unchanged".

#include <cstdint>

namespace velda::frontend {

using WorksId = std::int16_t;
using RunId = std::int16_t;
using UnitId = std::int16_t;
using LinkId = std::int16_t;
using ProcessTypeCode = std::int16_t;

inline constexpr LinkId NoLink = 0;
inline constexpr LinkId KeepLink = -1;

// Flags in records and tables: -1 true, 0 false.
inline constexpr std::int16_t FlagTrue = -1;
inline constexpr std::int16_t FlagFalse = 0;

}  // namespace velda::frontend
