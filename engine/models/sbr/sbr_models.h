#pragma once
// The sequencing batch reactors' model codes 1701 to 1707 and 1720, registered once.

#include "common/model_descriptor.h"

namespace velda::engine {

void register_sbr_models(ModelRegistry& registry);

}  // namespace velda::engine
