#pragma once
// The user-model unit's model code (4000): a unit whose derivative and output entries
// are those of the site's plug-in library (velda_user.h).

#include "common/model_descriptor.h"

namespace velda::engine {

void register_user_models(ModelRegistry& registry);

}  // namespace velda::engine
