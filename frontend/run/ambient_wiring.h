#pragma once
// The ambient table as the works dispatchers reach it: the run readers,
// writers and deleters call it through the registry's works-wide hooks.

#include "run/ambient_conditions.h"

namespace velda::frontend {

class UnitModuleRegistry;

void AttachAmbient(UnitModuleRegistry& registry, AmbientConditions& ambient);

}  // namespace velda::frontend
