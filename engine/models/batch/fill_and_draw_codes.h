#pragma once
// The model codes of the fill-and-draw tanks: the sequencing batch reactors, the cyclic
// activated-sludge tanks and the intermittent-decant tanks, each under its own model
// tables. The engine's per-code switches (couplings, control) ask this one question, so
// a code added to a table is known to all of them.

#include <cstdint>

#include "models/batch/sbr_layout.h"
#include "models/cass/cass_layout.h"
#include "models/idea/idea_layout.h"

namespace velda::engine {

constexpr bool is_fill_and_draw_code(int32_t code) {
  return sbr::model_of(code) != nullptr || cass::model_of(code) != nullptr ||
         idea::model_of(code) != nullptr;
}

}  // namespace velda::engine
