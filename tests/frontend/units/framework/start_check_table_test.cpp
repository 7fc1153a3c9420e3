// Every unit kind made as its New dialog makes it, every connection point
// joined: its start check either passes or names the unit and the field it
// finds wrong, so that no new unit is refused with a message that leaves the
// person to guess which unit or value stops the run.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "dialogs/scripted_user_interface.h"
#include "frontend/units/framework/stand_in_services.h"
#include "shell/diagnostics.h"
#include "shell/error_messages.h"
#include "shell/program_state.h"
#include "shell/works_database.h"
#include "units/framework/built_modules.h"
#include "units/framework/unit_registry.h"

#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend::testing {
namespace {

class StartCheckTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        si = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        si->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services.usUnits = &usUnits;
        services = StandInServices(services);
        services.errors = &errors;
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*si, owner, number, items);
        };
        services.showDialog = [](const std::string&, const DialogItems&, DialogValues&, std::int16_t, std::int16_t,
                                 std::int16_t, bool) -> std::int16_t { return 0; };
    }

    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> si;
    ProgramState state;
    bool usUnits = false;
    UnitServices services;
    ScriptedUserInterface ui;
    Diagnostics diagnostics{state};
    bError errors{ui, diagnostics};
};

TEST_F(StartCheckTableTest, EveryNewUnitPassesItsStartCheckOrIsNamedWithItsField)
{
    UnitModuleRegistry registry;
    RegisterBuiltModules(registry, services);
    // Distinct links for every connection point a unit may have.
    std::vector<LinkId> links;
    for (LinkId l = 101; l <= 124; ++l)
        links.push_back(l);
    std::ostringstream unnamed;
    int checked = 0, refused = 0;
    for (UnitModule* module : registry.Modules()) {
        if (!module->Offers(UnitRole::NewUnit) || !module->Offers(UnitRole::CheckConnections))
            continue;
        const std::string kind(module->ModuleName());
        UnitId id = 0;
        std::string name;
        try {
            if (!module->NewUnitOfVariant(4, id, name, 0, 0))
                continue;
        } catch (const std::exception&) {
            continue;  // a module that makes no unit without more of the program than the stand-ins
        }
        module->SetLinks(id, links);
        ++checked;
        MessageNumber r = 0;
        try {
            r = module->CheckConnections();
        } catch (const std::exception& e) {
            unnamed << kind << ": the check raised " << e.what() << "\n";
            continue;
        }
        if (r == 0)
            continue;
        ++refused;
        // A controller is defined by what it reads and sets, chosen in its run-time
        // dialogs: its new unit is refused as undefined, which is no field's finding.
        if (kind == "PID" || kind == "LADDER")
            continue;
        const std::string place = module->CheckFindingPlace(r);
        if (place.find("'" + name + "'") == std::string::npos || place.find("field '") == std::string::npos)
            unnamed << kind << " '" << name << "': " << r << " \"" << place << "\"\n";
    }
    EXPECT_GT(checked, 50);
    EXPECT_EQ(unnamed.str(), "") << refused << " of " << checked << " refused";
}

}  // namespace
}  // namespace velda::frontend::testing
