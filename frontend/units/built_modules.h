#pragma once
// The unit modules that the program has: each module issue adds its module here.

namespace velda::frontend {

class UnitModuleRegistry;
struct UnitServices;

void RegisterBuiltModules(UnitModuleRegistry& registry, const UnitServices& services);

}  // namespace velda::frontend
