/*
 * Installs the shell's caption service, which gathers the caption targets anew at each call, and
 * gives the grid engine its desktop measures.
 */
#include "dialogs/ui/dialog_engine_setup.h"

#include "dialogs/dialog_engine.h"
#include "dialogs/grid_engine.h"
#include "dialogs/language_captions.h"
#include "dialogs/ui/dialog_windows.h"
#include "dialogs/ui/main_window_captions.h"
#include "shell/shell_context.h"

#include <memory>

namespace velda::frontend::ui {

void SetUpDialogEngine(ShellContext& shell, MainWindow& window)
{
    auto mainCaptions = std::make_shared<MainWindowCaptions>(window);
    // The lambda shares ownership of mainCaptions but holds the shell by reference.
    shell.services.applyLanguageCaptions = [&shell, mainCaptions](const std::string& language) {
        CaptionWindows windows;
        windows.mainWindow = [mainCaptions] { return mainCaptions.get(); };
        // The flowsheet and graph windows join when they are built.
        if (shell.dialogs != nullptr)
            windows.generatedDialog = &shell.dialogs->buttonCaptions;
        if (shell.grids != nullptr)
            windows.gridEditor = &shell.grids->buttonCaptions;
        ApplyLanguageCaptions(language, windows);
    };
    // Measured once, here: the grid engine must already exist to receive them.
    if (shell.grids != nullptr)
        shell.grids->metrics = DesktopGridMetrics();
}

}  // namespace velda::frontend::ui
