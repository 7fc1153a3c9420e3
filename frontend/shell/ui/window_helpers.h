#pragma once
// Placing and layering windows: dialogs centred on the screen or in the main
// window, and windows kept above the others.

class QWidget;

namespace velda::frontend::ui {

// Centres a window on its screen.
void CentreOnScreen(QWidget* window);
// Centres a window over another one (the main window's inner area).
void CentreOver(QWidget* window, const QWidget* over);
// Shows a form centred without minimise, maximise or close buttons: modal forms
// on the screen, modeless ones in the main window.
void ShowDialogCentred(QWidget* form, bool modal, const QWidget* mainWindow);
// Keeps a window above all others, or puts it back among them.
void SetTopmost(QWidget* window, bool topmost);

}  // namespace velda::frontend::ui
