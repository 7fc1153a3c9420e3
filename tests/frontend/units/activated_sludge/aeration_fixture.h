/*
 * Lets a test run the aeration units' dialogs and database work with no person present. SetUp
 * opens the databases and replaces selected unit services with functions that record what the unit
 * shows and reply from the fixture's fields. A test queues its answers first, passes services to a
 * module, then reads the recorded titles, values and messages or counts the stored rows.
 */
#pragma once
// A works database made from the shipped template, the shipped dialog
// database, and a person scripted as dialog answers and message answers.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "shell/works_database.h"
#include "shell/program_state.h"
#include "units/activated_sludge/activated_sludge.h"
#include "frontend/units/framework/stand_in_services.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace velda::frontend::testing {

class AerationFixture : public ::testing::Test {
protected:
    static constexpr WorksId Works = 4;

    // One answer of the person to a dialog: the values as edited, and the button.
    struct DialogAnswer {
        // May be left empty, in which case the dialog's values go back unchanged.
        std::function<void(DialogValues&)> edit;
        std::int16_t result = 1;
    };

    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        // The database and state must be in place before StandInServices builds on them; the
        // functions assigned after it replace its own.
        services.state = &state;
        services = StandInServices(services);
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t, bool) -> std::int16_t {
            // The values are recorded before the answer edits them, so shownValues holds what the
            // dialog opened with. With no answer left the dialog returns 0 and changes nothing.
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
        services.showMessage = [this](MessageNumber number) {
            messages.push_back(number);
            return messageAnswer;
        };
        services.setCurrentProcess = [this](std::int16_t model, std::int16_t stages) {
            currentModel = model;
            currentStages = stages;
        };
    }

    // A table name cannot be a bound parameter, so it is joined into the text in quotes; only the
    // works number is bound.
    int Rows(const std::string& table)
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?");
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // Declared before db so that it is destroyed after it, when the database file is already
    // closed.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    UnitServices services;
    std::deque<DialogAnswer> answers;
    std::vector<std::string> titles;
    DialogItems shownItems;
    std::vector<DialogValues> shownValues;
    std::vector<MessageNumber> messages;
    int messageAnswer = 1;  // OK
    // Stay at -1 until a unit calls setCurrentProcess.
    std::int16_t currentModel = -1, currentStages = -1;
};

}  // namespace velda::frontend::testing
