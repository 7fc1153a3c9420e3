#include "units/built_modules.h"

#include "units/activated_sludge/activated_sludge.h"
#include "units/primary/primary.h"
#include "units/secondary/secondry.h"
#include "units/unit_registry.h"
#include "units/unit_services.h"

#include <memory>

namespace velda::frontend {

void RegisterBuiltModules(UnitModuleRegistry& registry, const UnitServices& services)
{
    registry.Add(std::make_unique<PRIMARY>(services));
    registry.Add(std::make_unique<ACTSLDGE>(services));
    registry.Add(std::make_unique<ACTSLDGE2>(services));
    registry.Add(std::make_unique<OXIDITCH>(services));
    registry.Add(std::make_unique<SECONDRY>(services));
}

}  // namespace velda::frontend
