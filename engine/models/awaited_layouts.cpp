#include "models/awaited_layouts.h"

namespace velda::engine {
namespace {

void add(ModelRegistry& r, std::initializer_list<int32_t> codes, StageLayout layout) {
  for (int32_t code : codes) r.add({.code = code, .layout = layout});
}

} // namespace

void register_awaited_layouts(ModelRegistry& r) {
  // Every activated-sludge code of the table has its family's registration at present.
  add(r, {}, {});
}

} // namespace velda::engine
