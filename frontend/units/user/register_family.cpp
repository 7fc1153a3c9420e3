// The registration of the user-model unit module, called by RegisterBuiltModules.

#include "units/framework/unit_registry.h"
#include "units/framework/unit_services.h"
#include "units/user/user_stub.h"

#include <memory>

namespace velda::frontend::family_user {

void Register(UnitModuleRegistry& registry, const UnitServices& services)
{
    registry.Add(std::make_unique<UserStub>(services));
}

}  // namespace velda::frontend::family_user
