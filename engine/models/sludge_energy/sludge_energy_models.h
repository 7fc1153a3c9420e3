#pragma once
// The model codes of the sludge and energy models: the works' ambient unit.

#include "common/model_descriptor.h"

namespace velda::engine {

void register_sludge_energy_models(ModelRegistry& registry);

}  // namespace velda::engine
