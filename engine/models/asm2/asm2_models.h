#pragma once
// The ASM2-family lanes (model codes 520 to 525).

#include "common/model_descriptor.h"

namespace velda::engine {

void register_asm2_models(ModelRegistry& registry);

}  // namespace velda::engine
