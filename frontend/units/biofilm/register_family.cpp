// The registration of this family's unit modules, called by RegisterBuiltModules.

#include "units/biofilm/aerated_filter.h"
#include "units/biofilm/contactor.h"
#include "units/biofilm/fluid_bed.h"
#include "units/biofilm/trickling_filter.h"
#include "units/framework/unit_registry.h"
#include "units/framework/unit_services.h"

#include <memory>

namespace velda::frontend::family_biofilm {

void Register(UnitModuleRegistry& registry, const UnitServices& services)
{
    registry.Add(std::make_unique<Contactor>(services, BiofilmKind::Rbc));
    registry.Add(std::make_unique<Contactor>(services, BiofilmKind::Sbc));
    registry.Add(std::make_unique<FluidisedBed>(services));
    registry.Add(std::make_unique<TricklingFilter>(services));
    registry.Add(std::make_unique<AeratedFilter>(services));
}

}  // namespace velda::frontend::family_biofilm
