// The energy units from the palette: the types are available once their modules
// are built, a drop makes the unit through its module (the second exchanger
// entry a co-current one), and the menus of the selection reach their dialogs.

#include "frontend/units/framework/palette_flowsheet_fixture.h"
#include "units/energy/heat_exchanger.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

class EnergyFlowsheetTest : public testing::PaletteFlowsheetFixture {
protected:
    EnergyFlowsheetTest() : PaletteFlowsheetFixture("Energy works") {}
};

TEST_F(EnergyFlowsheetTest, EveryPowerAndHeatUnitIsPlacedFromThePaletteAndReachesItsDialogs)
{
    const struct {
        std::int16_t type;
        const char* module;
        const char* name;
        const char* edit;
        std::int16_t help;
    } cases[] = {{6200, "Pumps", "Pump 1", "Edit pump", 6200},
                 {6250, "InTankPump", "InTankPump 1", "Edit InTankPump", 6250},
                 {2100, "HeatExchanger", "Heat exchanger  1", "Edit heat exchanger", 2100},
                 {2200, "HeatExchanger", "Heat exchanger  2", "Edit heat exchanger", 2100},
                 {6100, "HeatDemand", "HeatDemand 1", "Edit heat demand", 6100},
                 {6000, "ElectricityDemand", "Electricity demand 1", "Edit electricity demand", 6000},
                 {6300, "Blowers", "FBDA 1", "Edit FBDA data", 6300},
                 {6400, "SurfaceAerator", "Surface aerator 1", "Edit surface aerator data", 6400}};
    float x = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_TRUE(editor.TypeAvailable(build.catalogue().FindProcessTypeIndex(c.type)));
        const int process = Drop(c.type, x, 100);
        x += 200;
        ASSERT_GT(process, 0);
        EXPECT_EQ(build.flowsheet().processes[process].name, c.name);
        shown.clear();
        editor.SelectProcess(process);
        editor.InputDataCommand(1);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), std::make_pair(std::string(c.edit), c.help));
    }
    auto* exchangers = dynamic_cast<HeatExchanger*>(registry.Find("HeatExchanger"));
    ASSERT_NE(exchangers, nullptr);
    ASSERT_EQ(exchangers->UnitCount(), 2);
    EXPECT_EQ(exchangers->Units().At(1).Model, 1);  // counter-current, steady
    EXPECT_EQ(exchangers->Units().At(2).Model, 2);  // co-current, steady
}

}  // namespace
}  // namespace velda::frontend
