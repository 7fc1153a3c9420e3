// The energy units from the palette: the types are available once their modules
// are built, a drop makes the unit through its module (the second exchanger
// entry a co-current one), and the menus of the selection reach their dialogs.

#include "flowsheet/flowsheet_editor.h"

#include "dialogs/dialog_reader.h"
#include "frontend/units/framework/stand_in_services.h"
#include "frontend/works/works_fixture.h"
#include "units/energy/heat_exchanger.h"
#include "units/framework/built_modules.h"
#include "units/framework/run_services.h"
#include "units/framework/unit_registry.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

std::filesystem::path DataFolder() { return VELDA_TEST_DATA_FOLDER; }

class SizedCanvas : public CanvasPort {
public:
    double pictureWidth(int) const override { return 48; }
    double pictureHeight(int) const override { return 40; }
};

class EnergyFlowsheetTest : public testing::WorksFixture {
protected:
    void SetUp() override
    {
        WorksFixture::SetUp();
        SQLite::Database types(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        types.exec(testing::ReadFile(DataFolder() / "dialogs" / "process_types.sql"));
        build.LoadProcessTypes(types);
        editor.SetCanvas(canvas);
        build.SetFlowsheetView(editor);
        dialogs = DialogDatabase::Open(testing::BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services = testing::StandInServices();
        services.worksDatabase = [this]() -> SQLite::Database& { return db(); };
        services.setCurrentProcess = [this](std::int16_t model, std::int16_t stages) {
            run.currentProcess = {model, stages};
        };
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        services.showDialog = [this](const std::string& title, const DialogItems&, DialogValues&, std::int16_t,
                                     std::int16_t, std::int16_t help, bool) -> std::int16_t {
            shown.emplace_back(title, help);
            return 0;
        };
        RegisterBuiltModules(registry, services);
        editor.SetUnits(&board, &run.currentProcess);
        editor.SetRunServices(&run);
        ui.inputAnswers.push_back("Energy works");
        build.NewWorks();
        ASSERT_GT(build.works().ID, 0);
    }

    int Drop(std::int16_t type, float x, float y)
    {
        return editor.AddProcessFromPalette(build.catalogue().FindProcessTypeIndex(type), x, y);
    }

    SizedCanvas canvas;
    FlowsheetEditor editor{build, shell};
    UnitModuleRegistry registry;
    UnitServices services;
    RunServices run;
    UnitSwitchboard board{registry};
    std::unique_ptr<DialogDatabase> dialogs;
    std::vector<std::pair<std::string, std::int16_t>> shown;
};

TEST_F(EnergyFlowsheetTest, PumpsExchangersAndHeatDemandArePlacedFromThePaletteAndReachTheirDialogs)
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
                 {6100, "HeatDemand", "HeatDemand 1", "Edit heat demand", 6100}};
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
