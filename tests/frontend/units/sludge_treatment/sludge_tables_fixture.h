/*
 * Builds a new works database in a temporary folder for each test, together with services whose
 * callbacks lead back into the fixture. A module made from those services asks for its dialogs,
 * grids and messages there; the fixture records what was shown and lets the test's own callbacks
 * play the user. Save and Reopen, or SaveRun and ReopenRun, form round trips: one module writes in
 * a single transaction and a second one reads, so values can only come back through the tables.
 * Modules are to be made after SetUp, which fills the services.
 */
#pragma once
// A works made from the shipped template and the shipped dialog databases (SI
// and US), with dialogs and grids answered by the test, for the sludge-treatment modules.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "shell/program_state.h"
#include "shell/works_database.h"
#include "frontend/units/framework/stand_in_services.h"
#include "units/framework/unit_module.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velda::frontend::testing {

constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

class SludgeTablesTest : public ::testing::Test {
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
        // The dialog, grid and message services are assigned after this call, so they replace
        // whatever it put in their place.
        services = testing::StandInServices(services);
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            // The flag is read at each call, so a test may switch unit systems after its module is
            // made.
            return ReadDialogItems(us ? *usDialogs : *dialogs, owner, number, items);
        };
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t help, bool) -> std::int16_t {
            titles.push_back(title);
            helps.push_back(help);
            EXPECT_EQ(items.size(), values.size());
            shownItems = items;
            // With no edit set the dialog answers 0, as if cancelled; with one it answers 1, as if
            // confirmed with OK.
            if (!edit)
                return 0;
            edit(values);
            return 1;
        };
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
    }

    int Rows(const std::string& table, const std::string& where = "")
    {
        // The extra condition is appended as it stands, so it has to begin with " AND", as in "
        // AND ProcessID = 5700".
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?" + where);
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    template <class M>
    void Save(M& m)
    {
        // If a write throws, the transaction's destructor rolls back and the database keeps none
        // of the save.
        SQLite::Transaction transaction(*db);
        m.WriteUnits(Works);
        m.WriteRunData(Works, TheRun);
        transaction.commit();
    }

    template <class M>
    std::unique_ptr<M> Reopen()
    {
        auto reopened = std::make_unique<M>(services);
        EXPECT_EQ(reopened->ReadUnits(Works), 0);
        // The reset stands before the read, so that the stored run has the last word.
        EXPECT_EQ(reopened->ResetRunData(), 0);
        EXPECT_EQ(reopened->ReadRunData(Works, TheRun), 0);
        return reopened;
    }

    template <class M>
    void SaveRun(M& m)
    {
        SQLite::Transaction transaction(*db);
        m.WriteUnits(Works);
        m.WriteOperationTables(Works, TheRun);
        // Units and operation tables are written without asking; the other three kinds only where
        // the module offers the role. ReopenRun asks in the same way.
        if (m.Offers(UnitRole::WriteInitialTables))
            m.WriteInitialTables(Works, TheRun);
        if (m.Offers(UnitRole::WriteCalibSwgTables))
            m.WriteCalibSwgTables(Works, TheRun);
        if (m.Offers(UnitRole::WriteCalibUnitTables))
            m.WriteCalibUnitTables(Works, TheRun);
        transaction.commit();
    }

    template <class M>
    std::unique_ptr<M> ReopenRun()
    {
        auto reopened = std::make_unique<M>(services);
        EXPECT_EQ(reopened->ReadUnits(Works), 0);
        EXPECT_EQ(reopened->ResetRunData(), 0);
        EXPECT_EQ(reopened->ReadOperationTables(Works, TheRun), 0);
        if (reopened->Offers(UnitRole::ReadInitialTables)) {
            EXPECT_EQ(reopened->ReadInitialTables(Works, TheRun), 0);
        }
        if (reopened->Offers(UnitRole::ReadCalibSwgTables)) {
            EXPECT_EQ(reopened->ReadCalibSwgTables(Works, TheRun), 0);
        }
        if (reopened->Offers(UnitRole::ReadCalibUnitTables)) {
            EXPECT_EQ(reopened->ReadCalibUnitTables(Works, TheRun), 0);
        }
        return reopened;
    }

    // A source of -1 asks for a new unit, the ID of an existing unit for a pasted copy of it.
    template <class M>
    UnitId New(M& m, UnitId source = -1, std::string* name = nullptr)
    {
        UnitId id = 0;
        std::string made;
        EXPECT_TRUE(m.NewUnit(Works, id, made, source));
        if (name != nullptr)
            *name = made;
        return id;
    }

    // Declared before the database, so it is destroyed after it and the file is closed by then.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs, usDialogs;
    ProgramState state;
    bool us = false;
    UnitServices services;
    std::vector<std::string> titles;
    std::vector<std::int16_t> helps;
    std::vector<MessageNumber> messages;
    DialogItems shownItems;
    std::function<void(DialogValues&)> edit;
    std::function<void(DialogTable&)> editGrid;
    std::vector<std::string> rowTitles;
};

}  // namespace velda::frontend::testing
