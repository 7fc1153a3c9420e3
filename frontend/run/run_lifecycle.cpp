#include "run/run_lifecycle.h"

#include "dialogs/dialog_dates.h"
#include "dialogs/dialog_engine.h"
#include "influent/influent_wiring.h"
#include "influent/profile_files.h"
#include "run/ambient_wiring.h"
#include "units/framework/cost_model.h"
#include "run/check_places.h"
#include "run/engine_wiring.h"
#include "run/run_starts.h"
#include "run/run_table.h"
#include "run/run_wiring.h"
#include "units/framework/save_marker.h"
#include "run/write_scope.h"
#include "run/settler_pairing.h"
#include "run/digestion_feeds.h"
#include "run/implied_phosphorus.h"
#include "run/new_run_method.h"
#include "shell/shell_context.h"
#include "shell/velda_error.h"
#include "units/batch/batch.h"
#include "units/deep_shaft/degasser.h"
#include "units/routing/routing_modules.h"
#include "units/storage/storm.h"
#include "units/secondary/final_settlers.h"
#include "units/framework/dispatch_tables.h"
#include "units/framework/unit_modules.h"
#include "works/connection_binding.h"
#include "works/works_lifecycle.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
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

std::vector<std::string> NotOfferedStartReasons(int runCount, int finishedRunCount)
{
    std::vector<std::string> why(5);
    if (runCount > 0)
        why[static_cast<std::size_t>(StartOption::Cold)] =
            "This works has runs: a new run starts from one of them. A cold start is offered while Options / "
            "Enable default start is ticked.";
    else
        why[static_cast<std::size_t>(StartOption::Repeat)] =
            "A repeat run copies a run of this works: it has none yet.";
    if (finishedRunCount <= 0)
        why[static_cast<std::size_t>(StartOption::WarmMoved)] =
            why[static_cast<std::size_t>(StartOption::WarmAsStored)] =
                "A warm start begins where a finished run ended: this works has none.";
    return why;
}

