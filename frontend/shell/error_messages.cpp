/*
 * Turns catalogue numbers or caller's texts into message box requests and hands back the pressed
 * button. Numbered messages are composed first and then go either to the box or, when silent, to
 * the diagnostics log.
 */
#include "shell/error_messages.h"

#include "shell/diagnostics.h"
#include "shell/user_interface.h"

namespace velda::frontend {

int bError::ShowErrorMessage(MessageNumber number, bool systemModal, bool silent, const MessageContext& context)
{
    // An hourglass set by the caller must not stay while the person reads the box.
    ui_.setBusy(false);
    ComposedMessage message = ComposeMessage(catalogue_, number, context);
    // The beep comes before the silent branch, so a message that beeps is heard even when only the
    // log receives it.
    if (message.beep)
        ui_.beep();
    if (silent) {
        diagnostics_.WriteMessage(message.boxText);
        return answer::None;
    }
    MessageBoxRequest request;
    request.text = message.boxText;
    request.icon = message.icon;
    request.buttons = message.buttons;
    request.systemModal = systemModal;
    return ui_.messageBox(request);
}

void bError::ShowInformation(const std::string& prompt)
{
    MessageBoxRequest request;
    request.text = prompt;
    request.icon = box_style::Information;
    ui_.messageBox(request);
}

void bError::ShowWarning(const std::string& heading, const std::string& text)
{
    ui_.beep();
    MessageBoxRequest request;
    request.text = UpperCase(heading) + "\r\n\r\n" + text;
    request.icon = box_style::Exclamation;
    ui_.messageBox(request);
}

std::optional<bool> bError::AskYesNoCancel(const std::string& prompt, bool yesIsDefault)
{
    MessageBoxRequest request;
    request.text = prompt;
    request.icon = box_style::Question;
    request.buttons = box_style::YesNoCancel;
    // No is the second button, so with yesIsDefault false a bare Enter answers No.
    request.secondButtonDefault = !yesIsDefault;
    switch (ui_.messageBox(request)) {
    case answer::Yes: return true;
    case answer::No: return false;
    // Cancel stays apart from No: a caller must test for a value before reading the answer.
    default: return std::nullopt;
    }
}

}  // namespace velda::frontend
