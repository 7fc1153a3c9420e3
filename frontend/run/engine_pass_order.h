#pragma once
// The fixed module order of the three engine passes. Engine process numbers
// are positions in this order (the ambient unit first, then each module's live
// units in array order), and passes 2 and 3 count again in the same order, so
// every module must be visited in the same relative place in all three.

#include <span>
#include <string_view>

namespace velda::frontend {

struct EnginePassRow {
    std::string_view module;
    bool unpacks = false;  // takes part in pass 3
};

// Every row of the order, the ambient unit first. A module that the program has
// not built answers nothing and registers nothing in its place.
std::span<const EnginePassRow> EnginePassOrder();

}  // namespace velda::frontend
