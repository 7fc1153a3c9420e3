// The registration of this family's unit modules, called by RegisterBuiltModules.

#include "units/deep_shaft/deep_shaft.h"
#include "units/deep_shaft/degasser.h"
#include "units/deep_shaft/oxygenator.h"
#include "units/framework/unit_registry.h"
#include "units/framework/unit_services.h"

#include <memory>

namespace velda::frontend::family_deep_shaft {

void Register(UnitModuleRegistry& registry, const UnitServices& services)
{
    registry.Add(std::make_unique<DEEPSHAFT>(services));
    registry.Add(std::make_unique<Degasser>(services));
    registry.Add(std::make_unique<Oxygenator>(services));
}

}  // namespace velda::frontend::family_deep_shaft
