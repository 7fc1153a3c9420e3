#include "models/awaited_layouts.h"

namespace velda::engine {
namespace {

void add(ModelRegistry& r, std::initializer_list<int32_t> codes, StageLayout layout) {
  for (int32_t code : codes) r.add({.code = code, .layout = layout});
}

} // namespace

void register_awaited_layouts(ModelRegistry& r) {
  // The own models' lanes and ditches: the solids at a fixed place in the stage block.
  add(r, {501, 506, 601}, {.stride = 11, .solids = 9});
  add(r, {502, 507, 602}, {.stride = 12, .solids = 9});
  add(r, {505, 605}, {.stride = 12, .solids = 9});
  // The third generation keeps its kinetics after 7 values per stage and, in a lane, 2
  // per recirculation (P(8) of them).
  add(r, {503, 509}, {.stride = 12, .solids = 10, .perStage = 7, .perRecycle = 2, .recycleSlot = 8, .first = 11});
  add(r, {560}, {.stride = 12, .solids = 10});
  add(r, {603}, {.stride = 12, .solids = 10, .perStage = 7, .first = 11});
  add(r, {504}, {.stride = 22, .solids = 21});
  add(r, {561}, {.stride = 14, .solids = 10});
  // The industrial-compound lane on ASM1: the pair rule.
  add(r, {540}, {.stride = 27, .solids = kPairRule});
  // The ASM2 family.
  add(r, {541}, {.stride = 26, .solids = 15});
}

} // namespace velda::engine