std::vector<std::string> StartOptionNotes()
{
    std::vector<std::string> notes(5);
    notes[static_cast<std::size_t>(StartOption::WarmMoved)] = WarmStartNote(true);
    notes[static_cast<std::size_t>(StartOption::WarmAsStored)] = WarmStartNote(false);
    return notes;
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
    // A relative tolerance alone weighs a state that starts at 0 (a new filter's
    // liquid, say) by nothing: the default method cannot take its first step there,
    // and the implicit ones refuse a tolerance of 0 outright.
    run.AbsoluteTolerance = 0.01f;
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
      tariffs_([this]() -> SQLite::Database& { return Db(); }),
      industry_(
          shell.state.compoundNames, [] {}, [this]() -> SQLite::Database& { return Db(); }),
      clock_(run_),
      lookup_(streams_),
      engine_(std::move(engineFolders))
{
    // The unit modules reach the engine's own geometry routines through the library this run loads.
    modules_.run().engineExport = [this](const char* name) {
        std::string failure;
        return engine_.Export(name, failure);
    };
    InfluentPorts ports;
    ports.ui = &shell.ui;
    ports.showMessage = CatalogueMessages(shell.ui, shell.diagnostics, [this] { return unattended_; });
    ports.writeDiagnostics = [&shell](const std::string& text) { shell.diagnostics.WriteMessage(text); };
    ports.worksDatabase = [this]() -> SQLite::Database& { return Db(); };
    ports.locateInputFile = [&shell](const std::filesystem::path& name) {
        return LocateProfileFile(name, shell.settings().userFolder);
    };
    ports.locateInputFiles = [&shell](const std::filesystem::path& name) {
        return LocateProfileFiles(name, shell.settings().userFolder);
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
    ports.organicPhosphorus = [this] { return ImpliedOrganicPhosphorus(modules_.registry()); };
    ports.run = &clock_;
    ports.streams = &lookup_;

    UnitModuleRegistry& registry = modules_.registry();
    influents_ = &AttachInfluents(registry, std::make_unique<INFLUENT>(std::move(ports)));
    registry.SetStreams(std::make_unique<FlowstreamList>(streams_, build_));
    AttachAmbient(registry, ambient_);
    AttachTariffs(registry, tariffs_);
    tariffs_.simulatedMonth = [this] {
        const std::string month = FormatDateSerial(run_.StartTime + run_.ElapsedHours / 24.0, "m");
        return std::atoi(month.c_str());
    };
    tariffs_.readFailed = [&shell](MessageNumber number, const std::string& why) {
        MessageContext context;
        context.where = why;
        shell.errors.ShowErrorMessage(number, false, false, context);
    };
    // The cost settings are the program's, in its own folder.
    Costing().SetProgramFolder(shell.locations.programFolder);
    AttachIndustry(registry, industry_, shell.state);
    build_.SetRunSession(*this);

    EnginePassServices engineServices =
        EngineServicesOf(*influents_, industry_, [this]() -> const Flowsheet& { return build_.flowsheet(); });
    engineServices.unlinkedPort = [this] {
        return UnlinkedPortPlace(build_.flowsheet(), build_.catalogue(), modules_.registry());
    };
    dll_ = std::make_unique<DLL>(run_, engine != nullptr ? *engine : engine_, registry, ambient_, streams_,
                                 std::move(engineServices));
    // An engine refused for want of memory says in its box what its work arrays
    // need; a link with no stream, whose unit it is; a failed interval, where and when
    // the engine stopped and what may serve.
    // A results line that could not be written is told by its file and why: "The disk is
    // full" said the same of a file that reached the process's file-size limit.
    showStatus = [this](MessageNumber number, const std::string& detail) {
        if (number == error_numbers::DiskFull)
            if (std::string failed = ResultsWriteFailure(); !failed.empty()) {
                failed.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(failed.front())));
                ReportStatus(ResultsNotWritten, failed + ".", true);
                return;
            }
        const bool engineFailure =
            number == EngineNoProgress || number == EngineToleranceTooTight || number == EngineUnknownReturn;
        // A failed integration's headline names its cause.
        ReportStatus(number, detail,
                     number == EngineInsufficientMemory || number == EngineInputRefused || number == StreamNotFound ||
                         engineFailure,
                     engineFailure ? dll_->StatusKind() : std::string());
    };
    modules_.run().storeEngineParameter = [this](std::int32_t first, std::int32_t offset, double value) {
        return dll_->StoreRealParameter(first, offset, value);
    };
    modules_.run().gasStreamProperty = [this](LinkId link, int property) {
        return streams_.GasStreamProperty(link, property);
    };
    // The units read the streams the run's last results step copied back; with no
    // run open no link carries a flow, whatever a closed run left in the streams.
    modules_.run().linkValues = [this](LinkId link) {
        return run_.IsOpen() ? streams_.LinkValues(link) : std::vector<double>();
    };
    modules_.run().linkFlow = [this](LinkId link) {
        float flow = 0;
        return run_.IsOpen() && streams_.GetLinkFlow(link, CurrentValues, flow) == 0 ? static_cast<double>(flow) : 0.0;
    };
    modules_.run().tariffs = &tariffs_;
    modules_.run().industry = &industry_;
}

const Flowsheet& SIMULATE::flowsheet() const { return build_.flowsheet(); }

