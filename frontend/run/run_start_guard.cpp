// The works a run is computed on is the stored works: a start on a works with
// unsaved edits saves them first, and a run is never saved against a stored
// works that differs from the one it was computed on. Without this a run made
// on edits that are then discarded is stored against a works that cannot
// open it again.

#include "run/run_lifecycle.h"

#include "shell/shell_context.h"
#include "works/works_lifecycle.h"

namespace velda::frontend {

namespace {

constexpr const char* kSaveEditedWorks =
    "You have edited the works. A run is made on the saved works only. Click OK to save the works.";
constexpr const char* kWorksEditedInRun =
    "The works has been edited since this run was made from it, so the run cannot be saved against the "
    "stored works. Close the run without saving it, save the works and make the run again.";

}  // namespace

bool SIMULATE::WorksStoredForRun()
{
    CurrentWorks& works = build_.works();
    if (works.IsNew) {
        if (Ask(run_message::SaveNewWorks) != 1)
            return false;
        return build_.SaveWorks();
    }
    if (!works.DataChanged)
        return true;
    if (works.RunCount > 0) {
        // The edits invalidate the works' runs: the works is saved under a new name first.
        if (Ask(run_message::SaveAlteredWorks) == 1)
            return build_.SaveWorksAs();
        // The open run is offered for saving first: a finished run is never
        // dropped without a word because the works was edited.
        if (!CloseRun(true))
            return false;
        build_.CloseWorks(true);
        return false;
    }
    if (unattended_) {
        Diagnose(kSaveEditedWorks);
        return false;
    }
    MessageBoxRequest box;
    box.caption = "Save altered works";
    box.text = kSaveEditedWorks;
    box.icon = box_style::Exclamation;
    box.buttons = box_style::OkCancel;
    if (shell_.ui.messageBox(box) != answer::Ok)
        return false;
    return build_.SaveWorks() && !works.DataChanged;
}

bool SIMULATE::WorksUnchangedSinceStart()
{
    const CurrentWorks& works = build_.works();
    if (!works.IsNew && !works.DataChanged)
        return true;
    if (unattended_)
        Diagnose(kWorksEditedInRun);
    else
        shell_.errors.ShowWarning("RUN NOT SAVED", kWorksEditedInRun);
    return false;
}

}  // namespace velda::frontend
