#pragma once
// The runs of the desktop program: the run lifecycle (SIMULATE) on the works
// layer and unit modules of the window, its File menu commands, the run control
// on the engine thread, the batch runner of the Tools menu, and the menu states
// that follow a run (File menu run items, the Run menu, the unit palette).

#include "run/batch_runs.h"
#include "run/run_lifecycle.h"
#include "run/ui/run_controller.h"
#include "shell/menus/menu_ports.h"

#include <functional>
#include <memory>

namespace velda::frontend::ui {

class DesktopWorks;
class FlowsheetWindow;
class MainWindow;

// The run toolbar's name, Start, End and Time panels from the run.
void ShowRunPanels(MainWindow& window, const CurrentRun& run, const std::string& dateFormat);

class DesktopRuns final : public RunCommands {
public:
    DesktopRuns(ShellContext& shell, MainWindow& window, DesktopWorks& works, FlowsheetWindow& flowsheet,
                RunController& control);
    ~DesktopRuns() override;
    DesktopRuns(const DesktopRuns&) = delete;
    DesktopRuns& operator=(const DesktopRuns&) = delete;

    SIMULATE& simulate() noexcept { return *simulate_; }

    // RunCommands: the File menu's run items.
    void NewRun() override;
    void OpenRun() override;
    void SaveRun() override;
    void SaveRunAs() override;
    void CloseRun() override;
    void DeleteRun() override;
    // The Edit menu's Run and Maths options on the open run.
    void EditRunDefinition() override;
    void EditMathsOptions() override;

    // Tools / Batch run / Run: the jobs of velda.bch in the user folder.
    BatchOutcome RunBatch();
    // The File menu's run items as the works and the run stand.
    void RefreshMenus();
    // Called at the end of each refresh, for the menus of the shell that follow the works.
    std::function<void()> menusRefreshed;
    // After the run has closed (the graph windows of its streams go with it).
    std::function<void()> runClosed;

private:
    bool Idle() const;
    void RunMadeCurrent();
    void RunClosed();

    ShellContext& shell_;
    MainWindow& window_;
    DesktopWorks& works_;
    FlowsheetWindow& flowsheet_;
    RunController& control_;
    std::unique_ptr<SIMULATE> simulate_;
};

}  // namespace velda::frontend::ui
