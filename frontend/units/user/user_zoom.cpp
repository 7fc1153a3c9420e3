// The framework declares the flowsheet's zoom of the user models' connection
// points; the user family, which alone knows them, defines it.

#include "units/framework/unit_modules.h"
#include "units/user/user_stub.h"

namespace velda::frontend {

void UnitModules::ScaleUserConnectionPoints(double factor)
{
    // the user models are the one kind whose connection points come from outside the program
    if (auto* users = dynamic_cast<UserStub*>(registry_.Find("UserStub")))
        users->ScaleConnectionPoints(static_cast<float>(factor));
}

}  // namespace velda::frontend
