#pragma once
// The desktop program put together: the main window, the Qt user interface,
// the shell's state and the start-up module, and the commands of the main
// window that start-up and exit need.

#include "app/desktop_runs.h"
#include "coupling/rqm_coupling.h"
#include "app/menu_commands.h"
#include "app/qt_user_interface.h"
#include "dialogs/dialog_engines.h"
#include "flowsheet/ui/flowsheet_window.h"
#include "influent/ui/influent_editors.h"
#include "run/ui/influent_profile_menu.h"
#include "run/ui/run_controller.h"
#include "shell/startup.h"
#include "shell/ui/main_window.h"
#include "app/desktop_works.h"

#include <QPrinter>

#include <memory>

namespace velda::frontend {
class CoupledSession;
struct CommandLineSettings;
}  // namespace velda::frontend

namespace velda::frontend::ui {

class DesktopShell {
public:
    // The user interface may be replaced (by tests); the Qt one serves by default.
    explicit DesktopShell(const Locations& locations, std::unique_ptr<QtUserInterface> userInterface = nullptr);
    ~DesktopShell();

    StartupOutcome Start(const std::string& commandLine);

    MainWindow& window() { return *window_; }
    ShellContext& context() { return *context_; }
    Velda& velda() { return *velda_; }
    QtUserInterface& userInterface() { return *ui_; }
    MenuCommands& menus() { return *menus_; }
    DesktopWorks& works() { return *works_; }
    FlowsheetWindow& flowsheet() { return *flowsheet_; }
    // Run control: Go, Step, Pause and Stop of the open run, from the run
    // toolbar and the Run menu, with the engine on its own thread.
    RunController& runControl() { return *runControl_; }
    QMenu* runMenu() const { return runMenu_; }
    // The run lifecycle of the window's works, its File menu commands and batch runs.
    DesktopRuns& runs() { return *runs_; }
    QMenu* ambientMenu() const { return ambientMenu_; }
    QAction* utilitiesAction() const { return utilitiesAction_; }
    // The Run menu's items by command code: 0 Go, 1 Step (never shown), 2 Pause, 3 Stop.
    QAction* runItem(int code) const { return runItems_[code]; }
    // The menu commands that other subsystems build: filling a slot offers its items.
    CommandPorts& commandPorts() { return commandPorts_; }
    // A co-simulation of the command line (FILE= and RUN=) prepared in the
    // desktop's works and run; with RUN_ACTION 0 the run stays open for Go.
    CouplingOutcome RunCoupling(const CommandLineSettings& commandLine);
    // The Edit profile and Generate profile commands of the input menus.
    InfluentProfileMenu& profileMenu() { return *profileMenu_; }

private:
    void connectCommands();
    void connectDialogSources();
    void buildRunMenu();
    // The top-level Ambient and Utilities commands of both windows.
    void editAmbient();
    void editUtilities();
    void showRunCommands(RunState state);
    // A coupled run whose run file closes the program: once the engine thread is
    // free, the orderly exit (which saves the run without asking).
    void endCoupledProgram();
    void buildRunLifecycle();
    void connectBarCommands();
    // The treatment-works wizard: Tools / Wizard of both windows and the start-up's.
    void connectWizard();
    void showWizard();

    std::unique_ptr<QtUserInterface> ui_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<ShellContext> context_;
    std::unique_ptr<DialogEngines> dialogs_;
    std::unique_ptr<Velda> velda_;
    QPrinter printer_;
    std::unique_ptr<MenuCommands> menus_;
    std::unique_ptr<DesktopWorks> works_;
    std::unique_ptr<UnitSwitchboard> switchboard_;
    std::unique_ptr<FlowsheetWindow> flowsheet_;
    std::unique_ptr<RunController> runControl_;
    std::unique_ptr<DesktopRuns> runs_;
    CommandPorts commandPorts_;
    std::unique_ptr<PortEditorCommands> editorPorts_;
    std::unique_ptr<InfluentProfileMenu> profileMenu_;  // Edit profile and Generate profile
    std::unique_ptr<InfluentEditors> components_;       // Component names and properties, Influents
    std::unique_ptr<RqmCoupling> coupling_;
    std::unique_ptr<CoupledSession> coupledHost_;
    std::string commandLine_;
    std::filesystem::path startFolder_;
    bool closeAfterCoupledRun_ = false;
    QMenu* runMenu_ = nullptr;
    QMenu* ambientMenu_ = nullptr;
    QAction* utilitiesAction_ = nullptr;
    RunState shownState_ = RunState::Finished;
    QAction* runItems_[4] = {};
};

}  // namespace velda::frontend::ui
