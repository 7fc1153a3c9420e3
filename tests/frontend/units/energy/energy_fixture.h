#pragma once
// A works database made from the shipped template, the shipped dialog
// database, and a person scripted as dialog, grid and message answers, for
// the energy modules.

#include "frontend/units/framework/stand_in_services.h"
#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "shell/works_database.h"
#include "shell/program_state.h"
#include "works/flowsheet_lists.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velda::frontend::testing {

class EnergyFixture : public ::testing::Test {
protected:
    static constexpr WorksId Works = 4;
    static constexpr RunId TheRun = 2;

    struct DialogAnswer {
        std::function<void(DialogValues&)> edit;
        std::int16_t result = 1;
    };
    struct GridAnswer {
        std::function<void(DialogTable&)> edit;
        std::int16_t result = 1;
    };

    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services = StandInServices(services);
        services.formWindows = &formWindows;
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            shownItems = items;
            shownValues.push_back(values);
            if (answers.empty())
                return 0;
            DialogAnswer a = answers.front();
            answers.pop_front();
            if (a.edit)
                a.edit(values);
            return a.result;
        };
        services.showGrid = [this](const std::string& title, const DialogItems& items, std::vector<std::string>& rows,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            shownItems = items;
            rowTitles = rows;
            shownTables.push_back(table);
            if (grids.empty())
                return 0;
            GridAnswer a = grids.front();
            grids.pop_front();
            if (a.edit)
                a.edit(table);
            return a.result;
        };
        services.showMessage = [this](MessageNumber number) {
            messages.push_back(number);
            return messageAnswer;
        };
        services.flowsheet = [this]() -> const Flowsheet& { return flowsheet; };
    }

    int Rows(const std::string& table)
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?");
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    void AddProcess(std::int16_t id, std::int16_t typeCode, std::int16_t index, std::string name)
    {
        FlowsheetProcess p;
        p.id = id;
        p.typeCode = typeCode;
        p.index = index;
        p.name = std::move(name);
        flowsheet.processes.append(p);
    }

    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    Flowsheet flowsheet;
    UnitServices services;
    FormWindows formWindows;  // the window each form opens
    std::deque<DialogAnswer> answers;
    std::deque<GridAnswer> grids;
    std::vector<std::string> titles;
    DialogItems shownItems;
    std::vector<DialogValues> shownValues;
    std::vector<DialogTable> shownTables;
    std::vector<std::string> rowTitles;
    std::vector<MessageNumber> messages;
    int messageAnswer = 1;  // OK
};

}  // namespace velda::frontend::testing
