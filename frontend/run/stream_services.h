#pragma once
// What the stream code takes from the rest of the front end. Every service is
// wired once at start-up; one left unwired fails loudly when it is first used
// (std::logic_error naming it) rather than answering 0 or "cancel".

#include "dialogs/dialog_item.h"
#include "shell/message_catalogue.h"

#include <SQLiteCpp/Database.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace velda::frontend {

class ShellContext;

struct StreamServices {
    std::function<SQLite::Database&()> worksDatabase;
    // Shows a message of the catalogue, with the failure being handled when
    // there is one, and answers the button pressed.
    std::function<int(MessageNumber, const PendingError*)> showMessage;
    // The works-wide settings that the defaults, tables and captions follow.
    std::function<bool()> compoundsInUse;
    std::function<bool()> codBasis;
    std::function<bool()> usUnits;
    std::function<std::string()> language;
    // The works' own name of industrial compound j (1 to 20).
    std::function<std::string(int)> compoundName;
    // The dialog database's items of (owner, dialog number); false when not read.
    std::function<bool(std::int16_t, std::int16_t, DialogItems&)> readDialogItems;
    // The open run's ambient temperature (°C) and whether it is finished.
    std::function<float()> ambientTemperature;
    std::function<bool()> runFinished;
    // Opens the in-simulation graph window of the stream at that position.
    std::function<void(int)> openStreamGraph;

    // The services of the desktop program, except those of run control itself
    // (the open run) and of the in-simulation graph, which their owners wire.
    static StreamServices Of(ShellContext& shell);
};

// The service, or std::logic_error when it was never wired.
template <class Function>
const Function& Wired(const Function& service, const char* name)
{
    if (!service)
        throw std::logic_error(std::string("stream service not wired: ") + name);
    return service;
}

}  // namespace velda::frontend
