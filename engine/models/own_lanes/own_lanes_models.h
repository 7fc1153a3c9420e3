#pragma once

#include "common/model_descriptor.h"

namespace velda::engine {

// The lanes and ditches on the engine's own kinetics and the lanes with two feeds.
void register_own_lanes_models(ModelRegistry& r);

}  // namespace velda::engine
