// Every unit kind made as its New dialog makes it, every connection point
// joined: its start check either passes or names the unit and the field it
// finds wrong, so that no new unit is refused with a message that leaves the
// person to guess which unit or value stops the run; and its editors show the
// check of a run's start what they hold, all of it values their dialogs take.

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

    // Every module that makes a unit as its New dialog makes it, with that unit; a module
    // that makes none without more of the program than the stand-ins is passed over.
    template <class Visit>
    static void ForEveryNewUnit(UnitModuleRegistry& registry, Visit visit)
    {
        for (UnitModule* module : registry.Modules()) {
            if (!module->Offers(UnitRole::NewUnit))
                continue;
            UnitId id = 0;
            std::string name;
            try {
                if (!module->NewUnitOfVariant(4, id, name, 0, 0))
                    continue;
            } catch (const std::exception&) {
                continue;
            }
            visit(*module, id, name);
        }
    }

    // What the module stores of its units and their run data, as the rows of every table.
    std::string Stored(UnitModule& module)
    {
        module.WriteUnits(4);
        if (module.Offers(UnitRole::WriteRunData))
            module.WriteRunData(4, 1);
        std::ostringstream rows;
        SQLite::Statement tables(*db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (tables.executeStep()) {
            const std::string table = tables.getColumn(0).getString();
            SQLite::Statement all(*db, "SELECT * FROM \"" + table + "\"");
            while (all.executeStep()) {
                rows << table;
                for (int c = 0; c < all.getColumnCount(); ++c)
                    rows << "|" << all.getColumn(c).getString();
                rows << "\n";
            }
        }
        return rows.str();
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
    ForEveryNewUnit(registry, [&](UnitModule& module, UnitId id, const std::string& name) {
        if (!module.Offers(UnitRole::CheckConnections))
            return;
        const std::string kind(module.ModuleName());
        module.SetLinks(id, links);
        ++checked;
        MessageNumber r = 0;
        try {
            r = module.CheckConnections();
        } catch (const std::exception& e) {
            unnamed << kind << ": the check raised " << e.what() << "\n";
            return;
        }
        if (r == 0)
            return;
        ++refused;
        // A controller is defined by what it reads and sets, chosen in its run-time
        // dialogs: its new unit is refused as undefined, which is no field's finding.
        if (kind == "PID" || kind == "LADDER")
            return;
        const std::string place = module.CheckFindingPlace(r);
        if (place.find("'" + name + "'") == std::string::npos || place.find("field '") == std::string::npos)
            unnamed << kind << " '" << name << "': " << r << " \"" << place << "\"\n";
    });
    EXPECT_GT(checked, 50);
    EXPECT_EQ(unnamed.str(), "") << refused << " of " << checked << " refused";
}

// Every unit kind made as its New dialog makes it: each editor it offers shows its values
// to the check of a run's start (the viewer that stands in for the person), none of them
// a value its own dialog or grid refuses, and nothing of it reaches the person.
TEST_F(StartCheckTableTest, EveryNewUnitsEditorsShowTheCheckValuesTheirDialogsTake)
{
    int reachedPerson = 0;
    services.showDialog = [&reachedPerson](const std::string&, const DialogItems&, DialogValues&, std::int16_t,
                                           std::int16_t, std::int16_t, bool) -> std::int16_t {
        ++reachedPerson;
        return 0;
    };
    services.showGrid = [&reachedPerson](const std::string&, const DialogItems&, std::vector<std::string>&,
                                         DialogTable&, std::int16_t, bool) -> std::int16_t {
        ++reachedPerson;
        return 0;
    };
    services.showMessage = [&reachedPerson](MessageNumber) {
        ++reachedPerson;
        return 0;
    };
    services.componentName = [](int n) { return "Compound " + std::to_string(n); };
    services.inputStep = [] { return 0.25; };
    UnitModuleRegistry registry;
    RegisterBuiltModules(registry, services);
    std::ostringstream refused, unseen;
    int seen = 0;
    ForEveryNewUnit(registry, [&](UnitModule& module, UnitId id, const std::string&) {
        const std::size_t boxes = ui.boxes.size();
        reachedPerson = 0;
        const std::string before = Stored(module);
        const std::vector<ShownEditor> shown = module.EditorsShown(id);
        EXPECT_EQ(Stored(module), before) << module.ModuleName() << ": the check changed the unit";
        if (shown.empty())
            unseen << module.ModuleName() << " ";
        else
            ++seen;
        for (const std::string& finding : module.ValuesItsEditorsRefuse())
            refused << module.ModuleName() << ": " << finding << "\n";
        EXPECT_EQ(reachedPerson, 0) << module.ModuleName();
        EXPECT_EQ(ui.boxes.size(), boxes) << module.ModuleName();
    });
    EXPECT_EQ(refused.str(), "");
    EXPECT_GT(seen, 50) << "not seen: " << unseen.str();
}

}  // namespace
}  // namespace velda::frontend::testing
