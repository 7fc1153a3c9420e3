/*
 * Builds the callable that can serve as the ports' showMessage, composing a numbered message and
 * sending it to either a box or the log.
 */
#include "influent/influent_ports.h"

#include "shell/diagnostics.h"
#include "shell/user_interface.h"

namespace velda::frontend {

std::function<int(MessageNumber, const std::string&)> CatalogueMessages(UserInterface& ui, Diagnostics& diagnostics,
                                                                        std::function<bool()> quiet)
{
    // The references are kept, so ui and diagnostics must outlive the returned function.
    return [&ui, &diagnostics, quiet = std::move(quiet)](MessageNumber number, const std::string& detail) {
        ui.setBusy(false);
        ComposedMessage message = ComposeMessage(MessageCatalogue::Standard(), number);
        std::string text = message.boxText;
        if (!detail.empty())
            text += "\r\n\r\n" + detail;
        if (message.beep)
            ui.beep();
        // Asked anew for each message, so the mode can change after wiring; an empty quiet always
        // shows the box.
        if (quiet && quiet()) {
            diagnostics.WriteMessage(text);
            return answer::None;
        }
        MessageBoxRequest request;
        request.text = text;
        request.icon = message.icon;
        request.buttons = message.buttons;
        return ui.messageBox(request);
    };
}

}  // namespace velda::frontend
