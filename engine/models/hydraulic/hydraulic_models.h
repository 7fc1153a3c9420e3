#pragma once
// The hydraulic units' model codes: splitters, mixers, balancing tanks, wet wells and
// pipelines.

#include "common/model_descriptor.h"

namespace velda::engine {

void register_hydraulic_models(ModelRegistry& registry);

}  // namespace velda::engine
