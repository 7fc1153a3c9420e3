#pragma once
// Registration of the industrial units on the 64-determinand set: the flotation tank
// 262, the final settler 731, the primary settling tank 204, chemolysis 5001 to 5003,
// the kill unit 5101, the pH adjusters 5201 and 5301 and the peroxone unit 5501.

#include "common/model_descriptor.h"

namespace velda::engine {

void register_industrial_models(ModelRegistry& r);

}  // namespace velda::engine
