#pragma once
// The column titles of the 26 digestion components of a digestion profile, as
// the pattern and profile grids head them.

#include <cstddef>

namespace velda::frontend {

// The title of component index (from 0).
const char* DigestionColumnTitle(std::size_t index);

}  // namespace velda::frontend
