#include "run/unattended_session.h"

#include "units/framework/save_marker.h"
#include "units/framework/table_columns.h"
#include "shell/velda_error.h"

#include <memory>

namespace velda::frontend {

UnattendedSession::UnattendedSession(const std::filesystem::path& worksDatabase,
                                     const std::filesystem::path& userFolder,
                                     const std::filesystem::path& programFolder,
                                     std::vector<std::filesystem::path> engineFolders, EngineEntries* engine,
                                     UserInterface* person)
{
    const Locations where{userFolder / "velda.ini", userFolder, programFolder};
    shell_ = std::make_unique<ShellContext>(late_, windows_, where);
    ui_ = std::make_unique<SilentUserInterface>(shell_->diagnostics);
    late_.target = person != nullptr ? person : ui_.get();
    shell_->settings().userFolder = userFolder.string();
    shell_->worksDatabase = WorksDatabase::OpenShared(worksDatabase);
    // A database of another program or schema is said to be none, not a works it lacks.
    if (!TableExists(shell_->worksDatabase->db(), "Works"))
        throw VeldaError(error_numbers::DatabaseOpen,
                         "The database '" + worksDatabase.string() +
                             "' holds no table Works: it is no works database of this program (a file of another "
                             "program, or of another schema). It is left as it is.",
                         "the works database");
    // A save that a killed program left between its commit and its results files is
    // finished before anything is refused or started on the database.
    // A marker that cannot be followed stops the start, naming it: nothing is run beside it.
    if (std::string refused = RecoverInterruptedSave(shell_->worksDatabase->path()); !refused.empty()) {
        refused.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(refused.front())));
        throw VeldaError(error_numbers::DatabaseOpen, refused + ".", "the works database");
    }
    shell_->dialogDatabase = DialogDatabase::Open(programFolder / "DIALOG.MDB");
    // The units read their dialogs' descriptions as the window's do: what their editors
    // show, and the ranges it is checked against before a run, are the same without one.
    shell_->dialogDatabase->OpenCursors();
    dialogs_ = std::make_unique<DialogEngines>(*shell_);
    build_ = std::make_unique<BUILD>(*shell_);
    modules_ = std::make_unique<UnitModules>(*shell_);
    modules_->SetQuietMessages(person == nullptr);
    build_->SetDataDispatch(*modules_);
    // The controllers name their targets by flowsheet ID, in a batch as on the desktop.
    modules_->run().flowsheet = &build_->flowsheet();
    {
        SQLite::Database& dialogDb = shell_->dialogDatabase->db();
        build_->LoadProcessTypes(dialogDb);
    }
    if (engineFolders.empty())
        engineFolders = EngineSearchFolders(std::filesystem::read_symlink("/proc/self/exe"));
    simulate_ = std::make_unique<SIMULATE>(*shell_, *build_, *modules_, std::move(engineFolders), engine);
    simulate_->SetUnattended(person == nullptr);
}

UnattendedSession::~UnattendedSession()
{
    if (simulate_)
        simulate_->CloseRun(false);
    simulate_.reset();
    modules_.reset();
    build_.reset();
    dialogs_.reset();
}

bool UnattendedSession::OpenWorksById(WorksId id)
{
    build_->OpenWorksById(id);
    return build_->works().ID == id;
}

BatchServices UnattendedSession::Batch(std::function<void(const std::string&)> log)
{
    BatchServices s;
    s.openWorks = [this](WorksId works) { return build_->works().ID == works || OpenWorksById(works); };
    s.worksFailure = [this](WorksId works) {
        return shell_->worksDatabase ? AbsentWorksText(shell_->worksDatabase->db(), works) : std::string();
    };
    // A job holds its run from its opening to its close (the lifecycle takes its lock).
    s.openRun = [this](RunId run) { return simulate_->OpenRunById(run, false); };
    s.warmStartFrom = [this](RunId source, RunId run, const std::string& name) {
        return simulate_->WarmStartFrom(source, run, name);
    };
    s.startedFromDefaults = [this] { return simulate_->StartedFromDefaults(); };
    s.runFinished = [this] { return simulate_->run().IsFinished(); };
    s.runState = [this](RunId run) {
        const std::optional<bool> finished = simulate_->StoredRunFinished(run);
        return !finished   ? BatchServices::RunState::Missing
               : *finished ? BatchServices::RunState::Finished
                           : BatchServices::RunState::Unfinished;
    };
    s.failure = [this] { return simulate_->LastFailureText(); };
    auto aborted = std::make_shared<bool>(false);
    s.go = [this, aborted] {
        simulate_->Go();
        *aborted = simulate_->Loop() != nullptr && simulate_->Loop()->BatchAbort();
    };
    s.saveRun = [this] { return simulate_->SaveRun(); };
    s.saveFailure = [this] { return simulate_->SaveFailure(); };
    s.closeRun = [this] { simulate_->CloseRun(false); };
    s.batchAbort = [aborted] { return *aborted; };
    s.log = std::move(log);
    return s;
}

}  // namespace velda::frontend
