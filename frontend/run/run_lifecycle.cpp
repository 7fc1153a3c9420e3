#include "run/run_lifecycle.h"

#include "dialogs/dialog_dates.h"
#include "dialogs/dialog_engine.h"
#include "influent/influent_wiring.h"
#include "influent/profile_files.h"
#include "results/ambient/ambient_wiring.h"
#include "run/check_places.h"
#include "run/engine_wiring.h"
#include "run/run_starts.h"
#include "run/run_table.h"
#include "run/run_wiring.h"
#include "run/save_marker.h"
#include "run/write_scope.h"
#include "run/settler_pairing.h"
#include "shell/shell_context.h"
#include "shell/velda_error.h"
#include "units/routing/routing_modules.h"
#include "units/unit_modules.h"
#include "works/works_lifecycle.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <cmath>
#include <ctime>

namespace velda::frontend {

namespace {

// The streams of the open works as the works dispatchers reach them: the
// records follow the flowsheet's links whenever they are reset or read.
class FlowstreamList final : public StreamList {
public:
    FlowstreamList(FLOWSTRM& streams, const BUILD& build) : streams_(streams), build_(build) {}
    // One stream per link of the open works, whether or not its record is made yet.
    std::int32_t Count() const override { return build_.flowsheet().links.count(); }
    void ResetRunData() override
    {
        streams_.AdoptLinks(build_.flowsheet().links);
        streams_.ResetRunData();
    }
    MessageNumber ReadInitialTables(WorksId works, RunId run, bool streamGraph) override
    {
        streams_.AdoptLinks(build_.flowsheet().links);
        return streams_.ReadRunData(works, run, streamGraph);
    }
    MessageNumber ReadEndState(WorksId works, RunId run, bool streamGraph) override
    {
        streams_.AdoptLinks(build_.flowsheet().links);
        return streams_.ReadWarmStartData(works, run, streamGraph);
    }
    void WriteRunData(WorksId works, RunId run) override { streams_.WriteRunData(works, run); }
    void DeleteWorksData(WorksId works) override { streams_.DeleteWorksData(works); }
    void DeleteRunData(WorksId works, RunId run) override { streams_.DeleteRunData(works, run); }

private:
    FLOWSTRM& streams_;
    const BUILD& build_;
};

DateTimeSerial Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).value_or(0);
}

StreamServices StreamServicesOf(ShellContext& shell, const CurrentRun& run)
{
    StreamServices services = StreamServices::Of(shell);
    services.ambientTemperature = [&run] { return run.AmbientTemperature; };
    services.runFinished = [&run] { return run.IsFinished(); };
    services.openStreamGraph = [](int) {};  // the in-simulation graphs are not built yet
    return services;
}

}  // namespace

std::vector<StartOption> OfferedStartOptions(int runCount, int finishedRunCount, bool defaultRunWanted)
{
    if (runCount <= 0)
        return {StartOption::Cold};
    std::vector<StartOption> options;
    if (defaultRunWanted)
        options.push_back(StartOption::Cold);
    options.push_back(StartOption::Repeat);
    if (finishedRunCount > 0) {
        options.push_back(StartOption::WarmMoved);
        options.push_back(StartOption::WarmAsStored);
    }
    return options;
}

void ApplyColdStartDefaults(CurrentRun& run, bool codBasis)
{
    run.InputTimestep = 0.25;
    run.OutputTimestep = 1;
    run.AmbientTemperature = 15;
    run.BODOfVolatileSolids = codBasis ? 1.48f : 0.5f;
    run.BODOfBiomass = codBasis ? 1.48f : 0.5f;
    run.IntegrationMethod = 7;
    run.RelativeTolerance = 0.001f;
    run.MinStepLength = 2.777778E-07f;
    run.AbsoluteTolerance = 0;
    run.MaxStepLength = 0.25f;
    run.RecycleCalculation = 0;
    run.ConvergenceTolerance = 0.05f;
    run.NumberOfIterations = 10;
}

