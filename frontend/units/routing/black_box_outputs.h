#pragma once
// The captions of the black box's 44 determinands, in stream order: the names
// of its outputs that the parameter lists of the studies and the controllers'
// output stages offer, and the row captions of its coefficient grid. Plain data
// with no dependency, so that any list that offers black-box stages can use it.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

inline constexpr int BlackBoxOutputCount = 44;

// The caption of determinand d (1 to 44); empty outside that range.
std::string_view BlackBoxOutputName(int d);
// The coefficient grid's caption of determinand d, which mends a few spacings of the output name.
std::string_view BlackBoxGridCaption(int d);
// All 44 output names in order, as the stage lists take them.
const std::vector<std::string>& BlackBoxOutputNames();

}  // namespace velda::frontend
