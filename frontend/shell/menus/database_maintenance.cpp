/*
 * Carries out the four commands of the Database submenu on the works database held in the shell.
 * Run picks the command, turns an exception that leaves it into an error message, and then updates
 * the File menu through CommonEnding. Compact and Repair close the works database before its file
 * is replaced and reopen it afterwards, on success and on failure alike. Change and Create work
 * the other way round: they open the new database first and swap it in only once that has
 * succeeded, then update the settings and ask about the default.
 */
#include "shell/menus/database_maintenance.h"

#include "shell/version.h"

#include "shell/menus/file_menu_state.h"
#include "shell/shell_context.h"
#include "shell/velda_error.h"

#include <SQLiteCpp/Exception.h>

#include <cerrno>
#include <system_error>

namespace velda::frontend {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDatabaseFilter = "Database | *.mdb";

// Finds the concrete type behind the base reference with dynamic_cast, so one handler can serve
// all the commands. A VeldaError keeps its own number, source and line, a SQLite failure becomes
// DatabaseOperation, and a file system failure has its system code mapped by FileErrorNumber.
// Anything else is reported as 51.
PendingError PendingOf(const std::exception& e)
{
    if (const auto* velda = dynamic_cast<const VeldaError*>(&e))
        return {velda->number(), velda->source(), velda->description(), velda->line()};
    if (const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&e))
        return {error_numbers::DatabaseOperation, "SQLite", sqlite->what(), 0};
    if (const auto* file = dynamic_cast<const fs::filesystem_error*>(&e))
        return {FileErrorNumber(file->code().value(), true), "velda", file->what(), 0};
    return {51, "velda", e.what(), 0};
}

}  // namespace

// The try block ends before CommonEnding, so the menu is brought up to date after a failed or
// cancelled command too. An item outside 1 to 4 runs no command but still gets the ending.
void DatabaseMaintenance::Run(int item)
{
    try {
        switch (item) {
        case 1: Compact(); break;
        case 2: Change(); break;
        case 3: Create(); break;
        case 4: Repair(); break;
        default: break;
        }
    } catch (const std::exception& e) {
        ShowFailure(e);
    }
    CommonEnding();
}

void DatabaseMaintenance::ShowFailure(const std::exception& e)
{
    PendingError pending = PendingOf(e);
    MessageContext context;
    // The context points at a local, so it must not be used after this method returns.
    context.pending = &pending;
    shell_.errors.ShowErrorMessage(pending.number, false, false, context);
}

void DatabaseMaintenance::CommonEnding() { fileMenu_.AfterDatabaseCommand(shell_.state.databaseReadOnly); }

// Looks for the template without regard to case, which matters where file names are
// case-sensitive. When none is found the plain joined path is returned, so the caller still has a
// full name to work with.
fs::path DatabaseMaintenance::TemplateFile() const
{
    const fs::path& folder = shell_.settings().programFolder;
    if (auto found = FindFileNoCase(folder, default_files::Template))
        return *found;
    return folder / default_files::Template;
}

void DatabaseMaintenance::AskDefault(const std::string& command)
{
    // The title bar names the database now in use, as it does at start-up.
    if (shell_.worksDatabase != nullptr)
        shell_.windows.setMainCaption(MainWindowCaption() + " - " + shell_.worksDatabase->path().string());
    MessageBoxRequest request;
    request.caption = command;
    request.text = "Do you want to make this the new default database?";
    request.icon = box_style::Question;
    request.buttons = box_style::YesNo;
    // Any answer but Yes skips the write to the ini; the database just opened stays in use all the
    // same.
    if (shell_.ui.messageBox(request) == answer::Yes)
        shell_.ini.WriteUserDatabase();
}

// Callers have already reset worksDatabase. If the file is not there, the method returns quietly
// and leaves it null; the error_code overload keeps that test from throwing.
void DatabaseMaintenance::ReopenWorksDatabase(const fs::path& file)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return;
    try {
        shell_.worksDatabase = WorksDatabase::OpenShared(file);
    } catch (const VeldaError&) {
        // A database that could only be read before is read again as it was.
        shell_.worksDatabase = WorksDatabase::OpenReadOnly(file);
    }
}

void DatabaseMaintenance::Compact()
{
    const fs::path current = shell_.userDatabasePath();
    shell_.ui.setBusy(true);
    shell_.utils.SetStatusText("Compacting the database ...");
    const bool wasOpen = shell_.worksDatabase != nullptr;
    // Closed before the compact, because the file is about to be replaced by a rename and the
    // connection must not stay on the old one. From here on, each way out has to go through
    // ReopenWorksDatabase if the database was open.
    shell_.worksDatabase.reset();
    try {
        // The temporary name swaps the last four characters: plant.mdb is first written as
        // plant.zem.
        CompactDatabaseFile(current, CompactTemporaryPath(current), beforeReplace);
    } catch (...) {
        // The original is still there: it is the works database again.
        if (wasOpen)
            ReopenWorksDatabase(current);
        shell_.ui.setBusy(false);
        shell_.utils.SetStatusText("Ready");
        // Passed on to Run, which shows the message; the busy pointer and status text are put back
        // first because nothing after this line would do it.
        throw;
    }
    // Unlike the failure path, this does not look at wasOpen: a successful compact leaves the
    // database open even if it was closed before.
    ReopenWorksDatabase(current);
    shell_.ui.setBusy(false);
    shell_.utils.SetStatusText("Ready");
    shell_.errors.ShowInformation("The database " + current.string() + " has been compacted.");
}