SIMULATE::SIMULATE(ShellContext& shell, BUILD& build, UnitModules& modules,
                   std::vector<std::filesystem::path> engineFolders, EngineEntries* engine)
    : shell_(shell),
      build_(build),
      modules_(modules),
      streams_(StreamServicesOf(shell, run_)),
      ambient_([this]() -> SQLite::Database& { return Db(); }),
      industry_(
          shell.state.compoundNames, [] {}, [this]() -> SQLite::Database& { return Db(); }),
      clock_(run_),
      lookup_(streams_),
      engine_(std::move(engineFolders))
{
    InfluentPorts ports;
    ports.ui = &shell.ui;
    ports.showMessage = CatalogueMessages(shell.ui, shell.diagnostics, [this] { return unattended_; });
    ports.writeDiagnostics = [&shell](const std::string& text) { shell.diagnostics.WriteMessage(text); };
    ports.worksDatabase = [this]() -> SQLite::Database& { return Db(); };
    ports.locateInputFile = [&shell](const std::filesystem::path& name) {
        return LocateProfileFile(name, shell.settings().userFolder);
    };
    ports.setCompoundsInUse = [&shell] { shell.state.compoundsInUse = true; };
    ports.processNameAt = [&build](std::int32_t position) -> std::optional<std::string> {
        const auto& processes = build.flowsheet().processes;
        if (position < 1 || position > processes.count())
            return std::nullopt;
        return processes[position].name;
    };
    ports.readDialogItems = [&shell](std::int16_t owner, std::int16_t number, DialogItems& items) {
        return shell.dialogs != nullptr && shell.dialogs->ReadDialogItems(owner, number, items);
    };
    ports.showDialog = [&shell](const std::string& title, const DialogItems& items, DialogValues& values,
                                std::int16_t rows, std::int16_t columns, std::int16_t help, bool changed,
                                bool readOnly) -> std::int16_t {
        if (shell.dialogs == nullptr)
            return 0;
        return shell.dialogs->ShowGeneratedDialog(title, items, values, rows, columns, help, changed, readOnly);
    };
    ports.editNewProcess = [] { return false; };
    ports.run = &clock_;
    ports.streams = &lookup_;

    UnitModuleRegistry& registry = modules_.registry();
    influents_ = &AttachInfluents(registry, std::make_unique<INFLUENT>(std::move(ports)));
    registry.SetStreams(std::make_unique<FlowstreamList>(streams_, build_));
    AttachAmbient(registry, ambient_);
    AttachIndustry(registry, industry_, shell.state);
    build_.SetRunSession(*this);

    dll_ = std::make_unique<DLL>(
        run_, engine != nullptr ? *engine : engine_, registry, ambient_, streams_,
        EngineServicesOf(*influents_, industry_, [this]() -> const Flowsheet& { return build_.flowsheet(); }));
    showStatus = [this](MessageNumber number, const std::string& detail) { ReportStatus(number, detail); };
}

SIMULATE::~SIMULATE()
{
    loop_.reset();
    UnitModuleRegistry& registry = modules_.registry();
    registry.SetStreams(nullptr);
    registry.SetInfluents(nullptr);
    const WorksWideData none;
    registry.worksWide.readAmbientRunData = none.readAmbientRunData;
    registry.worksWide.writeAmbientRunData = none.writeAmbientRunData;
    registry.worksWide.deleteAmbientRunData = none.deleteAmbientRunData;
    registry.worksWide.deleteAmbientWorksData = none.deleteAmbientWorksData;
    registry.worksWide.readIndustryRunData = none.readIndustryRunData;
    registry.worksWide.writeIndustryRunData = none.writeIndustryRunData;
}

SQLite::Database& SIMULATE::Db()
{
    if (!shell_.worksDatabase)
        throw VeldaError(error_numbers::DatabaseOperation, "No works database is open");
    return shell_.worksDatabase->db();
}

WorksId SIMULATE::Works() const { return build_.works().ID; }

void SIMULATE::SetUnattended(bool unattended)
{
    unattended_ = unattended;
    modules_.SetQuietMessages(unattended);
}

