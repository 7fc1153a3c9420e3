#include "run/run_lifecycle.h"

#include "shell/shell_context.h"

namespace velda::frontend {

RunHold SIMULATE::HoldRun(RunId id, const std::string& doing)
{
    refusal_.clear();
    lastStatus_ = 0;
    endStatesFrom_ = 0;
    // A run of a read-only works database is never saved, so no save can meet another's:
    // it is opened without the lock (an archive's lock file could not be made anyway).
    if (shell_.worksDatabase && shell_.worksDatabase->readOnly())
        return RunHold([] {});
    std::string why;
    if (!LockRun(id, why)) {
        refusal_ = "Run " + std::to_string(id) + " cannot be " + doing + ": " + why + ".";
        if (unattended_)
            Diagnose(refusal_);
        else
            shell_.errors.ShowWarning("Run in use", refusal_ + "\r\n\r\nNothing was changed here. Close the run "
                                                               "there first, then try again.");
        return RunHold{};
    }
    // A start that fails leaves the lock with the run that stays open, or with none.
    return RunHold([this, id] {
        if (run_.IsOpen() && run_.ID == id)
            return;
        if (!run_.IsOpen()) {
            runLock_.Release();
            return;
        }
        if (std::string lost; !LockRun(run_.ID, lost))
            Diagnose("Run " + std::to_string(run_.ID) + " is open without its lock: " + lost);
    });
}

bool SIMULATE::FreeToDelete(WorksId works, RunId id)
{
    if (!shell_.worksDatabase || shell_.worksDatabase->readOnly() ||
        runLock_.Holds(shell_.worksDatabase->path(), works, id))
        return true;
    RunLock probe;  // let go at once: the deletion is one transaction
    std::string why;
    if (probe.Acquire(shell_.worksDatabase->path(), works, id, why))
        return true;
    const std::string text = "Run " + std::to_string(id) + " cannot be deleted: " + why + ".";
    if (unattended_)
        Diagnose(text);
    else
        shell_.errors.ShowWarning("Run in use", text + "\r\n\r\nNothing was deleted.");
    return false;
}

}  // namespace velda::frontend
