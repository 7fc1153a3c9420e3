/*
 * Drives a simulation run for an outside exchange of values, on one of two sets of parts: those of
 * an unattended session it owns, or those lent by the desktop. Both are reached through the same
 * four pointers in parts_, and most methods first check that they are set. The order of calls is
 * database, works, run, hooks, then either Go for the whole run or RunInterval step by step, and
 * last SaveRun or CloseRun. The run loop, the named values and the unattended session lean on one
 * another, so they are torn down in that order. Failures come back as false with a reason, often
 * taken from what the diagnostics log gained during the call.
 */
#include "coupling/coupled_session.h"

#include "run/alkalinity_carriers.h"
#include "run/run_lifecycle.h"
#include "run/run_loop.h"
#include "run/unattended_session.h"
#include "shell/message_catalogue.h"
#include "shell/works_database.h"
#include "units/framework/unit_modules.h"
#include "units/framework/unit_registry.h"
#include "works/works_lifecycle.h"
#include "works/works_results_files.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <chrono>
#include <limits>

namespace velda::frontend {

// No session exists yet after this constructor: parts_ stays empty, and calls that need a database
// fail or return empty results until OpenDatabase has made one.
CoupledSession::CoupledSession(std::filesystem::path programFolder, std::vector<std::filesystem::path> engineFolders,
                               std::function<void(const std::string&)> print)
    : programFolder_(std::move(programFolder)), engineFolders_(std::move(engineFolders)), print_(std::move(print))
{
}

// The desktop's parts are borrowed, not owned, so they must outlive this object; session_ stays
// null for its whole life.
CoupledSession::CoupledSession(CoupledParts desktop, std::function<void(const std::string&)> print)
    : print_(std::move(print)), parts_(desktop), desktop_(true)
{
}

CoupledSession::~CoupledSession()
{
    // The adaptLoop function set by SetCouplingHooks captures this object, while the desktop's
    // SIMULATE lives on. Left in place, it would be called on a destroyed session the next time a
    // loop is made.
    if (desktop_ && parts_.simulate != nullptr)
        parts_.simulate->adaptLoop = {};
    // The loop holds the run of the SIMULATE, and the named values hold pointers and references
    // into the same parts, so both must go before the session that owns those parts.
    loop_.reset();
    values_.reset();
    session_.reset();
}

void CoupledSession::Log(const std::string& text)
{
    // Pending diagnostics go out first, so that the printed lines keep the order in which things
    // happened.
    PrintNewDiagnostics();
    print_(text);
}

void CoupledSession::PrintNewDiagnostics()
{
    // On the desktop the log is the diagnostics list itself.
    if (!Attached() || desktop_)
        return;
    // diagnosticsPrinted_ is the length of the log text already shown. With 100 characters printed
    // and a text of 140, only the last 40 go out. If the text has become shorter, nothing is
    // printed and the mark moves back to the new length.
    const std::string& text = Shell().diagnostics.log().text();
    if (text.size() > diagnosticsPrinted_) {
        std::string fresh = text.substr(diagnosticsPrinted_);
        // Entries may begin with a line break that parts them from the one before; the printer
        // gets plain text without it.
        while (!fresh.empty() && (fresh.front() == '\r' || fresh.front() == '\n'))
            fresh.erase(fresh.begin());
        if (!fresh.empty())
            print_(fresh);
    }
    diagnosticsPrinted_ = text.size();
}

std::size_t CoupledSession::DiagnosticsMark() const { return Attached() ? Shell().diagnostics.log().text().size() : 0; }

// Turns everything logged after the mark into one line behind the fallback. With the fallback "the
// works could not be read" and a new text "\r\nNo such\tworks\r\n" the result is "the works could
// not be read: No such works". A mark at or past the end of the text, or only blanks after it,
// gives the fallback alone.
std::string CoupledSession::SaidSince(std::size_t mark, const std::string& fallback) const
{
    if (!Attached())
        return fallback;
    const std::string& text = Shell().diagnostics.log().text();
    std::string said = mark < text.size() ? text.substr(mark) : std::string();
    for (char& c : said)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    const std::size_t first = said.find_first_not_of(' ');
    if (first == std::string::npos)
        return fallback;
    said = said.substr(first, said.find_last_not_of(' ') - first + 1);
    // Runs of blanks from the line breaks become one.
    said.erase(std::unique(said.begin(), said.end(), [](char a, char b) { return a == ' ' && b == ' '; }), said.end());
    return fallback + ": " + said;
}

bool CoupledSession::Ready(std::string& why) const
{
    if (Attached())
        return true;
    why = "no works database is open";
    return false;
}

bool CoupledSession::OpenDatabase(const std::filesystem::path& file, std::string& why)
{
    // On the desktop the open database is kept or exchanged inside the desktop's own shell; parts_
    // and the session are left alone.
    if (desktop_) {
        std::error_code ec;
        // The assignment also empties a reason left by an earlier call when the files are in
        // order.
        if (why = WorksDatabaseFilesProblem(file); !why.empty())
            return false;
        // The database in use already is not opened again; another one becomes the one in use.
        const bool same = Shell().worksDatabase && std::filesystem::equivalent(Shell().worksDatabase->path(), file, ec);
        if (!same)
            Shell().utils.OpenWorksDatabase(std::filesystem::absolute(file, ec));
        // A database open for reading only counts as a failure, because the run is to be saved
        // into it.
        if (!Shell().worksDatabase || Shell().worksDatabase->readOnly()) {
            why = "it could not be opened for writing";
            return false;
        }
        return true;
    }
    // The earlier session goes before the new one is tried, and parts_ is emptied with it so that
    // no pointer into it remains. A failure further down therefore leaves no database open, not
    // the former one.
    loop_.reset();
    values_.reset();
    session_.reset();
    parts_ = {};
    std::error_code ec;
    if (why = WorksDatabaseFilesProblem(file); !why.empty())
        return false;
    try {
        // The results files go beside the database, in its folder.
        std::filesystem::path folder = std::filesystem::absolute(file, ec).parent_path();
        session_ = std::make_unique<UnattendedSession>(file, folder, programFolder_, engineFolders_);
    } catch (const std::exception& e) {
        why = e.what();
        session_.reset();
        parts_ = {};
        return false;
    }
    // From here on Attached() is true. The pointers refer to objects inside session_, so they hold
    // only as long as it does.
    parts_ = {&session_->shell(), &session_->build(), &session_->simulate(), &session_->modules()};
    // Diagnostics are printed as soon as the log changes, also in the middle of a long call; the
    // explicit calls of PrintNewDiagnostics elsewhere then find nothing new.
    Shell().diagnostics.log().changed = [this] { PrintNewDiagnostics(); };
    ApplySwitches();
    return true;
}

// A database error is answered like a works that is not there. The count yields a row even when
// nothing matches, so the value has to be tested as well as the step.
bool CoupledSession::WorksExists(WorksId works)
{
    if (!Attached() || !Shell().worksDatabase)
        return false;
    try {
        SQLite::Statement query(Shell().worksDatabase->db(), "SELECT COUNT(*) FROM Works WHERE ID = ?");
        query.bind(1, works);
        return query.executeStep() && query.getColumn(0).getInt() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

bool CoupledSession::OpenWorks(WorksId works, std::string& why)
{
    if (!Ready(why))
        return false;
    // The mark must be taken before the call; text logged earlier would otherwise be given as the
    // reason for this failure.
    const std::size_t mark = DiagnosticsMark();
    Build().OpenWorksById(works);
    // OpenWorksById is not asked for a result here; whether it worked is seen from the works that
    // is now open.
    if (Build().works().ID != works) {
        why = SaidSince(mark, "the works could not be read");
        return false;
    }
    // The named values do not copy the works: they get pointers to its processes and streams and
    // functions that look things up in the live SIMULATE. They are made anew for each works
    // opened, and OpenDatabase drops them together with an unattended session.
    NamedValueParts parts;
    BUILD& build = Build();
    SIMULATE& simulate = Simulate();
    parts.processes = &build.flowsheet().processes;
    parts.streams = &simulate.streams().Streams();
    parts.moduleFor = ModulesOf(Modules().registry());
    parts.elapsedHours = [&simulate] { return simulate.run().ElapsedHours; };
    parts.startEvaluated = [&simulate] { return simulate.run().StartEvaluated; };
    // SetCouplingValue serves both directions, chosen by its last argument: false writes the text
    // into the stream input, true fills the text from it. It takes the text by reference, hence
    // the local copy of the constant parameter.
    parts.setStreamInput = [&simulate](int position, const std::string& name, const std::string& text, float factor) {
        std::string value = text;
        bool read = false;
        simulate.influents().SetCouplingValue(position, name, factor, value, read);
    };
    parts.readStreamInput = [&simulate](int position, const std::string& name) {
        std::string value;
        bool read = true;
        simulate.influents().SetCouplingValue(position, name, 1.0f, value, read);
        return value;
    };
    parts.streamHasInput = [&simulate](int position) { return simulate.influents().FeedsStream(position); };
    parts.streamInputNames = [] { return INFLUENT::CouplingValueNames(); };
    parts.methaneFraction = [&simulate](LinkId link) { return simulate.streams().GasStreamProperty(link, 2); };
    parts.streamCarriesAlkalinity = [&simulate](int position) {
        return AlkalinityCarriage(simulate.dll(), simulate.streams()).Stream(position);
    };
    parts.report = [this](const std::string& text) { Log(text); };
    values_ = std::make_unique<RqmNamedValues>(std::move(parts));
    return true;
}

std::string CoupledSession::WorksName() const
{
    return Attached() ? const_cast<CoupledSession*>(this)->Build().works().Name : std::string();
}

// Looks the run up under the works that is open now, so OpenWorks has to come first. A query that
// fails is reported as Missing, the same as a run without a row.
CoupledRunHost::RunRowState CoupledSession::RunRow(RunId run)
{
    if (!Attached())
        return RunRowState::Missing;
    try {
        SQLite::Statement query(Shell().worksDatabase->db(), "SELECT Finished FROM Run WHERE WorksID = ? AND ID = ?");
        query.bind(1, Build().works().ID);
        query.bind(2, run);
        if (!query.executeStep())
            return RunRowState::Missing;
        return query.getColumn(0).getInt() != 0 ? RunRowState::Finished : RunRowState::Unfinished;
    } catch (const std::exception&) {
        return RunRowState::Missing;
    }
}

bool CoupledSession::DeleteRun(RunId run, std::string& why)
{
    if (!Ready(why))
        return false;
    const std::size_t mark = DiagnosticsMark();
    if (!Simulate().DeleteRunById(Build().works().ID, run)) {
        why = SaidSince(mark, "the run could not be deleted");
        return false;
    }
    return true;
}

bool CoupledSession::OpenRun(RunId run, std::string& why) { return Open(run, false, why); }

bool CoupledSession::OpenRunFromStart(RunId run, std::string& why) { return Open(run, true, why); }

bool CoupledSession::Open(RunId run, bool clearFinished, std::string& why)
{
    if (!Ready(why))
        return false;
    // The loop of a run open before is not this run's.
    loop_.reset();
    // A run that another program holds, or whose folder cannot be written, is said as
    // such, not as run data that could not be read.
    if (Shell().worksDatabase && !Shell().worksDatabase->readOnly() && !Simulate().LockRun(run, why))
        return false;
    const std::size_t mark = DiagnosticsMark();
    if (!Simulate().OpenRunById(run, clearFinished)) {
        why = SaidSince(mark, "its run data could not be read");
        return false;
    }
    return true;
}

bool CoupledSession::ColdStart(RunId run, const std::string& name, std::string& why)
{
    if (!Ready(why))
        return false;
    const std::size_t mark = DiagnosticsMark();
    if (!Simulate().ColdStartDefaults(run, name)) {
        why = SaidSince(mark, "the cold start could not be made");
        return false;
    }
    return true;
}

bool CoupledSession::RepeatRunFrom(RunId source, RunId run, const std::string& name, std::string& why)
{
    if (!Ready(why))
        return false;
    const std::size_t mark = DiagnosticsMark();
    if (!Simulate().RepeatRunFrom(source, run, name)) {
        why = SaidSince(mark, "the base run's data could not be read");
        return false;
    }
    return true;
}

bool CoupledSession::WarmStartFrom(RunId source, RunId run, const std::string& name, std::string& why)
{
    if (!Ready(why))
        return false;
    const std::size_t mark = DiagnosticsMark();
    if (!Simulate().WarmStartFrom(source, run, name)) {
        why = SaidSince(mark, "the base run's end states could not be read");
        return false;
    }
    return true;
}

bool CoupledSession::WarmStartAt(RunId source, RunId run, const std::string& name, DateTimeSerial, std::string& why)
{
    // The new start is the project file's, which the preparation sets next.
    return WarmStartFrom(source, run, name, why);
}

// Without a database the caller still gets a valid reference, to an idle run of this object that
// no loop ever works on.
CurrentRun& CoupledSession::Run() { return Attached() ? Simulate().run() : noRun_; }

// Wraps two of the loop's services around the originals, which are kept by copy. The inputs are
// set before packing, so that the packed data contains them; the outputs are taken after the
// results lines are written. A status other than 0 from the first part skips the second and is
// handed to the loop. The hooks are read from hooks_ at each call, so a later SetCouplingHooks
// also reaches a loop made before.
void CoupledSession::AddHooks(RunLoopServices& services)
{
    const auto pack = services.packOperationData;
    services.packOperationData = [this, pack]() -> MessageNumber {
        if (const MessageNumber status = hooks_.beforePacking(); status != 0)
            return status;
        return pack();
    };
    const auto results = services.writeResultsLines;
    services.writeResultsLines = [this, results](double hours) -> MessageNumber {
        const MessageNumber status = results(hours);
        if (status != 0)
            return status;
        return hooks_.afterResults(hours);
    };
}

void CoupledSession::SetCouplingHooks(CouplingHooks hooks)
{
    hooks_ = std::move(hooks);
    // The desktop makes loops of its own, outside Go and RunInterval, so the hooks are put in
    // where the loop services are made.
    if (desktop_)
        Simulate().adaptLoop = [this](RunLoopServices& services) { AddHooks(services); };
}

bool CoupledSession::Go(std::string& why)
{
    if (!Ready(why))
        return false;
    SIMULATE& simulate = Simulate();
    RunLoopServices services = simulate.LoopServices();
    // Adding them a second time would run both hooks twice per packing and per results step.
    if (!desktop_)  // the desktop's loop services carry the hooks already
        AddHooks(services);
    // A line on the terminal at every tenth of the run.
    const auto start = std::chrono::steady_clock::now();
    // The wrapper is stored in a std::function, which may be copied and whose captures are
    // constant; the shared counter lets it change and keeps one value for every copy. Starting at
    // -1 makes the first call print, even at 0 hours.
    auto lastTenth = std::make_shared<int>(-1);
    const auto status = services.showRunStatus;
    services.showRunStatus = [this, status, start, lastTenth](const CurrentRun& run) {
        status(run);
        // The cast cuts off the fraction: in a run of 24 h, 7 h gives 2.9 and so tenth 2, and 7.5
        // h gives 3.1 and so tenth 3, which prints a line. An end of 0 hours counts as complete
        // and avoids a division by zero.
        const int tenth = run.EndHours > 0 ? static_cast<int>(10 * run.ElapsedHours / run.EndHours) : 10;
        if (tenth != *lastTenth) {
            *lastTenth = tenth;
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            print_(TerminalProgressLine(run, wall));
        }
    };
    loop_ = std::make_unique<RunLoop>(simulate.run(), std::move(services), FinishRule::ByEndHours);
    loop_->Flags().ShowMessages = false;
    // An end that is no results time (2.75 h on hourly results) still makes the last row.
    loop_->WriteResultsAtEnd(true);
    loop_->Control(RunCommand::Go, true);
    simulate.SetRunChanged(true);
    PrintNewDiagnostics();
    // The engine's own error comes first as the reason. A failure to write results is added in
    // brackets only when it is a second, separate problem, not when it is the last status itself.
    if (simulate.LastStatus() != 0) {
        why = simulate.LastStatusText();
        if (const std::string failed = simulate.ResultsWriteFailure();
            !failed.empty() && simulate.LastStatus() != ResultsNotWritten)
            why += " (" + failed + ".)";
        return false;
    }
    // A run can also end early without an error status, so the finished state is tested on its
    // own.
    if (!simulate.run().IsFinished()) {
        why = "the run stopped before its end";
        return false;
    }
    return true;
}

bool CoupledSession::RunInterval(double dtHours, double endHours, std::string& why)
{
    if (!Ready(why))
        return false;
    SIMULATE& simulate = Simulate();
    // The loop is made at the first interval and kept for the following ones, which carries its
    // state from step to step and adds the hooks just once. Opening another run or closing this
    // one drops it.
    if (!loop_) {
        RunLoopServices services = simulate.LoopServices();
        if (!desktop_)
            AddHooks(services);
        loop_ = std::make_unique<RunLoop>(simulate.run(), std::move(services), FinishRule::ByEndHours);
        loop_->Flags().ShowMessages = false;
        // Steps of their own length can end the run between two results steps: its end
        // states still make the last row.
        loop_->WriteResultsAtEnd(true);
    }
    if (loop_->State() == RunState::Finished) {
        why = "the run has reached its end";
        return false;
    }
    // Steps of different lengths: the clock goes on from the time reached, so
    // that the interval, its results lines and the time reached are the sum of
    // the steps, not the count times the last.
    simulate.run().StepTo(dtHours, endHours);
    // The count of intervals done is what tells whether the step was made: if it has not moved,
    // the call failed, whether or not an error status was left.
    const auto before = simulate.run().IntervalsDone;
    loop_->Control(RunCommand::Step, true);
    simulate.SetRunChanged(true);
    PrintNewDiagnostics();
    if (simulate.run().IntervalsDone == before) {
        simulate.run().FixedIntervalEnd = std::numeric_limits<double>::quiet_NaN();
        why = simulate.LastStatus() != 0 ? simulate.LastStatusText() : "the interval was not run";
        // A failed start is made again by the next step.
        if (loop_->State() == RunState::Ready)
            loop_.reset();
        return false;
    }
    // The streams take the engine's values at a results step (which starts the time since
    // the last anew); between two of them the caller reads the streams at the interval's
    // end all the same, as it reads the units.
    if (simulate.run().TimeSinceReport > 0)
        if (const MessageNumber status = simulate.dll().CopyBackStreams(); status != 0) {
            why = ComposeMessage(MessageCatalogue::Standard(), status).boxText;
            return false;
        }
    return true;
}

void CoupledSession::SetWorksChanged(bool changed)
{
    if (Attached())
        Simulate().dll().SetWorksChanged(changed);
}

bool CoupledSession::CompleteRun(std::string& why)
{
    if (!Ready(why))
        return false;
    // A run that has reached its end is complete already; one never stepped has nothing to complete.
    if (loop_ && (loop_->State() == RunState::Paused || loop_->State() == RunState::Running))
        loop_->Control(RunCommand::Stop, true);
    PrintNewDiagnostics();
    return true;
}

// Returns the engine's status, 0 meaning no error. The reason from Ready is dropped, and 0 also
// comes back when no database is open, so one must be opened beforehand.
MessageNumber CoupledSession::EvaluateInitialState()
{
    std::string why;
    if (!Ready(why))
        return 0;
    const MessageNumber status = Simulate().InitialEngineStep();
    PrintNewDiagnostics();
    return status;
}

std::string CoupledSession::StatusText(MessageNumber status)
{
    // The fuller text of SIMULATE belongs to its last status only; for any other number it would
    // describe the wrong problem, so the general text is used.
    if (Attached() && status != 0 && Simulate().LastStatus() == status)
        return Simulate().LastStatusText();
    return CoupledRunHost::StatusText(status);
}

void CoupledSession::SetSwitches(bool hidden, bool debug)
{
    hidden_ = hidden;
    debug_ = debug;
    ApplySwitches();
}

// Called both when the switches are set and when a database is opened, because each new session
// starts with a state of its own; hidden_ and debug_ carry the choice across.
void CoupledSession::ApplySwitches()
{
    if (!Attached())
        return;
    Shell().state.runHidden = hidden_;
    Shell().state.debugMode = debug_;
}

bool CoupledSession::SaveRun(std::string& why)
{
    if (!Ready(why))
        return false;
    if (!Simulate().SaveRun()) {
        why = "Run definition not saved, no changes to database";
        if (!Simulate().SaveFailure().empty())
            why += ": " + Simulate().SaveFailure();
        return false;
    }
    return true;
}

void CoupledSession::CloseRun()
{
    // The loop refers to the run that is about to be closed, so it goes first.
    loop_.reset();
    if (Attached())
        Simulate().CloseRun(false);
    PrintNewDiagnostics();
}

bool CoupledSession::NameWhenSaved(const std::filesystem::path& final, const std::filesystem::path& temporary,
                                   std::function<void()> named)
{
    if (!Attached())
        return false;
    // Named with the run's results files, by the save's commit and its marker (which
    // another program, in another folder, may complete: full names).
    std::error_code ec;
    const std::filesystem::path fullFinal = std::filesystem::absolute(final, ec);
    const std::filesystem::path fullTemporary = std::filesystem::absolute(temporary, ec);
    if (ec)
        return false;
    // The file is only registered here and gets its final name when the run is saved; a result of
    // true does not mean that it is there already.
    Modules().run().results.AddPending(fullFinal.lexically_normal(), fullTemporary.lexically_normal(),
                                       std::move(named));
    return true;
}

// Before a works is open the caller gets an empty set instead of a null reference. The reference
// holds until OpenWorks or OpenDatabase replaces the values, so it should not be kept across those
// calls.
const RqmNamedValues& CoupledSession::Values()
{
    if (!values_)
        values_ = std::make_unique<RqmNamedValues>(NamedValueParts{});
    return *values_;
}

bool CoupledSession::LockRun(RunId run, std::string& why) { return Ready(why) && Simulate().LockRun(run, why); }

// Lists the influents' profile files and the names that results files of this run have for each
// process and link of the open works, in the user folder. The names are derived, not looked up on
// disk, so some of the files may not exist.
std::vector<std::filesystem::path> CoupledSession::RunFiles(RunId run)
{
    std::vector<std::filesystem::path> files;
    if (!Attached())
        return files;
    SIMULATE& simulate = Simulate();
    files = simulate.influents().ProfilePaths();
    std::vector<WorksUnit> units;
    for (const FlowsheetProcess& process : Build().flowsheet().processes)
        units.push_back({process.typeCode, process.index});
    std::vector<std::int16_t> links;
    for (const FlowstreamLink& link : Build().flowsheet().links)
        links.push_back(link.id);
    const std::filesystem::path folder = Shell().settings().userFolder;
    for (const std::string& name : WorksResultsFileNames(Build().works().ID, {run}, units, links))
        files.push_back(folder / name);
    return files;
}

std::vector<std::filesystem::path> CoupledSession::OutputFolders()
{
    if (!Attached() || Shell().settings().userFolder.empty())
        return {};
    return {Shell().settings().userFolder};
}

// The file given at the start is listed even while no database is open. The same path can appear
// more than once, which a caller has to allow for.
std::vector<std::pair<std::filesystem::path, std::string>> CoupledSession::ProgramFiles()
{
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    if (!settingsFile_.empty())
        files.emplace_back(settingsFile_, "the settings file of the program");
    if (Attached()) {
        files.emplace_back(Shell().locations.settingsFile, "the settings file of the program");
        if (!Shell().ini.file().empty())
            files.emplace_back(Shell().ini.file(), "the settings file of the program");
    }
    return files;
}

void CoupledSession::MarkExternallySupplied(const std::vector<std::string>& streamNames)
{
    if (Attached())
        Simulate().influents().MarkExternallySupplied(streamNames);
}

void CoupledSession::ShiftExternalValues()
{
    if (Attached())
        Simulate().influents().ShiftExternalValues();
}

int RunCoupledCommandLine(const CommandLineSettings& commandLine, const Locations& locations,
                          const std::vector<std::filesystem::path>& engineFolders, std::ostream& out)
{
    CoupledSession host(locations.programFolder, engineFolders, [&out](const std::string& line) {
        out << line << '\n';
        // Flushed line by line, so that progress shows at once even when the output is a pipe or a
        // file.
        out.flush();
    });
    host.SetSettingsFile(locations.settingsFile);
    RqmCoupling coupling;
    CouplingOutcome outcome;
    // Whatever fails unforeseen ends the run with its message and status 1; the
    // save is the only writer of the database and commits all or nothing.
    try {
        outcome = coupling.RunRqmExchange(commandLine.couplingFiles, commandLine.couplingRunName, host);
    } catch (const std::exception& error) {
        out << "The coupled run failed: " << error.what() << " The run was not saved.\n";
        return 1;
    } catch (...) {
        out << "The coupled run failed with an unknown error. The run was not saved.\n";
        return 1;
    }
    switch (outcome.state) {
    case CouplingOutcome::State::Completed: return 0;
    case CouplingOutcome::State::WaitingForGo:
        // Without a window nobody can press Go: nothing has been run or saved.
        out << "The run file asks for the run to be started by hand (RUN_ACTION = 0), which a start without "
               "window cannot do: the run was prepared but not run, and nothing was saved.\n";
        return 1;
    case CouplingOutcome::State::NotCoupled:
    case CouplingOutcome::State::Failed: return 1;
    }
    // The cases above cover the named states; a value outside them also ends with status 1 and is
    // never taken for success.
    return 1;
}

}  // namespace velda::frontend
