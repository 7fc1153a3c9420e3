// The registration of this family's unit modules, called by RegisterBuiltModules.

#include "units/storage/catchment.h"
#include "units/storage/detention_tanks.h"
#include "units/storage/holding_tanks.h"
#include "units/storage/storm.h"
#include "units/storage/wet_wells.h"
#include "units/framework/unit_registry.h"
#include "units/framework/unit_services.h"

#include <memory>

namespace velda::frontend::family_storage {

// Adds the storage family's unit modules to the registry, giving them the same services; the
// ordinary storm tank is built directly, with its blind flag left at the default false, while the
// rest, its blind variant included, come from their make functions.
void Register(UnitModuleRegistry& registry, const UnitServices& services)
{
    registry.Add(std::make_unique<STORM>(services));
    registry.Add(MakeBLIND(services));
    registry.Add(MakeINLINE(services));
    registry.Add(MakeOFFLINE(services));
    registry.Add(MakeCSO(services));
    registry.Add(MakeBALANCE(services));
    registry.Add(MakeWETWELL(services));
    registry.Add(MakeSURFACE(services));
}

}  // namespace velda::frontend::family_storage
