#pragma once
// The unit modules that the program has: every family named in
// units/CMakeLists.txt registers its own (see built_modules.cpp.in).

namespace velda::frontend {

class UnitModuleRegistry;
struct UnitServices;

void RegisterBuiltModules(UnitModuleRegistry& registry, const UnitServices& services);

}  // namespace velda::frontend
