// The disinfection tank, the chlorination tank and the UV unit from the palette:
// each type is available, a drop makes the unit through its module, and the
// menus of the selection reach the module's dialogs and grids.

#include "frontend/units/framework/palette_flowsheet_fixture.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

// Drops each of the three unit types on a flowsheet through the fixture's editor, then drives the
// menus of the selected process. The fixture records the title and number of every dialog or grid
// opened, and the test compares that record with the expected list. The order of the commands
// therefore matters as much as their targets.
class DisinfectionFlowsheetTest : public testing::PaletteFlowsheetFixture {
protected:
    DisinfectionFlowsheetTest() : PaletteFlowsheetFixture("Disinfection works", true) {}
};

TEST_F(DisinfectionFlowsheetTest, TheThreeUnitsArePlacedFromThePaletteAndTheirMenusReachTheirDialogs)
{
    using Shown = std::vector<std::pair<std::string, std::int16_t>>;
    // Each entry in items opens the dialog at the same position in dialogs, and the reporting
    // dialog comes last. Item 6 opens the initial data, which only the disinfection tank lists, so
    // it expects six dialogs and the others five.
    const struct {
        std::int16_t type;
        const char* module;
        const char* name;
        std::vector<int> items;
        Shown dialogs;
    } cases[] = {
        {1500,
         "DISINFEC",
         "Disinfection tank 1",
         {1, 2, 5, 6, 7},
         {{"Edit Disinfection tank", 1500},
          {"Connections", 1550},
          {"Operation data", 1510},
          {"Initial data", 1520},
          {"Sewage calibration data", 1530},
          {"Disinfection tank reporting", 30550}}},
        {4200,
         "Chlorination",
         "Chlorination tank 1",
         {1, 2, 5, 7},
         {{"Edit Chlorination tank", 4200},
          {"Connections", 4250},
          {"Operation data", 4210},
          {"Sewage calibration data", 4230},
          {"Chlorination tank reporting", 30550}}},
        {4700,
         "UV",
         "UV 1",
         {1, 2, 5, 7},
         {{"Edit UV unit", 4700},
          {"Connections", 4750},
          {"Operation data", 4710},
          {"Sewage calibration data", 4730},
          {"UV tank reporting", 30550}}},
    };
    // Drops land at 100, 300 and 500, so no unit falls on an earlier one.
    float x = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_TRUE(editor.TypeAvailable(build.catalogue().FindProcessTypeIndex(c.type)));
        const int process = Drop(c.type, x, 100);
        x += 200;
        ASSERT_GT(process, 0);
        EXPECT_EQ(build.flowsheet().processes[process].name, c.name);
        EXPECT_EQ(registry.Find(c.module)->UnitCount(), 1);
        // Empties the record left by the previous case and by the drop, so only the menu commands
        // count.
        shown.clear();
        editor.SelectProcess(process);
        const ObjectMenuState menus = editor.ProcessMenus();
        for (int item : c.items) {
            EXPECT_TRUE(menus.input[static_cast<std::size_t>(item)].visible) << item;
            editor.InputDataCommand(item);
        }
        editor.ProcessReportCommand(2);
        EXPECT_EQ(shown, c.dialogs);
    }
}

}  // namespace
}  // namespace velda::frontend
