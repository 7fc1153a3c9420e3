#pragma once
// Registration of the halogen-carrying units: the lane 540 and its settler 730.

#include "common/model_descriptor.h"

namespace velda::engine {

void register_aox_models(ModelRegistry& r);

}  // namespace velda::engine
