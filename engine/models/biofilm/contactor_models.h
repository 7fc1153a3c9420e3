#pragma once
// The rotating (31xx) and submerged (32xx) biological contactors, registered with the
// biofilm family.

#include "common/model_descriptor.h"

namespace velda::engine {

void register_contactor_models(ModelRegistry& r);

}  // namespace velda::engine
