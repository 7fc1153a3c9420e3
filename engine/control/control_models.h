#pragma once
#include "common/model_descriptor.h"

namespace velda::engine {

// The control units: PID controllers (1001-1004).
void register_control_models(ModelRegistry& r);

} // namespace velda::engine
