// SIMULATE: the commands on whole runs: new, open, save, save as, delete and close.

#include "run/run_lifecycle.h"

#include "dialogs/dialog_dates.h"
#include "dialogs/dialog_engine.h"
#include "influent/influent_wiring.h"
#include "influent/profile_files.h"
#include "run/ambient_wiring.h"
#include "run/check_places.h"
#include "run/engine_wiring.h"
#include "run/run_starts.h"
#include "run/run_table.h"
#include "run/run_wiring.h"
#include "run/save_failure.h"
#include "shell/file_door.h"
#include "units/framework/save_marker.h"
#include "run/write_scope.h"
#include "run/settler_pairing.h"
#include "shell/shell_context.h"
#include "shell/velda_error.h"
#include "units/routing/routing_modules.h"
#include "units/framework/results_lines.h"
#include "units/framework/unit_modules.h"
#include "works/works_lifecycle.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>
#include <utility>
#include <cmath>
#include <ctime>

namespace velda::frontend {

void SIMULATE::NewRun()
{
    if (build_.works().ID <= 0)
        return;
    bool refused = false;
    std::string place, kind;
    if (const MessageNumber r = PreRunChecks(CheckMode::AtOpen, modules_.registry(), OpenChecks(), &place, &kind);
        r > 0) {
        AskAt(r, place, kind);
        refused = !run_.IsOpen();  // an open run is closed first, and the command goes on
    }
    if (!refused && !WorksStoredForRun())
        refused = true;
    if (!refused && run_.IsOpen() && !CloseRun(true))
        refused = true;
    if (refused)
        return;
    RunId n = 0;
    try {
        n = NextFreeRunId(Db(), Works());
    } catch (const std::exception&) {
        return;
    }
    // Refused before any dialog while another program or session makes a run of this ID.
    const RunHold hold = HoldRun(n, "started");
    if (!hold)
        return;
    const std::string defaultName =
        (shell_.settings().language == "SWEDISH" ? "Beräkning " : "Run ") + std::to_string(n);
    const std::vector<StartOption> offered =
        OfferedStartOptions(build_.works().RunCount, build_.works().FinishedRunCount,
                            shell_.ini.DefaultRunWanted(build_.works().RunCount > 0));
    StartOption chosen = offered.front();
    std::string name = defaultName;
    if (!unattended_ && shell_.dialogs != nullptr) {
        DialogItems items;
        if (!shell_.dialogs->ReadDialogItems(dialog_owner::NewRun, 0, items) || items.size() < 2)
            return;
        for (int v = 1; v <= 4; ++v)
            items[1].ValueEnabled[static_cast<std::size_t>(v)] =
                std::find(offered.begin(), offered.end(), static_cast<StartOption>(v)) != offered.end();
        items[1].ValueWhy = NotOfferedStartReasons(build_.works().RunCount, build_.works().FinishedRunCount);
        items[1].ValueNote = StartOptionNotes();
        DialogValues values = {DialogValue(defaultName), items[1].AllowableValues[static_cast<std::size_t>(chosen)]};
        if (shell_.dialogs->ShowGeneratedDialog("New run", items, values, 2, 1, 0, false, false) == 0)
            return;
        name = values[0].text();
        for (int v = 1; v <= 4; ++v)
            if (items[1].AllowableValues[static_cast<std::size_t>(v)].sameAs(values[1]))
                chosen = static_cast<StartOption>(v);
    }
    bool started = false;
    switch (chosen) {
    case StartOption::Cold: started = NewColdStartRun(n, name); break;
    case StartOption::Repeat: started = NewRepeatRun(n, name); break;
    case StartOption::WarmMoved: started = NewWarmStartRun(n, name, true); break;
    case StartOption::WarmAsStored: started = NewWarmStartRun(n, name, false); break;
    }
    if (started)
        runChanged_ = true;
}

void SIMULATE::OpenRun()
{
    if (build_.works().ID <= 0)
        return;
    bool refused = false;
    if (build_.works().DataChanged && build_.works().RunCount > 0) {
        Ask(run_message::AlteredWorks);
        refused = true;
    }
    if (!refused) {
        std::string place, kind;
        if (const MessageNumber r = PreRunChecks(CheckMode::AtOpen, modules_.registry(), OpenChecks(), &place, &kind);
            r > 0) {
            AskAt(r, place, kind);
            refused = true;
        }
    }
    // With a run open the failure is shown and the run closed; the command goes on.
    if (run_.IsOpen()) {
        if (!CloseRun(true))
            return;
    } else if (refused) {
        return;
    }
    Status("Select name of run");
    const PickResult picked = build_.SelectWorksOrRun(PickMode::OpenRun);
    if (picked.id > 0)
        OpenRunById(picked.id, false);
    Status("Ready");
}

bool SIMULATE::OpenRunById(RunId id, bool reopen)
{
    if (id <= 0) {
        refusal_ = "the run ID " + std::to_string(id) + " names no run: run IDs run from 1";
        return false;
    }
    const RunHold hold = HoldRun(id, "opened");
    if (!hold)
        return false;
    CurrentRun row;
    bool found = false;
    std::string unread;
    try {
        found = ReadRunRow(Db(), Works(), id, row);
    } catch (const std::exception& error) {
        unread = error.what();
    }
    if (!found) {
        // Which run, in which works and database, and why it was not found.
        const std::string database = shell_.worksDatabase ? shell_.worksDatabase->path().string() : std::string();
        refusal_ = "run " + std::to_string(id) + " of works " + std::to_string(Works()) +
                   (unread.empty() ? " is not in the works database " + database
                                   : " could not be read from the works database " + database + ": " + unread);
        shell_.diagnostics.WriteMessage("Opening run failed: " + refusal_);
        shell_.errors.ShowWarning("Database error", "Unable to find run data");
        return false;
    }
    Status("Opening run [" + row.Name + "]...");
    const CurrentRun before = run_;
    run_ = row;
    run_.ID = id;
    // An opened run starts again from its initial state.
    run_.ResetCounters();
    if (reopen)
        run_.Finished = FlagFalse;
    if (!ReadRunData(id, false, 0, false, unattended_)) {
        run_ = before;
        return false;
    }
    MakeCurrent();
    runChanged_ = false;
    if (run_.IsFinished() && !unattended_)
        Ask(run_message::RunCompleted);
    Status("Ready");
    return true;
}

bool SIMULATE::SaveRun()
{
    if (!run_.IsOpen() || !WorksUnchangedSinceStart())
        return false;
    Status("Saving run [" + run_.Name + "]...");
    saveFailure_.clear();
    ResultsFiles& results = modules_.run().results;
    const std::filesystem::path databaseFile =
        shell_.worksDatabase ? shell_.worksDatabase->path() : std::filesystem::path();
    // The failure's own cause, when a unit's writer raised it: the writer is named beside it.
    int databaseCode = 0;
    std::string writer;
    try {
        // Results that could not all be written are no run to save.
        if (const std::string failed = ResultsWriteFailure(); !failed.empty())
            throw std::runtime_error(failed);
        SQLite::Database& db = Db();
        SaveTransaction transaction(db);
        WriteRunRow(db, Works(), run_);
        const DispatchOutcome outcome = modules_.write().WriteRunModelData(Works(), run_.ID);
        if (!outcome.ok()) {
            databaseCode = outcome.databaseCode;
            writer = outcome.module + " " + outcome.role;
            throw VeldaError(outcome.number, outcome.description.empty() ? writer : outcome.description);
        }
        // The stamp commits with the run's rows: the marker names it, so the next
        // program knows from the run's own row whether this commit happened.
        const std::string stamp = NewSaveStamp();
        WriteSaveStamp(db, Works(), run_.ID, stamp);
        // A file that cannot take its name (a folder, a link or a FIFO stands there) would
        // leave the saved run without it: such a run is not saved.
        for (const auto& [final, temporary] : results.Pending())
            if (const std::string refused = OwnNameRefusal(final, "a results file"); !refused.empty())
                throw std::runtime_error("the results file " + final.string() +
                                         " of this run cannot take its name: it " +
                                         refused.substr(0, refused.size() - 1));
        if (std::string why; results.PendingCount() > 0 &&
                             !WriteSaveMarker(databaseFile, Works(), run_.ID, stamp, results.Pending(), why))
            throw std::runtime_error(why);
        if (saveAtMarker)
            saveAtMarker(false);
        transaction.Commit();
    } catch (const std::exception& error) {
        RemoveSaveMarker(databaseFile);
        if (const auto* sql = dynamic_cast<const SQLite::Exception*>(&error); sql != nullptr)
            databaseCode = sql->getExtendedErrorCode();
        // The errno of the system call that SQLite's failure came from, while no other call has replaced it.
        int systemError = 0;
        if (databaseCode != 0 && shell_.worksDatabase)
            systemError = sqlite3_system_errno(shell_.worksDatabase->db().getHandle());
        saveFailure_ = DatabaseWriteCause(databaseFile, databaseCode, systemError, error.what());
        if (!writer.empty() && saveFailure_.find(writer) == std::string::npos)
            saveFailure_ += " (" + writer + ")";
        // Another program's write transaction (a database copy, a save of another run) holds the file.
        if ((databaseCode & 0xff) == SQLITE_BUSY || (databaseCode & 0xff) == SQLITE_LOCKED)
            saveFailure_ = "the works database " + databaseFile.string() +
                           " is locked by another program (a database copy, or a save of another run, holds it): "
                           "save again once it has finished";
        saveFailure_ += std::string(". ") + NothingSavedText;
        shell_.diagnostics.WriteMessage("Saving run failed: " + saveFailure_);
        std::string shown = saveFailure_;
        shown.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(shown.front())));
        shell_.errors.ShowWarning("ERROR SAVING RUN", "Run definition not saved, no changes to database\n\n" + shown);
        Status("Ready");
        return false;
    }
    if (saveAtMarker)
        saveAtMarker(true);
    // The saved run now owns the results files written under temporary names.
    if (std::string failed; !results.CommitPending(failed)) {
        // The rows are saved, the file is not: the marker stays, so that the next start
        // that takes up the run gives the file its name (or names what stands in its way).
        saveFailure_ = "run " + std::to_string(run_.ID) + " of works " + std::to_string(Works()) +
                       " was saved, but a results file of it could not take its name (" + failed +
                       "); it waits under its temporary name, and " + SaveMarkerOf(databaseFile).string() +
                       " keeps it for the next start";
        shell_.diagnostics.WriteMessage("Saving run failed: " + saveFailure_);
        shell_.errors.ShowWarning("ERROR SAVING RUN", saveFailure_);
        Status("Ready");
        return false;
    }
    RemoveSaveMarker(databaseFile);
    build_.CountRuns(Works());
    build_.UpdateRunMenus();
    runChanged_ = false;
    Status("Ready");
    return true;
}