SIMULATE::~SIMULATE()
{
    loop_.reset();
    modules_.run().engineExport = nullptr;
    modules_.run().storeEngineParameter = nullptr;
    modules_.run().gasStreamProperty = nullptr;
    modules_.run().linkValues = nullptr;
    modules_.run().linkFlow = nullptr;
    modules_.run().tariffs = nullptr;
    modules_.run().industry = nullptr;
    UnitModuleRegistry& registry = modules_.registry();
    registry.SetStreams(nullptr);
    registry.SetInfluents(nullptr);
    const WorksWideData none;
    registry.worksWide.readAmbientRunData = none.readAmbientRunData;
    registry.worksWide.writeAmbientRunData = none.writeAmbientRunData;
    registry.worksWide.deleteAmbientRunData = none.deleteAmbientRunData;
    registry.worksWide.deleteAmbientWorksData = none.deleteAmbientWorksData;
    registry.worksWide.readTariffs = none.readTariffs;
    registry.worksWide.writeTariffs = none.writeTariffs;
    registry.worksWide.deleteTariffsRunData = none.deleteTariffsRunData;
    registry.worksWide.deleteTariffsWorksData = none.deleteTariffsWorksData;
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

int SIMULATE::AskAt(MessageNumber number, const std::string& where, const std::string& kind)
{
    MessageContext context;
    context.where = where;
    context.kind = kind;
    return shell_.errors.ShowErrorMessage(number, false, unattended_, context);
}

void SIMULATE::ReportStatus(MessageNumber number, const std::string& detail, bool shown, const std::string& kind)
{
    lastStatus_ = number;
    lastDetail_ = detail;
    lastKind_ = kind;
    if (unattended_) {
        MessageContext context;
        context.kind = kind;
        const std::string text = ComposeMessage(MessageCatalogue::Standard(), number, context).boxText;
        Diagnose(detail.empty() ? text : text + "\r\n" + detail);
        return;
    }
    onWindowThread([this, number, where = shown ? detail : std::string(), kind] {
        MessageContext context;
        context.where = where;
        context.kind = kind;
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
    TakeSolidsRatios();
    RunParts parts{run_, *dll_, modules_.registry(), streams_, modules_.run().results, modules_.run().clock, Works()};
    parts.influents = influents_;
    parts.checks = goChecks;
    parts.checks.connections = OpenChecks();
    // The controllers' checks and the warnings of every registered module that has them.
    parts.checks.controllerChecks = [this] { return ControllerChecks(modules_.registry()); };
    parts.checks.warnings = [this] {
        GoWarnings(modules_.registry(), [this](const std::string& line) { Diagnose(line); });
    };
    // A profile that ends before the run is refused here rather than met 32292 short of the end.
    auto place = std::make_shared<std::string>();
    parts.checks.influentProfileFiles = [this, place] {
        const MessageNumber r = influents_->CheckProfileFiles(place.get());
        return r > 0 ? r : influents_->CheckProfileSpans(*place);
    };
    parts.checks.showMessage = [this, place](MessageNumber n) { ReportStatus(n, std::exchange(*place, {}), true); };
    // Before the first interval: tolerances the engine would run to results of
    // no meaning, and processes that no unit of their module stands for.
    parts.checks.runChecks = [this, place] { return RunStartChecks(*place); };
    // Overflows and degassers that spill all their flow are asked about (on the window's thread);
    // an unattended run is not, and the module answers 0 itself when quiet.
    parts.checks.spillWarnings = [this]() -> MessageNumber {
        auto* overflow = dynamic_cast<OVERFLOW*>(modules_.registry().Find("OVERFLOW"));
        auto* degasser = dynamic_cast<Degasser*>(modules_.registry().Find("Degasser"));
        if (unattended_)
            return 0;
        int answer = 0;
        onWindowThread([&] {
            if (overflow != nullptr)
                answer = overflow->WarnAllFlowSpilling();
            if (answer == 0 && degasser != nullptr)
                answer = degasser->WarnAllFlowSpilling();
            if (answer == 0)
                if (auto* settlers = dynamic_cast<SECONDRY*>(modules_.registry().Find("SECONDRY")))
                    answer = settlers->AskAboutNoReturnFlow();
            // A storm tank that never pumps back leaves every unit after it dry.
            for (const char* name : {"STORM", "BLIND"})
                if (answer == 0)
                    if (auto* tanks = dynamic_cast<STORM*>(modules_.registry().Find(name)))
                        answer = tanks->AskAboutNoReturn();
            // A batch tank that never decants sends its whole inflow to its bypass once full.
            const auto askBatch = [&answer](const auto* tanks) {
                if (answer == 0 && tanks != nullptr)
                    answer = tanks->AskAboutNoDecant();
            };
            askBatch(dynamic_cast<const SBR*>(modules_.registry().Find("SBR")));
            askBatch(dynamic_cast<const CASS*>(modules_.registry().Find("CASS")));
            askBatch(dynamic_cast<const IDEA*>(modules_.registry().Find("IDEA")));
        });
        return static_cast<MessageNumber>(answer);
    };
    parts.showStatus = showStatus;
    // The results files live in the user folder.
    modules_.run().results.SetFolder(shell_.settings().userFolder);
    RunLoopServices services = RunLoopServicesOf(std::move(parts));
    services.worksUnchanged = [this] {
        MessageNumber r = 0;
        onWindowThread([this, &r] { r = WorksEditedRefusal(); });
        return r;
    };
    services.confirmStop = [this] { return unattended_ || Ask(32172) == 6; };
    services.resultsStepWritten = [this](const CurrentRun& run) {
        // The batch reactors' bypass and the storm tanks' overflow are summed
        // from the flows each step's stream results hold.
        const auto flowOf = [this](LinkId link) {
            float flow = 0;
            return streams_.GetLinkFlow(link, CurrentValues, flow) == 0 ? static_cast<double>(flow) : 0.0;
        };
        if (auto* sbrs = dynamic_cast<SBR*>(modules_.registry().Find("SBR")))
            sbrs->TallyBypass(run.ElapsedHours, run.ID, flowOf);
        for (const char* name : {"STORM", "BLIND"})
            if (auto* tanks = dynamic_cast<STORM*>(modules_.registry().Find(name)))
                tanks->TallyOverflow(run.ElapsedHours, run.ID, flowOf);
        resultsStepWritten(run);
    };
    const auto completed = services.runCompleted;
    services.runCompleted = [this, completed](const CurrentRun& run) {
        runChanged_ = true;
        completed(run);
        // A run can end well with a unit that did little of its work: said in the
        // diagnostics here, and below the end-of-run message where one is shown.
        for (const std::string& note : EndOfRunNotes())
            Diagnose(note);
        // "This run has been completed" is the caller's to show, on its own thread.
        runEnded();
    };
    if (adaptLoop)
        adaptLoop(services);
    return services;
}

std::vector<std::string> SIMULATE::EndOfRunNotes() const
{
    std::vector<std::string> notes;
    for (const char* name : {"STORM", "BLIND"})
        if (auto* tanks = dynamic_cast<const STORM*>(modules_.registry().Find(name)))
            for (std::string& note : tanks->OverflowNotes())
                notes.push_back(std::move(note));
    if (auto* sbrs = dynamic_cast<const SBR*>(modules_.registry().Find("SBR")))
        for (std::string& note : sbrs->BypassNotes())
            notes.push_back(std::move(note));
    return notes;
}

// The units read the run's two solids ratios through their clock (results lines,
// parameters that convert solids to BOD): it holds the run's own, never 0 by default.
void SIMULATE::TakeSolidsRatios()
{
    modules_.run().clock.bodOfVolatileSolids = run_.BODOfVolatileSolids;
    modules_.run().clock.bodOfBiomass = run_.BODOfBiomass;
}

void SIMULATE::MakeCurrent()
{
    // A save that a killed program left between its commit and its results files is finished first.
    // The run this session holds is its own; a marker that cannot be followed is named.
    if (shell_.worksDatabase)
        if (const std::string refused = RecoverInterruptedSave(shell_.worksDatabase->path(), &runLock_);
            !refused.empty())
            shell_.diagnostics.WriteMessage("Opening run: " + refused);
    shell_.state.currentRunId = run_.ID;
    // The units' clock: at the start of the run; a finished run's units are read-only.
    modules_.run().clock = RunClock{};
    modules_.run().clock.inputStep = run_.InputTimestep;
    modules_.run().clock.finished = run_.IsFinished();
    modules_.run().clock.ambientTemperature = run_.AmbientTemperature;
    modules_.run().clock.startTime = run_.StartTime;
    TakeSolidsRatios();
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
    std::string unread;
    try {
        found = ReadRunRow(Db(), Works(), source, row);
    } catch (const std::exception& error) {
        unread = error.what();
    }
    if (found)
        return true;
    // Why, for the caller that reports the start (a batch line, the sample, a coupled start):
    // a row that is there but cannot be read (a value its field cannot hold) is said as such,
    // where "not found" would send the person looking for a run that exists.
    const std::string run = "Run " + std::to_string(source) + " of works " + std::to_string(Works());
    refusal_ = unread.empty() ? run + ", the run to start from, is not in the works database."
                              : run + ", the run to start from, could not be read: " + unread + ".";
    shell_.errors.ShowWarning(heading, unread.empty() ? std::string("Previous run data not found") : refusal_);
    return false;
}

bool SIMULATE::ReadRunData(RunId source, bool warm, float shift, bool moveSchedules, bool suppressGraphs)
{
    streams_.InitialiseDialogs();
    // A unit that the run's rows leave at its defaults starts at the run's temperature.
    modules_.run().clock.ambientTemperature = run_.AmbientTemperature;
    const DispatchOutcome outcome =
        modules_.read().ReadRunModelData(Works(), source, warm, shift, moveSchedules, suppressGraphs);
    if (!outcome.ok()) {
        ReportStatus(outcome.number, outcome.module + " " + outcome.role, false, outcome.kind);
        return false;
    }
    if (warm)
        TakeEndStatesAtLimits(source);
    return true;
}

void SIMULATE::TakeEndStatesAtLimits(RunId source)
{
    endStatesFrom_ = source;
    // The integration's own allowance at the limit: what its error test lets a state pass
    // the value by, relative and absolute as the run holds them.
    const double relative = run_.RelativeTolerance, absolute = run_.AbsoluteTolerance;
    const auto slack = [relative, absolute](double limit) { return relative * std::fabs(limit) + absolute; };
    std::vector<std::string> said;
    onWindowThread([this, &said, &slack] {
        for (UnitModule* module : modules_.registry().Modules())
            for (std::string& line : module->TakeStartStatesAtLimits(slack))
                said.push_back(std::move(line));
    });
    for (const std::string& line : said)
        Diagnose(line);
}

bool SIMULATE::ColdStartDefaults(RunId id, const std::string& name, std::optional<float> ambient)
{
    const RunHold hold = HoldRun(id, "started");
    if (!hold)
        return false;
    run_.ID = id;
    run_.Name = name;
    // The determinand basis is the works', whatever unit was made or read last.
    shell_.state.codModelsInUse = WorksCodBasis(modules_.registry());
    ApplyColdStartDefaults(run_, shell_.state.codModelsInUse);
    // A works of stiff units starts on a method that can run it, with or without a dialog.
    ChooseMethodForUnits(run_, build_.flowsheet());
    run_.ResetCounters();
    run_.Finished = FlagFalse;
    run_.RecomputeTimesteps();
    streams_.InitialiseDialogs();
    // The units' defaults take the new run's temperature (a shaft's, a settler's start).
    modules_.run().clock.ambientTemperature = ambient.value_or(run_.AmbientTemperature);
    const DispatchOutcome outcome = modules_.read().giInitialiseRunData(Works(), id);
    if (ambient_.Count() == 0)
        ambient_.SetDefaults();
    if (!outcome.ok())
        ReportStatus(outcome.number, outcome.module, false, outcome.kind);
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
    warmSource_ = 0;
    CurrentRun row;
    if (!ReadSourceRow(source, row, "Error creating warmstart run"))
        return false;
    // A source without end states would start every unit from its defaults, each saying so
    // where nobody may read it, and the run be saved as a warm start all the same.
    std::string none;
    try {
        none = NoEndStates(source, row);
    } catch (const std::exception& error) {
        none = "run " + std::to_string(source) + "'s end states could not be looked for: " + error.what();
    }
    if (!none.empty()) {
        CoupledWarning("Error creating warmstart run", none);
        return false;
    }
    warmSource_ = source;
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
    // The determinand basis is the works', whatever unit was made or read last.
    shell_.state.codModelsInUse = WorksCodBasis(modules_.registry());
    ApplyColdStartDefaults(run_, shell_.state.codModelsInUse);
    run_.StartTime = Today();
    run_.EndTime = run_.StartTime + 2;
    if (!ShowRunDialog("New run (cold start)", false)) {
        run_ = before;
        return false;
    }
    const std::string chosen = run_.Name;
    const CurrentRun shown = run_;
    ColdStartDefaults(id, chosen, shown.AmbientTemperature);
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
    const PickResult picked = build_.SelectWorksOrRun(PickMode::RepeatRun);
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
    // Proposed for two days from the source's end, whatever its length: a settling-in run of
    // weeks is most often continued by a short run, and the end is the person's to set.
    const RunSpan span = WarmStartDialogSpan(row);
    run_.StartTime = span.start;
    run_.EndTime = span.end;
    run_.RecomputeTimesteps();
    if (!ShowRunDialog(kWarmStartTitle, false)) {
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
    checks.digestionFeeds = [this] { return DigestionFeedFinding(build_.flowsheet(), influents_); };
    checks.toDiagnostics = [this](MessageNumber n, const std::string& where, std::string_view kind) {
        MessageContext context;
        context.where = where;
        context.kind = kind;
        Diagnose(ComposeMessage(MessageCatalogue::Standard(), n, context).boxText);
    };
    return checks;
}

}  // namespace velda::frontend
