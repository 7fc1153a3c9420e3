#pragma once
// The control rows of unit families that the engine does not build yet: batch
// reactors (sequencing, cyclic, intermittent-decant) and the settlers whose
// models are still to come (731). A controller that names one is refused at the
// start call as "not built" (TargetRefusal::NotBuilt), never read as 0; each row moves
// to its family's own routines when the family's units are built.

#include <cstdint>

#include "control/control_families.h"

namespace velda::engine {

// The "not built" family for such a code, or nullptr.
const ControlFamily* unbuilt_control_family(int32_t modelCode);

} // namespace velda::engine
