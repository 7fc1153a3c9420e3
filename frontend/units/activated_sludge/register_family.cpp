// The registration of this family's unit modules, called by RegisterBuiltModules.

#include "units/activated_sludge/activated_sludge.h"
#include "units/activated_sludge/pure_oxygen.h"
#include "units/framework/unit_registry.h"
#include "units/framework/unit_services.h"

#include <memory>

namespace velda::frontend::family_activated_sludge {

void Register(UnitModuleRegistry& registry, const UnitServices& services)
{
    registry.Add(std::make_unique<ACTSLDGE>(services));
    registry.Add(std::make_unique<ACTSLDGE2>(services));
    registry.Add(std::make_unique<OXIDITCH>(services));
    registry.Add(std::make_unique<VITOX>(services));
    registry.Add(std::make_unique<VITOX2>(services));
}

}  // namespace velda::frontend::family_activated_sludge
