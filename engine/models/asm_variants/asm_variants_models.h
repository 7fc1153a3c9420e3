#pragma once
// The model codes of the activated-sludge variants: the benchmark plant's aeration tank and settler, and the lanes on ASM1 variants A and B.

#include "common/model_descriptor.h"

namespace velda::engine {

void register_asm_variants_models(ModelRegistry& registry);

}  // namespace velda::engine