void SIMULATE::Status(const std::string& text) { shell_.utils.SetStatusText(text); }

int SIMULATE::Ask(MessageNumber number) { return shell_.errors.ShowErrorMessage(number, false, unattended_); }

int SIMULATE::AskAt(MessageNumber number, const std::string& where)
{
    MessageContext context;
    context.where = where;
    return shell_.errors.ShowErrorMessage(number, false, unattended_, context);
}

void SIMULATE::ReportStatus(MessageNumber number, const std::string& detail, bool shown)
{
    lastStatus_ = number;
    if (unattended_) {
        const std::string text = ComposeMessage(MessageCatalogue::Standard(), number).boxText;
        Diagnose(detail.empty() ? text : text + "\r\n" + detail);
        return;
    }
    onWindowThread([this, number, where = shown ? detail : std::string()] {
        MessageContext context;
        context.where = where;
        shell_.errors.ShowErrorMessage(number, false, false, context);
    });
}

void SIMULATE::Diagnose(const std::string& text)
{
    onWindowThread([this, &text] { shell_.diagnostics.WriteMessage(text); });
}

RunLoopServices SIMULATE::LoopServices()
{
    modules_.run().clock.ambientTemperature = run_.AmbientTemperature;
    modules_.run().clock.startTime = run_.StartTime;
    RunParts parts{run_, *dll_, modules_.registry(), streams_, modules_.run().results, modules_.run().clock, Works()};
    parts.influents = influents_;
    parts.checks = goChecks;
    parts.checks.connections = OpenChecks();
    // A profile that ends before the run is refused here rather than met 32292 short of the end.
    auto place = std::make_shared<std::string>();
    parts.checks.influentProfileFiles = [this, place] {
        const MessageNumber r = influents_->CheckProfileFiles();
        return r > 0 ? r : influents_->CheckProfileSpans(*place);
    };
    parts.checks.showMessage = [this, place](MessageNumber n) { ReportStatus(n, std::exchange(*place, {}), true); };
    // Before the first interval: tolerances the engine would run to results of
    // no meaning, and processes that no unit of their module stands for.
    parts.checks.runChecks = [this]() -> MessageNumber {
        if (const std::string finding = ToleranceFinding(run_); !finding.empty()) {
            Diagnose(finding);
            return RunSettingsOutOfRange;
        }
        for (const FlowsheetProcess& process : build_.flowsheet().processes) {
            if (process.deleted)
                continue;
            // A module the program has not built is passed over here as in every check.
            const UnitModule* module = modules_.registry().FindByTypeCode(process.typeCode);
            if (module == nullptr || module->HasUnit(process.index))
                continue;
            Diagnose("The process \"" + process.name + "\" (type " + std::to_string(process.typeCode) + ", unit " +
                     std::to_string(process.index) + ") has no unit row in the works database.");
            return ProcessWithoutUnit;
        }
        return MessageNumber{0};
    };
    // Overflows that spill all their flow are asked about (on the window's thread);
    // an unattended run is not, and the module answers 0 itself when quiet.
    parts.checks.spillWarnings = [this]() -> MessageNumber {
        auto* overflow = dynamic_cast<OVERFLOW*>(modules_.registry().Find("OVERFLOW"));
        if (overflow == nullptr || unattended_)
            return 0;
        int answer = 0;
        onWindowThread([&] { answer = overflow->WarnAllFlowSpilling(); });
        return static_cast<MessageNumber>(answer);
    };
    parts.showStatus = showStatus;
    // The results files live in the user folder.
    modules_.run().results.SetFolder(shell_.settings().userFolder);
    RunLoopServices services = RunLoopServicesOf(std::move(parts));
    services.confirmStop = [this] { return unattended_ || Ask(32172) == 6; };
    services.resultsStepWritten = [this](const CurrentRun& run) { resultsStepWritten(run); };
    const auto completed = services.runCompleted;
    services.runCompleted = [this, completed](const CurrentRun& run) {
        runChanged_ = true;
        completed(run);
        // "This run has been completed" is the caller's to show, on its own thread.
        runEnded();
    };
    return services;
}

