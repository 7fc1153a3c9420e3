#pragma once
// bError: shows numbered messages of the catalogue, and three boxes whose texts
// the caller supplies.

#include "shell/message_catalogue.h"

#include <optional>
#include <string>

namespace velda::frontend {

class Diagnostics;
class UserInterface;

class bError {
public:
    bError(UserInterface& ui, Diagnostics& diagnostics,
           const MessageCatalogue& catalogue = MessageCatalogue::Standard())
        : ui_(ui), diagnostics_(diagnostics), catalogue_(catalogue)
    {
    }

    // Shows the message of the number and answers the pressed button's code
    // (1 OK, 2 Cancel, 4 Retry, 6 Yes, 7 No); in silent mode the text goes to the
    // diagnostics log and the answer is 0.
    int ShowErrorMessage(MessageNumber number, bool systemModal = false, bool silent = false,
                         const MessageContext& context = {});

    void ShowInformation(const std::string& prompt);
    void ShowWarning(const std::string& heading, const std::string& text);
    // True for Yes, false for No, no value for Cancel or a box closed otherwise.
    std::optional<bool> AskYesNoCancel(const std::string& prompt, bool yesIsDefault);

    const MessageCatalogue& catalogue() const noexcept { return catalogue_; }

private:
    UserInterface& ui_;
    Diagnostics& diagnostics_;
    const MessageCatalogue& catalogue_;
};

}  // namespace velda::frontend
