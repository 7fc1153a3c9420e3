#pragma once
// The IWA lanes' model codes: the ASM1 and ASM3 lanes, and the stage layouts of the ditches on the same models.

#include "common/model_descriptor.h"

namespace velda::engine {

void register_asm_models(ModelRegistry& registry);

}  // namespace velda::engine
