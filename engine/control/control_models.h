#pragma once
#include "common/model_descriptor.h"

namespace velda::engine {

// The control units: PID controllers (1001-1004), the rule-based unit
// (1051, 1052) and the fuzzy-logic controller (6501).
void register_control_models(ModelRegistry& r);

}  // namespace velda::engine