void DatabaseMaintenance::Change()
{
    shell_.windows.enableCreation();
    const fs::path chosen = shell_.utils.AskOpenFileName("*.mdb", "Change Database", kDatabaseFilter, true);
    if (chosen.empty())
        return;
    // The chosen database is opened before the one in use is let go, so that a
    // file that cannot be opened at all leaves the database in use open.
    std::unique_ptr<WorksDatabase> opened;
    bool readOnly = false;
    try {
        opened = WorksDatabase::OpenShared(chosen);
    } catch (const VeldaError&) {
        // If this second attempt throws as well, the exception leaves the method before anything
        // is swapped, and neither worksDatabase nor the settings have changed.
        opened = WorksDatabase::OpenReadOnly(chosen);
        readOnly = true;
    }
    // The move assignment destroys the previous WorksDatabase, so this is the point where the old
    // one is let go.
    shell_.worksDatabase = std::move(opened);
    if (readOnly) {
        shell_.errors.ShowErrorMessage(30000);
        shell_.state.databaseReadOnly = true;
        shell_.windows.disableCreation();
    }
    shell_.settings().userFolder = FolderOfPath(chosen).string();
    shell_.settings().userDatabaseFile = FileNameOfPath(chosen);
    AskDefault("Change Database");
}

void DatabaseMaintenance::Create()
{
    const fs::path chosen = shell_.utils.AskSaveFileName("*.mdb", "Create Database", kDatabaseFilter);
    if (chosen.empty())
        return;
    try {
        const fs::path folder = FolderOfPath(chosen);
        const std::string name = FileNameOfPath(chosen);
        std::error_code ec;
        if (!fs::exists(folder, ec)) {
            // One level only: a folder whose parent is missing is not made.
            if (!fs::create_directory(folder, ec) || ec)
                throw VeldaError(error_numbers::PathNotFound, "The folder '" + folder.string() + "' cannot be made.");
        }
        // Uses symlink_status rather than following the link, so a symbolic link whose target is
        // missing also counts as an existing file and is left alone.
        if (fs::exists(fs::symlink_status(chosen, ec))) {
            MessageBoxRequest request;
            request.caption = "Create Database";
            request.text = "This database already exists. VELDA will not delete the file.";
            shell_.ui.messageBox(request);
            return;
        }
        CreateWorksDatabase(TemplateFile(), chosen);
        // Opened before the database in use is let go: a failure leaves that one in use.
        std::unique_ptr<WorksDatabase> opened = WorksDatabase::OpenShared(chosen);
        shell_.settings().userFolder = folder.string();
        shell_.settings().userDatabaseFile = name;
        shell_.worksDatabase = std::move(opened);
    } catch (const std::exception&) {
        // Handles failures here instead of in Run, including the PathNotFound raised above, so the
        // person gets this one message rather than a numbered error. The return skips the question
        // about the default.
        MessageBoxRequest request;
        request.text = std::string("An error occurred while attempting to create the new directory. ") +
                       "The current VELDA database will be used.";
        shell_.ui.messageBox(request);
        return;
    }
    AskDefault("Create Database");
}

void DatabaseMaintenance::Repair()
{
    const fs::path chosen = shell_.utils.AskOpenFileName("*.mdb", "Repair Database", kDatabaseFilter, true);
    if (chosen.empty())
        return;
    const bool isWorksDatabase = shell_.worksDatabase != nullptr && SameFile(chosen, shell_.worksDatabase->path());
    // Copied before the reset below, since the path is obtained from the object that is about to
    // be destroyed. If another file was chosen, the works database stays open throughout.
    const fs::path worksPath = isWorksDatabase ? shell_.worksDatabase->path() : fs::path();
    if (isWorksDatabase)
        shell_.worksDatabase.reset();
    shell_.ui.setBusy(true);
    shell_.utils.SetStatusText("Repairing the database ...");
    fs::path temporary = chosen;
    // Appends to the whole name instead of replacing the extension: old.mdb gives old.mdb.tmp.
    temporary += ".tmp";
    RepairOutcome outcome;
    try {
        outcome = RepairDatabaseFile(chosen, temporary, beforeReplace);
    } catch (...) {
        if (isWorksDatabase)
            ReopenWorksDatabase(worksPath);
        shell_.ui.setBusy(false);
        shell_.utils.SetStatusText("Ready");
        throw;
    }
    if (isWorksDatabase)
        ReopenWorksDatabase(worksPath);
    shell_.ui.setBusy(false);
    shell_.utils.SetStatusText("Ready");
    // A sound database was merely compacted and ends without a message; only a damaged one has a
    // kept original to report.
    if (outcome.damaged)
        shell_.errors.ShowInformation("The database was damaged. Every record that could be read has been kept in "
                                      "the repaired database; the damaged file was kept as " +
                                      outcome.keptOriginal.string() + ".");
}

}  // namespace velda::frontend
