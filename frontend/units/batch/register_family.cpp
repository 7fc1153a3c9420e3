// The registration of this family's unit modules, called by RegisterBuiltModules.

#include "units/batch/batch.h"
#include "units/framework/unit_registry.h"
#include "units/framework/unit_services.h"

#include <memory>

namespace velda::frontend::family_batch {

void Register(UnitModuleRegistry& registry, const UnitServices& services)
{
    registry.Add(std::make_unique<SBR>(services));
    registry.Add(std::make_unique<CASS>(services));
    registry.Add(std::make_unique<IDEA>(services));
}

}  // namespace velda::frontend::family_batch
