#include "app/desktop_shell.h"

#include "coupling/coupled_session.h"
#include "calibration/ui/setter_target_window.h"
#include "shell/command_line.h"

#include "app/desktop_commands.h"
#include "units/control/monitor_locations.h"
#include "units/framework/ui/family_windows.h"
#include "results/viewer/ui/unit_results_commands.h"
#include "results/ambient/ui/ambient_window.h"
#include "results/costs/ui/utility_costs_window.h"
#include "results/streams/ui/stream_report_window.h"
#include "results/viewer/ui/results_window_captions.h"
#include "results/streams/ui/stream_summary_window.h"
#include "results/streams/ui/sankey_options_window.h"
#include "results/streams/ui/infoworks_commands.h"
#include "results/streams/ui/sewer_exchange_commands.h"
#include "results/streams/ui/stream_run_refresh.h"
#include "results/streams/stream_convert.h"
#include "results/streams/ui/reporting_options_window.h"
#include "dialogs/ui/dialog_engine_setup.h"
#include "flowsheet/flowsheet_reports.h"
#include "flowsheet/unit_menu_facts.h"
#include "shell/menus/menu_tables.h"
#include "flowsheet/ui/flowsheet_canvas.h"
#include "units/framework/chart_writing.h"
#include "units/framework/results_lines.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace velda::frontend::ui {

DesktopShell::DesktopShell(const Locations& locations, std::unique_ptr<QtUserInterface> userInterface)
    : ui_(userInterface ? std::move(userInterface) : std::make_unique<QtUserInterface>()),
      window_(std::make_unique<MainWindow>())
{
    ui_->setMainWindow(window_.get());
    context_ = std::make_unique<ShellContext>(*ui_, *window_, locations);
    dialogs_ = std::make_unique<DialogEngines>(*context_);
    velda_ = std::make_unique<Velda>(*context_);
    window_->attachDiagnostics(context_->diagnostics.log());
    context_->diagnostics.hideWindow = [this] { window_->hideDiagnostics(); };
    window_->setExitHandler([this] { return velda_->ExitProgram(); });
    menus_ = std::make_unique<MenuCommands>(*window_, *context_, printer_);
    SetUpDialogEngine(*context_, *window_);
    works_ = std::make_unique<DesktopWorks>(*context_, window_.get());
    works_->windows().printJobs = &menus_->printJobs();
    works_->modules().run().flowsheet = &works_->build().flowsheet();
    AttachSetterTargetWindow(works_->modules().run(), window_.get());
    // The families' own windows: the forms of their modules, the controllers' and
    // monitors' windows, the biofilm start states, Edit / MVA files.
    AttachFamilyWindows({works_->modules().run().forms, window_.get(), &works_->modules().run(),
                         [this](int topic) { context_->utils.ShowHelp(topic); }});
    // A unit's Results opens the results viewer in a window of the one registry.
    works_->modules().run().resultsWindow = [this](const UnitResultsView& view) {
        ViewerWindows windows;
        windows.newWindow = [this](const std::string& caption) {
            return menus_->registry().NewGraphWindow(caption, "", "", "");
        };
        windows.window = [this](std::int16_t slot) { return menus_->resultsWindow(slot); };
        windows.setView = [this](std::int16_t slot, std::int16_t view) { menus_->registry().SetGraphView(slot, view); };
        // The view-choice dialog is the one start-up loaded with the report dialogs.
        const MessageNumber shown =
            ShowResults(view, DesktopViewerPorts(*context_, runs_->simulate().run(), works_->build().works().Name,
                                                 windows, works_->build().reportDialogItems(10)));
        // A file that cannot be opened the viewer has said itself: the command that
        // asked for the results must not say it a second time.
        return shown == message_numbers::ResultsOpenError ? MessageNumber{0} : shown;
    };
    // Windows of documents their owners fill themselves (the monitors' comparisons).
    const auto documentWindows = [this] {
        ViewerWindows windows;
        windows.newWindow = [this](const std::string& caption) {
            return menus_->registry().NewGraphWindow(caption, "", "", "");
        };
        windows.window = [this](std::int16_t slot) { return menus_->resultsWindow(slot); };
        windows.setView = [this](std::int16_t slot, std::int16_t view) { menus_->registry().SetGraphView(slot, view); };
        windows.attachOwner = [this](std::int16_t slot, std::function<void(std::int16_t)> detach) {
            menus_->registry().AttachOwner(slot, std::move(detach));
        };
        return windows;
    };
    works_->modules().run().documentWindow = [documentWindows](const ResultsDocument& document,
                                                               std::function<void()> detach) {
        return OpenDocumentWindow(documentWindows(), document, std::move(detach));
    };
    works_->modules().run().redrawDocumentWindow = [documentWindows](std::int16_t slot,
                                                                     const ResultsDocument& document) {
        return RedrawDocumentWindow(documentWindows(), slot, document);
    };
    menus_->menus().setWorksCommands(*works_);
    connectDialogSources();
    // Opening a works draws it in the flowsheet window.
    flowsheet_ = std::make_unique<FlowsheetWindow>(works_->build(), *context_, window_->mdiArea());
    works_->build().SetFlowsheetView(flowsheet_->editor());
    // Every unit command of the flowsheet reaches the modules through the switchboard.
    switchboard_ = std::make_unique<UnitSwitchboard>(works_->modules().registry());
    flowsheet_->editor().SetUnits(switchboard_.get(), &works_->modules().run().currentProcess);
    flowsheet_->editor().SetRunServices(&works_->modules().run());
    menus_->menus().setFlowsheetCommands(*flowsheet_);
    // File / Print of either window prints what the flowsheet window draws.
    menus_->flowsheetSource = [this] {
        return flowsheet_ ? flowsheet_->canvas().printSource() : FlowsheetPrintSource{};
    };
    flowsheet_->fileMenuDispatch = [this](int index) { menus_->menus().FileMenuDispatch(0, index); };
    flowsheet_->editMenuDispatch = [this](int index) { menus_->menus().EditMenuDispatch(index); };
    flowsheet_->optionsMenuDispatch = [this](int index, bool checked) {
        menus_->menus().OptionsMenuDispatch(index, checked);
    };
    connectCommands();
    connectWizard();
    buildRunMenu();
    buildRunLifecycle();
    connectBarCommands();
    // What is not built says so, from the command table.
    ApplyNotBuiltReasons(*window_);
    ApplyNotBuiltReasons(*flowsheet_);
}

