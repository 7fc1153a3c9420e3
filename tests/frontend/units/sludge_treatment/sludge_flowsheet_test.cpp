// The thickener, the dewatering unit and the dryers from the palette: both types are
// available once their modules are built, a drop makes the unit through its
// module, and the menus of the selection reach the modules' dialogs.

#include "frontend/units/framework/palette_flowsheet_fixture.h"
#include "units/sludge_treatment/dewatering.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

// GoogleTest builds a new fixture object for each TEST_F, so the flowsheet, registry and recorded
// dialogs of one test don't carry into the next, and the expected names can start at 1 each time.
class SludgeFlowsheetTest : public testing::PaletteFlowsheetFixture {
protected:
    SludgeFlowsheetTest() : PaletteFlowsheetFixture("Sludge works") {}
};

TEST_F(SludgeFlowsheetTest, ThickenersAndDewateringUnitsArePlacedFromThePaletteAndTheirMenusReachTheirDialogs)
{
    // Checked before any drop, and with EXPECT, so a failure for 5700 still lets 1600 be tried.
    for (std::int16_t type : {5700, 1600})
        EXPECT_TRUE(editor.TypeAvailable(build.catalogue().FindProcessTypeIndex(type))) << type;
    const int thickener = Drop(5700, 100, 100);
    const int dewatering = Drop(1600, 300, 100);
    // The returned numbers index the process list below, so the test has to stop here if either
    // drop gave zero or less.
    ASSERT_GT(thickener, 0);
    ASSERT_GT(dewatering, 0);
    // Numbering runs per type: the dewatering unit is the second object placed, yet its name also
    // ends in 1.
    EXPECT_EQ(build.flowsheet().processes[thickener].name, "Thickener 1");
    EXPECT_EQ(build.flowsheet().processes[dewatering].name, "Sludge dewatering unit 1");
    EXPECT_EQ(registry.Find("Thickener")->UnitCount(), 1);
    EXPECT_EQ(registry.Find("DEWATER")->UnitCount(), 1);

    // Name, connectivity and process calibration, each through its own dialog.
    editor.SelectProcess(thickener);
    // Read while the thickener is selected; the dewatering unit's menus are not checked, only its
    // commands.
    const ObjectMenuState menus = editor.ProcessMenus();
    EXPECT_TRUE(menus.input[1].enabled);
    EXPECT_TRUE(menus.input[2].enabled);
    EXPECT_TRUE(menus.input[8].visible);
    for (int item : {1, 2, 8})
        editor.InputDataCommand(item);
    // The item numbers stay the same, so the selection alone decides which module's dialogs open
    // from here on.
    editor.SelectProcess(dewatering);
    for (int item : {1, 2, 8})
        editor.InputDataCommand(item);
    editor.ProcessReportCommand(2);
    // The whole list is compared, so a missing, extra or reordered dialog fails. It is not cleared
    // between the two units, hence the thickener's three entries come first, then the dewatering
    // unit's three and its report.
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::int16_t>>{{"Edit Thickener", 5700},
                                                                        {"Connections", 5750},
                                                                        {"Process calibration data", 5740},
                                                                        {"Edit sludge dewatering unit", 1600},
                                                                        {"Connections", 1650},
                                                                        {"Process calibration data", 1640},
                                                                        {"Sludge dewatering reporting", 30550}}));
}

TEST_F(SludgeFlowsheetTest, DryersAndFlotationTanksArePlacedFromThePaletteAndTheirMenusReachTheirDialogs)
{
    const struct {
        std::int16_t type;
        const char* module;
        const char* name;
        const char* edit;
        // Held apart from the type because the two can differ: type 260 expects 5700, 5750 and
        // 5740, the same numbers as the thickener.
        std::int16_t help;  // of the name dialog; the others follow at + 50 and + 40
    } cases[] = {{3300, "DirectDrier", "Direct sludge drier 1", "Edit Direct sludge drier", 3300},
                 {3400, "IndirectDrier", "Indirect sludge drier 1", "Edit Indirect sludge drier", 3400},
                 {260, "DAF", "DAF tank 1", "Edit DAF tank", 5700},
                 {3500, "Incinerator", "Sludge incinerator 1", "Edit incinerator", 3500}};
    // Moves on by 200 after each drop, giving 100, 300, 500 and 700, so no two units land on the
    // same spot.
    float x = 100;
    for (const auto& c : cases) {
        EXPECT_TRUE(editor.TypeAvailable(build.catalogue().FindProcessTypeIndex(c.type))) << c.type;
        const int process = Drop(c.type, x, 100);
        x += 200;
        // Leaves the whole test, not just this row, so the rows after a failed drop are not tried.
        ASSERT_GT(process, 0) << c.type;
        EXPECT_EQ(build.flowsheet().processes[process].name, c.name);
        // Stays at 1 although earlier units remain placed, since each row names a different
        // module.
        EXPECT_EQ(registry.Find(c.module)->UnitCount(), 1);
        // Emptied after the drop and before the commands, so the comparison below sees this row's
        // three dialogs alone.
        shown.clear();
        editor.SelectProcess(process);
        for (int item : {1, 2, 8})
            editor.InputDataCommand(item);
        EXPECT_EQ(shown,
                  (std::vector<std::pair<std::string, std::int16_t>>{
                      {c.edit, c.help}, {"Connections", c.help + 50}, {"Process calibration data", c.help + 40}}))
            << c.type;
    }
}

TEST_F(SludgeFlowsheetTest, ChemolysisUnitsArePlacedFromThePaletteAndTheirMenusReachTheirDialogs)
{
    EXPECT_TRUE(editor.TypeAvailable(build.catalogue().FindProcessTypeIndex(5000)));
    const int process = Drop(5000, 100, 100);
    ASSERT_GT(process, 0);
    EXPECT_EQ(build.flowsheet().processes[process].name, "Chemolysis 1");
    // The menu expectations below rest on this starting model: item 6 is hidden because the unit
    // is a simple one.
    EXPECT_EQ(build.flowsheet().processes[process].model, 1);
    EXPECT_EQ(registry.Find("CHEMOLYSIS")->UnitCount(), 1);
    editor.SelectProcess(process);
    const ObjectMenuState menus = editor.ProcessMenus();
    EXPECT_TRUE(menus.input[1].enabled);
    EXPECT_TRUE(menus.input[2].enabled);
    for (int item : {5, 7})
        EXPECT_TRUE(menus.input[static_cast<std::size_t>(item)].visible) << item;
    EXPECT_FALSE(menus.input[6].visible) << "a simple unit has no stage states to start from";
    // Process calibration is opened by item 7 here, where the other units in these tests use item
    // 8.
    for (int item : {1, 2, 7})
        editor.InputDataCommand(item);
    editor.ProcessReportCommand(2);
    // The report dialog shares 30550 with the dewatering unit's, so the title is what shows that
    // the right module answered.
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::int16_t>>{{"Edit chemolysis unit", 5000},
                                                                        {"Connections", 5050},
                                                                        {"Process calibration data", 5040},
                                                                        {"Chemolysis reporting", 30550}}));
}

}  // namespace
}  // namespace velda::frontend
