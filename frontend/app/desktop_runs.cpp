#include "app/desktop_runs.h"

#include "flowsheet/ui/flowsheet_window.h"
#include "flowsheet/ui/palette_window.h"
#include "shell/menus/menu_tables.h"
#include "shell/shell_context.h"
#include "shell/ui/main_window.h"
#include "app/desktop_works.h"

#include <filesystem>

namespace velda::frontend::ui {

DesktopRuns::DesktopRuns(ShellContext& shell, MainWindow& window, DesktopWorks& works, FlowsheetWindow& flowsheet,
                         RunController& control)
    : shell_(shell), window_(window), works_(works), flowsheet_(flowsheet), control_(control)
{
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    simulate_ = std::make_unique<SIMULATE>(shell, works.build(), works.modules(), EngineSearchFolders(executable));
    simulate_->onWindowThread = [this](const std::function<void()>& work) { control_.OnWindowThread(work); };
    simulate_->runMadeCurrent = [this] { RunMadeCurrent(); };
    simulate_->runClosed = [this] { RunClosed(); };
    simulate_->setRunMenus = [this](bool) { RefreshMenus(); };
    simulate_->runStatusShown = [this](const CurrentRun& run) {
        window_.setStatusPanelText(QString::fromStdString(RunStatusText(run)));
        window_.setProgressValue(RunProgressPercent(run));
        ShowRunPanels(window_, run, shell_.state.dateFormat);
    };
}

void ShowRunPanels(MainWindow& window, const CurrentRun& run, const std::string& dateFormat)
{
    const RunStatusPanelTexts texts = RunStatusPanels(run, dateFormat);
    window.setRunPanels(QString::fromStdString(texts.name), QString::fromStdString(texts.start),
                        QString::fromStdString(texts.end), QString::fromStdString(texts.time));
}

void DesktopRuns::EditRunDefinition()
{
    // The definition is not changed under a run that is integrating it.
    if (Idle())
        simulate_->EditRunDefinition();
}

void DesktopRuns::EditMathsOptions()
{
    // "Enable maths" offers the item with no run open, but the settings are a run's:
    // edits made then would be lost to the next run's start, so nothing is shown.
    if (!simulate_->run().IsOpen()) {
        MessageBoxRequest box;
        box.caption = "Maths options";
        box.text = "No run is open. The maths options are settings of a run: create or open a run to edit them.";
        box.icon = box_style::Information;
        shell_.ui.messageBox(box);
        return;
    }
    if (Idle())
        simulate_->EditSolverSettings();
}

DesktopRuns::~DesktopRuns()
{
    control_.ClearRun();
    simulate_.reset();
}

bool DesktopRuns::Idle() const { return !control_.Busy() && control_.State() != RunState::Running; }

void DesktopRuns::RunMadeCurrent()
{
    control_.ClearRun();
    RunLoopServices services = simulate_->LoopServices();
    control_.SetRun(simulate_->run(), std::move(services));
    // The palette gives way to the run: units are not placed while a run is open.
    if (PaletteWindow* palette = flowsheet_.palette())
        palette->hide();
    RefreshMenus();
}

void DesktopRuns::RunClosed()
{
    control_.ClearRun();
    // The closed run's Sankey view goes with it.
    flowsheet_.editor().ClearSankey();
    if (runClosed)
        runClosed();
    // Nothing of the closed run stays on show: its progress, its times and its status.
    window_.setProgressValue(0);
    window_.setRunPanels(QString(), QString(), QString(), QString());
    shell_.utils.SetStatusText("Ready");
    if (works_.build().works().ID > 0)
        flowsheet_.showPalette();
    RefreshMenus();
}

void DesktopRuns::RefreshMenus()
{
    FileMenuState& file = window_.fileMenuState();
    const CurrentWorks& works = works_.build().works();
    const bool worksOpen = works.ID > 0;
    const bool runOpen = simulate_ && simulate_->run().IsOpen();
    const bool writable = !shell_.state.databaseReadOnly;
    // The run commands are offered once a works database is open.
    for (int item = file_item::NewRun; item <= file_item::DeleteRun; ++item)
        file.setVisible(item, shell_.worksDatabase != nullptr);
    file.setEnabled(file_item::NewRun, worksOpen && writable);
    file.setEnabled(file_item::OpenRun, worksOpen && works.RunCount > 0);
    file.setEnabled(file_item::SaveRun, runOpen && writable);
    file.setEnabled(file_item::SaveRunAs, runOpen && writable && !simulate_->run().IsFinished());
    file.setEnabled(file_item::CloseRun, runOpen);
    file.setEnabled(file_item::DeleteRun, worksOpen && works.RunCount > 0 && writable);
    // The works items are offered once a works database is open and act on the open works.
    for (int item : {file_item::SaveWorks, file_item::SaveWorksAs, file_item::CloseWorks, file_item::Print})
        file.setVisible(item, shell_.worksDatabase != nullptr);
    file.setEnabled(file_item::SaveWorks, worksOpen && writable);
    file.setEnabled(file_item::SaveWorksAs, worksOpen && writable);
    file.setEnabled(file_item::CloseWorks, worksOpen);
    file.setEnabled(file_item::Print, worksOpen);
    // A greyed works or run item says why.
    FileMenuFacts facts;
    facts.database = shell_.worksDatabase != nullptr;
    facts.worksOpen = worksOpen;
    facts.runOpen = runOpen;
    facts.runFinished = runOpen && simulate_->run().IsFinished();
    facts.readOnly = !writable;
    facts.runCount = works.RunCount;
    for (int item = file_item::NewWorks; item <= file_item::Print; ++item)
        file.setReason(item, file.enabled(item) ? std::string() : FileItemReason(item, facts));
    // The flowsheet's File menu says the same, New works and Delete works too: on a
    // database that may only be read they are greyed there as here.
    for (int item = file_item::NewWorks; item <= file_item::Print; ++item)
        if (item != file_item::OpenWorks && item != 7 && item != 14)
            flowsheet_.enableFileItem(item, file.enabled(item), file.reason(item));
    // The flowsheet's menus follow the run: a finished run's units and streams are read-only.
    flowsheet_.editor().runFinished = runOpen && simulate_->run().IsFinished();
    // Its menu-bar items that follow the works and the run (Edit Run, Maths options, the studies,
    // the results views of a finished run).
    flowsheet_.applyBarState();
    if (menusRefreshed)
        menusRefreshed();
}

void DesktopRuns::NewRun()
{
    if (Idle())
        simulate_->NewRun();
}

void DesktopRuns::OpenRun()
{
    if (Idle())
        simulate_->OpenRun();
}

void DesktopRuns::SaveRun()
{
    if (Idle())
        simulate_->SaveRun();
    RefreshMenus();
}

void DesktopRuns::SaveRunAs()
{
    if (Idle())
        simulate_->SaveRunAsAsking();
    RefreshMenus();
}

void DesktopRuns::CloseRun()
{
    if (Idle())
        simulate_->CloseRun(true);
}

void DesktopRuns::DeleteRun()
{
    if (Idle())
        simulate_->DeleteRun();
    RefreshMenus();
}

BatchOutcome DesktopRuns::RunBatch()
{
    if (!Idle())
        return {};
    if (simulate_->run().IsOpen() && !simulate_->CloseRun(true))
        return {};
    BatchServices s;
    s.openWorks = [this](WorksId id) {
        if (works_.build().works().ID != id)
            works_.build().OpenWorksById(id);
        return works_.build().works().ID == id;
    };
    s.worksFailure = [this](WorksId id) {
        return shell_.worksDatabase ? AbsentWorksText(shell_.worksDatabase->db(), id) : std::string();
    };
    s.openRun = [this](RunId id) { return simulate_->OpenRunById(id, false); };
    s.warmStartFrom = [this](RunId source, RunId id, const std::string& name) {
        return simulate_->WarmStartFrom(source, id, name);
    };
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
        // The batch's loop is the run's own; the engine is reached from its one thread.
        control_.ClearRun();
        control_.RunOnEngineThread([this] { simulate_->Go(); });
        *aborted = simulate_->Loop() != nullptr && simulate_->Loop()->BatchAbort();
    };
    s.saveRun = [this] { return simulate_->SaveRun(); };
    s.closeRun = [this] { simulate_->CloseRun(false); };
    s.batchAbort = [aborted] { return *aborted; };
    s.log = [this](const std::string& line) { shell_.diagnostics.WriteMessage(line); };
    simulate_->SetUnattended(true);
    const BatchOutcome outcome = RunBatchFile(BatchFilePath(shell_.settings(), shell_.locations.defaultUserFolder), s);
    simulate_->SetUnattended(false);
    MessageBoxRequest box;
    box.caption = "Batch Runs";
    box.text = outcome.message;
    // Every job that produced nothing stands in the box with its reason; a finished run passed
    // over is named only when the batch did not complete.
    std::string why = outcome.reason;
    if (!outcome.completed && !outcome.skipped.empty())
        why += (why.empty() ? "" : "\r\n") + outcome.skipped;
    if (!why.empty())
        box.text += "\r\n\r\n" + why + "\r\n\r\nThe runs' own messages are in the Diagnostics list.";
    shell_.ui.messageBox(box);
    RefreshMenus();
    return outcome;
}

}  // namespace velda::frontend::ui
