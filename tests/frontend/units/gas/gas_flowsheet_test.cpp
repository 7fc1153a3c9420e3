// The gas train from the palette: each of the five types is available, a drop
// makes its unit in its module, and the menus of the selection reach its dialogs.

#include "flowsheet/flowsheet_editor.h"

#include "dialogs/dialog_reader.h"
#include "frontend/units/framework/stand_in_services.h"
#include "frontend/works/works_fixture.h"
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

class GasFlowsheetTest : public testing::WorksFixture {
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
        services.showGrid = [this](const std::string& title, const DialogItems&, std::vector<std::string>&,
                                   DialogTable&, std::int16_t help, bool) -> std::int16_t {
            shown.emplace_back(title, help);
            return 0;
        };
        RegisterBuiltModules(registry, services);
        editor.SetUnits(&board, &run.currentProcess);
        editor.SetRunServices(&run);
        ui.inputAnswers.push_back("Gas works");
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

struct Placed {
    std::int16_t type;
    std::string module;
    std::string name;
    std::vector<int> items;
    std::vector<std::pair<std::string, std::int16_t>> dialogs;
};

TEST_F(GasFlowsheetTest, EachGasUnitIsPlacedFromThePaletteAndItsMenusReachItsDialogs)
{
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
        x += 100;
        ASSERT_GT(process, 0) << c.type;
        EXPECT_EQ(build.flowsheet().processes[process].name, c.name);
        ASSERT_NE(registry.Find(c.module), nullptr) << c.module;
        EXPECT_EQ(registry.Find(c.module)->UnitCount(), 1) << c.module;
        shown.clear();
        editor.SelectProcess(process);
        for (int item : c.items)
            editor.InputDataCommand(item);
        if (c.type != 11100)
            editor.ProcessReportCommand(2);
        EXPECT_EQ(shown, c.dialogs) << c.type;
    }
}

}  // namespace
}  // namespace velda::frontend