void SIMULATE::MakeCurrent()
{
    // A save that a killed program left between its commit and its results files is finished first.
    if (shell_.worksDatabase)
        RecoverInterruptedSave(shell_.worksDatabase->path());
    shell_.state.currentRunId = run_.ID;
    // The units' clock: at the start of the run; a finished run's units are read-only.
    modules_.run().clock = RunClock{};
    modules_.run().clock.inputStep = run_.InputTimestep;
    modules_.run().clock.finished = run_.IsFinished();
    modules_.run().clock.ambientTemperature = run_.AmbientTemperature;
    modules_.run().clock.startTime = run_.StartTime;
    streams_.PackValueSet = InitialValues;
    loop_ = std::make_unique<RunLoop>(run_, LoopServices());
    loop_->Flags().ShowMessages = !unattended_;
    lastStatus_ = 0;
    setRunMenus(true);
    runMadeCurrent();
}

MessageNumber SIMULATE::Interval()
{
    if (!loop_)
        return 0;
    lastStatus_ = 0;
    loop_->Control(RunCommand::Step, true);
    runChanged_ = true;
    return lastStatus_;
}

MessageNumber SIMULATE::Go()
{
    if (!loop_)
        return 0;
    lastStatus_ = 0;
    loop_->Control(RunCommand::Go, true);
    runChanged_ = true;
    return lastStatus_;
}

bool SIMULATE::ReadSourceRow(RunId source, CurrentRun& row, const std::string& heading)
{
    bool found = false;
    try {
        found = ReadRunRow(Db(), Works(), source, row);
    } catch (const std::exception&) {
        found = false;
    }
    if (!found)
        shell_.errors.ShowWarning(heading, "Previous run data not found");
    return found;
}

bool SIMULATE::ReadRunData(RunId source, bool warm, float shift, bool moveSchedules, bool suppressGraphs)
{
    streams_.InitialiseDialogs();
    const DispatchOutcome outcome =
        modules_.read().ReadRunModelData(Works(), source, warm, shift, moveSchedules, suppressGraphs);
    if (!outcome.ok()) {
        ReportStatus(outcome.number, outcome.module + " " + outcome.role);
        return false;
    }
    return true;
}

bool SIMULATE::ColdStartDefaults(RunId id, const std::string& name)
{
    const RunHold hold = HoldRun(id, "started");
    if (!hold)
        return false;
    run_.ID = id;
    run_.Name = name;
    ApplyColdStartDefaults(run_, shell_.state.codModelsInUse);
    run_.ResetCounters();
    run_.Finished = FlagFalse;
    run_.RecomputeTimesteps();
    streams_.InitialiseDialogs();
    const DispatchOutcome outcome = modules_.read().giInitialiseRunData(Works(), id);
    if (ambient_.Count() == 0)
        ambient_.SetDefaults();
    if (!outcome.ok())
        ReportStatus(outcome.number, outcome.module);
    MakeCurrent();
    return true;
}

bool SIMULATE::RepeatRunFrom(RunId source, RunId id, const std::string& name, bool suppressGraphs)
{
    const RunHold hold = HoldRun(id, "started");
    if (!hold)
        return false;
    CurrentRun row;
    if (!ReadSourceRow(source, row, "Error creating repeat run"))
        return false;
    run_ = row;
    run_.ID = id;
    run_.Name = name;
    run_.Finished = FlagFalse;
    run_.ResetCounters();
    run_.RecomputeTimesteps();
    if (!ReadRunData(source, false, 0, false, suppressGraphs))
        return false;
    MakeCurrent();
    return true;
}

bool SIMULATE::WarmStartFrom(RunId source, RunId id, const std::string& name)
{
    const RunHold hold = HoldRun(id, "started");
    if (!hold)
        return false;
    CurrentRun row;
    if (!ReadSourceRow(source, row, "Error creating warmstart run"))
        return false;
    // The span follows the source's, so that the moved schedules and the clock agree.
    run_ = WarmStartRun(row, id, name);
    if (!ReadRunData(source, true, static_cast<float>(WarmStartShiftHours(row)), true, false))
        return false;
    MakeCurrent();
    return true;
}

