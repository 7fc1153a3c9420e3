#include "control/unbuilt_control.h"

namespace velda::engine {

const ControlFamily* unbuilt_control_family(int32_t modelCode) {
  static const ControlFamily kNotBuilt{.notBuilt = true};
  switch (modelCode) {
    // Sequencing batch, cyclic activated-sludge and intermittent-decant reactors.
    case 1701: case 1702: case 1703: case 1704: case 1705: case 1706: case 1707: case 1720:
    case 2001: case 2002: case 2003: case 2004: case 2005: case 2006: case 2007: case 2020:
    case 2051: case 2052: case 2053: case 2070:
    // The cost-benchmark settler and the industrial final settler.
    case 712: case 731:
      return &kNotBuilt;
    default:
      return nullptr;
  }
}

} // namespace velda::engine
