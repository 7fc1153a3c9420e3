#include "units/built_modules.h"

#include "units/secondary/secondry.h"
#include "units/unit_registry.h"
#include "units/unit_services.h"

#include <memory>

namespace velda::frontend {

void RegisterBuiltModules(UnitModuleRegistry& registry, const UnitServices& services)
{
    SecondaryHooks secondary;
    secondary.unitCount = [&registry](ProcessTypeCode type) {
        UnitModule* module = registry.FindByTypeCode(type);
        return module != nullptr ? static_cast<int>(module->UnitCount()) : 0;
    };
    registry.Add(std::make_unique<SECONDRY>(services, std::move(secondary)));
}

}  // namespace velda::frontend
