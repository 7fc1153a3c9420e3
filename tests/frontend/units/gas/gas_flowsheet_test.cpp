// The gas train from the palette: each of the five types is available, a drop
// makes its unit in its module, and the menus of the selection reach its dialogs.

#include "frontend/units/framework/palette_flowsheet_fixture.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

class GasFlowsheetTest : public testing::PaletteFlowsheetFixture {
protected:
    GasFlowsheetTest() : PaletteFlowsheetFixture("Gas works", true) {}
};

// What one palette type should give: the type to drop, the module that receives the unit, its
// first name, the input menu items to choose, and the title and number of each dialog in the order
// they open.
struct Placed {
    std::int16_t type;
    std::string module;
    std::string name;
    std::vector<int> items;
    std::vector<std::pair<std::string, std::int16_t>> dialogs;
};

TEST_F(GasFlowsheetTest, EachGasUnitIsPlacedFromThePaletteAndItsMenusReachItsDialogs)
{
    // The dialogs follow the items, with the report dialog last: the holder's five items 1, 2, 5,
    // 6 and 8 give five dialogs and the report command the sixth. The monitor has no operation
    // item 5, the CHP unit and the boiler no initial data item 6.
    const std::vector<Placed> cases = {
        {880,
         "GasHolder",
         "Gas Holder 1",
         {1, 2, 5, 6, 8},
         {{"Edit GasHolder tank", 880},
          {"Connections", 930},
          {"Operation data", 890},
          {"GasHolder tank initial data", 900},
          {"Process calibration data", 920},
          {"GasHolder tank reporting", 30550}}},
        {5800,
         "GasMonitor",
         "Monitor  1",
         {1, 2, 6, 8},
         {{"Edit monitor", 5800},
          {"Connections", 5850},
          {"Initial data", 5820},
          {"Edit unit data", 5840},
          {"Monitor reporting", 30550}}},
        {11100,
         "FlowDividerGasHolder",
         "2-way flow divider 1",
         {1, 2},
         {{"Edit 2-way flow divider", 11100}, {"Connections", 11150}}},
        {890,
         "CHP",
         "CHP 1",
         {1, 2, 5, 8},
         {{"Edit CHP unit", 890},
          {"Connections", 940},
          {"Operation data", 900},
          {"Process calibration data", 930},
          {"CHP reporting", 30550}}},
        {910,
         "Boiler",
         "Boiler 1",
         {1, 2, 5, 8},
         {{"Edit Boiler unit", 910},
          {"Connections", 960},
          {"Operation data", 920},
          {"Process calibration data", 950},
          {"Boiler reporting", 30550}}},
    };
    float x = 100;
    for (const Placed& c : cases) {
        EXPECT_TRUE(editor.TypeAvailable(build.catalogue().FindProcessTypeIndex(c.type))) << c.type;
        const int process = Drop(c.type, x, 100);
        // Each unit lands 100 further right, at 100 to 500, so no two are dropped on the same
        // spot.
        x += 100;
        // The number indexes the flowsheet's processes below, so a failed drop has to end the test
        // here.
        ASSERT_GT(process, 0) << c.type;
        EXPECT_EQ(build.flowsheet().processes[process].name, c.name);
        ASSERT_NE(registry.Find(c.module), nullptr) << c.module;
        EXPECT_EQ(registry.Find(c.module)->UnitCount(), 1) << c.module;
        // Dialogs of the previous type, and anything the drop itself showed, must not count
        // towards this type's list.
        shown.clear();
        editor.SelectProcess(process);
        for (int item : c.items)
            editor.InputDataCommand(item);
        // The divider is the one type here without a report dialog, so its list ends with the
        // connections.
        if (c.type != 11100)
            editor.ProcessReportCommand(2);
        // Comparing whole lists also catches a dialog that is missing, extra or out of order.
        EXPECT_EQ(shown, c.dialogs) << c.type;
    }
}

}  // namespace
}  // namespace velda::frontend