bool SIMULATE::SaveRunAs(const std::string& name)
{
    if (!run_.IsOpen() || name.empty())
        return false;
    RunId n = 0;
    try {
        n = NextFreeRunId(Db(), Works());
    } catch (const std::exception&) {
        return false;
    }
    const RunHold hold = HoldRun(n, "saved");
    if (!hold)
        return false;
    const CurrentRun before = run_;
    run_.ID = n;
    run_.Name = name;
    if (!SaveRun()) {
        run_ = before;
        return false;
    }
    shell_.state.currentRunId = n;
    return true;
}

bool SIMULATE::SaveRunAsAsking()
{
    if (!run_.IsOpen())
        return false;
    RunId n = 0;
    try {
        n = NextFreeRunId(Db(), Works());
    } catch (const std::exception&) {
        return false;
    }
    InputBoxRequest request;
    request.caption = "Velda";
    request.prompt = "Please enter a new name for the run";
    request.defaultAnswer = "Run  " + std::to_string(n);
    const std::string answer = unattended_ ? std::string() : shell_.ui.inputBox(request);
    return SaveRunAs(answer);
}

bool SIMULATE::DeleteRunById(WorksId works, RunId id)
{
    if (!FreeToDelete(works, id))
        return false;
    Status("Deleting run from database...");
    try {
        SQLite::Database& db = Db();
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        const DispatchOutcome outcome = modules_.write().DeleteRunModelData(works, id);
        if (!outcome.ok())
            throw VeldaError(outcome.number, outcome.module);
        // The works dispatchers have no deleter for the run's industrial components:
        // without this the rows would outlive their run and block a later run of that ID.
        SQLite::Statement components(db, "DELETE FROM IndustrialComponentProperties WHERE WorksID = ? AND RunID = ?");
        components.bind(1, works);
        components.bind(2, id);
        components.exec();
        DeleteRunRow(db, works, id);
        transaction.commit();
    } catch (const std::exception& error) {
        shell_.diagnostics.WriteMessage(std::string("Deleting run failed: ") + error.what());
        Ask(run_message::UnableToDeleteRun);
        Status("Ready");
        return false;
    }
    Status("Deleting flowstream results files for run...");
    std::vector<WorksUnit> units;
    for (const FlowsheetProcess& process : build_.flowsheet().processes)
        units.push_back({process.typeCode, process.index});
    std::vector<LinkId> links;
    for (const FlowstreamLink& link : build_.flowsheet().links)
        links.push_back(link.id);
    DeleteRunResultsFiles(shell_.settings().userFolder, works, id, units, links);
    Status("Ready");
    return true;
}

