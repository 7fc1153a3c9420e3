// The plate settlers from the palette: the types are available, a drop makes
// the unit through its module, and the entries of its input menu reach their
// dialogs and grids.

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
        {"Edit Lamella settler", 5800},    {"Connections", 5850},
        {"Operation data", 5810},          {"Edit Lamella settler initial data", 5820},
        {"Sewage calibration data", 5830}, {"Process calibration data", 5840}};
    editor.SelectProcess(process);
    shown.clear();
    for (int item : {1, 2, 5, 6, 7, 8})
        editor.InputDataCommand(item);
    EXPECT_EQ(shown, expected);
}

TEST_F(LamellaFlowsheetTest, AnFSTTankIsPlacedFromThePaletteAndReachesItsDialogs)
{
    EXPECT_TRUE(editor.TypeAvailable(build.catalogue().FindProcessTypeIndex(750)));
    const int process = Drop(750, 300, 100);
    ASSERT_GT(process, 0);
    EXPECT_EQ(build.flowsheet().processes[process].name, "FST sedimentation tank 1");
    editor.SelectProcess(process);
    shown.clear();
    editor.InputDataCommand(1);
    editor.InputDataCommand(2);
    const std::vector<std::pair<std::string, std::int16_t>> expected = {{"Edit FST sedimentation tank", 700},
                                                                        {"Connections", 750}};
    EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace velda::frontend
