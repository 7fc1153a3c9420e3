#pragma once
// Which of the 44 standard determinands (StreamRecord values 4 to 47, determinand c
// being value c + 3) are particulate and settle: 28 of them, the other 16 are soluble.
// The classes are those of the stream record's own table (element_class).

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kStandardDeterminands = 44;

// Determinand c, counted from 1.
constexpr bool particulate(int c) { return particulate_element(c + 3); }

// The flags by the names the primary tanks (ISSOL) and the layered settlers (TYPE) use.
constexpr bool ISSOL(int c) { return particulate(c); }
constexpr bool TYPE(int c) { return particulate(c); }

}  // namespace velda::engine
