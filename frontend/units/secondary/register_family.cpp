// The registration of this family's unit modules, called by RegisterBuiltModules.

#include "units/secondary/humus.h"
#include "units/secondary/sand_filter.h"
#include "units/secondary/final_settlers.h"
#include "units/secondary/vesksed.h"
#include "units/framework/unit_registry.h"
#include "units/framework/unit_services.h"

#include <memory>

namespace velda::frontend::family_secondary {

void Register(UnitModuleRegistry& registry, const UnitServices& services)
{
    registry.Add(std::make_unique<SECONDRY>(services));
    registry.Add(std::make_unique<HUMUS>(services));
    registry.Add(std::make_unique<SAND>(services));
    registry.Add(std::make_unique<VESKSED>(services, ProgramPartnerPlugin()));
}

}  // namespace velda::frontend::family_secondary
