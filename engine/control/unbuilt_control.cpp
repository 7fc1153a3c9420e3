/*
 * Marks model code 731 with a family flagged as not built and gives null for other codes.
 */
#include "control/unbuilt_control.h"

namespace velda::engine {

const ControlFamily* unbuilt_control_family(int32_t modelCode) {
  static const ControlFamily kNotBuilt{.notBuilt = true};
  switch (modelCode) {
    // The industrial final settler.
    case 731:
      return &kNotBuilt;
    default:
      return nullptr;
  }
}

} // namespace velda::engine