DesktopShell::~DesktopShell()
{
    // The coupling's hooks on the run go before the run.
    coupledHost_.reset();
    coupling_.reset();
    // The works layer and the shared commands let go of the window, then the window of
    // the diagnostics log it shows.
    // The run ends its engine thread before the parts the run uses go.
    SetStreamGraphSlots({});
    if (runControl_)
        runControl_->EndEngineThread();
    runs_.reset();
    runControl_.reset();
    flowsheet_.reset();
    switchboard_.reset();
    works_.reset();
    menus_.reset();
    dialogs_.reset();
    window_.reset();
}

StartupOutcome DesktopShell::Start(const std::string& commandLine)
{
    commandLine_ = commandLine;
    // The coupling's files are named from the folder the program was started in;
    // the start-up moves to the user folder before it hands the run over.
    std::error_code ec;
    startFolder_ = std::filesystem::current_path(ec);
    // A coupled run that the start-up hands over: prepared here, left open for Go.
    context_->services.runRqmExchange = [this] { RunCoupling(ParseCommandLine(commandLine_)); };
    return velda_->Main(commandLine);
}

void DesktopShell::connectCommands()
{
    MainWindow* w = window_.get();
    // The main window's Help items do what every window's do.
    QObject::connect(w, &MainWindow::helpCommand, w, [this](int index) { menus_->menus().HelpMenuDispatch(0, index); });
    QObject::connect(w->editAuditItem(), &QAction::triggered, w, [this] { context_->services.auditSession(1); });
    QObject::connect(w->optionAudit(), &QAction::toggled, w, [this](bool checked) {
        context_->state.auditEnabled = checked;
        // The flag lives in the audit trail; storing it now keeps
        // it for the next start even if this session ends badly.
        context_->services.auditSession(0);
    });
    QObject::connect(w->optionUsUnits(), &QAction::triggered, w, [this, w](bool checked) {
        // Units whose dialogs cannot be found are not switched to.
        if (!velda_->SwitchUnits(checked))
            w->optionUsUnits()->setChecked(context_->settings().americanUnits);
    });
    QObject::connect(w->optionWizard(), &QAction::triggered, w, [this](bool checked) {
        context_->settings().wizard = checked;
        context_->ini.WriteWizardFlag();
    });
    QObject::connect(w->optionClassic(), &QAction::triggered, w, [this](bool checked) {
        context_->settings().classic = checked;
        context_->ini.WriteClassicFlag();
    });
    QObject::connect(w->toolWizard(), &QAction::triggered, w, [this] { showWizard(); });
}

