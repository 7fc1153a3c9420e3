#include "units/built_modules.h"

#include "units/activated_sludge/activated_sludge.h"
#include "units/primary/primary.h"
#include "units/routing/routing_modules.h"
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
    // The flow-routing modules; the registry keeps them in the fixed module order.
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
}

}  // namespace velda::frontend
