#pragma once
// The biofilm reactors' model codes: trickling filters, oxygenation units.

#include "common/model_descriptor.h"

namespace velda::engine {

void register_biofilm_models(ModelRegistry& r);

}  // namespace velda::engine
