#include "dialogs/dialog_engine.h"

#include "dialogs/dialog_reader.h"
#include "shell/message_catalogue.h"
#include "shell/shell_context.h"

namespace velda::frontend {

namespace {
constexpr MessageNumber RunCompleteReadOnly = 32154;
}

bool DIALOG::ReadDialogItems(std::int16_t owner, std::int16_t dialogNumber, DialogItems& items)
{
    if (!shell_.dialogDatabase)
        return false;
    std::string refusal;
    if (velda::frontend::ReadDialogItems(*shell_.dialogDatabase, owner, dialogNumber, items, &refusal))
        return true;
    // The caller's own message says only that the dialog could not be read; this one says why.
    if (!refusal.empty())
        shell_.errors.ShowInformation(refusal);
    return false;
}

DialogEnvironment DIALOG::Environment() const
{
    DialogEnvironment environment;
    environment.errors = &shell_.errors;
    environment.language = shell_.settings().language;
    environment.dateFormat = shell_.state.dateFormat;
    environment.buttons = buttonCaptions;
    ShellContext& shell = shell_;
    environment.showHelp = [&shell](std::int32_t topic) { shell.utils.ShowHelp(topic); };
    return environment;
}

std::int16_t DIALOG::ShowGeneratedDialog(const std::string& title, const DialogItems& items, DialogValues& values,
                                         std::int16_t rowsPerColumn, std::int16_t columnsPerPage,
                                         std::int16_t helpContext, bool changed, bool readOnly)
{
    GeneratedDialog dialog(title, items, values, rowsPerColumn, columnsPerPage, helpContext, changed, readOnly,
                           BuildDialogChoices(sources), Environment());
    // A user interface that keeps answering OK to a refusal ends as Cancel, never in a loop.
    int refusals = 0;
    for (;;) {
        dialog.show();
        shell_.ui.runGeneratedDialog(dialog);
        // An OK refused while the dialog stays up (a window does not return then):
        // the dialog again, as it stands.
        if (!dialog.hidden() && dialog.okRefused() && ++refusals < 50)
            continue;
        // A user interface that returns without an answer counts as Cancel.
        if (!dialog.hidden() || dialog.cancelled())
            return dialog_result::Cancelled;
        if (!dialog.changed())
            return dialog_result::Unchanged;
        if (readOnly) {
            shell_.errors.ShowErrorMessage(RunCompleteReadOnly);
            return dialog_result::Cancelled;
        }
        if (dialog.collect(values))
            return dialog_result::Changed;
        // A date that does not read as one: the dialog again, as it stands.
    }
}

}  // namespace velda::frontend
