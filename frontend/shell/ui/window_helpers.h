#pragma once
// Placing and layering windows: dialogs centred on the screen or in the main
// window, and windows kept above the others.

#include <QRect>
#include <QSize>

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
// place put it partly out of sight, made smaller when it is larger than the room.
void KeepInView(QMdiArea& area, QMdiSubWindow& frame);
// The room of the area that is in view: its viewport, less what lies outside the
// available geometry of the screen the main window is on; in viewport coordinates.
QRect RoomInView(const QMdiArea& area);
// Gives a shown frame the preferred size, or less to fit the room in view, and
// moves it to stand wholly in it: every report window is placed so.
void PlaceInView(QMdiArea& area, QMdiSubWindow& frame, QSize preferred);
// Shows a report's frame where the area puts it, then places it in view.
void ShowInView(QMdiArea& area, QMdiSubWindow& frame, QSize preferred);

// Puts the frames of the area that have windows of their own (a 3D chart's OpenGL
// surface is one, and makes its frame and every frame beside it native) in the window
// system's stacking in the area's order. The window system stacks them in the order
// they were made, and Qt restacks a frame only when it moves in its own order: the
// frame in front could stand behind one made later, which then showed through it,
// blank, and took its clicks.
void RestackNativeFrames(QMdiArea& area);
// Keeps the area's native frames stacked in its order from now on: whenever the
// frame in front changes, and when one becomes native.
void KeepNativeFramesStacked(QMdiArea& area);

}  // namespace velda::frontend::ui
