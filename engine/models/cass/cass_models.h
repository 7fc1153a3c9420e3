#pragma once
// Registration of the cyclic activated-sludge tanks, codes 2001 to 2007 and 2020.

#include "common/model_descriptor.h"

namespace velda::engine {

void register_cass_models(ModelRegistry& r);

}  // namespace velda::engine
