#pragma once
// Registration of the anaerobic-digestion codes: the ADM1 digesters (851 to 853), the
// converters (861, 871, 5901) and the simpler digesters (801 to 804).

#include "common/model_descriptor.h"

namespace velda::engine {

void register_digestion_models(ModelRegistry& registry);

}  // namespace velda::engine
