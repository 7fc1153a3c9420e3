#pragma once
// The settling tanks' model codes: the primary tank of model 3 and the generic layered settlers.

#include "common/model_descriptor.h"

namespace velda::engine {

void register_settlers_models(ModelRegistry& registry);

}  // namespace velda::engine
