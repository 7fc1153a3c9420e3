#pragma once
// The chemical-dosing and metals-fate model codes: the chemical phosphorus-removal tanks
// (2301, 2302), the chemically assisted settlers (2401, 2402), the metals lane (528), the
// storm tank with metals (104), the layered settler with metals (721), the primary settler
// with metals (205) and the sand filter with metals (4303).

#include "common/model_descriptor.h"

namespace velda::engine {

void register_metals_models(ModelRegistry& registry);

}  // namespace velda::engine