void SIMULATE::DeleteRun()
{
    const PickResult picked = build_.SelectWorksOrRun(PickMode::DeleteRun);
    if (picked.id <= 0)
        return;
    const std::vector<PickedEntry> entries = ParsePickedEntries(picked.text);
    for (const PickedEntry& entry : entries)
        if (entry.id == run_.ID && run_.IsOpen()) {
            Ask(run_message::CantDeleteOpenRun);
            return;
        }
    if (Ask(run_message::DeleteRun) != 6)
        return;
    for (const PickedEntry& entry : entries)
        if (!DeleteRunById(Works(), entry.id))
            break;
    build_.CountRuns(Works());
    build_.UpdateRunMenus();
}

std::optional<bool> SIMULATE::StoredRunFinished(RunId id)
{
    CurrentRun row;
    try {
        if (!ReadRunRow(Db(), Works(), id, row))
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return row.IsFinished();
}

std::string SIMULATE::LastFailureText() const
{
    if (!refusal_.empty())
        return refusal_;
    if (lastStatus_ == 0)
        return std::string();
    std::string text = LastStatusText();
    if (const std::string failed = ResultsWriteFailure(); !failed.empty() && lastStatus_ != ResultsNotWritten)
        text += " (" + failed + ".)";
    return loop_ && loop_->HaltedByFailure() ? text + " " + FailureHaltText() : text;
}

std::string SIMULATE::LastStatusText() const
{
    if (lastStatus_ == 0)
        return std::string();
    // Headed as its box was: a failed integration by its cause, not by the catalogue's first
    // variant of its number.
    MessageContext context;
    context.kind = lastKind_;
    const std::string text = ComposeMessage(MessageCatalogue::Standard(), lastStatus_, context).boxText;
    return lastDetail_.empty() ? text : text + "\r\n\r\n" + lastDetail_;
}

std::string SIMULATE::ResultsWriteFailure() const
{
    const ResultsFiles& results = modules_.run().results;
    const std::string failed = results.FailedFile();
    if (failed.empty())
        return {};
    if (std::string why = results.OpenFailure(); !why.empty()) {
        if (why.back() == '.')
            why.pop_back();  // a clause of the sentence that its callers end
        return "the results file " + failed + " of this run could not be made in the folder " +
               results.PathOf(failed).parent_path().string() + ": " + why;
    }
    const std::string cause = FileWriteCause(ResultsFiles::TemporaryName(results.PathOf(failed).lexically_normal()));
    const std::filesystem::path folder = results.PathOf(failed).parent_path();
    return "the results file " + failed + " of this run could not be written" +
           (cause.empty() ? " (is the disk that holds the folder " + folder.string() + " full?)" : ": " + cause);
}

std::string SIMULATE::FailureHaltText() const
{
    return "The run failed at " + DoubleText(run_.ElapsedTime()) + " h of " + DoubleText(run_.LengthHours()) +
           " h; it is not finished.";
}

bool SIMULATE::LockRun(RunId id, std::string& why)
{
    if (!shell_.worksDatabase) {
        why = "no works database is open";
        return false;
    }
    const std::filesystem::path database = shell_.worksDatabase->path();
    const bool heldAlready = runLock_.Holds(database, Works(), id);
    if (!runLock_.Acquire(database, Works(), id, why))
        return false;
    if (!heldAlready)
        DropLeftoverResults(database, Works(), id, shell_.settings().userFolder, runLock_);
    return true;
}

bool SIMULATE::CloseRun(bool ask)
{
    if (!run_.IsOpen()) {
        runLock_.Release();
        setRunMenus(false);
        return true;
    }
    if (ask && runChanged_) {
        // A coupled run that ends the program when it is done is saved without a question.
        const bool exitsAfterRun = shell_.state.exitAfterRun && shell_.state.startMode != StartMode::Interactive;
        if (unattended_ || exitsAfterRun) {
            if (!SaveRun())
                return false;
        } else {
            const std::optional<bool> answer =
                shell_.errors.AskYesNoCancel("Do you want to save the changes to the current run?", true);
            if (!answer)
                return false;
            if (*answer && !SaveRun())
                return false;
            runChanged_ = false;
        }
    }
    loop_.reset();
    modules_.run().results.CloseAll();
    // Results of a run closed unsaved never replace the saved run's files.
    modules_.run().results.DiscardPending();
    if (influents_ != nullptr)
        influents_->CloseProfiles();
    run_.Clear();
    // Nothing of the closed run reaches the units' dialogs: with no run open the
    // clock stands at 0, no link carries a flow and nothing is read-only.
    modules_.run().clock = RunClock{};
    runLock_.Release();
    runChanged_ = false;
    shell_.state.currentRunId = 0;
    setRunMenus(false);
    runClosed();
    return true;
}

}  // namespace velda::frontend
