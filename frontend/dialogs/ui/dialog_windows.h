#pragma once
// The desktop's windows for the dialog engine: what the Qt user interface runs
// for a generated dialog and for a grid editor.

#include "dialogs/generated_dialog.h"
#include "dialogs/grid_editor.h"

class QWidget;

namespace velda::frontend::ui {

// Shows the window modally, centred on the screen, until the model is hidden.
void RunGeneratedDialogWindow(GeneratedDialog& dialog, QWidget* parent);
void RunGridEditorWindow(GridEditor& grid, QWidget* parent);

// The grid editor's sizes from the primary screen and the application's font.
GridMetrics DesktopGridMetrics();

}  // namespace velda::frontend::ui
