// The registration of this family's unit modules, called by RegisterBuiltModules.

#include "units/sludge_treatment/chemolysis.h"
#include "units/sludge_treatment/dewatering.h"
#include "units/sludge_treatment/direct_drier.h"
#include "units/sludge_treatment/flotation.h"
#include "units/sludge_treatment/incinerator.h"
#include "units/sludge_treatment/indirect_drier.h"
#include "units/sludge_treatment/thickener.h"
#include "units/framework/unit_registry.h"
#include "units/framework/unit_services.h"

#include <memory>

namespace velda::frontend::family_sludge_treatment {

void Register(UnitModuleRegistry& registry, const UnitServices& services)
{
    registry.Add(std::make_unique<Thickener>(services));
    registry.Add(std::make_unique<DEWATER>(services));
    registry.Add(std::make_unique<DirectDrier>(services));
    registry.Add(std::make_unique<IndirectDrier>(services));
    registry.Add(std::make_unique<DAF>(services));
    registry.Add(std::make_unique<Incinerator>(services));
    registry.Add(std::make_unique<CHEMOLYSIS>(services));
}

}  // namespace velda::frontend::family_sludge_treatment
