// The registration of this family's unit modules, called by RegisterBuiltModules.

#include "units/routing/black_box.h"
#include "units/routing/inlet_works.h"
#include "units/routing/pipeline.h"
#include "units/routing/routing_modules.h"
#include "units/framework/unit_registry.h"
#include "units/framework/unit_services.h"

#include <memory>

namespace velda::frontend::family_routing {

void Register(UnitModuleRegistry& registry, const UnitServices& services)
{
    // The flow dividers of two and three ways nest with each other.
    auto two = std::make_unique<FLOWDIV2>(services);
    auto three = std::make_unique<FLOWDIV3>(services);
    two->NestWith(three.get());
    three->NestWith(two.get());
    registry.Add(std::move(two));
    registry.Add(std::move(three));
    registry.Add(MakeALTERDIV(services));
    registry.Add(MakeSLUDGDIV(services));
    registry.Add(MakeFLOWMIX2(services));
    registry.Add(MakeStreamModifier(services));
    registry.Add(MakeFLOWMIX3(services));
    registry.Add(std::make_unique<OVERFLOW>(services));
    registry.Add(MakeSEPARATR(services));
    registry.Add(std::make_unique<PIPELINE>(services));
    registry.Add(MakeBLACKBOX(services));
    registry.Add(MakeGritTrap(services));
    registry.Add(MakeScreening(services));
}

}  // namespace velda::frontend::family_routing
