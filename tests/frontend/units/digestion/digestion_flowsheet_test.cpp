// Digesters from the palette: the type is available once the digester modules
// are built, a drop makes the digester through the front, and the menus of the
// selection reach the dialogs of the digester's module.

#include "frontend/units/framework/palette_flowsheet_fixture.h"
#include "units/digestion/food_waste.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

class DigestionFlowsheetTest : public testing::PaletteFlowsheetFixture {
protected:
    DigestionFlowsheetTest() : PaletteFlowsheetFixture("Digestion works", true) {}

    void Registered() override
    {
        run.forms.Attach<FoodWasteForm>([this](FoodWasteForm& form) {
            shown.emplace_back(form.caption, 0);
            return true;
        });
    }
};

TEST_F(DigestionFlowsheetTest, ADigesterIsPlacedFromThePaletteAndItsMenusReachItsModulesDialogs)
{
    EXPECT_TRUE(editor.TypeAvailable(build.catalogue().FindProcessTypeIndex(800)));
    const int digester = Drop(800, 100, 100);
    ASSERT_GT(digester, 0);
    EXPECT_EQ(build.flowsheet().processes[digester].name, "Anaerobic digester 1");
    EXPECT_EQ(registry.Find("BMAD1")->UnitCount(), 1);
    EXPECT_EQ(registry.Find("CombinedMAD")->UnitCount(), 1);

    // Name and dimensions through the front; connections, initial conditions
    // and sewage calibration through the first-order module.
    editor.SelectProcess(digester);
    for (int item : {1, 2, 6, 7})
        editor.InputDataCommand(item);
    editor.ProcessReportCommand(2);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::int16_t>>{{"Edit anaerobic digester", 800},
                                                                        {"Connections", 850},
                                                                        {"MAD1 digester initial data", 820},
                                                                        {"Sewage calibration data", 830},
                                                                        {"MAD1 reporting", 30550}}));
}

// The ADM1 digester, the food-waste converter and the thermophilic digester
// are placed from the palette, and their menus reach their dialogs and form.
TEST_F(DigestionFlowsheetTest, TheAdm1FoodWasteAndThermophilicUnitsArePlacedAndReachTheirDialogs)
{
    using Shown = std::vector<std::pair<std::string, std::int16_t>>;
    for (std::int16_t type : {std::int16_t{850}, std::int16_t{5900}, std::int16_t{900}})
        EXPECT_TRUE(editor.TypeAvailable(build.catalogue().FindProcessTypeIndex(type))) << type;
    const int adm = Drop(850, 100, 100);
    ASSERT_GT(adm, 0);
    EXPECT_EQ(build.flowsheet().processes[adm].name, "ADM digester 1");
    EXPECT_EQ(build.flowsheet().processes[adm].model, 3);
    editor.SelectProcess(adm);
    for (int item : {1, 2, 6, 7, 8})
        editor.InputDataCommand(item);
    editor.ProcessReportCommand(2);
    EXPECT_EQ(shown, (Shown{{"Edit ADM digester", 800},
                            {"Connections", 900},
                            {"ADM digester initial data", 870},
                            {"Sewage calibration data", 880},
                            {"Sewage calibration data", 880},
                            {"ADM reporting", 30550}}));

    shown.clear();
    const int food = Drop(5900, 200, 100);
    ASSERT_GT(food, 0);
    EXPECT_EQ(build.flowsheet().processes[food].name, "Food Waste converter 1");
    editor.SelectProcess(food);
    for (int item : {1, 2, 7})
        editor.InputDataCommand(item);
    EXPECT_EQ(shown,
              (Shown{{"Edit Food Waste converter", 5900}, {"Connections", 5950}, {"Food Waste Conversions", 0}}));

    shown.clear();
    const int tad = Drop(900, 300, 100);
    ASSERT_GT(tad, 0);
    EXPECT_EQ(build.flowsheet().processes[tad].name, "TAD digester 1");
    editor.SelectProcess(tad);
    for (int item : {1, 2, 5, 6, 7, 8})
        editor.InputDataCommand(item);
    EXPECT_EQ(shown, (Shown{{"Edit TAD digester", 900},
                            {"Connections", 950},
                            {"Operation data", 910},
                            {"TAD digester initial data", 920},
                            {"Sewage calibration data", 930},
                            {"Process calibration data", 940}}));
}

// Digesters of different models live in different modules: a link between
// them is refused when it is made, and one of the same model is made.
TEST_F(DigestionFlowsheetTest, ALinkBetweenDigestersOfDifferentModelsIsRefusedWhenItIsMade)
{
    const int master = Drop(800, 100, 100);
    const int other = Drop(800, 200, 100);
    const int alike = Drop(800, 300, 100);
    ASSERT_GT(alike, 0);
    build.flowsheet().processes[other].model = 2;
    const std::vector<LinkChoice> ticked = {{other, "", true}, {alike, "", true}};
    EXPECT_EQ(editor.ApplyLinks(master, ticked), std::vector<int>{other});
    EXPECT_EQ(editor.linkedList().MasterOf(other), 0);
    EXPECT_EQ(editor.linkedList().MasterOf(alike), master);
    EXPECT_EQ(run.masters.MasterOf(800, build.flowsheet().processes[alike].index),
              build.flowsheet().processes[master].index);
}

}  // namespace
}  // namespace velda::frontend
