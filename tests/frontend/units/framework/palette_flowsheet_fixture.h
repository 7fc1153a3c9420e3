#pragma once
// A new works made from the shipped template with every built unit module
// registered and a flowsheet editor over it, for the families' tests that place
// units from the palette and open their menus: dialogs are read from the built
// dialog database and answered "Cancel", each one shown recorded by title and
// help topic.

#include "flowsheet/flowsheet_editor.h"

#include "dialogs/dialog_reader.h"
#include "frontend/units/framework/stand_in_services.h"
#include "frontend/works/works_fixture.h"
#include "units/framework/built_modules.h"
#include "units/framework/run_services.h"
#include "units/framework/unit_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend::testing {

class SizedCanvas : public CanvasPort {
public:
    double pictureWidth(int) const override { return 48; }
    double pictureHeight(int) const override { return 40; }
};

class PaletteFlowsheetFixture : public WorksFixture {
protected:
    explicit PaletteFlowsheetFixture(std::string worksName, bool recordGrids = false)
        : worksName_(std::move(worksName)), recordGrids_(recordGrids)
    {
    }

    void SetUp() override
    {
        WorksFixture::SetUp();
        SQLite::Database types(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        types.exec(ReadFile(std::filesystem::path(VELDA_TEST_DATA_FOLDER) / "dialogs" / "process_types.sql"));
        build.LoadProcessTypes(types);
        editor.SetCanvas(canvas);
        build.SetFlowsheetView(editor);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services = StandInServices();
        services.worksDatabase = [this]() -> SQLite::Database& { return db(); };
        services.formWindows = &run.forms;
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
        if (recordGrids_)
            services.showGrid = [this](const std::string& title, const DialogItems&, std::vector<std::string>&,
                                       DialogTable&, std::int16_t help, bool) -> std::int16_t {
                shown.emplace_back(title, help);
                return 0;
            };
        RegisterBuiltModules(registry, services);
        Registered();
        editor.SetUnits(&board, &run.currentProcess);
        editor.SetRunServices(&run);
        ui.inputAnswers.push_back(worksName_);
        build.NewWorks();
        ASSERT_GT(build.works().ID, 0);
    }

    // After the modules are registered, before the works is made: a family's own hooks.
    virtual void Registered() {}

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

private:
    std::string worksName_;
    bool recordGrids_;
};

}  // namespace velda::frontend::testing
