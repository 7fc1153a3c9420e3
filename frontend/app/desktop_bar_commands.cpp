// The flowsheet window's menu-bar commands that the desktop answers: the Edit
// items that other subsystems fill (through the command ports), the Tools
// batch run and calculator, and the Window layout items.

#include "app/desktop_shell.h"

#include "shell/paths.h"


namespace velda::frontend::ui {

void DesktopShell::connectBarCommands()
{
    editorPorts_ = std::make_unique<PortEditorCommands>(commandPorts_);
    menus_->menus().setEditorCommands(*editorPorts_);
    flowsheet_->commandPorts = &commandPorts_;
    flowsheet_->batchRunCommand = [this] { runs_->RunBatch(); };
    flowsheet_->windowMenuDispatch = [this](int index) { menus_->menus().WindowMenuDispatch(0, index); };
    flowsheet_->tileWindows = [this](int index) { menus_->menus().TileWindows(index); };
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
