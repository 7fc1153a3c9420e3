// Edit / "Edit process names" without a window: the grid lists the live
// processes, and OK renames each unit as its name dialog would, in the
// flowsheet and in its module, so that the names are saved with the works.

#include "flowsheet/flowsheet_editor.h"

#include "frontend/units/framework/stand_in_services.h"
#include "frontend/works/works_fixture.h"
#include "units/activated_sludge/activated_sludge.h"
#include "units/framework/built_modules.h"
#include "units/framework/run_services.h"
#include "units/framework/unit_registry.h"
#include "units/secondary/final_settlers.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

std::filesystem::path DataFolder() { return VELDA_TEST_DATA_FOLDER; }

// Takes the place of the drawing so that the editor runs without a window. All pictures have one
// fixed size, and processChanged only records which positions were redrawn, in the order of the
// calls.
class SizedCanvas : public CanvasPort {
public:
    double pictureWidth(int) const override { return 48; }
    double pictureHeight(int) const override { return 40; }
    void processChanged(int position) override { changed.push_back(position); }
    std::vector<int> changed;
};

// Leaves each test with a new works holding a live tank, a live settler and a deleted second
// settler. DataChanged and the canvas record are reset at the end of SetUp, so what a test finds
// in them comes from its own commands.
class ProcessNamesTest : public testing::WorksFixture {
protected:
    void SetUp() override
    {
        WorksFixture::SetUp();
        // This database lives in memory and only until SetUp returns. The process types have to be
        // loaded from it before the first Drop, which looks its type up in the catalogue.
        SQLite::Database dialogs(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        dialogs.exec(testing::ReadFile(DataFolder() / "dialogs" / "process_types.sql"));
        build.LoadProcessTypes(dialogs);
        editor.SetCanvas(canvas);
        build.SetFlowsheetView(editor);
        services = testing::StandInServices();
        services.worksDatabase = [this]() -> SQLite::Database& { return db(); };
        // Writes to run.currentProcess, the same object whose address the editor receives in
        // SetUnits below, so modules and editor share one current process.
        services.setCurrentProcess = [this](std::int16_t model, std::int16_t stages) {
            run.currentProcess = {model, stages};
        };
        RegisterBuiltModules(registry, services);
        editor.SetUnits(&board, &run.currentProcess);
        editor.SetRunServices(&run);
        ui.inputAnswers.push_back("Riverside");
        build.NewWorks();
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so nothing is
        // dropped into a works that was not created.
        ASSERT_GT(build.works().ID, 0);
        tank = Drop(500, 124, 120);
        settler = Drop(700, 324, 120);
        // Dropped only to be deleted, so that the grid has a process to leave out.
        spare = Drop(700, 324, 320);
        editor.SelectProcess(spare);
        editor.DeleteCommand();
        editor.SelectProcess(0);
        build.works().DataChanged = false;
        canvas.changed.clear();
    }

    Flowsheet& fs() { return build.flowsheet(); }
    // Returns the position of the new process in fs().processes, which the tests use as its index.
    int Drop(std::int16_t type, float x, float y)
    {
        return editor.AddProcessFromPalette(build.catalogue().FindProcessTypeIndex(type), x, y);
    }

    SizedCanvas canvas;
    FlowsheetEditor editor{build, shell};
    UnitModuleRegistry registry;
    UnitServices services;
    RunServices run;
    // Built from registry, so registry must stay declared above it: members are initialised in the
    // order of their declaration.
    UnitSwitchboard board{registry};
    int tank = 0, settler = 0, spare = 0;
};

TEST_F(ProcessNamesTest, OkRenamesTheLiveUnitsInTheFlowsheetAndTheirModulesThroughSaveAndReopen)
{
    const std::string tankName = fs().processes[tank].name;
    const std::string settlerName = fs().processes[settler].name;
    std::vector<std::string> prompts;
    // Stands in for the grid window: it checks what the editor offers, types two names and returns
    // 1, the answer for OK.
    editor.processNamesGrid = [&](const std::string& title, const DialogItems& items, std::vector<std::string>& columns,
                                  DialogTable& table, bool readOnly) -> std::int16_t {
        EXPECT_EQ(title, "Process names");
        EXPECT_EQ(columns, std::vector<std::string>{"Current name"});
        EXPECT_FALSE(readOnly);
        for (const DialogItem& item : items) {
            prompts.push_back(item.Prompt);
            EXPECT_EQ(item.ControlType, "EDITBOX_STANDARD");
            EXPECT_EQ(item.Chars, 50);
        }
        EXPECT_EQ(table.size(), items.size());
        // Rows follow the live processes, one for each item, so row 0 is the tank and row 1 the
        // settler.
        table[0][0] = DialogValue(std::string("North lane"));
        table[1][0] = DialogValue(std::string("Final tank A"));
        return 1;
    };
    editor.EditProcessNamesCommand();
    EXPECT_EQ(prompts, (std::vector<std::string>{tankName, settlerName})) << "the deleted settler is not listed";
    EXPECT_EQ(fs().processes[tank].name, "North lane");
    EXPECT_EQ(fs().processes[settler].name, "Final tank A");
    // A module is asked by the process's own index, which is a different number from its position
    // in the flowsheet.
    EXPECT_EQ(registry.Find("ACTSLDGE")->UnitName(fs().processes[tank].index), "North lane");
    EXPECT_EQ(registry.Find("SECONDRY")->UnitName(fs().processes[settler].index), "Final tank A");
    EXPECT_EQ(canvas.changed, (std::vector<int>{tank, settler}));
    EXPECT_TRUE(build.works().DataChanged);

    // Saved, the flowsheet and the modules' own tables keep the names.
    const std::int16_t id = build.works().ID;
    ASSERT_TRUE(build.SaveWorks());
    registry.Find("ACTSLDGE")->WriteUnits(id);
    registry.Find("SECONDRY")->WriteUnits(id);
    ASSERT_TRUE(build.CloseWorks(true));
    build.OpenWorksById(id);
    ASSERT_EQ(build.works().ID, id);
    std::vector<std::string> names;
    for (const FlowsheetProcess& p : fs().processes)
        if (!p.deleted)
            names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"North lane", "Final tank A"}));
    // New module objects start without the renamed units, so the names checked below must have
    // come from the database.
    ACTSLDGE tanks(services);
    SECONDRY settlers(services);
    ASSERT_EQ(tanks.ReadUnits(id), 0);
    ASSERT_EQ(settlers.ReadUnits(id), 0);
    EXPECT_EQ(tanks.UnitName(1), "North lane");
    EXPECT_EQ(settlers.UnitName(1), "Final tank A");
}

