#include "units/built_modules.h"

#include "units/unit_registry.h"
#include "units/unit_services.h"

namespace velda::frontend {

void RegisterBuiltModules(UnitModuleRegistry& /*registry*/, const UnitServices& /*services*/)
{
    // No unit module is built yet; until one is, every dispatcher finds the works without units.
}

}  // namespace velda::frontend
