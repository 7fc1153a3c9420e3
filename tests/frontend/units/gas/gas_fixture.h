/*
 * Gives each gas test a works database of its own in a temporary folder and a set of services
 * whose answers come from members the test fills in. SetUp opens the databases, points the
 * services at the fixture and then builds the five modules from them. A test queues edits, calls a
 * module's dialog and reads back what was shown. SaveRun and Reopen take the units through the
 * database into new modules, while LinkPass and Packed drive the engine passes on arrays the test
 * owns.
 */
#pragma once
// A works made from the shipped template and dialog databases with the five
// gas-train modules; dialogs and grids are answered by the test, plain message
// boxes recorded by a scripted interface.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "dialogs/scripted_user_interface.h"
#include "shell/works_database.h"
#include "frontend/units/framework/stand_in_services.h"
#include "shell/program_state.h"
#include "units/gas/gas.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace velda::frontend::testing {

constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

// Modules() hands out pointers to the members, so they are valid only while this train lives.
// Saving and reopening walk the modules in this one order.
struct GasTrain {
    explicit GasTrain(const UnitServices& services)
        : holder(services), monitor(services), divider(services), chp(services), boiler(services)
    {
    }
    std::vector<UnitModule*> Modules() { return {&holder, &monitor, &divider, &chp, &boiler}; }

    GasHolder holder;
    GasMonitor monitor;
    GasDivider divider;
    Chp chp;
    Boiler boiler;
};

// An engine pass whose links are their own stream numbers.
inline EnginePass LinkPass(EngineArrays& arrays)
{
    EnginePass pass(arrays);
    // Link 7 becomes stream 7. An unconnected link, 0, gives stream 0 and message 32082.
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = link > 0 ? 0 : 32082;
        return static_cast<std::int32_t>(link > 0 ? link : 0);
    };
    return pass;
}

// Pass 1, then pass 2 at a simulated time, as a run's first interval makes them.
template <class Module>
MessageNumber Packed(Module& module, EngineArrays& arrays, double hours)
{
    EnginePass pass = LinkPass(arrays);
    if (const MessageNumber status = module.RegisterProcesses(pass))
        return status;
    // Pass 2 walks the same process records from the first again, so the count goes back to 0. The
    // operation count is not cleared here: a test that packs twice takes new arrays, or the second
    // values land behind the first.
    arrays.processCount = 0;
    pass.simulatedHours = hours;
    return module.PackOperation(pass);
}

class GasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        usDialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOGUS.MDB");
        usDialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services.usUnits = &us;
        // Services assigned below this call replace whatever it returned, so the test's own
        // answers have to come after it.
        services = testing::StandInServices(services);
        services.ui = &ui;
        services.ambientTemperature = [this] { return ambient; };
        services.elapsedHours = [this] { return hours; };
        services.gasCalorificValue = [] { return 33.46; };
        services.gasCost = [](double gas) { return gas * 0.5 / 1000; };
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            // The flag is read at every call, so a test can switch to the US dialogs after SetUp.
            return ReadDialogItems(us ? *usDialogs : *dialogs, owner, number, items);
        };
        // Answers one showing with one queued edit. A dialog that refuses its input is shown again
        // and takes the next edit; once the queue is empty the answer is 0 and the values stay as
        // they were. The values are recorded before the edit, so shown holds what the module
        // offered.
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t help, bool) -> std::int16_t {
            titles.push_back(title);
            helps.push_back(help);
            EXPECT_EQ(items.size(), values.size());
            shownItems = items;
            shown.push_back(values);
            if (edits.empty())
                return 0;
            auto edit = edits.front();
            edits.pop_front();
            edit(values);
            return 1;
        };
        // Unlike the dialog edits, editGrid is not used up: it answers every grid until the test
        // replaces it.
        services.showGrid = [this](const std::string& title, const DialogItems& items, std::vector<std::string>& rows,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            shownItems = items;
            rowTitles = rows;
            if (!editGrid)
                return 0;
            editGrid(table);
            return 1;
        };
        services.showMessage = [this](MessageNumber n) {
            messages.push_back(n);
            return 1;
        };
        services.setCurrentProcess = [](std::int16_t, std::int16_t) {};
        train = std::make_unique<GasTrain>(services);
    }

    // The extra condition is appended as it stands, so it must begin with " AND". Without one the
    // rows of all runs of the works are counted.
    int Rows(const std::string& table, const std::string& where = "")
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?" + where);
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    void Exec(const std::string& sql) { db->exec(sql); }

    // A save of the works and its run, as the dispatchers call the modules.
    void SaveRun()
    {
        // If a module throws, the transaction is destroyed uncommitted and rolls back, so no
        // half-saved works is left.
        SQLite::Transaction transaction(*db);
        for (UnitModule* m : train->Modules()) {
            m->WriteUnits(Works);
            if (m->Offers(UnitRole::WriteRunData))
                m->WriteRunData(Works, TheRun);
        }
        transaction.commit();
    }

    // The works read again into new modules, as opening it and its run do.
    std::unique_ptr<GasTrain> Reopen()
    {
        auto reopened = std::make_unique<GasTrain>(services);
        for (UnitModule* m : reopened->Modules()) {
            EXPECT_EQ(m->ReadUnits(Works), 0) << m->ModuleName();
            // The reset comes before the run is read: a run without schedule rows then keeps the
            // row the reset made.
            EXPECT_EQ(m->ResetRunData(), 0) << m->ModuleName();
            if (m->Offers(UnitRole::ReadRunData)) {
                EXPECT_EQ(m->ReadRunData(Works, TheRun), 0) << m->ModuleName();
            }
        }
        return reopened;
    }

    UnitId New(UnitModule& module, std::string* name = nullptr, UnitId source = 0)
    {
        UnitId id = 0;
        std::string made;
        EXPECT_TRUE(module.NewUnit(Works, id, made, source));
        if (name != nullptr)
            *name = made;
        return id;
    }

    // Members are destroyed in reverse order, so the database closes before its folder goes, and
    // the train goes before the services and the members they refer to.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs, usDialogs;
    ProgramState state;
    bool us = false;
    float ambient = 15;
    double hours = 0;
    ScriptedUserInterface ui;
    UnitServices services;
    std::unique_ptr<GasTrain> train;
    std::vector<std::string> titles;
    std::vector<std::int16_t> helps;
    std::vector<MessageNumber> messages;
    DialogItems shownItems;
    std::vector<DialogValues> shown;
    std::deque<std::function<void(DialogValues&)>> edits;
    std::function<void(DialogTable&)> editGrid;
    std::vector<std::string> rowTitles;
};

}  // namespace velda::frontend::testing
