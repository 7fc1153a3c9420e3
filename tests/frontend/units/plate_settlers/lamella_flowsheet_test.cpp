// The lamella settler from the palette: the type is available, a drop makes
// the unit through its module, and every entry of its input menu reaches its
// dialog or grid.

#include "frontend/units/framework/palette_flowsheet_fixture.h"
#include "units/plate_settlers/lamella.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

class LamellaFlowsheetTest : public testing::PaletteFlowsheetFixture {
protected:
    LamellaFlowsheetTest() : PaletteFlowsheetFixture("Lamella works", true) {}
};

TEST_F(LamellaFlowsheetTest, ASettlerIsPlacedFromThePaletteAndItsMenuReachesEveryDialog)
{
    EXPECT_TRUE(editor.TypeAvailable(build.catalogue().FindProcessTypeIndex(250)));
    const int process = Drop(250, 100, 100);
    ASSERT_GT(process, 0);
    EXPECT_EQ(build.flowsheet().processes[process].name, "Lamella settler 1");
    auto* module = dynamic_cast<Lamella*>(registry.Find("Lamella"));
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(module->UnitCount(), 1);

    // Name and dimensions, connectivity, operation, initial conditions, sewage and process calibration.
    const std::vector<std::pair<std::string, std::int16_t>> expected = {
        {"Edit Lamella settler", 5800},
        {"Connections", 5850},
        {"Operation data", 5810},
        {"Edit Lamella settler initial data", 5820},
        {"Sewage calibration data", 5830},
        {"Process calibration data", 5840}};
    editor.SelectProcess(process);
    shown.clear();
    for (int item : {1, 2, 5, 6, 7, 8})
        editor.InputDataCommand(item);
    EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace velda::frontend
