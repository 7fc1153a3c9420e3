#pragma once
// The deep shafts' and the degasser's model codes.

#include "common/model_descriptor.h"

namespace velda::engine {

void register_deepshaft_models(ModelRegistry& registry);

}  // namespace velda::engine