TEST_F(ProcessNamesTest, CancelAndAFinishedRunStoreNothing)
{
    const std::string before = fs().processes[tank].name;
    bool shownReadOnly = false;
    // The grid function captures this by reference, so changing it later changes what the same
    // function returns: 0 for Cancel first, then 2.
    std::int16_t answer = 0;
    editor.processNamesGrid = [&](const std::string&, const DialogItems&, std::vector<std::string>&, DialogTable& table,
                                  bool readOnly) {
        shownReadOnly = readOnly;
        // The name is typed in before Cancel too, which shows that an edited table alone changes
        // nothing.
        table[0][0] = DialogValue(std::string("Renamed"));
        return answer;
    };
    editor.EditProcessNamesCommand();
    EXPECT_FALSE(shownReadOnly);
    EXPECT_EQ(fs().processes[tank].name, before) << "Cancel";

    // An open run that has finished makes the grid read-only, so the typed name must be dropped
    // even though the answer is no longer 0.
    shell.state.currentRunId = 1;
    editor.runFinished = true;
    answer = 2;
    editor.EditProcessNamesCommand();
    EXPECT_TRUE(shownReadOnly);
    EXPECT_EQ(fs().processes[tank].name, before);
    EXPECT_EQ(registry.Find("ACTSLDGE")->UnitName(fs().processes[tank].index), before);
    // Neither call may mark the works as changed or ask the canvas to redraw; both records were
    // cleared at the end of SetUp.
    EXPECT_FALSE(build.works().DataChanged);
    EXPECT_TRUE(canvas.changed.empty());
}

}  // namespace
}  // namespace velda::frontend
