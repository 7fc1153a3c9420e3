#pragma once
// Placing and layering windows: dialogs centred on the screen or in the main
// window, and windows kept above the others.

class QMdiArea;
class QMdiSubWindow;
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
// Shows a results window in the area, in front and active, at a size that
// shows its chart and tables: maximised like the window in front when that
// one is (a maximised flowsheet never hides it), else three quarters of the
// area. The frame it is shown in.
QMdiSubWindow* ShowResultsSubWindow(QMdiArea& area, QWidget& window);
// The same for a frame already in the area.
void ShowInFront(QMdiArea& area, QMdiSubWindow& frame);
// Moves a shown frame back to stand wholly in view when the area's next free
// place put it partly out of sight (as far as its size allows).
void KeepInView(QMdiArea& area, QMdiSubWindow& frame);

}  // namespace velda::frontend::ui
