#pragma once
// The monitors' model codes: the stream monitor and the screen.

#include "common/model_descriptor.h"

namespace velda::engine {

void register_monitors_models(ModelRegistry& registry);

}  // namespace velda::engine
