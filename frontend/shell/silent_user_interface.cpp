/*
 * Logs a message box's text and answers None at once, without asking anyone.
 */
#include "shell/silent_user_interface.h"

#include "shell/diagnostics.h"

namespace velda::frontend {

int SilentUserInterface::messageBox(const MessageBoxRequest& request)
{
    diagnostics_.WriteMessage(request.text);
    return answer::None;
}

}  // namespace velda::frontend
