#pragma once
// The intermittent-decant tanks' codes 2051 (own model), 2052 (ASM1) and 2070 (ASM3).

#include "common/model_descriptor.h"

namespace velda::engine {

void register_idea_models(ModelRegistry& r);

}  // namespace velda::engine
