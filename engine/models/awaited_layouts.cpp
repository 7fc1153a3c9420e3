#include "models/awaited_layouts.h"

namespace velda::engine {
namespace {

void add(ModelRegistry& r, std::initializer_list<int32_t> codes, StageLayout layout) {
  for (int32_t code : codes) r.add({.code = code, .layout = layout});
}

} // namespace

void register_awaited_layouts(ModelRegistry& r) {
  // The industrial client's lane: its own stage of 39 values, the suspended solids XSS
  // at position 15.
  add(r, {541}, {.stride = 39, .solids = 15});
}

} // namespace velda::engine
