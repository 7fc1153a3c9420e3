// Every unit module against the dialog databases the build ships: each dialog
// description a module declares, or reads when its units are made (one per
// palette variant, so every model it offers), has rows in the SI and the US
// database. A description a module declares but the database lacks is an
// error that names the module, the owner and the dialog; the two Connectivity
// dialogs that once opened nothing show their links.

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
#include "units/routing/routing_modules.h"
#include "units/storage/wet_wells.h"

#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend::testing {
namespace {

using DialogKey = std::pair<std::int16_t, std::int16_t>;

class DialogConsistencyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        si = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        si->OpenCursors();
        us = DialogDatabase::Open(BuiltProgramFolder() / "DIALOGUS.MDB");
        us->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services.usUnits = &usUnits;
        services = StandInServices(services);
        services.errors = &errors;
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            read.insert({owner, number});
            if (missing == DialogKey{owner, number})
                return true;  // a description without rows reads as no items
            return ReadDialogItems(usUnits ? *us : *si, owner, number, items);
        };
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t, bool) -> std::int16_t {
            shownTitles.push_back(title);
            shownItems.push_back(items);
            shownValues.push_back(values);
            return 0;
        };
    }

    // The rows the database holds for a description.
    static std::size_t Rows(DialogDatabase& database, DialogKey key)
    {
        DialogItems items;
        if (!ReadDialogItems(database, key.first, key.second, items))
            return 0;
        return items.size();
    }

    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> si;
    std::unique_ptr<DialogDatabase> us;
    ProgramState state;
    bool usUnits = false;
    UnitServices services;
    ScriptedUserInterface ui;
    Diagnostics diagnostics{state};
    bError errors{ui, diagnostics};
    std::set<DialogKey> read;
    DialogKey missing{0, 0};
    std::vector<std::string> shownTitles;
    std::vector<DialogItems> shownItems;
    std::vector<DialogValues> shownValues;
};

TEST_F(DialogConsistencyTest, EveryDialogThatAModuleDeclaresOrReadsIsInBothDialogDatabases)
{
    UnitModuleRegistry registry;
    RegisterBuiltModules(registry, services);
    const std::vector<UnitModule*> modules = registry.Modules();
    ASSERT_GT(modules.size(), 50u);
    std::map<DialogKey, std::set<std::string>> wanted;  // by description, the modules that want it
    std::size_t declaring = 0;
    for (UnitModule* module : modules) {
        const std::string name(module->ModuleName());
        const auto declared = module->DeclaredDialogs();
        declaring += declared.empty() ? 0 : 1;
        for (const DialogKey& key : declared)
            wanted[key].insert(name);
        // Making units reads what the module's rules load, once for each palette
        // variant (the model a unit starts on); a module that makes no unit
        // without more of the program than the stand-ins still has its declarations.
        if (!module->Offers(UnitRole::NewUnit))
            continue;
        read.clear();
        for (std::int16_t variant = 0; variant <= 4; ++variant) {
            UnitId id = 0;
            std::string unitName;
            try {
                module->NewUnitOfVariant(4, id, unitName, variant, 0);
            } catch (const std::exception&) {
                break;
            }
        }
        for (const DialogKey& key : read)
            wanted[key].insert(name);
    }
    EXPECT_GT(declaring, 50u) << "the declared modules list their dialogs";
    std::ostringstream lacking;
    for (const auto& [key, owners] : wanted) {
        const std::size_t inSi = Rows(*si, key);
        const std::size_t inUs = Rows(*us, key);
        if (inSi == 0 || inUs == 0 || inSi != inUs) {
            lacking << "(" << key.first << ", " << key.second << ") SI " << inSi << " rows, US " << inUs << " rows;";
            for (const std::string& owner : owners)
                lacking << " " << owner;
            lacking << "\n";
        }
    }
    EXPECT_EQ(lacking.str(), "");
}

TEST_F(DialogConsistencyTest, ADeclaredDialogThatTheDatabaseLacksIsAnErrorNamingTheModuleAndTheDialog)
{
    missing = {1300, 50};
    WETWELL module(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(4, id, name, 0));
    module.ShowConnections(id);
    EXPECT_TRUE(shownTitles.empty()) << "no empty window";
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "DIALOG ERROR\r\n\r\nWETWELL: the dialog database holds no dialog 50 of owner 1300.");
}

// Both connections dialogs list their links, read-only, in either unit system.
TEST_F(DialogConsistencyTest, TheWetWellAndTheStreamModifierShowTheirConnections)
{
    for (bool inUs : {false, true}) {
        usUnits = inUs;
        shownItems.clear();
        shownValues.clear();
        WETWELL well(services);
        std::unique_ptr<StreamModifier> modifier = MakeStreamModifier(services);
        UnitId w = 0, m = 0;
        std::string name;
        ASSERT_TRUE(well.NewUnit(4, w, name, 0));
        ASSERT_TRUE(modifier->NewUnit(4, m, name, 0));
        well.SetLinks(w, std::vector<LinkId>{7, 9});
        modifier->SetLinks(m, std::vector<LinkId>{3, 5, 11});
        well.ShowConnections(w);
        modifier->ShowConnections(m);
        ASSERT_EQ(shownItems.size(), 2u) << (inUs ? "US" : "SI");
        EXPECT_TRUE(ui.boxes.empty());
        const std::vector<std::vector<std::string>> prompts = {{"Inlet", "Outlet"}, {"Inlet 1", "Inlet 2", "Outlet"}};
        const std::vector<std::vector<double>> links = {{7, 9}, {3, 5, 11}};
        for (std::size_t d = 0; d < 2; ++d) {
            ASSERT_EQ(shownItems[d].size(), prompts[d].size());
            ASSERT_EQ(shownValues[d].size(), prompts[d].size());
            for (std::size_t i = 0; i < prompts[d].size(); ++i) {
                EXPECT_EQ(shownItems[d][i].Prompt, prompts[d][i]);
                EXPECT_FALSE(shownItems[d][i].ItemEnabled);
                EXPECT_EQ(shownValues[d][i].number(), links[d][i]);
            }
        }
        EXPECT_EQ(shownTitles.back(), "Connections");
    }
}

}  // namespace
}  // namespace velda::frontend::testing
