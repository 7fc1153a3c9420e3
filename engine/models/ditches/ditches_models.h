#pragma once
// The oxidation ditches on the IWA models (model codes 610, 620 to 624 and 630).

#include "common/model_descriptor.h"

namespace velda::engine {

void register_ditches_models(ModelRegistry& registry);

}  // namespace velda::engine
