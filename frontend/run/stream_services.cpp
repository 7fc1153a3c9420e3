/*
 * Builds the set of callbacks through which the stream code reaches the shell. Each callback holds
 * a reference to the shell and looks up its value when called, so the shell must outlive the
 * services and later changes of settings are seen. The ambient temperature is not set here, so
 * FLOWSTRM::Defaults throws until its owner wires it.
 */
#include "run/stream_services.h"

#include "dialogs/dialog_engine.h"
#include "shell/shell_context.h"
#include "shell/velda_error.h"

#include <stdexcept>

namespace velda::frontend {

StreamServices StreamServices::Of(ShellContext& shell)
{
    StreamServices services;
    services.worksDatabase = [&shell]() -> SQLite::Database& {
        // Tested at each call, since a database may be opened or closed after the wiring.
        if (!shell.worksDatabase)
            throw VeldaError(error_numbers::DatabaseOperation, "No works database is open");
        return shell.worksDatabase->db();
    };
    services.showMessage = [&shell](MessageNumber number, const PendingError* pending) {
        MessageContext context;
        context.pending = pending;
        return shell.errors.ShowErrorMessage(number, false, false, context);
    };
    services.compoundsInUse = [&shell] { return shell.state.compoundsInUse; };
    services.codBasis = [&shell] { return shell.state.codModelsInUse; };
    services.usUnits = [&shell] { return shell.settings().americanUnits; };
    services.language = [&shell] { return shell.settings().language; };
    // Compound 1 is at index 0; a number out of range, 0 included, throws from at().
    services.compoundName = [&shell](int j) { return shell.state.compoundNames.at(static_cast<std::size_t>(j - 1)); };
    services.readDialogItems = [&shell](std::int16_t owner, std::int16_t number, DialogItems& items) {
        // The dialog engine is attached to the shell by its owner; a run without one
        // cannot build its item lists.
        if (shell.dialogs == nullptr)
            throw std::logic_error("The dialog engine is not attached: stream item lists cannot be read");
        return shell.dialogs->ReadDialogItems(owner, number, items);
    };
    return services;
}

}  // namespace velda::frontend