void DesktopShell::connectDialogSources()
{
    // The lists of the generated dialogs come from the open works' flowsheet.
    DialogSources& sources = dialogs_->dialogs.sources;
    const auto choiceOf = [](const FlowsheetProcess& p) { return ProcessChoice{p.typeCode, p.model, p.index, p.name}; };
    sources.processes = [this, choiceOf] {
        std::vector<ProcessChoice> all;
        const Flowsheet& fs = works_->build().flowsheet();
        for (int p = 1; p <= fs.processes.count(); ++p)
            all.push_back(choiceOf(fs.processes[p]));
        return all;
    };
    sources.currentProcess = [this, choiceOf]() -> std::optional<ProcessChoice> {
        const Flowsheet& fs = works_->build().flowsheet();
        const int p = works_->build().selection().process;
        if (p < 1 || p > fs.processes.count() || fs.processes[p].deleted)
            return std::nullopt;
        return choiceOf(fs.processes[p]);
    };
    sources.liveLinks = [this] {
        std::vector<NameIdEntry> links;
        const Flowsheet& fs = works_->build().flowsheet();
        for (int l = 1; l <= fs.links.count(); ++l)
            if (!fs.links[l].deleted)
                links.push_back({StreamChoiceText(fs, fs.links[l]), fs.links[l].id});
        return links;
    };
    // The tanks, then the ditches (their IDs negated), then the deep shafts (after their offset).
    sources.activatedSludgeUnits = [this] {
        std::vector<NameIdEntry> units;
        const Flowsheet& fs = works_->build().flowsheet();
        for (const std::int16_t type : {std::int16_t{500}, std::int16_t{600}, kDeepShaftType})
            for (int p = 1; p <= fs.processes.count(); ++p) {
                const auto& process = fs.processes[p];
                if (process.deleted || process.typeCode != type)
                    continue;
                if (type == kDeepShaftType) {
                    if (process.index > 0 && process.index <= 32767 - kDeepShaftChoice)
                        units.push_back({process.name, static_cast<std::int16_t>(kDeepShaftChoice + process.index)});
                } else {
                    units.push_back(
                        {process.name, static_cast<std::int16_t>(type == 600 ? -process.index : process.index)});
                }
            }
        return units;
    };
}

