// The flowsheet window's menu-bar commands that the desktop answers: the Edit
// items that other subsystems fill (through the command ports), the Tools
// batch run and calculator, and the Window layout items.

#include "app/desktop_shell.h"

#include <QAction>
#include <QMenu>

#include "calibration/ui/study_commands.h"
#include "coupling/ui/omi_creator.h"
#include "coupling/ui/pfs_creator.h"
#include "run/run_lifecycle.h"
#include "dialogs/language_captions.h"
#include "run/ui/batch_window.h"
#include "shell/menus/menu_tables.h"
#include "shell/paths.h"

namespace velda::frontend::ui {

namespace {

// The flowsheet window's menu items as the caption switching names them. Its Run menu
// stands on the main window's menu bar here, beside the run tool bar, and takes the
// flowsheet's Run captions there.
class FlowsheetCaptions final : public CaptionTarget {
public:
    FlowsheetCaptions(FlowsheetWindow& window, std::function<QAction*(std::string_view, int)> runItem)
        : window_(window), runItem_(std::move(runItem))
    {
    }
    bool setCaption(std::string_view control, int index, const std::string& caption) override
    {
        if (window_.setMenuCaption(control, index, caption))
            return true;
        QAction* item = runItem_(control, index);
        if (item == nullptr)
            return false;
        item->setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
        return true;
    }

private:
    FlowsheetWindow& window_;
    std::function<QAction*(std::string_view, int)> runItem_;
};

}  // namespace

void DesktopShell::connectBarCommands()
{
    editorPorts_ = std::make_unique<PortEditorCommands>(commandPorts_);
    menus_->menus().setEditorCommands(*editorPorts_);
    flowsheet_->commandPorts = &commandPorts_;
    // Edit process names: the grid of the flowsheet's processes, renamed in their modules.
    commandPorts_.editProcessNames = [this] { flowsheet_->editor().EditProcessNamesCommand(); };
    commandPorts_.editAmbient = [this] { editAmbient(); };
    commandPorts_.editUtilities = [this] { editUtilities(); };
    flowsheet_->batchRunCommand = [this] { runs_->RunBatch(); };
    // Tools / Sensitivity, Calibration and Optimise: the study windows on the open run.
    calibration::StudyCommandSources studies;
    studies.parent = [this]() -> QWidget* { return flowsheet_.get(); };
    studies.simulate = [this]() -> SIMULATE& { return runs_->simulate(); };
    studies.registry = [this]() -> UnitModuleRegistry& { return works_->modules().registry(); };
    studies.worksId = [this]() -> WorksId { return works_->build().works().ID; };
    studies.database = [this]() -> SQLite::Database* {
        return context_->worksDatabase ? &context_->worksDatabase->db() : nullptr;
    };
    studies.works = [this] {
        const Flowsheet& fs = works_->build().flowsheet();
        calibration::StudyWorks works;
        works.processes = &fs.processes;
        works.links = &fs.links;
        works.usUnits = context_->settings().americanUnits;
        return works;
    };
    studies.usUnits = [this]() -> const bool& { return context_->settings().americanUnits; };
    studies.person = [this]() -> UserInterface& { return context_->ui; };
    studies.userFolder = [this] { return std::filesystem::path(context_->settings().userFolder); };
    studies.dateFormat = [this] { return context_->state.dateFormat; };
    studies.log = [this](const std::string& line) { context_->diagnostics.WriteMessage(line); };
    studies.help = [this](int topic) { context_->utils.ShowHelp(topic); };
    // A sensitivity study's graph windows come from the one registry of results windows.
    studies.graphWindows = [this] {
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
    calibration::InstallStudyCommands(commandPorts_, std::move(studies));
    // Tools / Batch / Edit of both windows: the batch window, modal and centred.
    commandPorts_.editBatch = [this] { EditBatchFile(*context_, window_.get()); };
    // Tools / Create OMI file: the composition file of the open works.
    commandPorts_.createOmiFile = [this] { CreateOmiFile(*context_, works_->build().works().ID, flowsheet_.get()); };
    // Tools / Create PFS file: the PFS project file of the open works and run.
    commandPorts_.writePfsFile = [this] {
        const CurrentRun& run = runs_->simulate().run();
        PfsRunFacts facts;
        facts.works = works_->build().works().ID;
        facts.run = run.ID;
        facts.start = run.StartTime;
        facts.end = run.EndTime;
        facts.inputInterval = run.InputTimestep;
        facts.outputInterval = run.OutputTimestep;
        CreatePfsFile(*context_, works_->build().flowsheet(), facts, flowsheet_.get());
    };
    QObject::connect(window_->toolBatchEdit(), &QAction::triggered, window_.get(), [this] {
        if (commandPorts_.editBatch)
            commandPorts_.editBatch();
    });
    flowsheet_->windowMenuDispatch = [this](int index) { menus_->menus().WindowMenuDispatch(0, index); };
    flowsheet_->tileWindows = [this](int index) { menus_->menus().TileWindows(index); };
    flowsheet_->helpMenuDispatch = [this](int index) { emit window_->helpCommand(index); };
    // The language switch reaches the flowsheet window too.
    context_->services.applyLanguageCaptions =
        [this, mainWindows = context_->services.applyLanguageCaptions](const std::string& language) {
            mainWindows(language);
            FlowsheetCaptions captions(*flowsheet_, [this](std::string_view control, int index) -> QAction* {
                if (control == "mnuRunMenu" && index == -1)
                    return runMenu_ != nullptr ? runMenu_->menuAction() : nullptr;
                return control == "mnuRun" && index >= 0 && index < 4 ? runItems_[index] : nullptr;
            });
            CaptionWindows windows;
            windows.flowsheetWindow = [&captions]() -> CaptionTarget* { return &captions; };
            ApplyLanguageCaptions(language, windows);
            // Its Database submenu follows the main window's, caption and items.
            menus_->MirrorDatabaseMenu(flowsheet_->fileItem(file_item::Database));
        };
    // The desktop's own calculator, started with no arguments; a message when none is installed.
    flowsheet_->calculatorCommand = [this] {
        const std::optional<std::filesystem::path> program = FindCalculatorProgram({});
        if (program && context_->ui.startProgram(*program, {}))
            return;
        MessageBoxRequest request;
        request.text = "No calculator program is installed on this computer.";
        context_->ui.messageBox(request);
    };
}

}  // namespace velda::frontend::ui
