// The registration of this family's unit modules, called by RegisterBuiltModules.

#include "units/framework/unit_registry.h"
#include "units/framework/unit_services.h"
#include "units/plate_settlers/fst.h"
#include "units/plate_settlers/lamella.h"

#include <memory>

namespace velda::frontend::family_plate_settlers {

void Register(UnitModuleRegistry& registry, const UnitServices& services)
{
    registry.Add(std::make_unique<Lamella>(services));
    registry.Add(std::make_unique<FST>(services));
}

}  // namespace velda::frontend::family_plate_settlers
