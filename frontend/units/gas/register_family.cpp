// The registration of this family's unit modules, called by RegisterBuiltModules.

#include "units/framework/unit_registry.h"
#include "units/framework/unit_services.h"
#include "units/gas/gas.h"

#include <memory>

namespace velda::frontend::family_gas {

void Register(UnitModuleRegistry& registry, const UnitServices& services)
{
    registry.Add(std::make_unique<GasHolder>(services));
    registry.Add(std::make_unique<GasMonitor>(services));
    registry.Add(std::make_unique<GasDivider>(services));
    registry.Add(std::make_unique<Chp>(services));
    registry.Add(std::make_unique<Boiler>(services));
}

}  // namespace velda::frontend::family_gas
