// The registration of this family's unit modules, called by RegisterBuiltModules.

#include "units/framework/unit_registry.h"
#include "units/framework/unit_services.h"

namespace velda::frontend::family_biofilm {

// The modules join the registry with their declarations; until then the
// family holds the records, model tables, checks and defaults they share.
void Register(UnitModuleRegistry& /*registry*/, const UnitServices& /*services*/) {}

}  // namespace velda::frontend::family_biofilm
