// A co-simulation whose run file leaves the start to the person (RUN_ACTION 0):
// the coupling prepares its run in the desktop's own works and run, and the run
// stays open and ready; Go from the run toolbar runs it with the coupling's
// exchange of values, and once it has ended the output data file takes its name.

#include "app/desktop_shell.h"

#include "coupling/coupled_session.h"
#include "shell/command_line.h"

#include <QTimer>

namespace velda::frontend::ui {

CouplingOutcome DesktopShell::RunCoupling(const CommandLineSettings& commandLine)
{
    SIMULATE& simulate = runs_->simulate();
    simulate.runEnded = [] {};
    // Relative names in the coupling files (its data, run and output files) are
    // the start folder's, as in a run without window; the program's own files go
    // by the user folder's full path.
    if (!startFolder_.empty()) {
        std::error_code ec;
        std::filesystem::current_path(startFolder_, ec);
    }
    coupledHost_.reset();
    closeAfterCoupledRun_ = false;
    coupling_ = std::make_unique<RqmCoupling>();
    coupledHost_ =
        std::make_unique<CoupledSession>(CoupledParts{context_.get(), &works_->build(), &simulate, &works_->modules()},
                                         [this](const std::string& line) { context_->diagnostics.WriteMessage(line); });
    CouplingOutcome outcome =
        coupling_->RunRqmExchange(commandLine.couplingFiles, commandLine.couplingRunName, *coupledHost_);
    if (outcome.state == CouplingOutcome::State::WaitingForGo) {
        // The run was made current before the coupling hooked it: the run control
        // takes its loop again, now with the exchange of values.
        simulate.runMadeCurrent();
        // Called on the thread that ran the run; what it says goes to the diagnostics list.
        simulate.runEnded = [this, &simulate] {
            std::string message;
            if (!coupling_->FinishRun(message))
                simulate.onWindowThread([this, &message] { context_->diagnostics.WriteMessage(message); });
        };
        // A run file that closes the program on completion (CLOSE_ACTION -1): the end
        // of the run saves it without asking and ends the program; nobody is asked.
        closeAfterCoupledRun_ = outcome.closeProgram;
        if (closeAfterCoupledRun_) {
            ProgramState& state = context_->state;
            state.startMode = commandLine.startMode;
            state.exitAfterRun = true;
            state.reportRunMessages = false;
        }
        context_->utils.SetStatusText("The coupled run is ready: Go starts it");
    } else {
        coupledHost_.reset();
        coupling_.reset();
        if (outcome.state == CouplingOutcome::State::Failed) {
            MessageBoxRequest box;
            box.caption = "Coupled run";
            box.text = outcome.message;
            context_->ui.messageBox(box);
        }
    }
    runs_->RefreshMenus();
    return outcome;
}

void DesktopShell::endCoupledProgram()
{
    // The engine thread ends the run (and the coupling's files) before it is free.
    if (runControl_ && runControl_->Busy()) {
        QTimer::singleShot(20, window_.get(), [this] { endCoupledProgram(); });
        return;
    }
    closeAfterCoupledRun_ = false;
    window_->requestExit();
}

}  // namespace velda::frontend::ui
