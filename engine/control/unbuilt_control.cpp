#include "control/unbuilt_control.h"

namespace velda::engine {

const ControlFamily* unbuilt_control_family(int32_t modelCode) {
  static const ControlFamily kNotBuilt{.notBuilt = true};
  switch (modelCode) {
    // Trickling filters, aerated filters, fluidised beds, rotating and submerged contactors.
    case 301: case 302: case 303:
    case 2801: case 2810: case 2901: case 2910:
    case 3001: case 3010:
    case 3101: case 3110: case 3201: case 3210:
    // The cost-benchmark settler.
    case 712:
      return &kNotBuilt;
    default:
      return nullptr;
  }
}

} // namespace velda::engine
