#pragma once
// The storage, sewer and instrument units' model codes: storm and blind storm tanks,
// in-line and off-line storage, catchments.

#include "common/model_descriptor.h"

namespace velda::engine {

void register_storage_models(ModelRegistry& registry);

}  // namespace velda::engine
