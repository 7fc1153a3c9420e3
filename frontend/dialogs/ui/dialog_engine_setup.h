#pragma once
// What the desktop gives the dialog engine: the caption switching of start-up
// (the main window's menus and the buttons of the generated dialog and the grid
// editor) and the grid editor's measures of the screen and the font.

namespace velda::frontend {
class ShellContext;
}

namespace velda::frontend::ui {

class MainWindow;

// Sets the shell's applyLanguageCaptions service and the grid metrics; the
// window must live as long as the shell.
void SetUpDialogEngine(ShellContext& shell, MainWindow& window);

}  // namespace velda::frontend::ui
