/*
 * Works without a user: message texts go to the diagnostics, and dialogs and grids are cancelled
 * at once.
 */
#include "dialogs/silent_user_interface.h"

#include "dialogs/generated_dialog.h"
#include "dialogs/grid_editor.h"
#include "shell/diagnostics.h"

namespace velda::frontend {

int SilentUserInterface::messageBox(const MessageBoxRequest& request)
{
    diagnostics_.WriteMessage(request.text);
    // No button was pressed, so none is reported.
    return answer::None;
}

void SilentUserInterface::runGeneratedDialog(GeneratedDialog& dialog) { dialog.press(DialogButton::Cancel); }

void SilentUserInterface::runGridEditor(GridEditor& grid) { grid.press(DialogButton::Cancel); }

}  // namespace velda::frontend