void DesktopShell::buildRunMenu()
{
    MainWindow* w = window_.get();
    RunDisplay display;
    display.status = [w](const QString& text) { w->setStatusPanelText(text); };
    display.progress = [w](int percent) { w->setProgressValue(percent); };
    display.panels = [this, w](const CurrentRun& run) { ShowRunPanels(*w, run, context_->state.dateFormat); };
    display.commandsFor = [this](RunState state) { showRunCommands(state); };
    display.confirmStop = [w] {
        return QMessageBox::question(w, QStringLiteral("STOP SIMULATION"),
                                     QStringLiteral("Do you really want to stop the simulation?"),
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    runControl_ = std::make_unique<RunController>(std::move(display));

    // The Run menu stands before Help, as the program's last menu.
    runMenu_ = new QMenu(QStringLiteral("&Run"), w->menuBar());
    QAction* before = nullptr;
    for (QAction* entry : w->menuBar()->actions())
        if (entry->text() == QStringLiteral("&Help"))
            before = entry;
    w->menuBar()->insertMenu(before, runMenu_);
    runMenu_->setObjectName(QStringLiteral("mnuRun"));
    static const struct {
        const char* caption;
        Qt::Key key;
    } kItems[4] = {{"&Go", Qt::Key_F5}, {"S&tep", Qt::Key_F6}, {"&Pause", Qt::Key_F7}, {"&Stop", Qt::Key_F8}};
    for (int code = 0; code < 4; ++code) {
        QAction* item = runMenu_->addAction(QString::fromUtf8(kItems[code].caption));
        item->setObjectName(QStringLiteral("mnuRunItem%1").arg(code));
        item->setShortcut(QKeySequence(kItems[code].key));
        runItems_[code] = item;
        // A Run menu item presses the toolbar button of its index; Step has none.
        QObject::connect(item, &QAction::triggered, w, [this, w, code] {
            if (QPushButton* button = w->runButton(code)) {
                if (button->isEnabled())
                    button->click();
            } else {
                runControl_->Command(static_cast<RunCommand>(code));
            }
        });
    }
    runItems_[1]->setVisible(false);
    runMenu_->setToolTipsVisible(true);
    QObject::connect(w, &MainWindow::runCommand, w,
                     [this](int button) { runControl_->Command(static_cast<RunCommand>(button)); });
    showRunCommands(RunState::Finished);  // no run is open yet: nothing to run
}

void DesktopShell::buildRunLifecycle()
{
    MainWindow* w = window_.get();
    runs_ = std::make_unique<DesktopRuns>(*context_, *w, *works_, *flowsheet_, *runControl_);
    menus_->menus().setRunCommands(*runs_);
    // Component names and properties of the Edit menu edit the open run's industrial components.
    components_ = std::make_unique<InfluentEditors>(
        *context_, [this]() -> Industry& { return runs_->simulate().industry(); },
        [this] { return runs_->simulate().run().IsFinished(); }, [this] { runs_->simulate().SetRunChanged(true); });
    components_->listParent = window_.get();
    components_->inputs = [this]() -> INFLUENT& { return runs_->simulate().influents(); };
    components_->listEdited = [this] {
        works_->build().works().DataChanged = true;
        runs_->simulate().SetRunChanged(true);
    };
    // The Edit menu's slots (the menu dispatcher reaches them through the shell's ports).
    commandPorts_.editComponentNames = [this] { components_->EditComponentNames(); };
    commandPorts_.editComponentProperties = [this] { components_->EditComponentProperties(); };
    commandPorts_.showInfluentList = [this] { components_->ShowInfluentList(); };
    commandPorts_.showMVALocations = [this] {
        MeasuredDataLocationsRequest request{works_->modules().registry(),
                                             [this] { runs_->simulate().SetRunChanged(true); }};
        works_->modules().run().forms.Show(request);
    };
    // Every stream results window prints itself and reaches the shared menu commands,
    // wherever it is opened (a stream's Results, a run that reports while it goes on).
    StreamReportWindowWiring() = [this](StreamReportWindow& report) {
        report.printJobs = &menus_->printJobs();
        // Its menus are a results window's, answered as a unit's results window's are.
        report.fileCommand = [this](int slot, int index) { menus_->menus().FileMenuDispatch(slot, index); };
        menus_->FollowMainFileMenu(report.fileItem(file_item::NewWorks));
        report.windowCommand = [this](int slot, int index) { menus_->menus().WindowMenuDispatch(slot, index); };
        report.tileCommand = [this](int index) { menus_->menus().TileWindows(index); };
        report.viewCommand = [this](int slot, int view) {
            menus_->menus().SetGraphView(slot, static_cast<std::int16_t>(view));
        };
        report.helpCommand = [this](int slot, int index) { menus_->menus().HelpMenuDispatch(slot, index); };
        ApplyResultsWindowCaptions(report.menus(), context_->settings().language);
    };
    // A stream's Results command opens its report window from the open run's results file.
    flowsheet_->streamResultsCommand = [this](std::int16_t linkId) {
        StreamReportWindow* report =
            OpenStreamReport(*window_->mdiArea(), *context_, runs_->simulate(), works_->build().works().Name, linkId);
        // The report takes a slot of the one registry of results windows, recording its stream.
        if (report != nullptr)
            if (auto* frame = qobject_cast<QMdiSubWindow*>(report->parentWidget())) {
                const Flowstreams& streams = runs_->simulate().streams().Streams();
                std::int16_t position = 0;
                for (int i = 1; i <= streams.count() && position == 0; ++i)
                    if (streams[i].ID() == linkId)
                        position = static_cast<std::int16_t>(i);
                menus_->AdoptGraphWindow(frame, position);
            }
    };
    // Tools / Stream reports / Mass balance: the stream summary of a finished run.
    flowsheet_->massBalanceCommand = [this] {
        StreamSummaryWindow* report = OpenStreamSummary(*window_->mdiArea(), *context_, runs_->simulate(),
                                                        works_->build().works().Name, &menus_->printJobs());
        // Its File, Window and Help menus are the shared ones of a report window; it is one
        // of the run's results windows, and closes with them.
        if (report != nullptr) {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(report->parentWidget()))
                menus_->AdoptGraphWindow(frame);
            report->fileCommand = [this](int index) { menus_->menus().FileMenuDispatch(0, index); };
            menus_->FollowMainFileMenu(report->fileItem(file_item::NewWorks));
            report->windowCommand = [this](int index) { menus_->menus().WindowMenuDispatch(0, index); };
            report->tileCommand = [this](int index) { menus_->menus().TileWindows(index); };
            report->helpCommand = [this](int index) { menus_->menus().HelpMenuDispatch(0, index); };
        }
    };
    // The flowsheet's Database submenu holds the main window's Database items, as every window's does.
    if (QAction* database = flowsheet_->fileItem(file_item::Database)) {
        if (auto* file = qobject_cast<QMenu*>(database->parent()))
            QObject::connect(file, &QMenu::aboutToShow, file,
                             [this, database] { menus_->MirrorDatabaseMenu(database); });
        menus_->MirrorDatabaseMenu(database);
    }
    // The process reports and the stream name list open in report windows of the same kind.
    flowsheet_->reportCommand = [this](const ReportTable& table) {
        TextReport report;
        report.caption = table.caption;
        report.headings = table.headers;
        report.rows = table.rows;
        report.hideHeadings = table.hideHeaders;
        StreamSummaryWindow* window = OpenTextReport(*window_->mdiArea(), *context_, report, &menus_->printJobs());
        window->fileCommand = [this](int index) { menus_->menus().FileMenuDispatch(0, index); };
        menus_->FollowMainFileMenu(window->fileItem(file_item::NewWorks));
        window->windowCommand = [this](int index) { menus_->menus().WindowMenuDispatch(0, index); };
        window->tileCommand = [this](int index) { menus_->menus().TileWindows(index); };
        window->helpCommand = [this](int index) { menus_->menus().HelpMenuDispatch(0, index); };
    };
    flowsheet_->massBalanceOffered = [this] {
        return runs_->simulate().run().IsOpen() && runs_->simulate().run().IsFinished();
    };
    // Tools / Stream reports / Sankey diagram on the drawing, with its options dialog.
    flowsheet_->sankeyCommand = [this](int item, bool linear, bool concentration) {
        DrawRunSankey(
            *context_, runs_->simulate(), item, linear, concentration,
            [this](double thickness, std::int32_t linkId) { flowsheet_->editor().SetLineThickness(thickness, linkId); },
            [this](const SankeyKey& key) {
                QList<QPair<double, QString>> rows;
                for (const auto& [pixels, value] : key.rows)
                    rows.append({pixels, QString::fromStdString(value)});
                flowsheet_->canvas().showSankeyKey(QString::fromStdString(key.title), rows);
            });
    };
    flowsheet_->sankeyOptionsCommand = [this](bool& linear, bool& concentration) {
        return EditSankeyOptions(linear, concentration, window_.get());
    };
    // A stream's Export entries write its results as a sewer-model file set.
    flowsheet_->streamExportCommand = [this](std::int16_t linkId, int fileSet) {
        if (fileSet == InfoWorksSet)
            ExportStreamToInfoWorks(window_.get(), *context_, runs_->simulate(), linkId);
        else
            ExportStreamToSewerModel(window_.get(), *context_, runs_->simulate(), linkId, fileSet);
    };
    // Open stream windows follow the run while it goes on; an unfinished run opens its in-simulation graphs.
    FollowRunInStreamWindows(runs_->simulate(), *context_);
    // In-simulation graphs take slots of the one registry of results windows.
    SetStreamGraphSlots(
        [this](QMdiSubWindow* frame, std::int16_t stream) { return menus_->AdoptGraphWindow(frame, stream); });
    // Closing the run closes every window of its results (its units', its streams', its
    // studies' and its stream summary), which would otherwise stand over the next run or
    // works. The runs that a study opens and closes unattended, one after another, close
    // only the windows of their streams: the study's own windows fill in while they go.
    runs_->runClosed = [this] {
        if (runs_->simulate().Unattended())
            menus_->registry().CloseStreamGraphs();
        else
            menus_->registry().CloseAllGraphs();
    };
    runs_->simulate().runMadeCurrent = [this, madeCurrent = runs_->simulate().runMadeCurrent] {
        madeCurrent();
        if (QThread::currentThread() == window_->thread())
            OpenStreamGraphs(*window_->mdiArea(), *context_, runs_->simulate(), works_->build().works().Name);
    };
    // Its Reporting options, Initial conditions and Convert work on the stream of the open run.
    flowsheet_->streamReportingCommand = [this](std::int16_t linkId) {
        SIMULATE& simulate = runs_->simulate();
        // Ticking in-simulation reporting opens the stream's graph at once.
        // (Only while the run has not finished, and never a second graph of a stream.)
        const auto openGraph = [this] {
            OpenStreamGraphs(*window_->mdiArea(), *context_, runs_->simulate(), works_->build().works().Name);
        };
        if (Flowstream* stream = LiveStreamOfLink(simulate.streams().Streams(), linkId))
            EditStreamReporting(*context_, *stream, simulate.streams().Items(), window_.get(), openGraph);
    };
    flowsheet_->streamInitialCommand = [this](std::int16_t linkId) {
        SIMULATE& simulate = runs_->simulate();
        Flowstream* stream = LiveStreamOfLink(simulate.streams().Streams(), linkId);
        if (stream != nullptr && simulate.run().IsOpen() &&
            EditStreamInitial(*context_, *stream, simulate.streams().Items(), simulate.run().IsFinished()) == -1)
            simulate.SetRunChanged(true);
    };
    flowsheet_->streamConvertCommand = [this](std::int16_t linkId) {
        SIMULATE& simulate = runs_->simulate();
        if (const Flowstream* stream = LiveStreamOfLink(simulate.streams().Streams(), linkId))
            ConvertStreamResultsToInfluent(*context_, context_->state.currentWorksId, simulate.run().ID, *stream);
    };
    // Influents are placed from the palette into the run's list of inputs.
    switchboard_->newInput = [this](ObjectKind kind, UnitId source) {
        const InfluentSourceKind made = kind == ObjectKind::Rainfall ? InfluentSourceKind::Rainfall
                                        : kind == ObjectKind::Gas    ? InfluentSourceKind::Gas
                                                                     : InfluentSourceKind::Liquid;
        return runs_->simulate().influents().NewUnit(made, source);
    };
    switchboard_->inputDeleted = [this](UnitId id, bool deleted) {
        runs_->simulate().influents().MarkDeleted(id, deleted);
    };
    // The influent menu: an input's name, its outlet and the profile it feeds from.
    profileMenu_ = std::make_unique<ui::InfluentProfileMenu>(
        flowsheet_.get(), *context_, [this]() -> INFLUENT& { return runs_->simulate().influents(); },
        [this]() -> const CurrentRun& { return runs_->simulate().run(); });
    // The input menus name the profile of the open run.
    flowsheet_->editor().menuFacts = [this](const FlowsheetProcess& process) {
        if (!IsInputKind(ObjectKindOf(process.typeCode)))
            return MenuFactsOf(switchboard_->registry(), process);
        UnitMenuFacts facts;
        facts.profileFile = runs_->simulate().influents().ProfileFileName(process.index);
        return facts;
    };
    flowsheet_->influentCommand = [this](int item, std::int16_t id, std::string& name) {
        INFLUENT& inputs = runs_->simulate().influents();
        // The kind is the flowsheet process's: inputs of every kind share one list of IDs.
        InfluentSourceKind kind = InfluentSourceKind::Liquid;
        const Flowsheet& fs = works_->build().flowsheet();
        for (int p = 1; p <= fs.processes.count(); ++p)
            if (!fs.processes[p].deleted && fs.processes[p].index == id) {
                const ObjectKind object = ObjectKindOf(fs.processes[p].typeCode);
                if (object == ObjectKind::Rainfall)
                    kind = InfluentSourceKind::Rainfall;
                else if (object == ObjectKind::Gas)
                    kind = InfluentSourceKind::Gas;
                if (IsInputKind(object))
                    break;
            }
        switch (item) {
        case 0: return inputs.EditNameAndInterpolation(id, name, kind);
        case 1: inputs.EditConnections(id); return false;
        case 3:
            if (!inputs.SelectProfileFile(id))
                return false;
            runs_->simulate().SetRunChanged(true);
            return true;
        case 2:
        case 4: {
            const bool taken =
                item == 2 ? profileMenu_->EditProfile(id, kind) : profileMenu_->GenerateProfile(id, kind);
            if (taken)
                runs_->simulate().SetRunChanged(true);
            return taken;
        }
        default:
            // Generate profile of a kind: 1000 + the profile kind.
            if (item >= 1000 && profileMenu_->GenerateProfile(id, kind, static_cast<std::int16_t>(item - 1000))) {
                runs_->simulate().SetRunChanged(true);
                return true;
            }
            return false;
        }
    };
    // An influent's Import entries: a sewer-model file set made its profile of
    // the open run, and opened for viewing when the person asks.
    flowsheet_->influentImportCommand = [this](std::int16_t unitId, int fileSet) {
        SIMULATE& simulate = runs_->simulate();
        const auto take = [&simulate, unitId](const std::filesystem::path& target) {
            if (!simulate.run().IsOpen() || !MakeInfluentProfile(simulate.influents(), unitId, target))
                return false;
            simulate.SetRunChanged(true);
            return true;
        };
        const auto open = [this](const std::filesystem::path& target) { context_->ui.openDocument(target); };
        if (fileSet == InfoWorksSet)
            ImportInfoWorksFiles(window_.get(), *context_, simulate.run().AmbientTemperature, take, open);
        else
            ImportSewerModelFiles(window_.get(), *context_, fileSet, take, open);
    };
    // The File menu's run items follow the works and the run each time it opens.
    for (QAction* entry : w->menuBar()->actions())
        if (entry->menu() != nullptr && entry->text() == QStringLiteral("&File"))
            QObject::connect(entry->menu(), &QMenu::aboutToShow, w, [this] { runs_->RefreshMenus(); });
    for (QAction* entry : flowsheet_->menus()->actions())
        if (entry->menu() != nullptr && entry->text() == QStringLiteral("&File"))
            QObject::connect(entry->menu(), &QMenu::aboutToShow, w, [this] { runs_->RefreshMenus(); });
    QObject::connect(w->toolBatchRun(), &QAction::triggered, w, [this] { runs_->RunBatch(); });

    // The ambient conditions of the open works and run, before the Run menu.
    ambientMenu_ = new QMenu(QStringLiteral("&Ambient"), w->menuBar());
    ambientMenu_->setObjectName(QStringLiteral("mnuAmbient"));
    w->menuBar()->insertMenu(runMenu_->menuAction(), ambientMenu_);
    QAction* ambient = ambientMenu_->addAction(QStringLiteral("&Ambient conditions..."));
    // The conditions are the open works' and run's: offered while a works is open.
    const auto offerAmbient = [this, ambient] { ambient->setEnabled(works_->build().works().ID > 0); };
    // A run closed leaves the run control empty: its commands and toolbar follow.
    runs_->menusRefreshed = [this, offerAmbient] {
        offerAmbient();
        showRunCommands(runControl_->State());
    };
    QObject::connect(ambientMenu_, &QMenu::aboutToShow, w, offerAmbient);
    offerAmbient();
    QObject::connect(ambient, &QAction::triggered, w, [this] { editAmbient(); });

    // The tariffs of the program's one tariff object, the entry of the menu "&Utilities".
    auto* utilitiesMenu = new QMenu(QStringLiteral("&Utilities"), w->menuBar());
    utilitiesMenu->setObjectName(QStringLiteral("mnuUtilities"));
    w->menuBar()->insertMenu(runMenu_->menuAction(), utilitiesMenu);
    QAction* utilities = utilitiesMenu->addAction(QStringLiteral("&Electricity Charges..."));
    utilities->setObjectName(QStringLiteral("mnuElectricityCosts"));
    // The works layer goes before the window when the program ends, and the window still reports its closing.
    const auto offerUtilities = [this, utilitiesMenu] {
        utilitiesMenu->menuAction()->setVisible(works_ && works_->build().works().ID > 0);
    };
    runs_->menusRefreshed = [this, offerAmbient, offerUtilities] {
        offerAmbient();
        offerUtilities();
        showRunCommands(runControl_->State());
        menus_->MirrorFileMenus();
    };
    menus_->refreshFileMenus = [this] { runs_->RefreshMenus(); };
    // Opening or closing a works shows or closes the flowsheet window.
    QObject::connect(w->mdiArea(), &QMdiArea::subWindowActivated, w, [offerUtilities] { offerUtilities(); });
    offerUtilities();
    QObject::connect(utilities, &QAction::triggered, w, [this] { editUtilities(); });
    utilitiesAction_ = utilities;
}

void DesktopShell::editAmbient()
{
    if (works_->build().works().ID <= 0)
        return;
    runs_->simulate().ambient().Edit(ShowAmbientWindow(window_.get()),
                                     [this](MessageNumber n) { context_->errors.ShowErrorMessage(n); });
}

void DesktopShell::editUtilities()
{
    if (works_->build().works().ID <= 0)
        return;
    SIMULATE& simulate = runs_->simulate();
    const bool changed = simulate.tariffs().Edit(ShowUtilityCostsWindow(window_.get()),
                                                 [this](MessageNumber n, const std::string& where) {
                                                     MessageContext context;
                                                     context.where = where;
                                                     context_->errors.ShowErrorMessage(n, false, false, context);
                                                 });
    // The edits are the open run's: kept when the run is saved.
    if (changed && simulate.run().IsOpen())
        simulate.SetRunChanged(true);
}

void DesktopShell::showRunCommands(RunState state)
{
    // The end of a run that the window ran: "This run has been completed".
    if (state == RunState::Finished && shownState_ != RunState::Finished && runs_ && runs_->simulate().run().IsOpen() &&
        runs_->simulate().Loop() != nullptr) {
        shownState_ = state;
        runs_->simulate().SetRunChanged(true);
        if (closeAfterCoupledRun_)
            QTimer::singleShot(0, window_.get(), [this] { endCoupledProgram(); });
        else if (runControl_ && runControl_->EndedByStop()) {
            // Stopped short of its end: kept as a shorter run, which a warm start begins from.
            const CurrentRun& run = runs_->simulate().run();
            const std::string text = StoppedRunText(run.ElapsedTime(), runControl_->PlannedHours());
            context_->utils.SetStatusText(text);
            context_->errors.ShowInformation(text);
        } else {
            // What the run's end found of its units goes below "This run has been completed".
            std::string notes;
            for (const std::string& note : runs_->simulate().EndOfRunNotes())
                notes += (notes.empty() ? "" : "\r\n") + note;
            MessageContext context;
            context.where = notes;
            context_->errors.ShowErrorMessage(run_message::RunCompleted, false, false, context);
        }
        // The graphs open over the run are laid out and drawn again with all it wrote.
        if (!closeAfterCoupledRun_ && menus_)
            menus_->registry().RedrawGraphs();
        runs_->RefreshMenus();
    }
    // An interval's failure halts the run part-way: its message has been shown; the
    // run waits, unfinished, at the time reached.
    if (state == RunState::Paused && shownState_ == RunState::Running && runControl_ &&
        runControl_->HaltedByFailure() && runs_ && runs_->simulate().run().IsOpen())
        context_->utils.SetStatusText(runs_->simulate().FailureHaltText());
    shownState_ = state;
    const bool hasRun = runControl_ && runControl_->HasRun();
    const bool go = hasRun && (state == RunState::Ready || state == RunState::Paused);
    const bool pause = hasRun && state == RunState::Running;
    const bool stop = hasRun && (state == RunState::Running || state == RunState::Paused);
    const bool enabled[4] = {go, go, pause, stop};
    // A greyed command says why: no run, a run that is going, or one that is not.
    const QString noRun = QStringLiteral("No run is open: open a run or start a new one (File menu).");
    const QString why[4] = {
        !hasRun ? noRun
        : state == RunState::Running
            ? QStringLiteral("The run is going: pause or stop it first.")
            : QStringLiteral("The run has finished: start a new run (File menu) to run again."),
        QString(),
        !hasRun ? noRun : QStringLiteral("The run is not going: Go starts it."),
        !hasRun ? noRun : QStringLiteral("The run is not going: there is nothing to stop."),
    };
    // A reason the status bar still shows from before (the pointer rested on a greyed
    // command while the run went on, paused or ended) says what is no longer so: it goes,
    // unless it is still the reason of a command greyed now.
    if (QStatusBar* bar = window_->statusBar()) {
        const QString shown = bar->currentMessage();
        const QString reasons[] = {noRun, QStringLiteral("The run is going: pause or stop it first."),
                                   QStringLiteral("The run has finished: start a new run (File menu) to run again."),
                                   QStringLiteral("The run is not going: Go starts it."),
                                   QStringLiteral("The run is not going: there is nothing to stop.")};
        bool stillTrue = false;
        for (int code = 0; code < 4; ++code)
            stillTrue = stillTrue || (!enabled[code] && why[code == 1 ? 0 : code] == shown);
        if (!shown.isEmpty() && !stillTrue &&
            std::find(std::begin(reasons), std::end(reasons), shown) != std::end(reasons))
            bar->clearMessage();
    }
    // The run toolbar stands while a run is open, and goes with it.
    window_->runToolbar()->setVisible(hasRun);
    for (int code = 0; code < 4; ++code) {
        const QString tip = enabled[code] ? QString() : why[code == 1 ? 0 : code];
        if (runItems_[code] != nullptr) {
            runItems_[code]->setEnabled(enabled[code]);
            runItems_[code]->setToolTip(tip);
            runItems_[code]->setStatusTip(tip);
        }
        if (QPushButton* button = window_->runButton(code)) {
            button->setEnabled(enabled[code]);
            button->setToolTip(tip);
            button->setStatusTip(tip);
        }
    }
}

}  // namespace velda::frontend::ui
