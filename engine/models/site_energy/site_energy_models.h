#pragma once
// The model codes of the works' energy units: the biogas train (gas holder, splitter,
// monitor, boiler, combined heat and power), the heat exchangers and the heat demand,
// the power users (pumps, surface aerators, blowers) and the site electricity demand.

#include "common/model_descriptor.h"

namespace velda::engine {

void register_site_energy_models(ModelRegistry& registry);

}  // namespace velda::engine
