// Which named values each unit module takes, as the coupling checks them before a
// value is handed in: the check agrees with the module's own setter, name by name.

#include "frontend/units/framework/stand_in_services.h"
#include "shell/program_state.h"
#include "units/framework/built_modules.h"
#include "units/framework/unit_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velda::frontend {
namespace {

TEST(NamedValueNames, EachModuleTakesTheNamesItsSetterActsOn)
{
    ProgramState state;
    UnitServices services;
    services.state = &state;
    services = testing::StandInServices(services);
    UnitModuleRegistry registry;
    ASSERT_NO_THROW(RegisterBuiltModules(registry, services));
    struct Case {
        const char* module;
        std::vector<std::string> taken, refused;
    };
    const Case cases[] = {
        // Tanks compare in any case and know the blowers and the long names; ditches
        // compare exactly and have no blowers.
        {"ACTSLDGE",
         {"DO_SP", "do_sp", "KLA_MAX", "KLA_MIN", "WASTE", "WASTE_RUN", "WASTE_CYCLE", "RECYCLE", "METAL_FLOW",
          "METAL_CONC", "Manual-KLa", "DO-Setpoint", "BLOWER-STATUS-ON", "blower-status-off", "BLOWER-STATUS-RESET"},
         {"DO", "DO_SETPOINT", ""}},
        {"OXIDITCH", {"DO_SP", "KLA_MAX", "METAL_CONC"}, {"do_sp", "BLOWER-STATUS-ON", "DO-Setpoint"}},
        {"FLOWDIV2", {"STATUS", "PROPORTION", "anything"}, {}},
        {"FLOWDIV3", {"VALVE-SETTING", "valve-setting", "VALVE-SETTING (NEST A(B, C))"}, {"STATUS", "PROPORTION"}},
        {"OVERFLOW", {"STATUS", "overflow"}, {"FLOW", "LIMIT"}},
        {"PROBE", {"CLEAN", "anything"}, {}},
        {"Screening", {"K-FACTOR-INLET", "k-factor-outlet", "STATUS"}, {"BYPASS-STATUS", "INLET-DEPTH"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        const UnitModule* module = registry.Find(c.module);
        ASSERT_NE(module, nullptr);
        EXPECT_TRUE(module->Offers(UnitRole::SetNamedValue));
        for (const std::string& name : c.taken)
            EXPECT_TRUE(module->TakesNamedValue(name)) << name;
        for (const std::string& name : c.refused)
            EXPECT_FALSE(module->TakesNamedValue(name)) << name;
    }
}

}  // namespace
}  // namespace velda::frontend