bool SIMULATE::NewColdStartRun(RunId id, const std::string& name)
{
    const RunHold hold = HoldRun(id, "started");
    if (!hold)
        return false;
    const CurrentRun before = run_;
    run_ = CurrentRun{};
    run_.ID = id;
    run_.Name = name;
    ApplyColdStartDefaults(run_, shell_.state.codModelsInUse);
    run_.StartTime = Today();
    run_.EndTime = run_.StartTime + 2;
    if (!ShowRunDialog("New run (cold start)", false)) {
        run_ = before;
        return false;
    }
    const std::string chosen = run_.Name;
    const CurrentRun shown = run_;
    ColdStartDefaults(id, chosen);
    // The dialog's values stand over the defaults.
    run_.StartTime = shown.StartTime;
    run_.EndTime = shown.EndTime;
    run_.InputTimestep = shown.InputTimestep;
    run_.OutputTimestep = shown.OutputTimestep;
    run_.AmbientTemperature = shown.AmbientTemperature;
    run_.BODOfVolatileSolids = shown.BODOfVolatileSolids;
    run_.BODOfBiomass = shown.BODOfBiomass;
    if (shell_.state.stiffModelsInUse) {
        run_.IntegrationMethod = 8;
        run_.RelativeTolerance = 0.005f;
        run_.MinStepLength = 3E-20f;
    }
    run_.RecomputeTimesteps();
    MakeCurrent();  // again, with the dialog's values (the units' clock takes its temperature)
    return true;
}

bool SIMULATE::NewRepeatRun(RunId id, const std::string& name)
{
    const RunHold hold = HoldRun(id, "started");
    if (!hold)
        return false;
    const PickResult picked = build_.SelectWorksOrRun(PickMode::OpenRun);
    if (picked.id <= 0)
        return false;
    CurrentRun row;
    if (!ReadSourceRow(picked.id, row, "Error creating repeat run"))
        return false;
    const CurrentRun before = run_;
    run_ = row;
    run_.Name = name;
    if (!ShowRunDialog("New run (repeat run)", true)) {
        run_ = before;
        return false;
    }
    const CurrentRun shown = run_;
    if (!RepeatRunFrom(picked.id, id, shown.Name, false))
        return false;
    run_.EndTime = shown.EndTime;
    run_.InputTimestep = shown.InputTimestep;
    run_.OutputTimestep = shown.OutputTimestep;
    run_.AmbientTemperature = shown.AmbientTemperature;
    run_.BODOfVolatileSolids = shown.BODOfVolatileSolids;
    run_.BODOfBiomass = shown.BODOfBiomass;
    run_.RecomputeTimesteps();
    MakeCurrent();  // again, with the dialog's values
    return true;
}

bool SIMULATE::NewWarmStartRun(RunId id, const std::string& name, bool moveOperationData)
{
    const RunHold hold = HoldRun(id, "started");
    if (!hold)
        return false;
    const PickResult picked = build_.SelectWorksOrRun(PickMode::PreviousFinishedRun);
    if (picked.id <= 0)
        return false;
    CurrentRun row;
    if (!ReadSourceRow(picked.id, row, "Error creating warmstart"))
        return false;
    const CurrentRun before = run_;
    run_ = WarmStartRun(row, id, name);
    const RunSpan span = WarmStartSpan(row);
    run_.StartTime = span.start;
    run_.EndTime = span.end;
    run_.RecomputeTimesteps();
    if (!ShowRunDialog("New run (warm start)", false)) {
        run_ = before;
        return false;
    }
    const CurrentRun shown = run_;
    if (!ReadRunData(picked.id, true, static_cast<float>(WarmStartShiftHours(row)), moveOperationData, false))
        return false;
    run_ = shown;
    MakeCurrent();
    return true;
}

