// The works a run is computed on is the stored works: a start on a works with
// unsaved edits saves them first, Go on a run whose works was edited since it
// was made saves them before anything is integrated, and a run is never saved
// against a stored works that differs from the one it was computed on. Without
// this a run made on edits that are then discarded is stored against a works
// that cannot open it again, and a finished run was lost at Save.

#include "run/run_lifecycle.h"

#include "shell/shell_context.h"
#include "works/works_lifecycle.h"

namespace velda::frontend {

namespace {

constexpr const char* kSaveEditedWorks =
    "You have edited the works. A run is made on the saved works only. Click OK to save the works.";
constexpr const char* kSaveWorksWithRun =
    "You have edited the works since this run was made from it. A run is saved against the saved works only. "
    "Click OK to save the works, then the run.";
constexpr const char* kSaveWorksAtGo =
    "You have edited the works since this run was made from it. A run is made and saved on the saved works "
    "only. Click OK to save the works and go on; Cancel leaves the run as it is, not run.";
constexpr const char* kSaveAlteredWorksAtGo =
    "You have edited a works which has associated runs since this run was made from it. A run is made and "
    "saved on the saved works only, and the edits invalidate the works' runs. Click OK to save the works under a "
    "new name, with this run, and go on; Cancel leaves the run as it is, not run.";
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
    if (!AskSaveEditedWorks(kSaveEditedWorks))
        return false;
    return build_.SaveWorks() && !works.DataChanged;
}

bool SIMULATE::WorksUnchangedSinceStart()
{
    const CurrentWorks& works = build_.works();
    if (!works.IsNew && !works.DataChanged)
        return true;
    if (unattended_) {
        Diagnose(kWorksEditedInRun);
        return false;
    }
    // A works without saved runs loses nothing by being saved with its edits: the run
    // was made on them, and is kept, not thrown away for want of a save.
    if (!works.IsNew && works.RunCount <= 0) {
        if (AskSaveEditedWorks(kSaveWorksWithRun))
            return build_.SaveWorks() && !works.DataChanged;
        return false;
    }
    shell_.errors.ShowWarning("RUN NOT SAVED", kWorksEditedInRun);
    return false;
}

bool SIMULATE::AskSaveEditedWorks(const char* text)
{
    MessageBoxRequest box;
    box.caption = "Save altered works";
    box.text = text;
    box.icon = box_style::Exclamation;
    box.buttons = box_style::OkCancel;
    return shell_.ui.messageBox(box) == answer::Ok;
}

MessageNumber SIMULATE::WorksEditedRefusal()
{
    CurrentWorks& works = build_.works();
    // The studies' and couplings' runs are never saved against the works: they go on.
    if ((!works.IsNew && !works.DataChanged) || unattended_)
        return 0;
    // Results already written under the works as it was cannot move to a works saved
    // under a new name.
    if (works.RunCount > 0 && run_.IntervalsDone > 0) {
        ReportStatus(run_message::WorksEditedInRun, {});
        return run_message::WorksEditedInRun;
    }
    // Before anything is integrated, so that no run is made that Save would refuse.
    if (!AskSaveEditedWorks(works.RunCount > 0 ? kSaveAlteredWorksAtGo : kSaveWorksAtGo))
        return run_message::WorksEditedInRun;
    const bool saved = works.RunCount > 0 ? build_.SaveWorksAs() : build_.SaveWorks();
    return saved && !works.DataChanged ? 0 : run_message::WorksEditedInRun;
}

}  // namespace velda::frontend
