#pragma once
// The sludge-processing and effluent-polishing units' model codes: dewatering,
// disinfection and kill units, humus tank, sand filters and degritter.

#include "common/model_descriptor.h"

namespace velda::engine {

void register_sludge_processing_models(ModelRegistry& registry);

}  // namespace velda::engine
