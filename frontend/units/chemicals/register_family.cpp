// The registration of this family's unit modules, called by RegisterBuiltModules.

#include "units/chemicals/chlorination_tank.h"
#include "units/chemicals/disinfection_tank.h"
#include "units/chemicals/kill_unit.h"
#include "units/chemicals/ozone_unit.h"
#include "units/chemicals/ph_adjusters.h"
#include "units/chemicals/uv_unit.h"
#include "units/chemicals/phosphorus_removal.h"
#include "units/chemicals/sedimentation.h"
#include "units/framework/unit_registry.h"
#include "units/framework/unit_services.h"

#include <memory>

namespace velda::frontend::family_chemicals {

void Register(UnitModuleRegistry& registry, const UnitServices& services)
{
    registry.Add(MakeBUGKILL(services));
    registry.Add(MakePhAdjuster(services));
    registry.Add(MakePhAdjuster2(services));
    registry.Add(MakeO3_PEROXIDE(services));
    registry.Add(std::make_unique<DISINFEC>(services));
    registry.Add(std::make_unique<Chlorination>(services));
    registry.Add(std::make_unique<UV>(services));
    registry.Add(MakeChemicalPRemoval(services));
    registry.Add(MakeChemicalSed(services));
}

}  // namespace velda::frontend::family_chemicals
