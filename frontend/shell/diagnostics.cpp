/*
 * Keeps the log text and announces each change through a callback, while Diagnostics gates it on
 * the hidden state.
 */
#include "shell/diagnostics.h"

#include "shell/program_state.h"

namespace velda::frontend {

void DiagnosticsLog::Display(const std::string& text)
{
    log_ += "\r\n";
    log_ += text;
    // The separator goes in unconditionally and is cut again when it opens the log.
    if (log_.rfind("\r\n", 0) == 0)
        log_.erase(0, 2);
    notify();
}

void DiagnosticsLog::ClearDisplay()
{
    log_.clear();
    notify();
}

void DiagnosticsLog::notify()
{
    if (changed)
        changed();
}

void Diagnostics::WriteMessage(const std::string& text)
{
    if (state_.runHidden)
        return;
    log_.Display(text);
}

void Diagnostics::CloseWindow()
{
    if (state_.runHidden)
        return;
    if (hideWindow)
        hideWindow();
    log_.ClearDisplay();
}

}  // namespace velda::frontend
