// The registration of this family's unit modules, called by RegisterBuiltModules.

#include "units/energy/blowers.h"
#include "units/energy/electricity_demand.h"
#include "units/energy/heat_demand.h"
#include "units/energy/heat_exchanger.h"
#include "units/energy/in_tank_pump.h"
#include "units/energy/pumps.h"
#include "units/energy/surface_aerator.h"
#include "units/framework/unit_registry.h"
#include "units/framework/unit_services.h"

namespace velda::frontend::family_energy {

void Register(UnitModuleRegistry& registry, const UnitServices& services)
{
    registry.Add(MakePumps(services));
    registry.Add(MakeInTankPump(services));
    registry.Add(MakeHeatExchanger(services));
    registry.Add(MakeHeatDemand(services));
    registry.Add(MakeElectricityDemand(services));
    registry.Add(MakeBlowers(services));
    registry.Add(MakeSurfaceAerator(services));
}

}  // namespace velda::frontend::family_energy
