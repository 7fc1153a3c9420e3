#pragma once
// A works made from the shipped template and dialog databases with the digester
// front and the digester modules wired as the family registers them; dialogs
// and grids are answered by the test.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "shell/works_database.h"
#include "frontend/units/framework/stand_in_services.h"
#include "shell/program_state.h"
#include "units/digestion/anaerobic_digestion.h"
#include "units/digestion/bacterial_digester.h"
#include "units/digestion/combined_mad.h"
#include "units/digestion/first_order_digester.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velda::frontend::testing {

constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

// The front and the modules of one open works.
struct Digesters {
    explicit Digesters(const UnitServices& services)
        : front(services), firstOrder(services, &front), bacterial(services, &front), structured(services, &front)
    {
        front.Attach(&firstOrder, &bacterial, &structured);
    }
    std::vector<UnitModule*> Modules() { return {&firstOrder, &bacterial, &structured}; }

    CombinedMAD front;
    BMAD1 firstOrder;
    BMAD2 bacterial;
    AnaerobicDigestion structured;
};

class DigestionTest : public ::testing::Test {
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
        services = testing::StandInServices(services);
        services.formWindows = &formWindows;
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(us ? *usDialogs : *dialogs, owner, number, items);
        };
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t help, bool) -> std::int16_t {
            titles.push_back(title);
            helps.push_back(help);
            EXPECT_EQ(items.size(), values.size());
            shownItems = items;
            shownValues = values;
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
            return answer;
        };
        services.setCurrentProcess = [this](std::int16_t model, std::int16_t stages) {
            currentModel = model;
            currentStages = stages;
        };
        works = std::make_unique<Digesters>(services);
    }

    int Rows(const std::string& table, const std::string& where = "")
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?" + where);
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // A save of the works and its run, as the dispatchers call the modules.
    void SaveRun()
    {
        SQLite::Transaction transaction(*db);
        for (UnitModule* m : works->Modules()) {
            m->WriteUnits(Works);
            if (m->Offers(UnitRole::WriteOperationTables))
                m->WriteOperationTables(Works, TheRun);
            m->WriteInitialTables(Works, TheRun);
            m->WriteCalibSwgTables(Works, TheRun);
        }
        transaction.commit();
    }

    // The works read again into new modules, as opening it does.
    std::unique_ptr<Digesters> Reopen()
    {
        auto reopened = std::make_unique<Digesters>(services);
        reopened->front.ClearUnits();
        for (UnitModule* m : reopened->Modules()) {
            EXPECT_EQ(m->ReadUnits(Works), 0);
            EXPECT_EQ(m->ResetRunData(), 0);
            if (m->Offers(UnitRole::ReadOperationTables)) {
                EXPECT_EQ(m->ReadOperationTables(Works, TheRun), 0);
            }
            EXPECT_EQ(m->ReadInitialTables(Works, TheRun), 0);
            EXPECT_EQ(m->ReadCalibSwgTables(Works, TheRun), 0);
        }
        return reopened;
    }

    UnitId New(UnitId source = 0, std::string* name = nullptr)
    {
        UnitId id = 0;
        std::string made;
        EXPECT_TRUE(works->front.NewUnit(Works, id, made, source));
        if (name != nullptr)
            *name = made;
        return id;
    }

    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs, usDialogs;
    ProgramState state;
    bool us = false;
    UnitServices services;
    FormWindows formWindows;  // the window each form opens
    std::unique_ptr<Digesters> works;
    std::vector<std::string> titles;
    std::vector<std::int16_t> helps;
    std::vector<MessageNumber> messages;
    int answer = 1;
    DialogItems shownItems;
    DialogValues shownValues;
    std::function<void(DialogValues&)> edit;
    std::function<void(DialogTable&)> editGrid;
    std::vector<std::string> rowTitles;
    std::int16_t currentModel = 0, currentStages = 0;
};

}  // namespace velda::frontend::testing