PreRunCheckServices SIMULATE::OpenChecks()
{
    PreRunCheckServices checks;
    checks.influentConnections = [this] { return influents_->CheckConnections(); };
    checks.placeOf = [this](std::string_view module, MessageNumber n) {
        return CheckFindingPlace(build_.flowsheet(), build_.catalogue(), modules_.registry(), module, n);
    };
    checks.pairings = [this] { return SettlerPairingFinding(modules_.registry()); };
    checks.toDiagnostics = [this](MessageNumber n, const std::string& where) {
        MessageContext context;
        context.where = where;
        Diagnose(ComposeMessage(MessageCatalogue::Standard(), n, context).boxText);
    };
    return checks;
}

void SIMULATE::NewRun()
{
    if (build_.works().ID <= 0)
        return;
    bool refused = false;
    std::string place;
    if (const MessageNumber r = PreRunChecks(CheckMode::AtOpen, modules_.registry(), OpenChecks(), &place); r > 0) {
        AskAt(r, place);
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
    const std::string defaultName = "Run " + std::to_string(n);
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
        std::string place;
        if (const MessageNumber r = PreRunChecks(CheckMode::AtOpen, modules_.registry(), OpenChecks(), &place); r > 0) {
            AskAt(r, place);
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
    if (id <= 0)
        return false;
    const RunHold hold = HoldRun(id, "opened");
    if (!hold)
        return false;
    CurrentRun row;
    bool found = false;
    try {
        found = ReadRunRow(Db(), Works(), id, row);
    } catch (const std::exception&) {
        found = false;
    }
    if (!found) {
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
    ResultsFiles& results = modules_.run().results;
    const std::filesystem::path databaseFile =
        shell_.worksDatabase ? shell_.worksDatabase->path() : std::filesystem::path();
    try {
        // Results that could not all be written are no run to save.
        if (const std::string failed = results.FailedFile(); !failed.empty())
            throw std::runtime_error("the results file " + failed + " could not be written (is the disk full?)");
        SQLite::Database& db = Db();
        SaveTransaction transaction(db);
        // Read while the save holds the write lock and has written nothing.
        const std::optional<std::uint32_t> counter = DatabaseChangeCounter(databaseFile);
        WriteRunRow(db, Works(), run_);
        const DispatchOutcome outcome = modules_.write().WriteRunModelData(Works(), run_.ID);
        if (!outcome.ok())
            throw VeldaError(outcome.number, outcome.module + " " + outcome.role);
        if (results.PendingCount() > 0 && (!counter || !WriteSaveMarker(databaseFile, *counter, results.Pending())))
            throw std::runtime_error("the marker of the save beside the database could not be written");
        transaction.Commit();
    } catch (const std::exception& error) {
        RemoveSaveMarker(databaseFile);
        shell_.diagnostics.WriteMessage(std::string("Saving run failed: ") + error.what());
        shell_.errors.ShowWarning("ERROR SAVING RUN", "Run definition not saved, no changes to database");
        Status("Ready");
        return false;
    }
    // The saved run now owns the results files written under temporary names.
    if (std::string failed; !results.CommitPending(failed))
        shell_.diagnostics.WriteMessage("A results file of the saved run could not take its name: " + failed);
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
    return lastStatus_ == 0 ? std::string() : ComposeMessage(MessageCatalogue::Standard(), lastStatus_).boxText;
}

bool SIMULATE::LockRun(RunId id, std::string& why)
{
    if (!shell_.worksDatabase) {
        why = "no works database is open";
        return false;
    }
    return runLock_.Acquire(shell_.worksDatabase->path(), Works(), id, why);
}

bool SIMULATE::CloseRun(bool ask)
{
    if (!run_.IsOpen()) {
        runLock_.Release();
        setRunMenus(false);
        return true;
    }
    if (ask && runChanged_) {
        if (unattended_) {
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
    runLock_.Release();
    runChanged_ = false;
    shell_.state.currentRunId = 0;
    setRunMenus(false);
    runClosed();
    return true;
}

}  // namespace velda::frontend
