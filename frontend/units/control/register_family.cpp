// The registration of the control family's unit modules, called by RegisterBuiltModules.

#include "units/control/fuzzy_logic_unit.h"
#include "units/control/ladder.h"
#include "units/control/param_setter.h"
#include "units/control/pid.h"
#include "units/control/probe.h"
#include "units/control/stream_monitor.h"
#include "units/framework/unit_registry.h"
#include "units/framework/unit_services.h"

#include <memory>

namespace velda::frontend::family_control {

void Register(UnitModuleRegistry& registry, const UnitServices& services)
{
    registry.Add(std::make_unique<PID>(services));
    registry.Add(std::make_unique<ParamSetter>(services));
    registry.Add(std::make_unique<LADDER>(services));
    registry.Add(std::make_unique<PROBE>(services));
    registry.Add(std::make_unique<StreamMonitor>(services));
    registry.Add(std::make_unique<FuzzyLogic>(services));
}

}  // namespace velda::frontend::family_control
