// Saving a works, saving it under a new name, saving only its flowsheet, and
// deleting works. Each save and each delete of a works is one transaction: a
// failure in any step rolls all of it back, reports the step's message and
// leaves the database as it was.

#include "works/works_lifecycle.h"

#include "shell/shell_context.h"
#include "shell/velda_error.h"
#include "shell/works_database.h"
#include "works/flowsheet_tables.h"
#include "works/table_values.h"
#include "works/works_results_files.h"
#include "works/works_text.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace velda::frontend {

namespace {

// A step that answered a message number instead of raising an error.
struct StepFailed {
    MessageNumber number;
};

// The number of a failure raised inside a dispatcher: its own when it carries
// one, else the number of a failed database operation.
template <typename Call>
MessageNumber DispatchResult(Call call)
{
    try {
        return call();
    } catch (const VeldaError& e) {
        // A number of 0 or less would read as success to the callers, which test result > 0, so it
        // is replaced here.
        return e.number() > 0 ? e.number() : error_numbers::DatabaseOperation;
    } catch (const std::exception&) {
        return error_numbers::DatabaseOperation;
    }
}

// Turns a missing database into an exception, so that inside the callers' try blocks it takes the
// same path as a failed statement.
SQLite::Database& Require(SQLite::Database* db)
{
    if (db == nullptr)
        throw VeldaError(error_numbers::DatabaseOperation, "No works database is open.");
    return *db;
}

// Looks for the row first, then updates or inserts it. It begins no transaction of its own: the
// caller's holds the write lock, so no other connection can add or remove the row between the two
// statements.
void WriteWorksRow(SQLite::Database& db, const CurrentWorks& works)
{
    SQLite::Statement exists(db, "SELECT count(*) FROM Works WHERE ID = ?");
    exists.bind(1, works.ID);
    exists.executeStep();
    const bool hasRow = exists.getColumn(0).getInt() > 0;
    exists.reset();

    // Both texts name the twelve columns in the same order and take the ID last, so one set of
    // binds serves either statement. A column added or moved in one text must be added or moved in
    // the other, and the bind numbers with it.
    SQLite::Statement write(db, hasRow ? "UPDATE Works SET Name = ?, Memo = ?, LegendName = ?, Author = ?, "
                                         "\"Date\" = ?, Notes = ?, Zoom = ?, FontName = ?, FontSize = ?, "
                                         "FontBold = ?, FontItalic = ?, ShowLegend = ? WHERE ID = ?"
                                       : "INSERT INTO Works (Name, Memo, LegendName, Author, \"Date\", Notes, Zoom, "
                                         "FontName, FontSize, FontBold, FontItalic, ShowLegend, ID) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    write.bind(1, works.Name);
    write.bind(2, works.Memo);
    write.bind(3, works.LegendName);
    write.bind(4, works.Author);
    write.bind(5, works.Date);
    write.bind(6, works.Notes);
    write.bind(7, static_cast<double>(works.Zoom));
    write.bind(8, works.FontName);
    write.bind(9, works.FontSize);
    write.bind(10, StoredFlag(works.FontBold));
    write.bind(11, StoredFlag(works.FontItalic));
    write.bind(12, StoredFlag(works.ShowLegend));
    write.bind(13, works.ID);
    write.exec();
}

// The database refused the write because it may only be read (the file or its
// folder is write-protected, or it was opened read-only).
bool ReadOnlyFailure(const std::exception* failure)
{
    // The cast of a null pointer gives null, so a call without a failure answers false here.
    const auto* sqlite = dynamic_cast<const SQLite::Exception*>(failure);
    // An extended code keeps its primary code in the low byte: SQLITE_READONLY_DBMOVED is 1032,
    // and 1032 & 0xFF is 8, which is SQLITE_READONLY.
    return sqlite != nullptr &&
           ((sqlite->getExtendedErrorCode() & 0xFF) == SQLITE_READONLY || sqlite->getErrorCode() == SQLITE_READONLY);
}

}  // namespace

// The actions call this twice: before they begin, without a failure, and again from their handlers
// with the exception caught. True means that the warning has been shown and the busy state and
// status are reset, so the caller only has to leave. False has changed nothing, and the caller
// goes on or reports the failure itself.
bool BUILD::RefusedReadOnly(const std::string& notDone, const std::exception* failure)
{
    const bool readOnly = shell_.state.databaseReadOnly ||
                          (shell_.worksDatabase != nullptr && shell_.worksDatabase->readOnly()) ||
                          ReadOnlyFailure(failure);
    if (!readOnly)
        return false;
    shell_.ui.setBusy(false);
    SetStatus("Ready");
    shell_.errors.ShowWarning("WORKS DATABASE READ-ONLY",
                              "The works database may only be read (the file is write-protected or was opened "
                              "read-only), so " +
                                  notDone + ". No changes were made to the database.");
    return true;
}

// Each step sets stage to its own message number before it starts, so a handler knows which step
// an exception came from. After the try block 0 means committed, a positive number is shown before
// the closing message 32195, and -1 shows the closing message alone. A failure in WriteLinks, for
// example, shows 32196 and then 32195.
bool BUILD::SaveWorks()
{
    if (RefusedReadOnly("the works '" + works_.Name + "' was not saved"))
        return false;
    shell_.ui.setBusy(true);
    const std::string name = works_.Name;
    SetStatus("Saving works [" + name + "]...");
    // The message of the step under way; 0 while the transaction itself is
    // begun or committed, which no step's message describes.
    MessageNumber stage = 0;
    try {
        SQLite::Database& db = Require(Database());
        // The write lock is taken here and not at the first write, so a database locked by another
        // connection fails while stage is still 0. Leaving the block without commit rolls back in
        // the destructor, before a handler runs; no lock is held while a message waits for an
        // answer.
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        stage = 32198;
        WriteWorksRow(db, works_);

        SetStatus("Saving works [" + name + "] - writing flowsheet...");
        stage = 32197;
        // The old rows go first, so that units taken out of the flowsheet leave none behind. The
        // links below are replaced in the same way.
        DeleteProcessRows(db, works_.ID);
        WriteProcesses(db, works_.ID, flowsheet_);
        stage = 32196;
        DeleteLinkRows(db, works_.ID);
        WriteLinks(db, works_.ID, flowsheet_);

        SetStatus("Saving works [" + name + "] - writing model data...");
        // From here a failure brings its own number through StepFailed, or comes from the commit;
        // the flowsheet's message must not be shown for either.
        stage = 0;
        const MessageNumber result = DispatchResult([&] { return dispatch_->WriteWorksModelData(db, works_.ID); });
        if (result > 0)
            throw StepFailed{result};
        transaction.commit();
    } catch (const StepFailed& failed) {
        stage = failed.number;
    } catch (const std::exception& e) {
        if (RefusedReadOnly("the works '" + name + "' was not saved", &e))
            return false;
        if (stage == 0)
            stage = -1;  // the transaction failed: only the closing message is shown
    }
    if (stage != 0) {
        shell_.ui.setBusy(false);
        SetStatus("Ready");
        if (stage > 0)
            ShowMessage(stage);
        ShowMessage(32195);
        return false;
    }

    // The marks are cleared only after the commit, so a works whose save failed still counts as
    // changed, and a new one as new.
    works_.FlowsheetChanged = false;
    works_.DataChanged = false;
    works_.IsNew = false;
    shell_.ui.setBusy(false);
    SetStatus("Ready");
    return true;
}

// Replaces the process and link rows alone, under the works' present ID. The row in Works and the
// model data are not written, so DataChanged and IsNew keep their values.
bool BUILD::SaveFlowsheet()
{
    if (RefusedReadOnly("the flowsheet of the works '" + works_.Name + "' was not saved"))
        return false;
    try {
        SQLite::Database& db = Require(Database());
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        DeleteProcessRows(db, works_.ID);
        WriteProcesses(db, works_.ID, flowsheet_);
        DeleteLinkRows(db, works_.ID);
        WriteLinks(db, works_.ID, flowsheet_);
        transaction.commit();
    } catch (const std::exception& e) {
        if (!RefusedReadOnly("the flowsheet of the works '" + works_.Name + "' was not saved", &e))
            ShowMessage(32199);
        return false;
    }
    works_.FlowsheetChanged = false;
    return true;
}

// SaveWorks stores whatever works_ holds, so the new ID and name are put there first and taken
// back if the save fails. The rows under the old ID are not touched.
bool BUILD::SaveWorksAs()
{
    if (RefusedReadOnly("the works '" + works_.Name + "' was not saved under a new name"))
        return false;
    const std::int16_t id = NextFreeWorksId();
    // An ID of 0 stands for none available, so it must never reach SaveWorks.
    if (id == 0) {
        ShowMessage(32195);
        return false;
    }
    const std::string name = AskWorksName("Please enter a new name for the works", OfferedName(id));
    if (name.empty())
        return false;

    const CurrentWorks before = works_;
    view_->setCaption(name);
    SetWorksId(id);
    works_.Name = name;
    RefreshLegend();
    works_.RunCount = 0;
    works_.FinishedRunCount = 0;

    if (!SaveWorks()) {
        // Nothing was stored under the new ID: the works stays what it was.
        SetWorksId(before.ID);
        works_.Name = before.Name;
        works_.RunCount = before.RunCount;
        works_.FinishedRunCount = before.FinishedRunCount;
        view_->setCaption(works_.Name);
        RefreshLegend();
        return false;
    }
    // Reached only once the works is stored under its new ID. What SaveRunAs returns is not looked
    // at: the works counts as saved either way.
    if (shell_.state.currentRunId > 0 && !run_->RunFinished())
        run_->SaveRunAs();
    return true;
}

// Each picked works has its own question and its own transaction. With three picked and a failure
// at the second, the first stays deleted and the third is not asked about.
void BUILD::DeleteWorks()
{
    if (RefusedReadOnly("no works can be deleted from it"))
        return;
    PickResult picked;
    try {
        picked = SelectWorksOrRun(PickMode::DeleteWorks);
    } catch (const std::exception&) {
        ShowMessage(error_numbers::DatabaseOperation);
        return;
    }
    if (picked.id == 0)
        return;

    for (const PickedEntry& entry : ParsePickedEntries(picked.text)) {
        // The open works is passed over: without its rows, the works in memory would have nothing
        // behind it in the database.
        if (entry.id == works_.ID) {
            ShowMessage(32176);
            continue;
        }
        MessageBoxRequest question;
        question.caption = "Delete Works";
        question.text = "Do you wish to delete " + entry.name + "?";
        question.icon = box_style::Question;
        question.buttons = box_style::YesNo;
        if (shell_.ui.messageBox(question) != answer::Yes)
            continue;
        if (!DeleteOneWorks(entry.id))
            return;  // the works after a failed one are left alone
        shell_.errors.ShowInformation("The works " + entry.name + " has been deleted.");
    }
}

// The rows go first and the results files last, because a rollback cannot bring files back. If a
// step fails, the files are still there beside the rows that name them. The stage numbers work as
// in SaveWorks, with 32187 as the closing message.
bool BUILD::DeleteOneWorks(std::int16_t worksId)
{
    shell_.ui.setBusy(true);
    SetStatus("Deleting works from database...");
    std::vector<std::string> resultsFiles;
    MessageNumber stage = 0;
    try {
        SQLite::Database& db = Require(Database());
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        // The names of the works' results files come from its rows, which are about to go.
        resultsFiles = StoredWorksResultsFileNames(db, worksId);
        stage = 32189;
        DeleteProcessRows(db, worksId);
        stage = 32188;
        DeleteLinkRows(db, worksId);
        stage = 32190;
        SQLite::Statement works(db, "DELETE FROM Works WHERE ID = ?");
        works.bind(1, worksId);
        works.exec();
        stage = 0;
        const MessageNumber result = DispatchResult([&] { return dispatch_->DeleteWorksModelData(db, worksId); });
        if (result > 0)
            throw StepFailed{result};
        stage = 32186;
        SQLite::Statement runs(db, "DELETE FROM Run WHERE WorksID = ?");
        runs.bind(1, worksId);
        runs.exec();
        stage = 0;
        transaction.commit();
    } catch (const StepFailed& failed) {
        stage = failed.number;
    } catch (const ColumnOutOfRange& e) {
        // This error has a text of its own, shown here; -1 then adds only the closing message.
        shell_.errors.ShowInformation(e.description());
        stage = -1;
    } catch (const std::exception& e) {
        if (RefusedReadOnly("the works was not deleted", &e))
            return false;
        if (stage == 0)
            stage = -1;
    }
    if (stage != 0) {
        shell_.ui.setBusy(false);
        SetStatus("Ready");
        if (stage > 0)
            ShowMessage(stage);
        ShowMessage(32187);
        return false;
    }

    SetStatus("Deleting flowstream results files for works...");
    const std::string folder = shell_.settings().userFolder;
    // Without a user folder in the settings, the files are looked for in the current directory.
    DeleteResultsFiles(folder.empty() ? std::filesystem::current_path() : std::filesystem::path(folder), resultsFiles);
    shell_.ui.setBusy(false);
    SetStatus("Ready");
    return true;
}

// Writes the name and notes straight to the works' row, without saving the rest of the works.
void BUILD::EditWorksNotes()
{
    const std::optional<WorksNotes> edited =
        windows_->EditNotes(WorksNotes{works_.Name, works_.Memo}, shell_.settings().language);
    if (!edited)
        return;
    // An unchanged name is not checked, so an edit of the notes alone is never refused here.
    if (edited->name != works_.Name && WorksNameTaken(edited->name, works_.ID)) {
        shell_.errors.ShowWarning("WORKS NAME", "'Works name': a works named '" + edited->name +
                                                    "' is already in this database. The notes were not changed.");
        return;
    }
    // A new works has no row for the UPDATE below to change, so it is saved first, still with its
    // old name and notes. Any answer but Ok drops the edit.
    if (works_.IsNew) {
        if (shell_.errors.ShowErrorMessage(32152) != answer::Ok)
            return;
        if (!SaveWorks()) {
            // The save reported its failure; the works keeps the new texts in
            // memory, and the next save stores them with its row.
            works_.Name = edited->name;
            works_.Memo = edited->memo;
            return;
        }
    }
    if (RefusedReadOnly("the works' name and notes were not changed"))
        return;
    const WorksNotes before{works_.Name, works_.Memo};
    works_.Name = edited->name;
    works_.Memo = edited->memo;
    try {
        SQLite::Database& db = Require(Database());
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement update(db, "UPDATE Works SET Memo = ?, Name = ? WHERE ID = ?");
        update.bind(1, works_.Memo);
        update.bind(2, works_.Name);
        update.bind(3, works_.ID);
        // An UPDATE that matches no row is no error to SQLite; the count of changed rows is the
        // only sign of it.
        if (update.exec() != 1)
            throw VeldaError(error_numbers::DatabaseOperation, "The works has no row in table Works.");
        transaction.commit();
    } catch (const std::exception& e) {
        // The works keeps the name and notes the database holds, as its title does.
        works_.Name = before.name;
        works_.Memo = before.memo;
        if (!RefusedReadOnly("the works' name and notes were not changed", &e)) {
            ShowMessage(32198);
            ShowMessage(32195);
        }
        return;
    }
    // Set only after the commit, so a failed update has no title to put back.
    view_->setCaption(works_.Name);
}

}  // namespace velda::frontend
